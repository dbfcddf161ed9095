/*
 * Seeds a profile in which several counter props have something to show, then builds the counter
 * scene from it and lays a note on the counter. The seeding has to come first, since the counter
 * is made for that profile. The note goes through the shop interior of the first CounterLayer that
 * has one.
 */
#include "app/CounterPropsProfile.h"

#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Scene.h"
#include "game/decor/DecorManager.h"
#include "kitchen/KitchenHostScene.h"

namespace counter_props_profile {
constexpr int kVase = 317;
constexpr int kCounterFan = 51;
constexpr int kTulipBed = 409;
constexpr const char* kNoteText = "Back at noon. Water the flowers for me! - Iris";
}  // namespace counter_props_profile

void seedCounterPropsProfile() {
    namespace d = counter_props_profile;
    PlayerProfile* profile = PlayerProfile::getInstance();
    KitchenHostScene::giveStartingKit();
    profile->setDay(6);
    profile->activateUpgrade(WriteMode::Active, "MyPad");
    profile->setBool("piechart_has_new_review", true, false);
    profile->unlockDecor(d::kVase, WriteMode::Active);
    DecorManager::getInstance()->placeShopItem(d::kVase);
    profile->setPlantState("flower", 3);
    // Day 5 is the day before the profile's day 6, so the flower was last watered yesterday.
    profile->setPlantLastWateredDay("flower", 5);
    profile->setFlowerCurrentType("RED_STAR_HIBISCUS");
    // Each purchase is a D, the id and a semicolon; with these two ids the text is D51;D409;.
    profile->setString(PlayerProfile::kRecentlyPurchasedKey,
                       "D" + std::to_string(d::kCounterFan) + ";D" + std::to_string(d::kTulipBed) + ";", false);
}

engine::Scene* createCounterPropsScene() {
    seedCounterPropsProfile();
    engine::Scene* scene = CounterLayer::createScene(false, false);
    if (!scene) return scene;
    for (engine::Node* child : scene->getChildren()) {
        auto* counter = dynamic_cast<CounterLayer*>(child);
        if (!counter || !counter->getShopInterior()) continue;
        counter->getShopInterior()->placeCounterNote("SpecialNote", counter_props_profile::kNoteText, nullptr);
        break;
    }
    return scene;
}
