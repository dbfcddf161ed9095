/*
 * Builds a scroll view and, when asked, lays a grid of sprites in its inner container. The sizes
 * are set before tiling, because the grid is computed from the container's size at that moment; a
 * container resized later keeps its old tiles. Being children of the container, the tiles move
 * with the content.
 */
#include "ui/VerticalScrollView.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

engine::ui::ScrollView* createVerticalScrollView(const engine::Size& viewSize, const engine::Size& innerSize,
                                                 const std::string& tileFrame) {
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    if (!view) return nullptr;
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setScrollBarEnabled(false);
    view->setInertiaScrollEnabled(true);
    view->setAnchorPoint(engine::Vec2(0, 0));
    view->setContentSize(viewSize);
    view->setInnerContainerSize(innerSize);
    if (!tileFrame.empty()) tileScrollContainer(view, tileFrame);
    return view;
}

void tileScrollContainer(engine::ui::ScrollView* view, const std::string& tileFrame) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(tileFrame);
    if (!frame) {
        engine::logOnce("scroll-tile-" + tileFrame, "Scroll view: no tile frame \"%s\"", tileFrame.c_str());
        return;
    }
    const engine::Size tile = frame->getOriginalSize();
    // The counts below divide by both sides, so a frame without size has to stop here.
    if (tile.width <= 0 || tile.height <= 0) {
        engine::logOnce("scroll-tile-" + tileFrame, "Scroll view: the tile frame \"%s\" has no size",
                        tileFrame.c_str());
        return;
    }
    engine::Node* container = view->getInnerContainer();
    const engine::Size area = container->getContentSize();
    const int columns = static_cast<int>(std::ceil(area.width / tile.width));
    // Twice the height, since row 0 starts half a height below the container. With a height of 400
    // and tiles 100 high there are 8 rows, the first at y = -200 and the last at 7 x 99 - 200 =
    // 493, so tiles reach past both ends.
    const int rows = static_cast<int>(std::ceil(2.0f * area.height / tile.height));
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            engine::Sprite* piece = engine::Sprite::createWithSpriteFrame(frame);
            piece->setAnchorPoint(engine::Vec2(0, 0));
            piece->setPosition((tile.width - 1.0f) * static_cast<float>(i),
                               (tile.height - 1.0f) * static_cast<float>(j) - area.height / 2.0f);
            container->addChild(piece, -1);
        }
}
