#pragma once
// A marked place on the prep table where one pizza lies while it is being made. The kitchen lays new dough on
// a free spot and moves pizzas between spots, the oven and the cutting table. The spot retains the pizza lying
// on it; the pizza names its spot back through `Zuzuz::spot`, so a pizza lies on at most one spot.
#include "engine/scene/Sprite.h"

class Zuzuz;

class ZuzuzSpot : public engine::Sprite {
public:
    // Null when the frame "kitchen_pizzaspot" is missing.
    static ZuzuzSpot* create();
    bool init() override;

    // Lays the pizza here, taking it off the spot it lay on before.
    void placeZuzuz(Zuzuz* pizza);
    // Frees the spot; the pizza it held no longer names it.
    void clear();

    Zuzuz* zuzuz = nullptr;  // retained while it lies here
    bool occupied = false;

protected:
    ZuzuzSpot() = default;
    ~ZuzuzSpot() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
