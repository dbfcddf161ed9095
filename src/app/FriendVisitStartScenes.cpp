#include "app/FriendVisitStartScenes.h"

#include <cstdint>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/social/SocialLocalManager.h"
#include "social/FriendGardenView.h"
#include "social/FriendView.h"
#include "social/SocialLayer.h"

namespace friend_visit_start_detail {

constexpr int32_t kBambooNeighbour = 20005;
constexpr uint32_t kNeighbourStars = 37;
constexpr int32_t kStarsLeftToday = 4;
constexpr uint32_t kChapter5Day = 95;
constexpr const char* kChapter5Step = "act1_peppertiti_conv1";
constexpr uint32_t kChapter3Day = 45;
constexpr int64_t kGrownUpSeconds = int64_t(30) * 365 * 24 * 3600;
// The garden's visit comes in once the shop is on screen, after the fade from the loading screen.
constexpr float kGardenDelay = 2.0f;

void seedChapters(PlayerProfile* profile, bool chapter5) {
    profile->setChapter2StartedDay(20);
    profile->setChapter2Progress(30);
    profile->setChapter3StartedDay(40);
    profile->setChapter3Progress(1);
    if (!chapter5) return;
    profile->setChapter3Progress(40);
    profile->setChapter4StartedDay(60);
    profile->setChapter4Progress(50);
    profile->setStoryProgress("Ch5", kChapter5Step);
}

// A server player with a shop and a garden, as the server's lists carry them.
SocialPlayerInfo gardenPlayer() {
    SocialPlayerInfo player;
    player.playerId = 4711;
    player.username = "Pepperella";
    player.avatarString = "1,1,1,1002,1010,2002,3000,4000,5000,6012,9000";
    player.chapter = 3;
    player.day = 81;
    player.friendCount = 12;
    player.stars = 22;
    player.relationship = SocialPlayerInfo::kFriend;
    player.shopLayout = "f3;w40;b21;d11;d12;d13;d4;d15;d16;d17;d26;d27;d28;d43;d136;";
    // A well-kept garden: a row along the front of each narrow back bed, and both front beds full.
    player.gardenLayout =
        "g1;g3;g4;bed:0:3:1:2:3;bed:0:4:4:2:2;bed:0:5:5:1:1;bed:1:3:6:1:2;bed:1:5:2:2:3;"
        "bed:2:0:1:2:3;bed:2:1:0:2:3;bed:2:2:5:1:2;bed:2:3:8:2:3;bed:2:4:2:1:1;bed:2:5:9:2:3;"
        "bed:3:0:6:2:3;bed:3:1:4:1:2;bed:3:2:1:2:3;bed:3:4:0:1:2;bed:3:5:5:2:3;";
    return player;
}

engine::Scene* friendShop() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(kChapter5Day);
    seedChapters(profile, true);
    profile->setInt("SOCIAL_LOCAL_" + std::to_string(kBambooNeighbour) + "_RELATIONSHIP", SocialPlayerInfo::kFriend,
                    false);
    SocialLocalManager* friends = SocialLocalManager::getInstance();
    friends->loadNPCs();
    friends->setNPCStars(kBambooNeighbour, kNeighbourStars);
    friends->setStarsLeftToday(kStarsLeftToday);
    return FriendView::createScene(friends->getNPC(kBambooNeighbour), true);
}

engine::Scene* friendGarden() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(kChapter5Day);
    seedChapters(profile, false);
    const SocialPlayerInfo player = gardenPlayer();
    engine::Scene* shop = FriendView::createScene(player, true);
    if (!shop || shop->getChildren().empty()) return shop;
    shop->getChildren().front()->scheduleOnce(
        [player](float) {
            if (engine::Scene* garden = FriendGardenView::createScene(player))
                engine::Director::getInstance()->pushScene(garden);
        },
        kGardenDelay, "open_friend_garden");
    return shop;
}

engine::Scene* socialTutorial() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(kChapter3Day);
    seedChapters(profile, false);
    SocialLocalManager::getInstance()->loadNPCs();
    // What the tablet's social app does on the day it opens: the app unlocks and the hub starts the tour.
    profile->setRizevadUnlocked(true, WriteMode::Persistent);
    // A grown-up's birth date, as the age question on the first start stores it: both friends tabs show.
    profile->setPlayerBirthDate(int32_t(int64_t(getServerTime()) - kGrownUpSeconds));
    return SocialLayer::createScene("12:00PM", true);
}

}  // namespace friend_visit_start_detail

engine::Scene* makeFriendVisitStartScene(const std::string& start) {
    namespace d = friend_visit_start_detail;
    if (start == "friend_shop") return d::friendShop();
    if (start == "friend_garden") return d::friendGarden();
    if (start == "social_tutorial") return d::socialTutorial();
    return nullptr;
}
