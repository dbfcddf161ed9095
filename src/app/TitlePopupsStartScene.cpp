/*
 * Seeds a profile in the shared singletons and builds the title over it. The seed has to come
 * first, since the title's start-up offers depend on that state.
 */
#include "app/TitlePopupsStartScene.h"

#include "app/PopupStartScenes.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/title/TitleRunFlags.h"
#include "title/IntroLayer.h"

namespace title_popups_start_detail {
constexpr uint32_t kDay = 5;
}  // namespace title_popups_start_detail

void seedTitlePopupsProfile() {
    namespace d = title_popups_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kDay);
    profile->setIntroCompleted(true);
    seedGrownUpBirthDate(profile);
    profile->setDataCollectionOptOut(false);
    // The offer began a moment ago: its 48 hours are all ahead.
    profile->setStarterBundleTime(getServerTime() - 1);
    // The flag belongs to the whole run, so it is cleared in case an earlier title already set it.
    TitleRunFlags::getInstance().titlePopupsShown = false;
}

engine::Scene* createTitlePopupsStartScene() {
    seedTitlePopupsProfile();
    return IntroLayer::createScene();
}
