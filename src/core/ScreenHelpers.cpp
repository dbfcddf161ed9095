#include "core/ScreenHelpers.h"

#include "engine/services/Director.h"
#include "engine/services/GLView.h"

float getAspectScale() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (win.height <= 0) return 0.75f;
    return 0.75f - (2.1f - win.width / win.height) * 0.25f / 0.7666665f;
}

bool hasSafeAreaInsets() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) return false;
    const engine::Rect safe = view->getSafeAreaRect();
    return safe.getMinX() > 0.1f || safe.getMaxX() < director->getWinSize().width - 0.1f;
}
