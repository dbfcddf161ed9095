#pragma once
// How a collected event reward shows its arrival: funds count up in the popup's money meter, gems in its gem
// meter, and anything else flies up to ten copies of its icon to the top-right corner of the screen, later
// copies a little slower. The popups' fly-out (events/RewardFly) asks this plan and draws it.
#include <cstdint>
#include <string>

struct RewardFlyPlan {
    enum class Target { Nothing, MoneyMeter, GemMeter, Corner };
    static constexpr int kMostCopies = 10;

    Target target = Target::Nothing;
    int copies = 0;            // icons flying to the corner
    bool cornerSound = false;  // the corner's arrival sound, played once even with no copy

    static RewardFlyPlan make(const std::string& kind, int32_t shownAmount, bool hasMoneyMeter, bool hasGemMeter);
    // Seconds of the curve of copy `index`, starting at height `startY` of a window `windowHeight` high in a
    // scene `sceneHeight` high.
    static float copySeconds(float startY, float windowHeight, float sceneHeight, int index);
};
