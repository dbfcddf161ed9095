/*
 * Unfolds and folds a column of sub-buttons under a main button. initMenu stacks three children in
 * one node: the dim layer at the back, the container for the sub-buttons above it and the main
 * button on top. A release on the main button, a tap on the visible dim layer or a direct call
 * goes through setExpanded, which picks openMenu or closeMenu and then records the new state.
 * Added sub-buttons wait hidden at the main button's centre, and shown_ keeps which of them get a
 * place when the column next opens.
 */
#include "ui/ExpandMenuButton.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/services/Director.h"

ExpandMenuButton* ExpandMenuButton::create(float availableHeight, float maxGap, const std::string& normalFrame,
                                           const std::string& pressedFrame,
                                           const std::function<void()>& afterCollapse) {
    ExpandMenuButton* menu = engine::autoreleaseIfInit(new ExpandMenuButton(), [&](ExpandMenuButton* m) {
        return m->initMenu(availableHeight, maxGap, normalFrame, pressedFrame);
    });
    if (menu) menu->afterCollapse_ = afterCollapse;
    return menu;
}

bool ExpandMenuButton::initMenu(float availableHeight, float maxGap, const std::string& normalFrame,
                                const std::string& pressedFrame) {
    using namespace engine;
    if (!Node::init()) return false;
    availableHeight_ = availableHeight;
    maxGap_ = maxGap;
    ui::Button* button = ui::Button::create(normalFrame, pressedFrame, "", ui::Widget::TextureResType::PLIST);
    if (!button) return false;
    const Size size = button->getContentSize();
    button->setPosition(Vec2(size.width / 2, size.height / 2));
    button->addTouchEventListener(
        [this](Ref* sender, ui::Widget::TouchEventType type) { onMainButtonTouch(sender, type); });
    addChild(button, 2);
    mainButton_ = button;
    setContentSize(size);
    // Anchored at the top right corner, so the position given to the menu is that corner and
    // scaling leaves it in place.
    setAnchorPoint(Vec2(1, 1));
    setCascadeOpacityEnabled(true);

    Sprite* badge = Sprite::createWithSpriteFrameName("ui/notification_Icon");
    badge->setPosition(0, size.height * 0.5f);
    badge->setVisible(false);
    button->addChild(badge, 2);
    badge_ = badge;

    Node* container = Node::create();
    addChild(container, 1);
    container_ = container;

    const Size win = Director::getInstance()->getWinSize();
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 127), win.width, win.height);
    dim->setAnchorPoint(Vec2::ZERO);
    dim->setVisible(false);
    addChild(dim, 0);
    dim_ = dim;

    // Tied to the dim layer's place in the scene graph, so the sub-buttons and the main button
    // drawn over it are offered a touch first. Returning false while the layer is hidden lets
    // touches through to the scene; while it shows, the tap is swallowed and closes the menu.
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch*, Event*) {
        if (!dim_->isVisible()) return false;
        setExpanded(false, true);
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, dim);
    return true;
}

void ExpandMenuButton::setMenuScale(float scale) {
    menuScale_ = scale;
    setScale(scale);
}

void ExpandMenuButton::onMainButtonTouch(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN)
        AudioManager::getInstance()->playEffect("Audio/Button Forward");
    else if (type == engine::ui::Widget::TouchEventType::ENDED) setExpanded(!expanded_, true);
}

void ExpandMenuButton::setExpanded(bool expanded, bool animated) {
    if (expanded == expanded_) return;
    // Drops an afterCollapse_ still waiting from a close, so reopening during the fold cancels it.
    stopAllActions();
    const float duration = animated ? ANIMATION_TIME : 0;
    if (expanded) openMenu(duration);
    else closeMenu(duration);
    // Set last, so onExpand and onCollapse still see the old value from isExpanded().
    expanded_ = expanded;
}

void ExpandMenuButton::openMenu(float t) {
    using namespace engine;
    if (subButtons_.empty()) return;
    const size_t n = subButtons_.size();
    const float h = subButtons_.front()->getContentSize().height;
    const float s = getScale();
    // One sub-button has no gaps to share the room: it gets the largest gap.
    const float gap = n > 1 ? std::min(maxGap_, (availableHeight_ - s * float(n) * h) / float(n - 1)) : maxGap_;
    const float step = gap + h;
    const Size size = getContentSize();
    int k = 0;
    for (const auto& node : subButtons_) {
        auto found = shown_.find(node.get());
        if (found != shown_.end() && !found->second) continue;
        // Counts only the sub-buttons that get a place, which is why a hidden one leaves no hole.
        ++k;
        // A fold still running ends in Hide, which would make the reopened button vanish.
        node->stopAllActions();
        // Places are measured down from the main button's top. With every height 100 and a step of
        // 140, the first centre is at 100 - 140 - 50 = -90, leaving 40 free under the main button.
        const Vec2 target(size.width * 0.5f, size.height - float(k) * step - node->getContentSize().height * 0.5f);
        if (t <= 0) {
            node->setVisible(true);
            node->setPosition(target);
        } else {
            node->runAction(Sequence::create(Show::create(), DelayTime::create(t / 5),
                                             EaseBackOut::create(MoveTo::create(t, target)), nullptr));
        }
    }
    if (dimEnabled) {
        dim_->setVisible(true);
        // Cancels the menu's own scale so the layer keeps its window size: at a menu scale of 0.5
        // it is scaled by 2.
        dim_->setScale(1.0f / menuScale_);
        Scene* scene = Director::getInstance()->getRunningScene();
        const Vec2 origin = Director::getInstance()->getVisibleOrigin();
        dim_->setPosition(convertToNodeSpace(scene ? scene->convertToWorldSpace(origin) : origin));
    }
    if (onExpand) onExpand();
}

void ExpandMenuButton::closeMenu(float t) {
    using namespace engine;
    if (subButtons_.empty()) return;
    const Size size = getContentSize();
    // Sub-buttons switched off travel back too, unseen, so each one starts its next unfolding from
    // the main button.
    for (const auto& node : subButtons_)
        node->runAction(
            Sequence::create(EaseBackIn::create(MoveTo::create(t, Vec2(size.width * 0.5f, size.height * 0.5f))),
                             Hide::create(), nullptr));
    if (dimEnabled) dim_->setVisible(false);
    if (onCollapse) onCollapse();
    // onCollapse has already run at the start of the fold; this one waits t seconds, until the
    // buttons are back. It runs as an action of the menu itself, so it is lost if the menu's
    // actions are stopped first.
    if (afterCollapse_) {
        auto after = afterCollapse_;
        runAction(Sequence::create(DelayTime::create(t), CallFunc::create(after), DelayTime::create(0.1f), nullptr));
    }
}

void ExpandMenuButton::addSubButton(engine::Node* node) {
    if (!node) return;
    subButtons_.emplace_back(node);
    // The node's visibility on arrival becomes its wish for the next opening; the node itself is
    // then hidden, even if the menu is open now.
    shown_[node] = node->isVisible();
    const engine::Size size = getContentSize();
    node->setPosition(size.width * 0.5f, size.height * 0.5f);
    node->setVisible(false);
    container_->addChild(node);
}

void ExpandMenuButton::setSubButtonVisible(engine::Node* node, bool visible) {
    if (!node) return;
    // Switches the button on the spot without laying out the column again; the others close up or
    // make room at the next opening.
    if (expanded_) node->setVisible(visible);
    shown_[node] = visible;
}

void ExpandMenuButton::showPausedBadge() {
    engine::Sprite* paused = engine::Sprite::createWithSpriteFrameName("ui/paused");
    const engine::Size size = dim_->getContentSize();
    paused->setPosition(size.width / 2, size.height / 2);
    // As a child of the dim layer it shows only while that layer does, so it needs dimEnabled to
    // be seen.
    dim_->addChild(paused);
}

void ExpandMenuButton::setIcon(const std::string& frameName) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frameName);
    const engine::Size size = getContentSize();
    icon->setPosition(size.width * 0.5f, size.height * 0.53f);
    mainButton_->addChild(icon);
}
