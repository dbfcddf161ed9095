/*
 * Shows the profile's candy total and counts it up as icons land. The profile must already hold
 * the gain when the animation starts, because the starting number is the total minus the amount.
 * While animationCount_ is above zero, refresh leaves the label alone, so it cannot overwrite the
 * running count with the final total.
 */
#include "ui/WinterCandyMeter.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "ui/CustomizedPopupLayer.h"

WinterCandyMeter* WinterCandyMeter::create(const std::function<void()>&) {
    return engine::autoreleaseIfInit(new WinterCandyMeter(), [](WinterCandyMeter* m) { return m->initMeter(); });
}

bool WinterCandyMeter::initMeter() {
    return ResourceMeter::initMeter("ui/winter_candy_day_frame", CustomizedPopupLayer::TEXT_COLOR, 1.98f,
                                    std::to_string(PlayerProfile::getInstance()->getWinter2022Candies()));
}

void WinterCandyMeter::playGainAnimation(float fromX, float fromY, int amount) {
    using namespace engine;
    ++animationCount_;
    const int start = PlayerProfile::getInstance()->getWinter2022Candies() - amount;
    setText(std::to_string(start));
    Node* holder = getScene();
    const Vec2 from(fromX, fromY);
    const Vec2 target = landingPoint(holder);
    const float f = flightTime(holder, from, target);
    // No icon will land to lower the counter, so it is lowered here.
    if (amount < 1) {
        --animationCount_;
    } else {
        // At most ten icons fly, each worth an equal share. A gain of 25 makes ten icons of 2.5,
        // and the label shows start + 2, + 5, + 7 and so on up to + 25.
        const float share = amount > 10 ? float(amount) / 10.0f : 1.0f;
        const int count = std::min(amount, 10);
        for (int i = 0; i < count; ++i) {
            const bool last = i == count - 1;
            launchIcon(
                holder, "ui/winter_candy", from, target, 3 * f + float(i) * f * 0.15f,
                Sequence::create(CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/gem_collect"); }),
                                 EaseQuarticActionOut::create(ScaleTo::create(0.1f, 1.5f)),
                                 EaseQuarticActionIn::create(ScaleTo::create(0.1f, 1.0f)),
                                 CallFunc::create([this, start, share, i, last] {
                                     // The small addition keeps a float sum just under a whole
                                     // number from being floored one too low.
                                     setText(toStringFloat(std::floor(float(start) + float(i + 1) * share + 1e-3f)));
                                     if (last) --animationCount_;
                                 }),
                                 nullptr));
        }
    }
    AudioManager::getInstance()->playEffect("Audio/plant_harvest");
}

void WinterCandyMeter::refresh(float) {
    if (animationCount_ > 0 || !getLabel()) return;
    setText(std::to_string(PlayerProfile::getInstance()->getWinter2022Candies()));
}
