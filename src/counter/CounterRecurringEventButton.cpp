// The counter column's time-attack button: the recurring event's countdown, from the third day.
#include "core/CalendarDates.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "ui/CounterEventButton.h"

namespace counter_recurring_event_button_detail {

constexpr const char* kButtonId = "RECURRING_EVENT";
constexpr int32_t kFirstDay = 3;

}  // namespace counter_recurring_event_button_detail

void CounterEventButtonLayer::addRecurringEventButton() {
    namespace d = counter_recurring_event_button_detail;
    GameManager* manager = GameManager::getInstance();
    // The counter builds this button once, so an existing one is not looked for.
    if (!manager->isRecurringEventActive() || manager->getDay() < d::kFirstDay) return;
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/recurring_event_icon", getDateTimeThisYearUtc(manager->getRecurringEventEndDate()));
    if (!button) return;
    button->setName(d::kButtonId);
    button->setClickCallback([button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        button->stopPulse();
        // stand-in: RecurringEventPopup::createScene(picture, true, meter, money), the time attack's popup, is
        // pushed here in a scene of its own with the time-attack work.
        engine::logOnce("time-attack-popup-missing", "The time attack's popup is not built yet");
    });
    addEventButton(d::kButtonId, button);
}
