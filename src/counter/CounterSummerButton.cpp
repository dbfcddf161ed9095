// The counter column's summer button: badged while a summer session waits to be played.
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "events/SummerEventPopup.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonNights.h"
#include "ui/CounterEventButton.h"

namespace counter_summer_button_detail {

constexpr const char* kButtonId = "SUMMER_23";
constexpr const char* kCheckEvent = "SUMMER_EVENT_CHECK";
constexpr int32_t kFirstDay = 3;
// A session in this state is open and not yet played.
constexpr int32_t kWaitingSession = 2;

// Works on the badge child found by its tag, and leaves a button without one as it is. It both
// sets the first state and serves as the listener's callback.
void applyBadgeRule(CounterEventButton* button) {
    if (engine::Node* badge = button->getChildByTag(CounterEventButtonLayer::kBadgeTag))
        badge->setVisible(SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                              .hasSummerSessionInState(kWaitingSession));
}

}  // namespace counter_summer_button_detail

void CounterEventButtonLayer::addSummerButton() {
    namespace d = counter_summer_button_detail;
    GameManager* manager = GameManager::getInstance();
    // Nothing is added out of season, before day 3, or when the column already holds this button,
    // so a repeated call makes no second one.
    if (!SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active() || manager->getDay() < d::kFirstDay ||
        findButton(d::kButtonId))
        return;
    // This comes before the button is created, so the unlock stands even when creation fails and
    // the method returns early.
    PlayerProfile::getInstance()->setStoryAppUnlocked();
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/summer_event_icon_smoke", getDateTimeThisYear(getRemoteConfigString("SUMMER_23_END_DATE")));
    if (!button) return;
    button->setName("summerButton");
    button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // A touch reports several phases; acting on ENDED alone opens the popup once, on release.
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        button->stopPulse();
        // The views are fetched at the tap rather than captured when the button is built, so the
        // popup gets those of that moment.
        const HostViews views = hostViews();
        if (engine::Scene* hub = SummerEventPopup::createScene(views.picture, false, views.meter, views.money))
            engine::Director::getInstance()->pushScene(hub);
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    // The badge must be added before this call, because the rule finds it by tag and would
    // otherwise do nothing.
    d::applyBadgeRule(button);
    listenForBadge(d::kCheckEvent, d::kButtonId, button, [button] { d::applyBadgeRule(button); });
}
