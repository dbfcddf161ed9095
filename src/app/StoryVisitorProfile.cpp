/*
 * Fills the shared player profile in memory with a running event story, then builds the counter on
 * top of it. The seed runs first so that the profile is ready when the counter scene is created.
 * Afterwards the counter layer is looked up among the scene's children and given the visit to
 * start from.
 */
#include "app/StoryVisitorProfile.h"

#include <memory>

#include "app/OneEventOn.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "kitchen/KitchenHostScene.h"

namespace story_visitor_profile {
constexpr int32_t kDay = 12;
constexpr const char* kMothersDay = "MOTHERS_DAY_23_EVENT";
// The step at which Zariz comes to ask about the flower, and his visit's number in the visit table.
constexpr int32_t kFlowerStep = 4;
constexpr int kFlowerVisit = 220;
}  // namespace story_visitor_profile

void seedStoryVisitorProfile() {
    namespace d = story_visitor_profile;
    switchEventsOn(std::make_unique<OneEventOn>("MOTHERS_DAY_23"));
    PlayerProfile* profile = PlayerProfile::getInstance();
    KitchenHostScene::giveStartingKit();
    profile->setDay(d::kDay);
    profile->setStoryAppUnlocked();
    profile->setEventStarted(d::kMothersDay, true);
    profile->setEventProgress(d::kMothersDay, d::kFlowerStep);
    // Comes last, so the refresh sees the day, the unlocked app and the event step set above.
    EventSystem::getInstance()->updateStoryStates();
}

engine::Scene* createStoryVisitorScene() {
    seedStoryVisitorProfile();
    engine::Scene* scene = CounterLayer::createScene(false, false);
    if (!scene) return scene;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* counter = dynamic_cast<CounterLayer*>(child)) {
            counter->setupVisitChain(story_visitor_profile::kFlowerVisit);
            break;
        }
    }
    return scene;
}
