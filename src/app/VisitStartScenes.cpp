#include "app/VisitStartScenes.h"

#include <functional>

#include "app/InvestigationProfile.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "kitchen/KitchenHostScene.h"
#include "story/SceneCiceroShop.h"
#include "story/SceneKehShop.h"
#include "story/SceneRevovureShop.h"
#include "story/SceneZArena.h"

namespace visitstartscenes_detail {
constexpr int32_t kGems = 5;
constexpr const char* kKehVisit = "Ch5_act3_keh_conv6";
constexpr const char* kRevovureVisit = "Ch5_act2_revovure_conv3";
constexpr const char* kArenaVisit = "Ch5_act2_octavia_visit1";
constexpr const char* kCiceroVisit = "Ch5_act2_cicero_conv2";

// Octavia's arena on the search visit of the lockpick: the lockpick lies sparkling, the door is shut and the
// room behind it still holds pieces 5 and 6 of the slab.
engine::Scene* arenaStart() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setStoryProgress("Ch5", "act2_lockpick_not_found");
    profile->setStoryContentLocked(SceneZArena::kRoomOpenLock, false);
    profile->setCh5EvidenceStep(-1, "lockpick");
    profile->setCh5EvidenceHighlight("lockpick", true);
    profile->setCh5EvidenceHighlight("piece1", true);
    for (int piece : {5, 6}) profile->setChapter5StonePieceCollected(piece, false);
    profile->setCh5CallCharacterStep("octavia", "arena_visit");
    return SceneZArena::createScene(kArenaVisit, true);
}

// Cicero's shop on his search visit: Cicero behind his counter, the magazine sparkling, the door shut and the
// dough still hidden behind the oven.
engine::Scene* ciceroStart() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setCh5EvidenceStep(-1, "article");
    profile->setCh5EvidenceHighlight("article", true);
    profile->setChapter5ItemCollected(SceneCiceroShop::kDough, false);
    profile->setStoryContentLocked("cicero_arrested", false);
    profile->setStoryContentLocked("cicero_hiding", false);
    profile->setCh5CallCharacterStep("cicero", "request_completed");
    return SceneCiceroShop::createScene(kCiceroVisit, true);
}

// The visit goes over the day's counter on the first frame, as the counter's call pushes it, so that leaving
// the visit lands on the counter rather than closing the game.
engine::Scene* overTheCounter(std::function<engine::Scene*()> makeVisit) {
    KitchenHostScene::giveStartingKit();
    engine::Scene* counter = CounterLayer::createScene(false, false);
    if (!counter) return makeVisit();
    counter->scheduleOnce(
        [makeVisit](float) {
            if (engine::Scene* visit = makeVisit()) engine::Director::getInstance()->pushScene(visit);
        },
        0.0f, "open_visit");
    return counter;
}
}  // namespace visitstartscenes_detail

engine::Scene* createVisitStartScene(const std::string& start) {
    namespace d = visitstartscenes_detail;
    if (start != "keh_shop" && start != "revovure_shop" && start != "arena" && start != "cicero_shop") return nullptr;
    seedInvestigationProfile();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setGems(d::kGems);
    if (start == "arena") return d::overTheCounter(d::arenaStart);
    if (start == "cicero_shop") return d::overTheCounter(d::ciceroStart);
    const bool keh = start == "keh_shop";
    const char* evidence = keh ? "zuzuz_chain_mockup" : "zucchini_seed_bag";
    profile->setCh5EvidenceStep(-1, evidence);
    profile->setCh5EvidenceHighlight(evidence, true);
    profile->setCh5CallCharacterStep(keh ? "keh" : "revovure", keh ? "seal" : "request_completed");
    return d::overTheCounter([keh] {
        return keh ? SceneKehShop::createScene(d::kKehVisit, true)
                   : SceneRevovureShop::createScene(d::kRevovureVisit, true);
    });
}
