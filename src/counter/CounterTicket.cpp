// The big order ticket: a paper sheet over a dimmed screen with what the customer said when ordering, built
// from a top, repeated middles and a bottom so that it grows with the text. A sheet taller than the screen
// can be dragged; a tap without a drag closes it.
#include <algorithm>

#include "characters/Character.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace counterticket_detail {

constexpr int kShadeZ = 3;
constexpr uint8_t kShadeOpacity = 164;
constexpr float kSlideSeconds = 0.5f;
constexpr float kLineScale = 0.75f;
// A drag starts once the touch has moved this part of the shade's width.
constexpr float kDragFraction = 1.0f / 40.0f;

}  // namespace counterticket_detail

void CounterLayer::showBigTicket() {
    namespace d = counterticket_detail;
    if (!shopInterior) return;
    Character* customer = shopInterior->getCurrentCustomer();
    if (!customer) return;
    // One sheet at a time: a second open would leave a shade nobody can close.
    if (bigTicket || bigTicketShade) return;
    const engine::Size size = getContentSize();
    if (orderTicket) {
        orderTicket->stopAllActions();
        orderTicket->setScale(1.0f);
        orderTicket->setVisible(false);
    }
    const float ticketX = orderTicket ? orderTicket->getPositionX() : 0.0f;

    bigTicketShade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    bigTicketShade->setName("bigTicketShade");
    addChild(bigTicketShade, d::kShadeZ);
    bigTicket = engine::Sprite::createWithSpriteFrameName("Counter/bigticket_top");
    bigTicket->setName("bigTicket");
    bigTicket->setAnchorPoint(engine::Vec2(0, 1));
    bigTicket->setPosition(ticketX, size.height);
    bigTicketShade->addChild(bigTicket);

    const std::string language = getGameLanguageCode(false);
    const float sheetWidth = bigTicket->getBoundingBox().size.width;
    const float contentWidth = bigTicket->getContentSize().width;
    float y = 0;
    bool alternate = false;
    for (const std::string& line : customer->getOrderTicketLines()) {
        AdvLabel* label = AdvLabel::create(getFontName(language, false), applyLineBreakRules(line, language));
        if (!label) continue;
        label->setScale(d::kLineScale);
        label->enableWrap(true);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setDimensions(sheetWidth * 0.85f / d::kLineScale, 0);
        label->updateContent();
        label->setColor(alternate ? kTicketSecondLineColor : kTicketFirstLineColor);
        label->setHorizontalAlignment(alternate ? engine::TextHAlignment::RIGHT : engine::TextHAlignment::LEFT);
        label->setAnchorPoint(engine::Vec2(0.5f, 1));
        label->setPosition(sheetWidth * 0.5f, y);
        bigTicket->addChild(label, 1);
        y -= label->getContentSize().height * d::kLineScale;
        alternate = !alternate;
    }

    float sheetHeight = bigTicket->getContentSize().height;
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("Counter/bigticket_bottom");
    const float remaining = -y - bottom->getContentSize().height * 0.7f;
    float filled = -1.0f;
    while (remaining > filled) {
        engine::Sprite* middle = engine::Sprite::createWithSpriteFrameName("Counter/bigticket_middle");
        middle->setName("bigTicketMiddle");
        middle->setAnchorPoint(engine::Vec2(0.5f, 1));
        middle->setPosition(contentWidth * 0.5f, -filled);
        bigTicket->addChild(middle);
        const float step = middle->getContentSize().height - 1.0f;
        if (step <= 0) break;  // a picture of no height would never fill the sheet
        filled += step;
        sheetHeight += step;
    }
    bottom->setName("bigTicketBottom");
    bottom->setAnchorPoint(engine::Vec2(0.5f, 1));
    bottom->setPosition(contentWidth * 0.5f, -filled);
    bigTicket->addChild(bottom);
    sheetHeight += bottom->getContentSize().height - 1.0f;

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTicketTouchBegan(touch); };
    touches->onTouchMoved = [this, sheetHeight](engine::Touch* touch, engine::Event*) {
        onTicketTouchMoved(touch, sheetHeight);
    };
    touches->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTicketTouchEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, bigTicketShade);

    bigTicketShade->runAction(engine::FadeTo::create(d::kSlideSeconds, d::kShadeOpacity));
    const float smallWidth = orderTicket ? orderTicket->getContentSize().width : contentWidth;
    bigTicket->setScale(smallWidth / contentWidth);
    bigTicket->runAction(engine::Spawn::create(
        engine::EaseBackOut::create(engine::MoveTo::create(d::kSlideSeconds, engine::Vec2(ticketX, size.height))),
        engine::EaseBackOut::create(engine::ScaleTo::create(d::kSlideSeconds, 1.0f)), nullptr));
    PlayerProfile::getInstance()->setBool("HAS_SEEN_KITCHEN_TICKET_TUTORIAL", true, false);
}

bool CounterLayer::onTicketTouchBegan(engine::Touch* touch) {
    if (!bigTicketShade || !bigTicketShade->getParent()) return false;
    const engine::Vec2 point = bigTicketShade->getParent()->convertToNodeSpace(touch->getStartLocation());
    if (!bigTicketShade->getBoundingBox().containsPoint(point)) return false;
    ticketDragStart = point;
    ticketDragging = false;
    return true;
}

void CounterLayer::onTicketTouchMoved(engine::Touch* touch, float sheetHeight) {
    if (!bigTicketShade || !bigTicket || !bigTicketShade->getParent()) return;
    const engine::Vec2 point = bigTicketShade->getParent()->convertToNodeSpace(touch->getLocation());
    const engine::Vec2 delta = point - ticketDragStart;
    const float sceneHeight = getContentSize().height;
    if (delta.length() > bigTicketShade->getContentSize().width * counterticket_detail::kDragFraction &&
        sheetHeight > sceneHeight)
        ticketDragging = true;
    if (!ticketDragging) return;
    const float newY = std::max(bigTicket->getPositionY() + delta.y, sceneHeight);
    bigTicket->setPositionY(std::min(sheetHeight, newY));
    ticketDragStart = point;
}

void CounterLayer::onTicketTouchEnded() {
    if (!ticketDragging) closeBigTicket();
}

void CounterLayer::closeBigTicket() {
    namespace d = counterticket_detail;
    if (!bigTicket || !bigTicketShade) return;
    AdvButton* small = orderTicket;
    const float sheetWidth = bigTicket->getContentSize().width;
    const engine::Vec2 target = small ? small->getPosition() : bigTicket->getPosition();
    const float targetScale = small ? small->getContentSize().width / sheetWidth : 1.0f;
    engine::LayerColor* shade = bigTicketShade;
    bigTicket->stopAllActions();
    bigTicket->runAction(engine::Sequence::create(
        engine::CallFunc::create([small] {
            if (small) small->setVisible(true);
        }),
        engine::Spawn::create(engine::EaseBackIn::create(engine::MoveTo::create(d::kSlideSeconds, target)),
                              engine::EaseBackIn::create(engine::ScaleTo::create(d::kSlideSeconds, targetScale)),
                              nullptr),
        engine::CallFunc::create([shade] { shade->removeFromParent(); }), nullptr));
    shade->runAction(engine::FadeOut::create(d::kSlideSeconds));
    getEventDispatcher()->removeEventListenersForTarget(shade);
    bigTicketShade = nullptr;
    bigTicket = nullptr;
}
