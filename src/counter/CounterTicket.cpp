// The order tickets at the counter: the small ticket that drops in when an order is taken and rises away when
// the order ends, and the big one (BigTicketLayer) it opens with what the customer said when ordering.
#include "characters/Character.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/PlayerProfile.h"
#include "counter/BigTicketLayer.h"
#include "counter/CounterLayer.h"
#include "counter/CounterSharedTickets.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"

namespace counterticket_detail {

// Until the player has opened the big ticket once, the small one pulses now and then.
constexpr float kTicketPulseWait = 10.0f;
constexpr float kTicketPulseStep = 0.35f;
constexpr float kTicketPulseScale = 1.5f;
// A delivery's ticket offers to turn the order down: a red button wider than it is tall.
constexpr float kTurnDownWidthInWidths = 1.6f;
constexpr float kTurnDownFontShare = 0.42f;
constexpr float kTurnDownGapShare = 0.25f;

}  // namespace counterticket_detail

void CounterLayer::showBigTicket() {
    if (!shopInterior) return;
    Character* customer = shopInterior->getCurrentCustomer();
    if (!customer) return;
    // One sheet at a time: a second open would leave a shade nobody can close.
    if (bigTicket_) return;
    // The sheet hangs from below the day and mood panels, never under them.
    const float top = counter_tickets::belowThePanels(getContentSize().height, {hud_.dayPanel, hud_.happinessPanel});
    BigTicketLayer* ticket =
        counter_tickets::openBigTicket(this, customer, hud_.orderTicket, top, [this] { closeBigTicket(); });
    if (!ticket) return;
    bigTicket_ = ticket;
    PlayerProfile::getInstance()->setBool("HAS_SEEN_KITCHEN_TICKET_TUTORIAL", true, false);
    if (order_.isDelivery()) addTurnDownButton(ticket);
}

void CounterLayer::addTurnDownButton(BigTicketLayer* ticket) {
    namespace d = counterticket_detail;
    AdvButton* button = AdvButton::create("ui/redbutton_normal", "ui/redbutton_pressed", "ui/redbutton_normal");
    if (!ticket->getSheet() || !button) return;
    button->setName("turnDown");
    button->setScale9Enabled(true);
    const engine::Size natural = button->getContentSize();
    button->setContentSize(engine::Size(d::kTurnDownWidthInWidths * natural.width, natural.height));
    button->setTitle(I18N::translate("Turn down", "Button label on a delivery order's ticket for giving the order up"),
                     getBitmapFontName(getGameLanguageCode(false), false), d::kTurnDownFontShare,
                     engine::Color4B::WHITE, engine::Color4B::WHITE);
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) turnDownDelivery();
    });
    button->updateLayout();
    // Under the sheet, in the middle; it moves with the sheet when that is dragged.
    ticket->addUnderSheet(button, d::kTurnDownGapShare * natural.height);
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
    const float height = getContentSize().height;
    // It comes to rest under the day panel, off its sun and clock.
    counter_tickets::dropSmallTicket(ticket, height,
                                     counter_tickets::belowThePanels(height, {hud_.dayPanel, hud_.happinessPanel}));
    if (PlayerProfile::getInstance()->getBool("HAS_SEEN_KITCHEN_TICKET_TUTORIAL", false)) return;
    auto pulse = [](float to) {
        return engine::EaseSineInOut::create(engine::ScaleTo::create(d::kTicketPulseStep, to));
    };
    ticket->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(d::kTicketPulseWait), pulse(d::kTicketPulseScale),
                                 pulse(1.0f), pulse(d::kTicketPulseScale), pulse(1.0f), nullptr)));
}

void CounterLayer::liftOrderTicket() { counter_tickets::liftSmallTicket(hud_.orderTicket, getContentSize().height); }
