#pragma once
// The shaved-ice maker on the food truck's counter. The truck's shop view builds it; the food-truck counter
// drives it from the player's touches: a tap on the idle machine shaves a bowl of ice topped with a random
// syrup (lime, pineapple or strawberry), the finished bowl can be dragged onto the customer for hearts, a bowl
// dropped elsewhere slides home, and a served bowl makes way for an empty one. The machine only animates and
// keeps the state the counter reads; it changes no order, score or money. Nothing of it is saved.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

class ShavedIceMachine : public engine::Node {
public:
    enum State : int {
        kResetting = 0,
        kReady = 1,
        kShaving = 2,
        kBowlReady = 3,
        kBowlHeld = 4,  // set by the counter while the player drags the bowl
        kBowlReturning = 5,
    };
    static constexpr const char* kSheet = "Shaved Ice Machine Sprites";
    // The three syrups, drawn with equal chances.
    static constexpr const char* kToppings[3] = {"Shaved Ice Machine/topping_lime",
                                                 "Shaved Ice Machine/topping_pineapple",
                                                 "Shaved Ice Machine/topping_strawberry"};

    static ShavedIceMachine* create();
    bool init() override;
    ~ShavedIceMachine() override;

    // Shaves a bowl: only from the ready state (a tap while shaving changes nothing).
    void makeShavedIce();
    // The held bowl slides home (0.8 s) and is ready to take again.
    void returnBowl();
    // The served bowl fades away and an empty one fades in at home; then the machine is ready.
    void resetBowl();

    int getState() const { return state_; }
    // The counter marks the bowl as held while it is dragged.
    void setState(int state) { state_ = state; }
    engine::Sprite* getBowl() const { return bowl_; }
    engine::Sprite* getTopping() const { return topping_; }
    engine::Vec2 getBowlHome() const { return bowlHome_; }
    // The syrup of the last bowl shaved (one of kToppings).
    const std::string& getToppingFrame() const { return toppingFrame_; }

protected:
    ShavedIceMachine() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    engine::Sprite* addPart(const std::string& frame, engine::Node* parent, int z);
    void playSmokePuff();

    int state_ = kReady;
    bool sheetHeld_ = false;
    engine::Sprite* bowl_ = nullptr;
    engine::Sprite* ice_ = nullptr;
    engine::Sprite* topping_ = nullptr;
    engine::Sprite* smoke_ = nullptr;
    engine::Sprite* fallingIce_ = nullptr;
    engine::Sprite* iceCube_ = nullptr;
    engine::Sprite* wheel_ = nullptr;
    engine::Vec2 bowlHome_;
    std::string toppingFrame_;
};
