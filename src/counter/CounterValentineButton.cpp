// The counter column's Valentine button: while the proposal story runs, it opens the story's timeline.
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "ui/CounterEventButton.h"

namespace counter_valentine_button_detail {

constexpr const char* kButtonId = "VALENTINE_23";
constexpr const char* kStory = "VALENTINES_23_PROPOSAL";
// The first day with the button: on day 2 the check below still returns, on day 3 it passes.
constexpr int32_t kFirstDay = 3;

}  // namespace counter_valentine_button_detail

// Every condition has to hold: season active, day reached, story started. The findButton test
// makes repeated calls harmless, as a second button under the same id is not added.
void CounterEventButtonLayer::addValentineButton() {
    namespace d = counter_valentine_button_detail;
    GameManager* manager = GameManager::getInstance();
    if (!SeasonCalendar(*RemoteConfig::getInstance()).isValentines23Active() || manager->getDay() < d::kFirstDay ||
        !PlayerProfile::getInstance()->isEventStarted(d::kStory) || findButton(d::kButtonId))
        return;
    // The countdown runs to the configured end date, read as a date of the current year.
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/valentines_icon", getDateTimeThisYear(getRemoteConfigString("VALENTINES_23_END_DATE")));
    if (!button) return;
    button->setName("valentineButton");
    // One tap sends several touch events, and acting on ENDED alone opens the timeline once. The
    // callback keeps `this`, so the button must not outlive the layer.
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // Away from the day's counter the button has nothing to open.
        if (auto* counter = dynamic_cast<CounterLayer*>(getParent())) counter->openTabletTimeline();
    });
    addEventButton(d::kButtonId, button);
}
