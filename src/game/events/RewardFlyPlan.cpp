/*
 * Picks by reward kind where a collected reward arrives, and times the copies that fly to the
 * corner.
 */
#include "game/events/RewardFlyPlan.h"

#include <algorithm>

RewardFlyPlan RewardFlyPlan::make(const std::string& kind, int32_t shownAmount, bool hasMoneyMeter, bool hasGemMeter) {
    RewardFlyPlan plan;
    if (kind == "FUNDS") {
        // Without the meter the target stays Nothing; funds never fall back to the corner.
        if (hasMoneyMeter) plan.target = Target::MoneyMeter;
        return plan;
    }
    if (kind == "GEMS") {
        if (hasGemMeter) plan.target = Target::GemMeter;
        return plan;
    }
    plan.target = Target::Corner;
    plan.copies = std::clamp<int32_t>(shownAmount, 0, kMostCopies);
    plan.cornerSound = true;
    return plan;
}

float RewardFlyPlan::copySeconds(float startY, float windowHeight, float sceneHeight, int index) {
    const float height = sceneHeight > 0.0f ? sceneHeight : 1.0f;
    // Starting at the window's full height makes h 0.45, so copy 0 takes 1.35 seconds and copy 9
    // about 1.96.
    const float h = ((windowHeight - startY) * 0.2f / height + 0.3f) * 1.5f;
    return 3.0f * h + 0.15f * float(index) * h;
}
