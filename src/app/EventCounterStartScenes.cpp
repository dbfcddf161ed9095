/*
 * Turns a name into a scene for one of two counter events. Both branches keep one order: switch
 * the event on, seed the shared PlayerProfile, write the event's own progress, and only then build
 * the scene, so that it is made over the finished profile. The castle branch returns the map and
 * leaves the night to a callback scheduled on it; the truck branch returns the counter's scene
 * directly.
 */
#include "app/EventCounterStartScenes.h"

#include <memory>
#include <vector>

#include "app/OneEventOn.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/DraculaCastleLayer.h"
#include "counter/FoodTruckLayer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/HalloweenPopup.h"
#include "game/GameManager.h"
#include "game/events/SeasonNights.h"
#include "kitchen/KitchenHostScene.h"

namespace eventcounter_start_detail {

constexpr int32_t kDay = 9;
constexpr int32_t kGems = 10;
// Night 5, whose challenge is the countdown.
constexpr int kCastleNight = 4;
// Session 3 of the summer event, open today.
constexpr int kTruckSession = 2;
constexpr int kSummerDaysAgo = 6;

// Hands ownership of a new OneEventOn to switchEventsOn(), so nothing here keeps a pointer to it.
void switchOn(const std::vector<std::string>& prefixes, int startDaysAgo) {
    switchEventsOn(std::make_unique<OneEventOn>(prefixes, startDaysAgo));
}

void seedPlayer() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(kDay);
    profile->setGems(kGems);
    KitchenHostScene::giveStartingKit();
}

}  // namespace eventcounter_start_detail

engine::Scene* makeEventCounterStartScene(const std::string& name) {
    namespace d = eventcounter_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (name == "castle_night") {
        d::switchOn({"HALLOWEEN_23"}, 3);
        d::seedPlayer();
        profile->setEventStarted("HALLOWEEN_23_EVENT", true);
        SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).updateHalloweenNights();
        // Written after updateHalloweenNights(), so this list is the one that stands. The entries
        // count from zero: the four 2s are the nights won, and the 1 at index 4 is the night
        // kCastleNight opens.
        profile->setHalloween23NightDone({2, 2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, WriteMode::Active);
        engine::Scene* map = HalloweenPopup::createScene(false, engine::Vec2::ZERO, engine::Vec2::ZERO);
        if (!map) return nullptr;
        // The night goes over the map on the first frame, as the map's Enter pushes it.
        map->scheduleOnce(
            [](float) {
                engine::Scene* night = DraculaCastleLayer::createScene({}, d::kCastleNight);
                if (!night) return;
                // Pushed rather than replaced, so the map stays beneath on the scene stack.
                engine::Director::getInstance()->pushScene(night);
                // The night's challenge shows at once, under the bats, as its host's first words bring it.
                if (auto* castle = dynamic_cast<DraculaCastleLayer*>(night->getChildren().front()))
                    castle->scheduleOnce([castle](float) { castle->startDraculaChallenge(); }, 1.0f, "show_challenge");
            },
            0.0f, "open_castle_night");
        return map;
    }
    if (name == "food_truck") {
        d::switchOn({"SUMMER_23"}, d::kSummerDaysAgo);
        d::seedPlayer();
        // Index 2 holds the 1, the same session that kTruckSession passes to the scene below.
        profile->setSummer23SessionDone({2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        return FoodTruckLayer::createScene({}, d::kTruckSession);
    }
    // An unknown name gets here with no event switched on and no profile value set.
    return nullptr;
}
