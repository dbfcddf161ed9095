/*
 * Shows the dressed shop street without a running day. Initialisation builds the shop view, adds
 * its decorations and traffic, and sets the crowd to its fullest. From then on the per-frame
 * update only alternates a scooter's arrival and departure, using one clock and one flag.
 */
#include "decor/StreetShowcase.h"

#include "core/PlayerProfile.h"
#include "decor/ShopInteriorController.h"
#include "decor/ShopInteriorShowcase.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "game/decor/DecorManager.h"

engine::Scene* StreetShowcase::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (StreetShowcase* layer = create()) scene->addChild(layer);
    return scene;
}

StreetShowcase* StreetShowcase::create() { return engine::createAndInit<StreetShowcase>(); }

bool StreetShowcase::init() {
    if (!engine::Layer::init()) return false;
    shop_ = ShopInteriorShowcase::addShopAcrossWindow(this);
    if (!shop_) return false;
    shop_->addWalkingBears();
    shop_->startStreetTraffic();
    shop_->driveStreetCar();
    shop_->addMascot(DecorManager::getInstance()->getCurrentMascotName());
    shop_->setToppingPosters(
        DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getToppingPosterIndex());
    shop_->addRevovurePoster();
    shop_->placeParkedDuzaderVan();
    // The busiest hour of a crowd day: the crowd behind its barriers and the passers-by walking into it.
    shop_->startStreetPassers();
    shop_->setCrowdLevel(kBusiestHour);
    scheduleUpdate();
    return true;
}

// The clock restarts at both arrival and departure, so the waits add up: the first scooter comes
// at about 8 s, leaves at 12 s, and the next comes at 20 s.
void StreetShowcase::update(float dt) {
    scooterClock_ += dt;
    if (!scooterIn_ && scooterClock_ >= kScooterEvery) {
        scooterIn_ = true;
        scooterClock_ = 0;
        shop_->driveInDuvireScooter("m1", true);
    } else if (scooterIn_ && scooterClock_ >= kScooterStays) {
        scooterIn_ = false;
        scooterClock_ = 0;
        shop_->driveOutDuvireVehicle();
    }
}
