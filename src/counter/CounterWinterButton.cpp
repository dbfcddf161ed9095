// The counter column's winter festival button: badged and pulsing while the next gift can be had.
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "events/WinterEventRewardsPopup.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/WinterFestivalRules.h"
#include "quests/TutorialSystem.h"
#include "ui/CounterEventButton.h"

namespace counter_winter_button_detail {

constexpr const char* kButtonId = "WINTER_22";
constexpr const char* kCheckEvent = "WINTER22_EVENT_CHECK";
constexpr const char* kLessonSeenKey = "HAS_SEEN_WINTER_22_EVENT_TUTORIAL";
constexpr int32_t kFirstDay = 3;
// The lesson that points at this button.
constexpr int kWinterLessonStep = 13;
// The winter visitor, whichever of his visits brought the lesson.
constexpr const char* kLessonVisitor = "Duzader";

void applyBadgeRule(CounterEventButton* button) {
    // Only a button the player can see asks for attention.
    if (!button->isVisible()) return;
    CounterEventButtonLayer::setBadge(button, winter_festival::canClaimGift(*PlayerProfile::getInstance()), true);
}

// The lesson's festival closing: the visitor who brought the lesson takes his leave, and the lesson counts as
// seen. The counter is held until then.
std::function<void()> lessonClosed(CounterLayer* host) {
    engine::RefPtr<CounterLayer> held(host);
    return [held] {
        if (held && held->getCurrentVisit().characterName.rfind(kLessonVisitor, 0) == 0) held->bringNextCustomer();
        PlayerProfile::getInstance()->setBool(kLessonSeenKey, true, false);
    };
}

}  // namespace counter_winter_button_detail

void CounterEventButtonLayer::addWinterButton(bool force) {
    namespace d = counter_winter_button_detail;
    GameManager* manager = GameManager::getInstance();
    if (!force &&
        !(SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active() &&
          PlayerProfile::getInstance()->getBool(d::kLessonSeenKey, false) && manager->getDay() >= d::kFirstDay))
        return;
    if (findButton(d::kButtonId)) return;
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/winter_event_icon", getNextOccurrenceTime(getRemoteConfigString("WINTER_22_END_DATE")));
    if (!button) return;
    button->setName("winterButton");
    button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        setBadge(button, false, true);
        const HostViews views = hostViews();
        std::function<void()> onClosed;
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        if (tutorial->step == d::kWinterLessonStep) {
            tutorial->nextStep();
            onClosed = d::lessonClosed(dynamic_cast<CounterLayer*>(getParent()));
        }
        if (engine::Scene* festival = WinterEventRewardsPopup::createScene(views.picture, onClosed))
            engine::Director::getInstance()->pushScene(festival);
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    d::applyBadgeRule(button);
    listenForBadge(d::kCheckEvent, d::kButtonId, button, [button] { d::applyBadgeRule(button); });
}
