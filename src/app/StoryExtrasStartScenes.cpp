/*
 * Builds two start scenes over a made-up profile: the night menu, which then opens its Picture
 * Wall by itself, and a day-40 counter with a chosen visit set up. Each create function seeds the
 * shared PlayerProfile before it builds its scene. The seeding overwrites the day and other
 * progress, so makeStartScene calls keepInMemory on the profile first.
 */
#include "app/StoryExtrasStartScenes.h"

#include <string>

#include "core/DayReceipt.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "kitchen/KitchenHostScene.h"
#include "night/NightLayer.h"
#include "ui/AdvButton.h"

namespace story_extras_start_detail {
constexpr uint32_t kWallDay = 20;
// Met in this order; the last is the newest and carries "New!".
constexpr const char* kMet[] = {"Dorvan", "Penwick", "Lurette"};
constexpr float kWallDelay = 0.5f;

constexpr uint32_t kAdsDay = 40;
// Week 2 of the adverts: the seller's second visit, by its number in the visit table.
constexpr uint32_t kAdsProgress = 6;
constexpr int kSellerWeekTwoVisit = 314;
constexpr int32_t kFunds = 3000000;  // 30,000

// Searches depth first, the root itself included, and returns the first node with that name, or
// null when there is none.
engine::Node* findNodeNamed(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findNodeNamed(child, name)) return found;
    return nullptr;
}
}  // namespace story_extras_start_detail

void seedPictureWallProfile() {
    namespace d = story_extras_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kWallDay);
    // The previous count is written before the increment, so it stays one behind: Dorvan leaves 0
    // and 1, Penwick 1 and 2, Lurette 2 and 3, with the mark on Lurette.
    uint32_t counted = 0;
    for (const char* name : d::kMet) {
        profile->setCharacterCounter(name, 1);
        if (velmora::KeyValueStorage* active = profile->getActiveStorage()) {
            active->setUInt("prev_collectible_character_counter", counted);
            active->setUInt("collectible_character_counter", ++counted);
            active->setString("special_character_mark", name);
        }
    }
}

engine::Scene* createPictureWallStartScene() {
    namespace d = story_extras_start_detail;
    using d::findNodeNamed;
    seedPictureWallProfile();
    engine::Scene* scene = NightLayer::createScene(DayReceipt(), NightLayer::FLAG_NO_SETTLEMENT, "TOPPINGS");
    if (!scene) return nullptr;
    // The menu's own Picture Wall button opens the wall, over a picture of the menu.
    scene->scheduleOnce(
        [scene](float) {
            // Half a second on, another scene may be running; the click is then dropped.
            if (engine::Director::getInstance()->getRunningScene() != scene) return;
            // A missing node or one that is no AdvButton gives null here, and the menu just stays
            // open.
            if (auto* button = dynamic_cast<AdvButton*>(findNodeNamed(scene, "collection"))) button->performClick();
        },
        d::kWallDelay, "open_picture_wall");
    return scene;
}

void seedPromoAdsProfile() {
    namespace d = story_extras_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // makeStartScene gives the kit only to the few scenes it names, and this one is not among
    // them.
    KitchenHostScene::giveStartingKit();
    profile->setDay(d::kAdsDay);
    profile->setChapter4Progress(d::kAdsProgress);
    profile->setFunds(d::kFunds);
    profile->setCharacterCounter("Price", 1);
}

engine::Scene* createPromoAdsStartScene() {
    namespace d = story_extras_start_detail;
    seedPromoAdsProfile();
    engine::Scene* scene = CounterLayer::createScene(false, false);
    if (!scene) return nullptr;
    // Only the scene's direct children are looked at.
    for (engine::Node* child : scene->getChildren())
        if (auto* counter = dynamic_cast<CounterLayer*>(child)) counter->setupVisitChain(d::kSellerWeekTwoVisit);
    return scene;
}
