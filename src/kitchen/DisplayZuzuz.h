#pragma once
// The pizza the recipe book and its House Special editor show: always drawn cooked, and its sauce, cheese
// and toppings are put on or taken off either half without animation, sound or undo records. It relies on
// non-animated placement tagging every piece with its area (1 whole, 2 right, 3 left) and on the painted
// halves and topping slots saying which half holds what.
#include <string>

#include "kitchen/Zuzuz.h"

class DisplayZuzuz : public Zuzuz {
public:
    // Null when the code text holds no order.
    static DisplayZuzuz* createFromCodes(std::string codes);
    static DisplayZuzuz* createFromOrder(const ZuzuzOrder& order);

    // Whether cheese is on the left or on the right half.
    bool isOnLeft() const;
    bool isOnRight() const;
    void spreadOnHalves(int toppingId, bool left, bool right);
    // Takes a sauce or cheese off the asked halves.
    void removeFromHalves(int toppingId, bool left, bool right);
    // Puts a handful on the asked halves unless a slot already holds it there.
    void ensureToppingOnHalves(int toppingId, bool left, bool right);
    // Takes a piece topping off: the first slot holding it on an asked half.
    void removeToppingFromHalves(int toppingId, bool left, bool right);
    void setDough(bool wheat);
    // Both halves lose tomato sauce and pesto, then get these (30: none).
    void setSauces(int leftSauce, int rightSauce);

protected:
    DisplayZuzuz() = default;
    ~DisplayZuzuz() override = default;
    template <class T, class Init>
    friend T* engine::autoreleaseIfInit(T* object, Init&& init);

private:
    // Removes every piece of the topping carrying the tag, newest first.
    void removeTagged(int toppingId, int tag);
};
