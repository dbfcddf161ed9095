// The counter column's button of the running generic event: its countdown to the event's end, the badge
// while a reward waits (and the pulse with it), and the event's own popup on a click.
#include "core/CalendarDates.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/GenericEvent2Popup.h"
#include "events/GenericEventPopup.h"
#include "game/GameManager.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/events/GenericEventProgress.h"
#include "ui/CounterEventButton.h"

namespace counter_generic_event_button_detail {

constexpr const char* kButtonId = "GENERIC_EVENT";
constexpr const char* kCheckEvent = "GENERIC_EVENT_CHECK";
// The event's button shows from the third day on.
constexpr int32_t kFirstDay = 3;

// The badge and the pulse follow whether a reward waits.
void applyBadgeRule(CounterEventButton* button, const GenericEventInfo& event) {
    const bool claimable = GenericEventProgress::hasClaimableForBadge(event);
    if (engine::Node* badge = button->getChildByTag(CounterEventButtonLayer::kBadgeTag)) badge->setVisible(claimable);
    if (claimable) button->startPulse();
    else button->stopPulse();
}

}  // namespace counter_generic_event_button_detail

void CounterEventButtonLayer::addGenericEventButton() {
    namespace d = counter_generic_event_button_detail;
    const GenericEventInfo event = CurrentGenericEvent::getInstance().info();
    if (!GenericEventProgress::isRunning(event) || GameManager::getInstance()->getDay() < d::kFirstDay) return;
    if (findButton(d::kButtonId)) return;
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/" + event.buttonIcon, getNextOccurrenceTime(getRemoteConfigString(event.endDateKey)));
    if (!button) return;
    button->setName("genericEventButton");
    button->setClickCallback([this, button, event](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        button->stopPulse();
        openGenericEventPopup(event.longForm != 0);
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    keepListener(dispatcher->addCustomEventListener(d::kCheckEvent, [this, button, event](engine::EventCustom*) {
        // A button whose countdown ended has left the column.
        if (findButton(d::kButtonId) == button) d::applyBadgeRule(button, event);
    }));
    dispatcher->dispatchCustomEvent(d::kCheckEvent);
}

void CounterEventButtonLayer::openGenericEventPopup(bool longLayout) {
    // A link that names the other layout still opens the popup the running event is drawn for.
    const GenericEventInfo event = CurrentGenericEvent::getInstance().info();
    if (event.eventId.empty()) return;
    longLayout = event.longForm != 0;
    auto* host = dynamic_cast<CounterLayer*>(getParent());
    engine::Node* picture = host ? host->captureScreen() : nullptr;
    const engine::Vec2 meter = host ? host->getMeterPositionA() : engine::Vec2::ZERO;
    const engine::Vec2 money = host ? host->getMoneyMeterPosition() : engine::Vec2::ZERO;
    engine::Scene* scene =
        longLayout ? GenericEvent2Popup::createScene(picture, meter.x, meter.y, money.x, money.y, money.x, money.y)
                   : GenericEventPopup::createScene(picture, meter.x, meter.y, money.x, money.y);
    if (scene) engine::Director::getInstance()->pushScene(scene);
}
