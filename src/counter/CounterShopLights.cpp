#include "counter/CounterShopLights.h"

#include <vector>

#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"

namespace countershoplights_detail {
// How the shop's pieces go dark: the room and its figures sink to a dark grey; the lamps (tag 102) flicker out
// after two seconds, the lights switched off by hand (tag 103) go out at once then; the glow of the windows
// (tag 101) only dims.
constexpr int kDimmedTag = 101;
constexpr int kFlickeringTag = 102;
constexpr int kSwitchedOffTag = 103;
const engine::Color3B kDark(36, 36, 36);
const engine::Color3B kDimmed(64, 64, 64);
const engine::Color3B kLit(255, 255, 255);
constexpr float kDimSeconds = 1.8f;
constexpr float kLampsOutAfter = 2.0f;
constexpr float kFlickerStep = 0.1f;

engine::FiniteTimeAction* tint(const engine::Color3B& color) { return engine::TintTo::create(0.0f, color); }

engine::FiniteTimeAction* easedTint(float seconds, const engine::Color3B& color) {
    return engine::EaseSineInOut::create(engine::TintTo::create(seconds, color));
}

// The lamp goes out, flickers on twice and goes out for good.
engine::FiniteTimeAction* flickerOut() {
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(tint(kLit));
    steps.push_back(engine::DelayTime::create(kLampsOutAfter));
    steps.push_back(tint(kDark));
    for (int i = 0; i < 2; ++i) {
        steps.push_back(engine::DelayTime::create(kFlickerStep));
        steps.push_back(tint(kLit));
        steps.push_back(engine::DelayTime::create(kFlickerStep));
        steps.push_back(tint(kDark));
    }
    return engine::Sequence::create(steps);
}

}  // namespace countershoplights_detail

namespace counter_lights {

bool dimShop(ShopInteriorController* shop, engine::Node* customer) {
    namespace d = countershoplights_detail;
    if (customer) customer->runAction(d::easedTint(d::kDimSeconds, d::kDark));

    bool lampsFlicker = false;
    if (shop) {
        for (engine::Node* child : shop->getChildren()) {
            if (child == customer) continue;
            switch (child->getTag()) {
            case d::kFlickeringTag:
                lampsFlicker = true;
                child->runAction(d::flickerOut());
                break;
            case d::kSwitchedOffTag:
                lampsFlicker = true;
                child->runAction(engine::Sequence::create(engine::DelayTime::create(d::kLampsOutAfter),
                                                          engine::TintTo::create(d::kFlickerStep, d::kDark), nullptr));
                break;
            case d::kDimmedTag: child->runAction(d::easedTint(d::kDimSeconds, d::kDimmed)); break;
            default: child->runAction(d::easedTint(d::kDimSeconds, d::kDark)); break;
            }
        }
    }
    return lampsFlicker;
}

}  // namespace counter_lights
