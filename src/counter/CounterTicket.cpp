// The order tickets at the counter: the small ticket that drops in when an order is taken and rises away when
// the order ends, and the big one (BigTicketLayer) it opens with what the customer said when ordering.
#include <algorithm>
#include <initializer_list>

#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "counter/BigTicketLayer.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "ui/AdvButton.h"

namespace counterticket_detail {

constexpr int kShadeZ = 3;
constexpr float kTicketLiftSeconds = 0.5f;
constexpr float kTicketDropSeconds = 0.5f;
// Until the player has opened the big ticket once, the small one pulses now and then.
constexpr float kTicketPulseWait = 10.0f;
constexpr float kTicketPulseStep = 0.35f;
constexpr float kTicketPulseScale = 1.5f;

// Where the tickets hang from: below the day and mood panels, never over them (the screen's top without them).
float belowThePanels(float screenTop, std::initializer_list<const engine::Node*> panels) {
    float top = screenTop;
    for (const engine::Node* panel : panels)
        if (panel && panel->isVisible()) top = std::min(top, panel->getBoundingBox().getMinY());
    return top;
}

}  // namespace counterticket_detail

void CounterLayer::showBigTicket() {
    namespace d = counterticket_detail;
    if (!shopInterior) return;
    Character* customer = shopInterior->getCurrentCustomer();
    if (!customer) return;
    // One sheet at a time: a second open would leave a shade nobody can close.
    if (bigTicket_) return;
    AdvButton* small = hud_.orderTicket;
    if (small) {
        small->stopAllActions();
        small->setScale(1.0f);
        small->setVisible(false);
    }
    // The sheet hangs from below the day and mood panels, never under them.
    const float top = d::belowThePanels(getContentSize().height, {hud_.dayPanel, hud_.happinessPanel});
    BigTicketLayer* ticket =
        BigTicketLayer::create(customer->getOrderTicketLines(), small ? small->getPositionX() : 0.0f,
                               small ? small->getContentSize().width : 0.0f, top);
    if (!ticket) return;
    ticket->setOnTap([this] { closeBigTicket(); });
    addChild(ticket, d::kShadeZ);
    bigTicket_ = ticket;
    PlayerProfile::getInstance()->setBool("HAS_SEEN_KITCHEN_TICKET_TUTORIAL", true, false);
}

void CounterLayer::closeBigTicket() {
    if (!bigTicket_) return;
    bigTicket_->close(hud_.orderTicket);
    bigTicket_ = nullptr;
}

void CounterLayer::dropOrderTicket() {
    namespace d = counterticket_detail;
    AdvButton* ticket = hud_.orderTicket;
    if (!ticket) return;
    ticket->stopAllActions();
    ticket->setVisible(true);
    const float height = getContentSize().height;
    // It comes to rest under the day panel, off its sun and clock.
    const float rest = d::belowThePanels(height, {hud_.dayPanel, hud_.happinessPanel});
    ticket->setPosition(ticket->getPositionX(), height + ticket->getContentSize().height);
    ticket->runAction(engine::EaseExponentialOut::create(
        engine::MoveTo::create(d::kTicketDropSeconds, engine::Vec2(ticket->getPositionX(), rest))));
    if (PlayerProfile::getInstance()->getBool("HAS_SEEN_KITCHEN_TICKET_TUTORIAL", false)) return;
    auto pulse = [](float to) {
        return engine::EaseSineInOut::create(engine::ScaleTo::create(d::kTicketPulseStep, to));
    };
    ticket->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(d::kTicketPulseWait), pulse(d::kTicketPulseScale),
                                 pulse(1.0f), pulse(d::kTicketPulseScale), pulse(1.0f), nullptr)));
}

void CounterLayer::liftOrderTicket() {
    namespace d = counterticket_detail;
    AdvButton* ticket = hud_.orderTicket;
    if (!ticket) return;
    ticket->stopAllActions();
    const engine::Vec2 above(ticket->getPositionX(), getContentSize().height + ticket->getContentSize().height);
    ticket->runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::MoveTo::create(d::kTicketLiftSeconds, above)),
        engine::CallFunc::create([ticket] {
            ticket->setScale(1.0f);
            ticket->setVisible(false);
        }),
        nullptr));
}
