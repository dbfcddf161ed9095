// The counter column's Halloween button: the night map's entry, badged while a won night's reward waits.
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/HalloweenPopup.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonNights.h"
#include "ui/CounterEventButton.h"

namespace counter_halloween_button_detail {

constexpr const char* kButtonId = "HALLOWEEN";
constexpr const char* kStartedEvent = "HALLOWEEN_23_EVENT";

}  // namespace counter_halloween_button_detail

void CounterEventButtonLayer::addHalloweenButton(bool pulse, bool force) {
    namespace d = counter_halloween_button_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // With `force` set, neither the season's dates nor the started event is checked; without it
    // both must hold.
    if (!force && !(SeasonCalendar(*RemoteConfig::getInstance()).isHalloween23Active() &&
                    profile->isEventStarted(d::kStartedEvent)))
        return;
    // The column keeps one button for this id, so a repeated call stops here and leaves the button
    // and its badge listener as they are.
    if (findButton(d::kButtonId)) return;
    profile->setStoryAppUnlocked();
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/dracula_icon", getDateTimeThisYear(getRemoteConfigString("HALLOWEEN_23_END_DATE")));
    if (!button) return;
    button->setName("halloweenButton");
    // The callback also receives the press and the cancelled touch, so it acts on the completed
    // tap alone. The host's meters are fetched at each tap, not kept from the time the button was
    // built.
    button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        button->stopPulse();
        const HostViews views = hostViews();
        if (engine::Scene* map = HalloweenPopup::createScene(false, views.meter, views.money))
            engine::Director::getInstance()->pushScene(map);
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    if (pulse) button->startPulse();
    // The listener works the badge out afresh whenever the check event arrives, so whoever changes
    // the nights' state need only send that event.
    listenForBadge(HalloweenPopup::kCheckEvent, d::kButtonId, button, [button] {
        setBadge(button,
                 SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).hasMarkedHalloweenNight(),
                 false);
    });
    // The badge was added hidden. Sending the event now, after the listener is in place, gives it
    // its first state; sent any earlier, this button would miss it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HalloweenPopup::kCheckEvent);
}
