#include "app/CalmStartScenes.h"

#include "core/PlayerProfile.h"
#include "counter/ZenCounterLayer.h"
#include "engine/scene/Scene.h"
#include "kitchen/KitchenHostScene.h"

namespace calm_start_detail {
constexpr int32_t kDay = 40;
constexpr int32_t kBestScore = 240;
}  // namespace calm_start_detail

engine::Scene* createCalmStartScene(const std::string& start) {
    namespace d = calm_start_detail;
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
