/*
 * Builds two ready-made views, the title with Settings open and a counter with its photo taken.
 * Both first seed the shared PlayerProfile, then create the host scene, then put a timer on its
 * layer that performs the last step once the scene is up. The seeding comes first so that the
 * scene is built from the prepared values. If the expected layer is not found, the plain host
 * scene is returned.
 */
#include "app/SettingsStartScenes.h"

#include "app/PopupStartScenes.h"

#include <cstdlib>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/title/TitleRunFlags.h"
#include "platform/GameSettings.h"
#include "title/IntroLayer.h"
#include "title/SettingsLayer.h"

namespace settings_start_detail {
constexpr uint32_t kTitleDay = 12;
constexpr uint32_t kCounterDay = 4;
constexpr float kMusicVolume = 0.7f;
constexpr float kShowAfter = 0.5f;
constexpr float kPhotoAfter = 1.0f;
// High enough to put Settings over the title's own children with a lower order.
constexpr int kPopupZ = 1000;

// The community row shows only pages that are set; this view shows all five.
void setExamplePages() {
    const char* pages[][2] = {{"FORNALIA_SOCIAL_NETWORK_URL", "https://fornalia.example.org/photos"},
                              {"FORNALIA_FRIENDS_PAGE_URL", "https://fornalia.example.org/friends"},
                              {"FORNALIA_VIDEO_PAGE_URL", "https://fornalia.example.org/videos"},
                              {"FORNALIA_FORUM_URL", "https://fornalia.example.org/forum"},
                              {"FORNALIA_COMMUNITY_URL", "https://fornalia.example.org/chat"}};
    // The final 0 tells setenv to keep a variable that already has a value, so pages set from
    // outside win over these examples. The reload comes after the loop, once all five are in
    // place.
    for (const auto& page : pages) setenv(page[0], page[1], 0);
    platform::GameSettings::getInstance().load();
}
}  // namespace settings_start_detail

engine::Scene* createSettingsStartScene(const std::string& start) {
    namespace d = settings_start_detail;
    // Refused before anything is seeded, so an unknown name leaves the profile as it was.
    if (start != "settings" && start != "share_photo") return nullptr;
    PlayerProfile* profile = PlayerProfile::getInstance();
    seedGrownUpBirthDate(profile);
    profile->setIntroCompleted(true);
    if (start == "share_photo") {
        profile->setDay(d::kCounterDay);
        engine::Scene* scene = CounterLayer::createScene(false, false);
        if (CounterLayer* counter = firstLayerOf<CounterLayer>(scene))
            counter->scheduleOnce([counter](float) { counter->onPhotoTaken(); }, d::kPhotoAfter, "share_photo_start");
        return scene;
    }
    profile->setDay(d::kTitleDay);
    profile->setMusicVolume(d::kMusicVolume);
    profile->setDataCollectionOptOut(false);
    // Set before the title is created, so that its start-up popups count as shown already and do
    // not compete with Settings.
    TitleRunFlags::getInstance().titlePopupsShown = true;
    d::setExamplePages();
    engine::Scene* scene = IntroLayer::createScene();
    if (IntroLayer* intro = firstLayerOf<IntroLayer>(scene)) {
        // Settings joins half a second after the title. It is created inside the timer, and if
        // that gives null the title stays as it is.
        intro->scheduleOnce(
            [intro](float) {
                if (SettingsLayer* settings = SettingsLayer::createInSteps(nullptr))
                    intro->addChild(settings, d::kPopupZ);
            },
            d::kShowAfter, "settings_start");
    }
    return scene;
}
