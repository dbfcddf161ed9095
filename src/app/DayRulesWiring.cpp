/*
 * Fills a day_links::Hooks with small lambdas and hands it to the game folder, which can then open
 * scenes, count event tasks or schedule notifications without including the layers that do so. No
 * lambda captures anything: singletons are looked up when a hook runs, not when it is connected,
 * so filling in the hooks creates no scene.
 */
#include "app/DayRulesWiring.h"

#include <string>
#include <utility>
#include <vector>

#include "counter/CounterLayer.h"
#include "counter/ZenCounterLayer.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Color.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/events/LocalNotificationRegistry.h"
#include "game/DayLinks.h"
#include "kitchen/RatingChart.h"
#include "night/NewsLayer.h"
#include "game/visits/QuestSystem.h"
#include "quests/TutorialSystem.h"
#include "title/IntroLayer.h"
#include "ui/FadeTransitionScene.h"
#include "game/events/EventTaskTracker.h"

namespace dayruleswiring_detail {

// If the layer cannot be created, the scene is returned without it.
engine::Scene* zenCounterScene() {
    engine::Scene* scene = engine::Scene::create();
    if (ZenCounterLayer* layer = ZenCounterLayer::create()) scene->addChild(layer);
    return scene;
}

}  // namespace dayruleswiring_detail

void connectDayRules() {
    namespace d = dayruleswiring_detail;
    day_links::Hooks hooks;
    hooks.makeCounterScene = [](bool robbed, bool infested) { return CounterLayer::createScene(robbed, infested); };
    hooks.makeNewsScene = [](const std::vector<NewsEntry>& items) { return NewsLayer::createScene(items); };
    hooks.makeTitleScene = [] { return IntroLayer::createScene(); };
    hooks.makeZenCounterScene = [] { return d::zenCounterScene(); };
    // Takes a factory, not a finished scene, and passes it on as it is, so building the next scene
    // is left to the transition.
    hooks.makeFadeTransition = [](const day_links::SceneFactory& factory, float duration) {
        return FadeTransitionScene::createTransition(factory, duration);
    };
    hooks.addEventTaskProgress = [](int kind, int amount) { EventTaskTracker::addProgress(kind, amount); };
    hooks.clearRatingChartData = [] { clearRatingChartData(); };
    hooks.hasMascot = [] { return DecorManager::getInstance()->hasMascot(); };
    hooks.tutorialStep = [] { return TutorialSystem::getInstance()->step; };
    hooks.resetVisitCounters = [] { QuestSystem::getInstance()->resetVisitCounters(); };
    hooks.clearVisitList = [](int list) {
        QuestSystem* scheduler = QuestSystem::getInstance();
        // Numbers outside 0 to kVisitListCount - 1 are ignored. The check comes before the cast,
        // because a negative list such as -1 would turn into a huge index as a size_t.
        if (list >= 0 && list < QuestSystem::kVisitListCount) scheduler->visitLists[static_cast<size_t>(list)].clear();
    };
    // stand-in: the server work's ServerAPI (resetSocialData, loadLeaderboardScores, getLeaderboardData) and
    // Analytics::logEventStats; until then the game runs as offline: nothing is reset or sent.
    hooks.scheduleNotificationAt = [](const std::string& identifier, int32_t number, const std::string& firstText,
                                      const std::string& secondText, uint32_t fireTime, const std::string& thirdText) {
        LocalNotificationRegistry::getInstance()->scheduleAt(identifier, number, firstText, secondText, fireTime,
                                                             thirdText);
    };
    // Differs from the hook above in its fifth argument: a signed delay here, an unsigned point in
    // time there.
    hooks.scheduleNotificationAfter = [](const std::string& identifier, int32_t number, const std::string& firstText,
                                         const std::string& secondText, int32_t delay, const std::string& thirdText) {
        LocalNotificationRegistry::getInstance()->scheduleAfter(identifier, number, firstText, secondText, delay,
                                                                thirdText);
    };
    // Handed over last, once the hooks above are filled in; hooks must not be used after the move.
    day_links::setHooks(std::move(hooks));
}
