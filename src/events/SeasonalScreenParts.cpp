/*
 * Turns the view's safe rectangle into one side margin that serves the left and the right edge
 * alike.
 */
#include "events/SeasonalScreenParts.h"

#include <algorithm>

#include "core/ScreenHelpers.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"

namespace seasonal_screen_parts {

float safeAreaInset() {
    if (!hasSafeAreaInsets()) return 0.0f;
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) return 0.0f;
    const engine::Rect safe = view->getSafeAreaRect();
    // In a window 1000 wide, a safe area from 40 to 970 gives max(30, 40) = 40.
    return std::max(director->getWinSize().width - safe.getMaxX(), safe.getMinX());
}

}  // namespace seasonal_screen_parts
