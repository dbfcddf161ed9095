/*
 * Holds event buttons as ordered pairs of id and node, and places, slides, badges and removes
 * them. Builders call addEventButton first and can then add a badge and a listener, whose rule
 * runs only while that same node is in the column. layoutButtons and slideIn take their targets
 * from columnPlaces, so both end at the same places, and columnTop_ has to be set before either.
 * Visibility decides who gets a place, while membership lasts until removeButton or the end of a
 * countdown.
 */
#include "counter/CounterEventButtonLayer.h"

#include <algorithm>

#include "counter/CounterLayer.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "ui/CounterEventButton.h"

using namespace engine;

CounterEventButtonLayer* CounterEventButtonLayer::create() { return createAndInit<CounterEventButtonLayer>(); }

bool CounterEventButtonLayer::init() { return Layer::init(); }

// The listeners' callbacks capture this layer, so they have to leave the dispatcher before the
// layer is gone.
CounterEventButtonLayer::~CounterEventButtonLayer() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (EventListener* listener : listeners_) dispatcher->removeEventListener(listener);
}

void CounterEventButtonLayer::addEventButton(const std::string& id, Node* button) {
    if (!button) return;
    // A replaced id loses its old place: the new button goes to the end of the list and so to the
    // bottom of the column.
    removeButton(id);
    buttons_.emplace_back(id, RefPtr<Node>(button));
    // A button that already has a parent stays under it, and removeButton likewise detaches only
    // direct children of this layer.
    if (!button->getParent()) addChild(button);
    if (auto* eventButton = dynamic_cast<CounterEventButton*>(button)) {
        // The id is captured by value because the callback runs long after the caller's string may
        // have gone. The layout runs again only if a button was really removed.
        eventButton->setCountdownEndCallback([this, id](CounterEventButton*) {
            if (removeButton(id)) layoutButtons();
        });
    }
}

Vec2 CounterEventButtonLayer::badgeOffset() const {
    const SpriteFrame* frame =
        SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/frames/counter_button_frame");
    // Without the frame the size is 80 by 80, which gives an offset of (30.4, 52).
    const Size size = frame ? frame->getOriginalSize() : Size(80.0f, 80.0f);
    return Vec2(size.width * 0.38f, size.height * 0.65f);
}

void CounterEventButtonLayer::addHiddenBadge(Node* button) const {
    Sprite* badge = Sprite::createWithSpriteFrameName("ui/notification_Icon");
    if (!badge) return;
    badge->setTag(kBadgeTag);
    // The x offset counts from the button's middle and y from its lower edge: with the fallback
    // offset, a button 100 wide gets its badge at (80.4, 52).
    badge->setPosition(Vec2(button->getContentSize().width * 0.5f + badgeOffset().x, badgeOffset().y));
    badge->setVisible(false);
    button->addChild(badge, 5);
}

void CounterEventButtonLayer::keepListener(EventListener* listener) {
    if (listener) listeners_.push_back(listener);
}

// The rule may hold the button as a plain pointer, so the node itself is compared and not just the
// id: a new button under the same id does not wake the old one's rule.
void CounterEventButtonLayer::listenForBadge(const std::string& eventName, const std::string& id, Node* button,
                                             const std::function<void()>& rule) {
    keepListener(Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        eventName, [this, id, button, rule](EventCustom*) {
            // A button whose countdown ended has left the column.
            if (findButton(id) == button && rule) rule();
        }));
}

Node* CounterEventButtonLayer::findButton(const std::string& id) const {
    for (const auto& [buttonId, button] : buttons_) {
        if (buttonId == id) return button.get();
    }
    return nullptr;
}

bool CounterEventButtonLayer::removeButton(const std::string& id) {
    auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& entry) { return entry.first == id; });
    if (it == buttons_.end()) return false;
    // Detaching comes before the erase, because the entry may hold the last reference to the node.
    if (it->second->getParent() == this) it->second->removeFromParent();
    buttons_.erase(it);
    return true;
}

void CounterEventButtonLayer::showAll() {
    for (auto& entry : buttons_) entry.second->setVisible(true);
}

void CounterEventButtonLayer::hideAll() {
    for (auto& entry : buttons_) entry.second->setVisible(false);
}

int CounterEventButtonLayer::getVisibleButtonCount() const {
    return static_cast<int>(
        std::count_if(buttons_.begin(), buttons_.end(), [](const auto& entry) { return entry.second->isVisible(); }));
}

// The button's own visibility is not checked, so a shown badge still counts after hideAll.
bool CounterEventButtonLayer::hasNotification() const {
    for (const auto& entry : buttons_) {
        for (Node* child : entry.second->getChildren()) {
            if (child->getTag() == kBadgeTag && child->isVisible()) return true;
        }
    }
    return false;
}

// Walks the list from the top with a running y. Hidden buttons are skipped and leave no gap, so a
// change of visibility needs a new layout.
std::vector<std::pair<Node*, Vec2>> CounterEventButtonLayer::columnPlaces() const {
    std::vector<std::pair<Node*, Vec2>> places;
    float y = columnTop_.y;
    // The buttons are wider than the arrow the column hangs under: each keeps inside the screen's right edge, a
    // small margin off it, its badge (shown or not, so the button never shifts) and its countdown included, at the
    // top of its pulse.
    const float screenRight = convertToNodeSpace(Vec2(Director::getInstance()->getVisibleSize().width, 0.0f)).x;
    for (const auto& entry : buttons_) {
        Node* button = entry.second.get();
        if (!button->isVisible()) continue;
        const float height = button->getBoundingBox().size.height;
        const float centreY = y - height * 0.5f;
        const float middle = button->getContentSize().width * 0.5f;
        // Measured in the button's unscaled units from its middle, and never less than half its
        // width: at width 100, a badge ending at x 110 makes the reach 60.
        float reach = middle;
        for (Node* child : button->getChildren())
            if (child->getTag() == kBadgeTag || child->isVisible())
                reach = std::max(reach, child->getBoundingBox().getMaxX() - middle);
        const float margin = kEdgeMarginShare * button->getContentSize().width;
        auto* eventButton = dynamic_cast<CounterEventButton*>(button);
        // The resting scale is used where one is known, since the current scale changes during a
        // pulse and would make x depend on the moment of the layout.
        const float rest = eventButton && eventButton->getHoverBaseScale() > 0.0f ? eventButton->getHoverBaseScale()
                                                                                  : button->getScaleX();
        const float widest = eventButton ? rest * CounterEventButton::kPulseScale : rest;
        // The column's x holds unless the button would pass the edge. For a plain node of width
        // 100, scale 1 and reach 60, with the edge at 1000, the limit is 1000 - 60 - 6 = 934.
        places.emplace_back(button,
                            Vec2(std::min(columnTop_.x, screenRight - reach * widest - margin * rest), centreY));
        // What hangs under the button (its countdown) belongs to it: the next button starts a quarter of this
        // one's height below the lower of the two.
        float hangs = 0.0f;
        // A child below the button's lower edge has a negative minimum y, so the minus sign turns
        // it into a depth; children that stay inside leave the result at 0.
        for (Node* child : button->getChildren())
            if (child->isVisible() && child->getTag() != kBadgeTag)
                hangs = std::max(hangs, -child->getBoundingBox().getMinY() * button->getScaleY());
        // From y 500, a button 100 high with 20 hanging below it has its centre at 450, and the
        // next one starts at 500 - 145 = 355.
        y -= height + hangs + height * 0.25f;
    }
    return places;
}

void CounterEventButtonLayer::layoutButtons() {
    for (const auto& [button, place] : columnPlaces()) {
        // A slide still running would go on moving the button away from the place set here.
        button->stopActionByTag(kSlideActionTag);
        button->setPosition(place);
    }
}

// Each slide starts from wherever the button stands, so it can also turn back a slideOut that is
// still under way.
void CounterEventButtonLayer::slideIn(float duration) {
    for (const auto& [button, place] : columnPlaces()) {
        button->stopActionByTag(kSlideActionTag);
        Action* slide = EaseBackOut::create(MoveTo::create(duration, place));
        slide->setTag(kSlideActionTag);
        button->runAction(slide);
    }
}

// Buttons keep their x and stay visible up there, so getVisibleButtonCount still counts them.
void CounterEventButtonLayer::slideOut(float duration) {
    const float visibleTop = Director::getInstance()->getVisibleSize().height;
    for (auto& entry : buttons_) {
        Node* button = entry.second.get();
        if (!button->isVisible()) continue;
        const float height = button->getBoundingBox().size.height;
        // The place above the screen, in this layer's space.
        Vec2 above = convertToNodeSpace(Vec2(0.0f, visibleTop + 2.0f * height));
        button->stopActionByTag(kSlideActionTag);
        Action* slide = EaseBackIn::create(MoveTo::create(duration, Vec2(button->getPositionX(), above.y)));
        slide->setTag(kSlideActionTag);
        button->runAction(slide);
    }
}

// The parent is looked up at each call, so the layer must already be attached to the counter for
// the views to be filled.
CounterEventButtonLayer::HostViews CounterEventButtonLayer::hostViews() const {
    HostViews views;
    auto* host = dynamic_cast<CounterLayer*>(getParent());
    if (!host) return views;
    views.picture = host->captureScreen();
    views.meter = host->getMeterPositionA();
    views.money = host->getMoneyMeterPosition();
    return views;
}

// The pulse follows `shown` even on a button without a badge; with `pulseWithIt` false it is left
// as it was.
void CounterEventButtonLayer::setBadge(Node* button, bool shown, bool pulseWithIt) {
    if (!button) return;
    if (Node* badge = button->getChildByTag(kBadgeTag)) badge->setVisible(shown);
    if (!pulseWithIt) return;
    if (auto* eventButton = dynamic_cast<CounterEventButton*>(button)) {
        if (shown) eventButton->startPulse();
        else eventButton->stopPulse();
    }
}
