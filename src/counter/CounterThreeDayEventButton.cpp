// The counter column's three-day event button: three days from the event's start, badged and pulsing while a
// task's reward waits.
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "events/ThreeDayEvent.h"
#include "game/GameManager.h"
#include "game/events/CounterEventRules.h"
#include "ui/CounterEventButton.h"

namespace counter_three_day_button_detail {

constexpr const char* kButtonId = "THREE_DAY_EVENT";
constexpr const char* kCheckEvent = "THREE_DAY_EVENT_CHECK";

// Hands the rule the task table and task ids along with two lookups into the profile, so that
// progress is read by task and claims by group and count only when the rule asks for them.
bool rewardWaits() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return counter_event_rules::hasClaimableThreeDayReward(
        CSVManager::getInstance()->getThreeDayEventTasks(), profile->getThreeDayEventTaskIds(),
        [profile](int32_t task) { return profile->getThreeDayEventTaskProgress(task); },
        [profile](int32_t group, int32_t count) { return profile->getThreeDayEventClaimed(group, count); });
}

}  // namespace counter_three_day_button_detail

void CounterEventButtonLayer::addThreeDayEventButton() {
    namespace d = counter_three_day_button_detail;
    // showThreeDayIntroPopup stores this start time before it has the button added; both the
    // running check and the countdown depend on it.
    const int64_t start = PlayerProfile::getInstance()->getThreeDayEventStartTime();
    if (!counter_event_rules::isThreeDayEventRunning(GameManager::getInstance()->getDay(), getServerTime(), start))
        return;
    if (findButton(d::kButtonId)) return;
    CounterEventButton* button =
        CounterEventButton::createWithCountdown("ui/confetti", start + counter_event_rules::kThreeDaySeconds);
    if (!button) return;
    button->setName("threeDayEventButton");
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        const HostViews views = hostViews();
        if (engine::Scene* event = ThreeDayEvent::createScene(views.picture, views.meter, views.money))
            engine::Director::getInstance()->pushScene(event);
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    listenForBadge(d::kCheckEvent, d::kButtonId, button, [button] { setBadge(button, d::rewardWaits(), true); });
    // Sending the check event here gives the badge its first state by the same path as later
    // updates. It has to follow listenForBadge, or this button's callback would not yet be
    // registered to hear it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(d::kCheckEvent);
}
