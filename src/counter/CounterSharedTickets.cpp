/*
 * Moves the small order ticket in and out of view and opens the big sheet in its place. All three
 * ticket functions stop the small ticket's running actions first, because a lift ends in a step
 * that hides the ticket and would otherwise still fire after a new drop. Positions count upwards
 * from the bottom of the scene.
 */
#include "counter/CounterSharedTickets.h"

#include <algorithm>

#include "characters/Character.h"
#include "counter/BigTicketLayer.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/scene/Node.h"

namespace countertickets_detail {

constexpr float kLiftSeconds = 0.5f;
constexpr float kDropSeconds = 0.5f;

}  // namespace countertickets_detail

namespace counter_tickets {

float belowThePanels(float screenTop, std::initializer_list<const engine::Node*> panels) {
    float top = screenTop;
    // The lowest bottom edge wins: with `screenTop` 640 and visible panels ending at 600 and 580
    // the result is 580. Null and hidden panels are skipped.
    for (const engine::Node* panel : panels)
        if (panel && panel->isVisible()) top = std::min(top, panel->getBoundingBox().getMinY());
    return top;
}

void dropSmallTicket(engine::Node* ticket, float layerHeight, float rest) {
    namespace d = countertickets_detail;
    if (!ticket) return;
    ticket->stopAllActions();
    ticket->setVisible(true);
    // One ticket height above the scene hides it whole: 640 plus 100 gives 740, and with an anchor
    // at 0.95 its bottom edge is at 645.
    ticket->setPosition(ticket->getPositionX(), layerHeight + ticket->getContentSize().height);
    ticket->runAction(engine::EaseExponentialOut::create(
        engine::MoveTo::create(d::kDropSeconds, engine::Vec2(ticket->getPositionX(), rest))));
}

void liftSmallTicket(engine::Node* ticket, float layerHeight) {
    namespace d = countertickets_detail;
    if (!ticket) return;
    ticket->stopAllActions();
    const engine::Vec2 above(ticket->getPositionX(), layerHeight + ticket->getContentSize().height);
    ticket->runAction(
        engine::Sequence::create(engine::EaseExponentialIn::create(engine::MoveTo::create(d::kLiftSeconds, above)),
                                 engine::CallFunc::create([ticket] {
                                     // Size and visibility change only after the rise, so the
                                     // ticket does not jump or vanish while still in view.
                                     ticket->setScale(1.0f);
                                     ticket->setVisible(false);
                                 }),
                                 nullptr));
}

BigTicketLayer* openBigTicket(engine::Node* host, const Character* customer, engine::Node* smallTicket, float top,
                              std::function<void()> onTap) {
    if (!host || !customer) return nullptr;
    if (smallTicket) {
        // A drop or lift still running is cut off here, so it cannot move or hide the small ticket
        // behind the open sheet.
        smallTicket->stopAllActions();
        smallTicket->setScale(1.0f);
        smallTicket->setVisible(false);
    }
    BigTicketLayer* ticket =
        BigTicketLayer::create(customer->getOrderTicketLines(), smallTicket ? smallTicket->getPositionX() : 0.0f,
                               smallTicket ? smallTicket->getContentSize().width : 0.0f, top);
    if (!ticket) return nullptr;
    ticket->setOnTap(std::move(onTap));
    host->addChild(ticket, kShadeZ);
    return ticket;
}

}  // namespace counter_tickets
