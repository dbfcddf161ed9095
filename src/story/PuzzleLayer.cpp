/*
 * Gives a puzzle scene its common frame: sheets, back button, background and input. A subclass
 * calls initPuzzle first, then adds what it needs; the back button's release and Escape both end
 * in leave, which pops the scene. The destructor gives back what the set-up took, through sheets_
 * and touchListener_, so both must record exactly what was loaded and registered.
 */
#include "story/PuzzleLayer.h"

#include <algorithm>
#include <cmath>

#include "core/ScreenHelpers.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "game/SheetHolds.h"
#include "quests/tablet/FullScreenAppLayer.h"
#include "ui/AdvButton.h"

PuzzleLayer::~PuzzleLayer() {
    if (touchListener_)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    if (SheetHolds* holds = SheetHolds::getExistingInstance())
        for (const std::string& sheet : sheets_) holds->unload(sheet);
}

bool PuzzleLayer::initPuzzle(std::initializer_list<const char*> sheets) {
    if (!BaseScene::init()) return false;
    for (const char* sheet : sheets) {
        SheetHolds::getInstance()->load(sheet);
        // Noted for the destructor, which unloads once per entry. A failed base init returns
        // before this, so nothing is unloaded that was not loaded.
        sheets_.push_back(sheet);
    }
    return true;
}

float PuzzleLayer::leftInset() {
    if (!hasSafeAreaInsets()) return 0;
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
    // With a window 1000 wide and a safe area from 40 to 980, the insets are 40 and 20, so the
    // result is 40. One value serves buttons on either side.
    return std::max(director->getWinSize().width - safe.getMaxX(), safe.getMinX());
}

AdvButton* PuzzleLayer::addBackButton(const std::string& frame, float inset) {
    backButton_ = AdvButton::create(frame, frame, frame, false, 0);
    if (!backButton_) return nullptr;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size size = backButton_->getContentSize();
    backButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The position is the button's centre, so 0.65 of its size leaves a margin of 0.15: a button
    // 100 wide with no inset starts 15 from the left edge.
    backButton_->setPosition(0.65f * size.width + inset, window.height - 0.65f * size.height);
    backButton_->setClickSound("Audio/Button Forward", 1.0f);
    backButton_->setName("back");
    backButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) leave();
    });
    addChild(backButton_, 2);
    return backButton_;
}

void PuzzleLayer::addTiledBackground() {
    const std::string frame = "MyPad_Apps/innerbg";
    const engine::Size tile = FullScreenAppLayer::frameSize(frame);
    // A tile of a point or less would never cover the screen.
    if (tile.width <= 1 || tile.height <= 1) return;
    const engine::Size size = getContentSize();
    const int columns = int(std::ceil(size.width / tile.width));
    // Rows start half a layer height below the bottom and are counted for twice the height: with a
    // height of 600 and tiles 100 high, 12 rows run up from y = -300 in steps of 99.
    const int rows = int(std::ceil(2 * size.height / tile.height));
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
            if (!sprite) return;
            sprite->setAnchorPoint(engine::Vec2::ZERO);
            sprite->setPosition((tile.width - 1) * float(i), (tile.height - 1) * float(j) - size.height / 2);
            addChild(sprite, -1);
        }
    }
}

void PuzzleLayer::listenToKeys() {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void PuzzleLayer::listenToTouches(std::function<bool(const engine::Vec2&)> began,
                                  std::function<void(const engine::Vec2&)> moved,
                                  std::function<void(const engine::Vec2&)> ended) {
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // A touch that `began` claims goes to no listener behind this one; a refused touch travels on.
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [began](engine::Touch* touch, engine::Event*) {
        return began && began(touch->getLocation());
    };
    touchListener_->onTouchMoved = [moved](engine::Touch* touch, engine::Event*) {
        if (moved) moved(touch->getLocation());
    };
    touchListener_->onTouchEnded = [ended](engine::Touch* touch, engine::Event*) {
        if (ended) ended(touch->getLocation());
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void PuzzleLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Without a visible back button Escape is left alone and passes on to other listeners.
    if (!backButton_ || !backButton_->isVisible()) return;
    if (event) event->stopPropagation();
    leave();
}

void PuzzleLayer::leave() {
    if (leaving_) return;
    // Set before the pop and never cleared, since a second pop would take the scene underneath.
    leaving_ = true;
    engine::Director::getInstance()->popScene();
}
