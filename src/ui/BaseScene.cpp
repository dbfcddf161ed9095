#include "ui/BaseScene.h"

#include "engine/scene/Sprite.h"

BaseScene* BaseScene::create() { return engine::createAndInit<BaseScene>(); }

bool BaseScene::init() { return engine::Layer::init(); }

engine::Sprite* BaseScene::getCursorSprite() const {
    // Gone with the scene's children (removeAllChildren): there is no cursor until the next hover call.
    return cursor_ && cursor_->getParent() == this ? cursor_.get() : nullptr;
}

void BaseScene::resetMouseCursor() {
    onHoverEnd();
    const engine::Size& size = getContentSize();
    onMouseMove(size.width / 2, size.height / 2);
}

void BaseScene::onHoverStart() { showCursor(HAND_FRAME, HAND_ANCHOR_X, HAND_ANCHOR_Y); }

void BaseScene::onHoverEnd() { showCursor(ARROW_FRAME, ARROW_ANCHOR_X, ARROW_ANCHOR_Y); }

void BaseScene::onMouseMove(float x, float y) {
    engine::Sprite* cursor = getCursorSprite();
    if (!cursor) {
        cursor_ = nullptr;
        return;
    }
    cursor->setPosition(convertToNodeSpace(engine::Vec2(x, y)));
}

void BaseScene::showCursor(const char* frameName, float anchorX, float anchorY) {
    const float scale = getScale() != 0 ? 1.0f / getScale() : 1.0f;
    engine::RefPtr<engine::Sprite> current(getCursorSprite());
    // The hover calls come on every move over a widget; the same picture stays instead of being remade.
    if (current && cursorFrame_ == frameName) {
        current->setScale(scale);
        return;
    }
    if (current) current->removeFromParent();
    cursor_ = nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) return;
    sprite->setAnchorPoint(engine::Vec2(anchorX, anchorY));
    sprite->setGlobalZOrder(CURSOR_GLOBAL_Z);
    // Pictures of the screen leave out whatever is called so.
    sprite->setName("cursor");
    sprite->setScale(scale);
    // The new picture appears where the old one was, before the move that follows places it.
    if (current) sprite->setPosition(current->getPosition());
    addChild(sprite);
    cursor_ = sprite;
    cursorFrame_ = frameName;
}
