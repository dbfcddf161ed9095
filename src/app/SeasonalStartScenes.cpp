#include "app/SeasonalStartScenes.h"

#include <memory>
#include <vector>

#include "app/OneEventOn.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/EggHuntLayer.h"
#include "events/HalloweenPopup.h"
#include "game/GameManager.h"
#include "game/events/SeasonNights.h"
#include "game/social/SocialLocalManager.h"
#include "kitchen/KitchenHostScene.h"

namespace seasonal_start_detail {

constexpr int32_t kDay = 8;
constexpr int32_t kGems = 12;
// Past the garden's chapter-4 step, so the counter shows the garden's button.
constexpr uint32_t kGardenChapterProgress = 12;
// The harvest brought towards the farmer's quest in the counter_events scene (of 12).
constexpr int32_t kFarmerQuestHarvested = 5;
// The stars of the Easter neighbour's garden in the easter_visit scene.
constexpr int32_t kEasterFriendStars = 148;

void switchOn(const std::vector<std::string>& prefixes) { switchEventsOn(std::make_unique<OneEventOn>(prefixes)); }

void seedPlayer() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(kDay);
    profile->setGems(kGems);
}

}  // namespace seasonal_start_detail

engine::Scene* makeSeasonalStartScene(const std::string& name) {
    namespace d = seasonal_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (name == "egg_hunt") {
        d::switchOn({"EASTER_23"});
        d::seedPlayer();
        profile->setBool(EggHuntLayer::kTutorialSeenKey, true, false);
        profile->setEaster23EggHuntAvailable(true);
        KitchenHostScene::giveStartingKit();
        // The hunt goes over the day's counter on the first frame, as the counter's egg button pushes it, so
        // that leaving it lands on the counter rather than closing the game.
        engine::Scene* counter = CounterLayer::createScene(false, false);
        if (!counter) return nullptr;
        counter->scheduleOnce(
            [](float) {
                const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
                if (engine::Scene* hunt = EggHuntLayer::createScene(engine::Vec2(0.9f * visible.width, visible.height),
                                                                    engine::Vec2(0.7f * visible.width, visible.height)))
                    engine::Director::getInstance()->pushScene(hunt);
            },
            0.0f, "open_egg_hunt");
        return counter;
    }
    if (name == "halloween") {
        d::switchOn({"HALLOWEEN_23"});
        d::seedPlayer();
        profile->setEventStarted("HALLOWEEN_23_EVENT", true);
        // Today's opening of the nights has run, so the map shows the states as seeded.
        SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).updateHalloweenNights();
        profile->setHalloween23NightDone({3, 3, 2, 2, 1, 1, 4, 4, 0, 0, 0, 0, 0, 0}, WriteMode::Active);
        return HalloweenPopup::createScene(false, engine::Vec2::ZERO, engine::Vec2::ZERO);
    }
    if (name == "easter_visit") {
        d::switchOn({"EASTER_23"});
        d::seedPlayer();
        // A neighbour whose garden has been visited for a while.
        SocialLocalManager::getInstance()->setNPCStars(EggHuntLayer::kEasterFriendId, d::kEasterFriendStars);
        SocialPlayerInfo oats;
        oats.username = "Oats";
        oats.avatarString = "premium:oats";
        oats.isLocalNPC = true;
        oats.localNPCId = EggHuntLayer::kEasterFriendId;
        oats.accountKind = "LOCAL_NPC";
        oats.stars =
            static_cast<uint32_t>(SocialLocalManager::getInstance()->getNPCStars(EggHuntLayer::kEasterFriendId));
        return EggHuntLayer::createVisitScene(oats);
    }
    if (name == "counter_events") {
        d::switchOn({"EASTER_23"});
        d::seedPlayer();
        profile->setChapter4Progress(d::kGardenChapterProgress);
        profile->setEaster23EggHuntAvailable(true);
        profile->setEasterEggHuntClaimableEggs(5);
        // The farmer's harvest quest under way: the garden button's bar counts what was brought so far.
        profile->setChapter4FarmerQuestStarted(true);
        profile->setChapter4FarmerQuestCurrentAmount(d::kFarmerQuestHarvested);
        KitchenHostScene::giveStartingKit();
        return CounterLayer::createScene(false, false);
    }
    return nullptr;
}
