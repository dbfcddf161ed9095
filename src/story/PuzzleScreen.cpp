/*
 * Builds the shared dressing of a puzzle screen on a node passed in, as free functions that keep
 * no state of their own. A caller takes leftInset, hands it to addBackButton and lets
 * addTiledBackground lay tiles behind the layer's content. PuzzleLayer has methods with the same
 * layout numbers, so a change to one set does not reach the other.
 */
#include "story/PuzzleScreen.h"

#include <algorithm>
#include <cmath>

#include "core/ScreenHelpers.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "quests/tablet/FullScreenAppLayer.h"
#include "ui/AdvButton.h"

namespace puzzle_screen {

float leftInset() {
    if (!hasSafeAreaInsets()) return 0;
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
    return std::max(director->getWinSize().width - safe.getMaxX(), safe.getMinX());
}

AdvButton* addBackButton(engine::Node* layer, const std::string& frame, float inset, std::function<void()> leave) {
    AdvButton* back = AdvButton::create(frame, frame, frame, false, 0);
    if (!back) return nullptr;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size size = back->getContentSize();
    back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    back->setPosition(0.65f * size.width + inset, window.height - 0.65f * size.height);
    back->setClickSound("Audio/Button Forward", 1.0f);
    back->setName("back");
    // `leave` is copied into the button's callback and runs on each release, so whatever it
    // captures must outlive the button and it must cope with a second call itself. An empty one is
    // allowed and does nothing.
    back->setClickCallback([leave](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && leave) leave();
    });
    layer->addChild(back, 2);
    return back;
}

void addTiledBackground(engine::Node* layer) {
    const std::string frame = "MyPad_Apps/innerbg";
    const engine::Size tile = FullScreenAppLayer::frameSize(frame);
    // A tile of a point or less would never cover the screen.
    if (tile.width <= 1 || tile.height <= 1) return;
    const engine::Size size = layer->getContentSize();
    const int columns = int(std::ceil(size.width / tile.width));
    const int rows = int(std::ceil(2 * size.height / tile.height));
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
            // A missing frame ends the tiling; tiles already added stay.
            if (!sprite) return;
            sprite->setAnchorPoint(engine::Vec2::ZERO);
            sprite->setPosition((tile.width - 1) * float(i), (tile.height - 1) * float(j) - size.height / 2);
            layer->addChild(sprite, -1);
        }
    }
}

}  // namespace puzzle_screen
