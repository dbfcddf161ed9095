/*
 * Opens the day's counter with one of two generic events running and partly played. The event is
 * switched on and the player seeded before CurrentGenericEvent is updated, and the task progress
 * is then written and saved, all before the counter is built. A callback on the counter opens the
 * popup a second later. The shortEvent flag decides the event, the seeded tasks, the number of
 * tiers and the popup's argument, so these have to change together.
 */
#include "app/GenericEventStartScene.h"

#include "app/OneEventOn.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/events/CurrentGenericEvent.h"
#include "kitchen/KitchenHostScene.h"

namespace generic_event_start_detail {

constexpr int32_t kStartDay = 5;
constexpr int32_t kGems = 20;
constexpr float kPopupDelay = 1.0f;

struct Seed {
    int32_t task;
    int32_t progress;
    int collected;  // the first tiers already collected
};

// Writes each task's progress and its collected tiers, which are always counted from the first
// tier up.
void seedProgress(const std::vector<Seed>& seeds, int tiers) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const Seed& seed : seeds) {
        profile->setGenericEventTaskProgress(seed.task, seed.progress);
        // One flag more than there are tiers. For {8, 10, 5} with 5 tiers there are six flags, the
        // first five true and the last false; `collected` must not exceed tiers + 1.
        std::vector<bool> flags(size_t(tiers + 1), false);
        for (int i = 0; i < seed.collected; ++i) flags[size_t(i)] = true;
        profile->setGenericEventCollected(seed.task, tiers, flags);
    }
}

}  // namespace generic_event_start_detail

engine::Scene* makeGenericEventStartScene(bool shortEvent) {
    namespace d = generic_event_start_detail;
    switchEventsOn(std::make_unique<OneEventOn>(shortEvent ? "ST_PATRICKS_23" : "EASTER_23"));
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kStartDay);
    profile->setGems(d::kGems);
    KitchenHostScene::giveStartingKit();
    // Runs after the event is switched on and the day is set, so the current event is worked out
    // from both.
    CurrentGenericEvent::getInstance().update(true, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
    if (shortEvent) {
        // Days and pizzas past some arrows, the boosters' row at its final prize.
        d::seedProgress({{7, 3, 1}, {8, 10, 5}, {0, 30, 1}}, 5);
    } else {
        // Every lane through its first lock (box 0 waits), the pizzas' lane past its sixth reward.
        d::seedProgress({{0, 52, 4}, {19, 5, 4}, {17, 20, 4}}, 10);
    }
    // Saved once all the progress is in, before the counter is made.
    profile->save();
    engine::Scene* scene = CounterLayer::createScene(false, false);
    // Stays null if no child is a CounterLayer; the scene is then returned without a scheduled
    // popup.
    CounterLayer* counter = nullptr;
    for (engine::Node* child : scene->getChildren())
        if ((counter = dynamic_cast<CounterLayer*>(child))) break;
    if (counter)
        counter->scheduleOnce(
            [counter, shortEvent](float) {
                // The column is looked up by name when the callback fires, and a missing one means
                // no popup. The argument is true for the long event and false for the short one.
                if (auto* column = dynamic_cast<CounterEventButtonLayer*>(counter->getChildByName("eventButtons")))
                    column->openGenericEventPopup(!shortEvent);
            },
            d::kPopupDelay, "open_generic_event");
    return scene;
}
