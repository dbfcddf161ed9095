/*
 * Decides which guide step follows from the current step, the chosen topping and the pizzas'
 * stations. next() proposes a step and enter() makes it current, while the sauce and cheese flags
 * steer the rules in between. The "shown" flags outlive startOrder(), so later orders get the
 * shorter hints.
 */
#include "kitchen/GuideSteps.h"

#include <algorithm>

namespace guide_steps_detail {
constexpr int kNone = 30;
constexpr int kTomato = 0;
constexpr int kCheese = 2;
// The stations the rule looks at.
constexpr int kOvenEntry = 3;
constexpr int kOvenExit = 5;
constexpr int kCutting = 6;
constexpr int kBoxing = 7;
// A pizza with this many cuts is sliced well enough to be boxed.
constexpr size_t kCutsToBox = 3;
}  // namespace guide_steps_detail

void GuideSteps::startOrder(bool guidedOrder) {
    sauceDone = false;
    cheeseDone = false;
    guided = guidedOrder;
    step = guidedOrder ? 0 : kNoHint;
}

// The first rule that matches wins, so their order is their priority.
int GuideSteps::next(const std::vector<GuidePizza>& pizzas, int selected) {
    namespace d = guide_steps_detail;
    const int s = step;
    if (s == kNoHint) return s;
    auto anyAt = [&pizzas](int stage, auto&& wanted) {
        return std::any_of(pizzas.begin(), pizzas.end(),
                           [&](const GuidePizza& pizza) { return pizza.stage == stage && wanted(pizza); });
    };
    auto any = [](const GuidePizza&) { return true; };
    if (pizzas.empty()) {
        // From step 0 the first empty kitchen gives 1 and later ones give 2; steps 1 and 2 stay as
        // they are.
        const int empty = (s != 1 && s != 2) ? (emptyKitchenHintShown ? 2 : 1) : s;
        emptyKitchenHintShown = true;
        return empty;
    }
    if (!sauceDone && selected == d::kNone) {
        if (s == 1) return 3;
        if (s != 4 && s != 5) return sauceHintShown ? 5 : 4;
        return s;
    }
    if ((s == 4 || s == 5) && !sauceDone && selected == d::kTomato) return 6;
    // Only once the sauce is on: a sauce still being brushed keeps its step.
    if (sauceDone && !cheeseDone && (selected == d::kNone || selected == d::kTomato)) return 8;
    if ((s == 7 || s == 8) && !cheeseDone && selected == d::kCheese) return 9;
    // An uncut pizza outranks one already at boxing, which in turn outranks one cut and ready to
    // box.
    if (anyAt(d::kCutting, [](const GuidePizza& pizza) { return pizza.cuts == 0; })) return 14;
    if (anyAt(d::kBoxing, any)) return kNoHint;
    if (anyAt(d::kCutting, [](const GuidePizza& pizza) { return pizza.cuts >= d::kCutsToBox; })) return 15;
    if (anyAt(d::kOvenExit, any)) return 13;
    if (s == 10) return 11;
    if (anyAt(d::kOvenEntry, any)) return 12;
    return s;
}

void GuideSteps::enter(int newStep) {
    step = newStep;
    // The flag is set on entering, not in next(), so asking again before entering still gives 4.
    if (newStep == 4 || newStep == 5) sauceHintShown = true;
}

int GuideSteps::sauceCovered() {
    sauceDone = true;
    const int praise = sauceCompletionSeen ? 8 : 7;
    sauceCompletionSeen = true;
    return praise;
}
