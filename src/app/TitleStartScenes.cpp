#include "app/TitleStartScenes.h"

#include "app/PopupStartScenes.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "engine/scene/Scene.h"
#include "game/title/TitleRunFlags.h"
#include "title/IntroLayer.h"

namespace title_start_detail {
constexpr uint32_t kStreetDay = 60;
constexpr uint32_t kReturningDay = 3;

void grownUp(PlayerProfile* profile) {
    seedGrownUpBirthDate(profile);
    profile->setDataCollectionOptOut(false);
}

// A chapter-2 shop on day 60: chapter 1 done, chapter 2 running and seen, the old saves' repairs already made.
void seedStreetCarProfile(PlayerProfile* profile) {
    grownUp(profile);
    profile->setIntroCompleted(true);
    profile->setDay(kStreetDay);
    profile->setChapter1Progress(22);
    profile->setChapter2StartedDay(31);
    profile->setChapter2Progress(20);
    for (const char* done : {"HAS_MIGRATED_TO_SHORTER_CHAPTER_1", "HAS_MIGRATED_TO_SHORTER_CHAPTER_2"})
        profile->setBool(done, true, false);
}
}  // namespace title_start_detail

engine::Scene* createTitleStartScene(const std::string& start) {
    namespace d = title_start_detail;
    if (start != "first_play" && start != "street_car" && start != "returning") return nullptr;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (start == "returning") {
        // A player coming back on the third day: intro done, grown up, data sharing allowed.
        d::grownUp(profile);
        profile->setIntroCompleted(true);
        profile->setDay(d::kReturningDay);
        return IntroLayer::createScene();
    }
    if (start == "first_play") {
        profile->useEmptyStorage();
        d::grownUp(profile);
    } else {
        d::seedStreetCarProfile(profile);
        // The start-up offers would cover the street the car crosses.
        TitleRunFlags::getInstance().titlePopupsShown = true;
    }
    engine::Scene* scene = IntroLayer::createScene();
    IntroLayer* title = firstLayerOf<IntroLayer>(scene);
    if (!title) return scene;
    if (start == "first_play") title->beginNewGameIntro();
    else title->startStreetCarPass();
    return scene;
}
