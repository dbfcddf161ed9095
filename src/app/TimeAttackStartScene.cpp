/*
 * Builds two start scenes for the recurring event, one that lands in a session and one that opens
 * the event window over the night. Both write the shared profile first, create the host scene, and
 * leave the last step to a one-shot callback scheduled on that host. The opening therefore happens
 * once the host is running, and a host that could not be made ends in null.
 */
#include "app/TimeAttackStartScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/OneEventOn.h"
#include "core/CSVManager.h"
#include "core/DayReceipt.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/RecurringEventCounterLayer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/RecurringEventPopup.h"
#include "game/GameManager.h"
#include "game/events/TimedEventStarts.h"
#include "kitchen/KitchenHostScene.h"
#include "night/NightLayer.h"
#include "title/IntroLayer.h"
#include "ui/AdvButton.h"

namespace timeattack_start_detail {
constexpr int32_t kDay = 5;
constexpr int kFirstSession = 0;
constexpr int32_t kPopupDay = 9;
constexpr int32_t kPoints = 250;
constexpr int32_t kTrials = 2;
// Counted in hundredths, so 12345 reads as 123.45.
constexpr float kRecord = 12345.0f;
constexpr float kPopupDelay = 0.5f;
constexpr int kEventDaysAgo = 2;
}  // namespace timeattack_start_detail

engine::Scene* createTimeAttackStartScene() {
    namespace d = timeattack_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kDay);
    profile->setRecurringEventSessionUsed(1);
    profile->setBool(RecurringEventCounterLayer::kTutorialSeenFlag, true, false);
    KitchenHostScene::giveStartingKit();
    engine::Scene* title = IntroLayer::createScene();
    if (!title) return nullptr;
    // The session goes over the title on the first frame, as the title's own event popup would push it.
    title->scheduleOnce(
        [](float) {
            // A session that could not be made leaves the player on the title.
            if (engine::Scene* session = RecurringEventCounterLayer::createScene(d::kFirstSession, true))
                engine::Director::getInstance()->pushScene(session);
        },
        0.0f, "open_time_attack_session");
    return title;
}

engine::Scene* createTimeAttackPopupStartScene() {
    namespace d = timeattack_start_detail;
    switchEventsOn(
        std::make_unique<OneEventOn>(std::vector<std::string>{"STEAM_1_RECURRING_EVENT"}, d::kEventDaysAgo, true));
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kPopupDay);
    profile->setBrindlexId("");
    KitchenHostScene::giveStartingKit();
    // The event's own reset runs first, as the window's first opening would run it; then the seeded state.
    TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                     *PlayerProfile::getInstance())
        .initRecurringEvent(true);
    profile->setRecurringEventSessionUsed(d::kTrials);
    profile->setRecurringEventProgress(d::kPoints);
    profile->setRecurringEventTaskProgress(2, 2);
    std::vector<float> records = profile->getRecurringEventRecords();
    // Index 0 is session 1. The list is read, changed and written back whole, and an empty one
    // stays empty rather than being indexed.
    if (!records.empty()) records[0] = d::kRecord;
    profile->setRecurringEventRecords(records);
    profile->setBool(RecurringEventPopup::kPopupTutorialSeen, true, false);
    profile->setBool(RecurringEventCounterLayer::kTutorialSeenFlag, true, false);
    engine::Scene* night = NightLayer::createScene(DayReceipt(), 0, "");
    if (!night) return nullptr;
    // Scheduled on the night itself, so the captured pointer is valid whenever the callback runs.
    night->scheduleOnce(
        [night](float) {
            // The icon sits one level down, inside one of the night's layers. A layer without it
            // gives null, the cast keeps that null, and the loop moves on.
            for (engine::Node* layer : night->getChildren())
                if (auto* icon = dynamic_cast<AdvButton*>(layer->getChildByName("recurringEventIcon")))
                    icon->performClick();
        },
        d::kPopupDelay, "open_time_attack_popup");
    return night;
}
