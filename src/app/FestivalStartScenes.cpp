/*
 * Builds the start scene of one of three seasonal events. Each branch switches its event on, seeds
 * the common day, gems, funds and kit, then adds the event's own progress before any scene exists,
 * because the scene is built over that profile. The summer branch returns the night scene. The
 * other two go through counterPressing(), which returns the day's counter and opens the event
 * later by clicking its button, the way a player would.
 */
#include "app/FestivalStartScenes.h"

#include <memory>
#include <vector>

#include "app/OneEventOn.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/DayReceipt.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/events/TimedEventStarts.h"
#include "kitchen/KitchenHostScene.h"
#include "night/NightLayer.h"
#include "ui/AdvButton.h"

namespace festival_start_detail {

constexpr int32_t kDay = 9;
constexpr int32_t kGems = 12;
// In cents, so 2,500 in funds.
constexpr int32_t kFunds = 250000;
// The summer event began six days ago: sessions 0 to 6 have come.
constexpr int kSummerDaysAgo = 6;
constexpr float kPopupDelay = 1.0f;
// Stored through setWinter2022Candies(): wintermints and candies are the same count here.
constexpr int32_t kWintermints = 100;

// Gives switchEventsOn() a new OneEventOn to own, for the given event prefixes and a start that
// many days back.
void switchOn(const std::vector<std::string>& prefixes, int startDaysAgo) {
    switchEventsOn(std::make_unique<OneEventOn>(prefixes, startDaysAgo));
}

void seedPlayer() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(kDay);
    profile->setGems(kGems);
    profile->setFunds(kFunds);
    KitchenHostScene::giveStartingKit();
}

// The day's counter, which presses its column's button `id` a second in.
engine::Scene* counterPressing(const std::string& id) {
    engine::Scene* scene = CounterLayer::createScene(false, false);
    CounterLayer* counter = nullptr;
    // The cast overwrites `counter` on every pass, so it is null again after a child of another
    // type, and the break keeps the first match. A null scene gives an empty list; the press is
    // then not scheduled and the null is returned.
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>())
        if ((counter = dynamic_cast<CounterLayer*>(child))) break;
    if (counter)
        counter->scheduleOnce(
            [counter, id](float) {
                // The column and its button are looked up when the callback fires, not when it is
                // scheduled. If either is missing, the counter simply stays open without a popup.
                if (auto* column = dynamic_cast<CounterEventButtonLayer*>(counter->getChildByName("eventButtons")))
                    if (auto* button = dynamic_cast<AdvButton*>(column->findButton(id))) button->performClick();
            },
            kPopupDelay, "open_festival");
    return scene;
}

}  // namespace festival_start_detail

engine::Scene* makeFestivalStartScene(const std::string& name) {
    namespace d = festival_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (name == "summer_event") {
        d::switchOn({"SUMMER_23"}, d::kSummerDaysAgo);
        d::seedPlayer();
        // With the event six days old, the seven entries for sessions 0 to 6 are non-zero and the
        // seven still to come are 0.
        profile->setSummer23SessionDone({3, 3, 2, 1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0});
        // Today's opening has run: the hub shows the sessions as seeded.
        profile->setSummer23SessionUnlockDate(formatMonthDay(getServerTime()));
        profile->setBool("summer23_received_avocado", true, false);
        // The night's summer icon opens the hub by itself over the day's receipt.
        return NightLayer::createScene(DayReceipt(), 0, "");
    }
    if (name == "three_day_event") {
        d::switchOn({"3D_EVENT_NEW"}, 1);
        d::seedPlayer();
        profile->setBool("3d_event_has_seen", true, false);
        // The event is started first, and the start time and task progress are written afterwards,
        // so the seeded values are the ones that stand.
        TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                         *PlayerProfile::getInstance())
            .startThreeDayEvent();
        // Two days in: the first task done, the others part of the way.
        profile->setThreeDayEventStartTime(getServerTime() - 2 * 86400);
        // Each pair is a task and its progress: task 1 stands at 3 and task 7 at 12.
        profile->setThreeDayEventTaskProgress(1, 3);
        profile->setThreeDayEventTaskProgress(7, 12);
        profile->setThreeDayEventTaskProgress(16, 30);
        profile->setThreeDayEventTaskProgress(17, 4);
        // The id has to be the one the counter's button column knows the button by, or nothing is
        // pressed.
        return d::counterPressing("THREE_DAY_EVENT");
    }
    if (name == "winter_festival") {
        d::switchOn({"WINTER_22"}, 3);
        d::seedPlayer();
        profile->setBool("HAS_SEEN_WINTER_22_EVENT_TUTORIAL", true, false);
        profile->setWinter2022Candies(d::kWintermints);
        profile->setInt("winter_2022_gifts_claimed", 2, false);
        profile->unlockWall(39, WriteMode::Active);
        profile->unlockFloor(28, WriteMode::Active);
        return d::counterPressing("WINTER_22");
    }
    // No branch matched, so neither the events nor the profile have been changed.
    return nullptr;
}
