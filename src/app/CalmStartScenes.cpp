/*
 * Builds one of two ready-made starts by name, writing a made-up player's state into the shared
 * PlayerProfile before creating the scene that is to read it. The proposal start also switches its
 * event on first and, once the counter scene exists, adds two visits to the counter inside it. A
 * new start needs its own name check in createCalmStartScene, ahead of the null return.
 */
#include "app/CalmStartScenes.h"

#include <memory>

#include "app/OneEventOn.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "counter/ZenCounterLayer.h"
#include "engine/scene/Scene.h"
#include "game/events/EventSystem.h"
#include "kitchen/KitchenHostScene.h"

namespace calm_start_detail {
constexpr int32_t kDay = 40;
constexpr int32_t kBestScore = 240;
constexpr int32_t kProposalDay = 14;
constexpr const char* kValentine = "VALENTINES_23_PROPOSAL";
// Flora has been in; next the ring visit, then Zariz with Flora behind him for the proposal.
constexpr int32_t kProposalStep = 7;
constexpr int kRingVisit = 600;
constexpr int kProposalVisit = 243;
// The shop set the proposal needs: six decorations, the wall, the floor and the box.
constexpr int kSetItems[] = {285, 286, 287, 288, 289, 290};
constexpr int kSetWall = 31, kSetFloor = 23, kSetBox = 39;

engine::Scene* proposalScene() {
    switchEventsOn(std::make_unique<OneEventOn>("VALENTINES_23"));
    PlayerProfile* profile = PlayerProfile::getInstance();
    KitchenHostScene::giveStartingKit();
    profile->setDay(kProposalDay);
    profile->setStoryAppUnlocked();
    profile->setEventStarted(kValentine, true);
    profile->setEventProgress(kValentine, kProposalStep);
    for (int id : kSetItems) profile->unlockDecor(id, WriteMode::Active);
    profile->unlockWall(kSetWall, WriteMode::Active);
    profile->unlockFloor(kSetFloor, WriteMode::Active);
    profile->unlockZuzuzBox(kSetBox, WriteMode::Active);
    // Runs after the day, event step and decor set are in the profile and before the counter scene
    // is created, so keep new profile writes above it.
    EventSystem::getInstance()->updateStoryStates();
    engine::Scene* scene = CounterLayer::createScene(false, false);
    // A failed creation is passed on as null, since the child search below would dereference it.
    if (!scene) return scene;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* counter = dynamic_cast<CounterLayer*>(child)) {
            // The order counts: the ring visit is set up second, though it is the one meant to
            // stand first in line.
            counter->setupVisitChain(kProposalVisit);
            counter->setupVisitChain(kRingVisit);
            break;
        }
    }
    return scene;
}
}  // namespace calm_start_detail

engine::Scene* createCalmStartScene(const std::string& start) {
    namespace d = calm_start_detail;
    if (start == "proposal") return d::proposalScene();
    // An unknown name returns here before the profile is touched.
    if (start != "calm_mode") return nullptr;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setIntroCompleted(true);
    profile->setDay(d::kDay);
    profile->setChapter1Progress(22);
    profile->setChapter2StartedDay(31);
    profile->setChapter2Progress(20);
    for (const char* done : {"HAS_MIGRATED_TO_SHORTER_CHAPTER_1", "HAS_MIGRATED_TO_SHORTER_CHAPTER_2"})
        profile->setBool(done, true, false);
    profile->setBool(ZenCounterLayer::kTutorialSeenFlag, true, false);
    profile->setZenModeHighestScore(d::kBestScore);
    KitchenHostScene::giveStartingKit();
    return ZenCounterLayer::createScene();
}
