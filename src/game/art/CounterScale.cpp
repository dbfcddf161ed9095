// The counter's scale for the window's shape.
#include "game/art/CounterScale.h"

#include "engine/base/Geometry.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"

float CounterScale::scale(const GameManager& game) const {
    if (largeScreen_ && game.isUpgradeActive("StackedCounter")) return 1.0f;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (window.height <= 0.0f) return 1.0f;
    // The counter is laid out for a 13:6 window; squarer windows shrink it.
    return 1.0f - (2.1666667f - window.width / window.height) * 0.3f / 0.8333334f;
}
