// The counter column's time-attack button: the recurring event's countdown, from the third day.
#include "core/CalendarDates.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/services/Director.h"
#include "events/RecurringEventPopup.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "ui/CounterEventButton.h"

namespace counter_recurring_event_button_detail {

constexpr const char* kButtonId = "RECURRING_EVENT";
constexpr int32_t kFirstDay = 3;

}  // namespace counter_recurring_event_button_detail

void CounterEventButtonLayer::addRecurringEventButton() {
    namespace d = counter_recurring_event_button_detail;
    GameManager* manager = GameManager::getInstance();
    // The counter builds this button once, so an existing one is not looked for.
    if (!SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive() || manager->getDay() < d::kFirstDay)
        return;
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/recurring_event_icon",
        getDateTimeThisYearUtc(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate()));
    if (!button) return;
    button->setName(d::kButtonId);
    button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        button->stopPulse();
        // Over a picture of the counter, without the session panel: sessions start from the night and the title.
        const HostViews views = hostViews();
        if (engine::Scene* popup = RecurringEventPopup::createScene(views.picture, true, views.meter, views.money))
            engine::Director::getInstance()->pushScene(popup);
    });
    addEventButton(d::kButtonId, button);
}
