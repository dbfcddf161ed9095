/*
 * Seeds a player profile and builds either the night menu or the title, with the popup following
 * from a timer on that layer. The scene is returned before the timer fires, so the layer shows
 * first and the popup opens over it. If the expected layer is not among the scene's children, the
 * scene is returned without a popup. The birth-date helper is shared with the other start scenes.
 */
#include "app/PopupStartScenes.h"

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "core/DayReceipt.h"
#include "game/title/TitleRunFlags.h"
#include "night/NightLayer.h"
#include "title/IntroLayer.h"
#include "title/SettingsLayer.h"
#include "ui/FestivalRewardPopup.h"
#include "ui/SignUpReminderPopup.h"

namespace popup_start_detail {
constexpr uint32_t kDay = 5;
constexpr int32_t kGems = 125;
constexpr int32_t kGift = 25;
constexpr float kShowAfter = 0.5f;
constexpr int kPopupZ = 1000;

void seedProfile() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(kDay);
    profile->setGems(kGems);
    profile->setIntroCompleted(true);
    seedGrownUpBirthDate(profile);
    profile->setDataCollectionOptOut(false);
}
}  // namespace popup_start_detail

void seedGrownUpBirthDate(PlayerProfile* profile) {
    // Years of 365 days: 946,080,000 seconds, seven or eight days short of thirty calendar years.
    // With a server time of 1,700,000,000 the birth date becomes 753,920,000. The subtraction is
    // signed, so an early clock gives a date before 1970 instead of wrapping round.
    constexpr int64_t kAgeSeconds = 30LL * 365 * 86400;
    profile->setPlayerBirthDate(int32_t(int64_t(getServerTime()) - kAgeSeconds));
}

engine::Scene* createPopupStartScene(const std::string& start) {
    namespace d = popup_start_detail;
    // Unknown names leave before seedProfile, so they change nothing in the profile.
    if (start != "funds_gift" && start != "promo_code" && start != "final_day") return nullptr;
    d::seedProfile();
    if (start == "final_day") {
        engine::Scene* scene = NightLayer::createScene(DayReceipt(), 11, "TOPPINGS");
        if (NightLayer* night = firstLayerOf<NightLayer>(scene)) {
            night->scheduleOnce(
                [night](float) {
                    // Handed to the reward popup as its callback instead of being run here, so the
                    // reminder does not open together with the reward. It holds the layer's
                    // pointer by value because it outlives this timer call.
                    auto remind = [night] {
                        if (SignUpReminderPopup* reminder = SignUpReminderPopup::create(nullptr))
                            night->addChild(reminder, 100);
                    };
                    const std::string title = CSVManager::getInstance()->getPopupLine("festival_final_day");
                    if (FestivalRewardPopup* reward = FestivalRewardPopup::create(title, 22, remind))
                        night->addChild(reward, 100);
                },
                d::kShowAfter, "final_day_start");
        }
        return scene;
    }
    // The start-up offers would cover the gift and the settings this scene is for.
    TitleRunFlags::getInstance().titlePopupsShown = true;
    engine::Scene* scene = IntroLayer::createScene();
    IntroLayer* intro = firstLayerOf<IntroLayer>(scene);
    if (!intro) return scene;
    if (start == "funds_gift") {
        intro->scheduleOnce(
            [intro](float) {
                // The gift is among the 125 gems already, booked before it is shown as a server's gift is.
                intro->getEventDispatcher()->dispatchCustomEvent("GOT_FUNDS_INFORM",
                                                                 new GotFundsRecord{"PG", d::kGift});
            },
            d::kShowAfter, "funds_gift_start");
    } else {
        // Two timers in a row: the settings open after 0.5 seconds and the code's window 0.5
        // seconds later, about one second in. The second runs on the settings layer, so it is set
        // up only once that layer exists.
        intro->scheduleOnce(
            [intro](float) {
                SettingsLayer* settings = SettingsLayer::create(nullptr);
                if (!settings) return;
                intro->addChild(settings, d::kPopupZ);
                // The code's window opens a moment after the settings show, as the sticker's tap opens it.
                settings->scheduleOnce([settings](float) { settings->openPromoCode(); }, d::kShowAfter,
                                       "open_promo_code");
            },
            d::kShowAfter, "promo_code_start");
    }
    return scene;
}
