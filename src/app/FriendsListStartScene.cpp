#include "app/FriendsListStartScene.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/social/SocialLocalManager.h"
#include "social/SocialSectionFriend.h"

namespace friends_list_start_detail {

constexpr uint32_t kDay = 70;
constexpr uint32_t kChapterDone = 30;
constexpr int32_t kBefriended[] = {10002, 10003, 10005};
// The list fills most of the window, with a border of this share of its height.
constexpr float kBorder = 0.05f;
const engine::Color4B kBackdrop{250, 213, 185, 255};
// The stars each neighbour's shop has gathered by chapter 4, in list order, so the rows do not all read alike.
constexpr int32_t kNeighbourStars[] = {412, 187, 268, 95, 331, 56, 149, 223};

std::vector<SocialPlayerInfo> localFriendsInOrder() {
    SocialLocalManager* friends = SocialLocalManager::getInstance();
    std::vector<SocialPlayerInfo> players = friends->getNPCFriends("");
    const SocialPlayerInfo bear = friends->getNPC10004();
    if (bear.relationship != SocialPlayerInfo::kFriend && bear.localNPCId != 0) players.push_back(bear);
    for (const SocialPlayerInfo& player : friends->getSuggestedNPCs("")) players.push_back(player);
    return players;
}

void showRows(SocialSectionFriend* section, const std::string& filter) {
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    const engine::Size size(section->getContentSize().width, section->getRowHeight());
    for (const SocialPlayerInfo& player : localFriendsInOrder()) {
        engine::RefPtr<SocialFriendViewItem> row = SocialFriendViewItem::create(player, size);
        if (!row) continue;
        row->addButtonsForRelationship();
        rows.push_back(row);
    }
    const std::string empty = CSVManager::getInstance()->getMiscLine(filter.empty() ? "social_general_no_result"
                                                                                    : "social_friend_search_no_result");
    section->setRows(std::move(rows), false, filter, empty);
}

}  // namespace friends_list_start_detail

void seedFriendsListProfile() {
    namespace d = friends_list_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kDay);
    profile->setChapter2StartedDay(20);
    profile->setChapter2Progress(d::kChapterDone);
    profile->setChapter3StartedDay(40);
    profile->setChapter3Progress(d::kChapterDone + 10);
    profile->setChapter4StartedDay(60);
    profile->setChapter4Progress(1);
    profile->setBool("rizevad_unlocked", true, false);
    for (int32_t id : d::kBefriended) profile->setInt("SOCIAL_LOCAL_" + std::to_string(id) + "_RELATIONSHIP", 2, false);
    SocialLocalManager::getInstance()->loadNPCs();
    size_t next = 0;
    for (const SocialPlayerInfo& player : d::localFriendsInOrder()) {
        if (next == std::size(d::kNeighbourStars)) break;
        profile->setInt("SOCIAL_LOCAL_NPC_STARS_" + std::to_string(player.localNPCId), d::kNeighbourStars[next++],
                        false);
    }
    SocialLocalManager::getInstance()->loadNPCs();
}

engine::Scene* createFriendsListScene() {
    namespace d = friends_list_start_detail;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::LayerColor::create(d::kBackdrop, window.width, window.height));
    const float border = d::kBorder * window.height;
    SocialSectionFriend* section = SocialSectionFriend::create(
        engine::Size(window.width - 2.0f * border, window.height - 2.0f * border),
        CSVManager::getInstance()->getMiscLine("social_search_bar_placeholder_local"), 0.0f);
    if (!section) return scene;
    section->setName("friends");
    section->setPosition(engine::Vec2(border, border));
    section->setSearchCallback([section](const std::string& text) { d::showRows(section, text); });
    d::showRows(section, "");
    scene->addChild(section);
    return scene;
}
