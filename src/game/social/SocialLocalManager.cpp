#include "game/social/SocialLocalManager.h"

#include <string>

#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"

namespace sociallocalmanager_detail {

std::string relationshipKey(int32_t id) { return "SOCIAL_LOCAL_" + std::to_string(id) + "_RELATIONSHIP"; }

}  // namespace sociallocalmanager_detail

// stand-in: the social work reads the friends from their table here.
void SocialLocalManager::loadNPCs() { npcs_.clear(); }

SocialPlayerInfo SocialLocalManager::getNPC(int32_t id) const {
    auto found = npcs_.find(id);
    return found == npcs_.end() ? SocialPlayerInfo() : found->second;
}

int32_t SocialLocalManager::getRelationship(int32_t id) const {
    auto found = npcs_.find(id);
    if (found != npcs_.end()) return found->second.relationship;
    return PlayerProfile::getInstance()->getInt(sociallocalmanager_detail::relationshipKey(id),
                                                SocialPlayerInfo::kNone);
}

void SocialLocalManager::removeNPCFriend(const SocialPlayerInfo& npc) {
    auto found = npcs_.find(npc.localNPCId);
    if (found != npcs_.end()) found->second.relationship = SocialPlayerInfo::kNone;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("SOCIAL_NPC_FRIEND_UPDATED");
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt(sociallocalmanager_detail::relationshipKey(npc.localNPCId), SocialPlayerInfo::kNone, false);
    profile->save();
}

void SocialLocalManager::addNPCFriend(bool notify, int32_t /*reserved*/, const SocialPlayerInfo& npc) {
    auto found = npcs_.find(npc.localNPCId);
    if (found != npcs_.end()) found->second.relationship = SocialPlayerInfo::kFriend;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt(sociallocalmanager_detail::relationshipKey(npc.localNPCId), SocialPlayerInfo::kFriend, false);
    profile->save();
    if (notify) engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("SOCIAL_NPC_FRIEND_UPDATED");
}

namespace social_local_stars_detail {

constexpr const char* kStarsKey = "SOCIAL_LOCAL_NPC_STARS_";
constexpr const char* kStarsLeftKey = "SOCIAL_LOCAL_NPC_STARS_LEFT_TODAY";
constexpr int32_t kLastOrdinaryId = 10000;
constexpr int32_t kSpecialFriendStars = 1023;
constexpr int32_t kStarsPerDay = 5;

}  // namespace social_local_stars_detail

int32_t SocialLocalManager::getNPCStars(int32_t id) const {
    namespace d = social_local_stars_detail;
    return PlayerProfile::getInstance()->getInt(d::kStarsKey + std::to_string(id),
                                                id > d::kLastOrdinaryId ? d::kSpecialFriendStars : 0);
}

void SocialLocalManager::setNPCStars(int32_t id, int32_t stars) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt(social_local_stars_detail::kStarsKey + std::to_string(id), stars, false);
    profile->save();
}

int32_t SocialLocalManager::getStarsLeftToday() const {
    namespace d = social_local_stars_detail;
    return PlayerProfile::getInstance()->getInt(d::kStarsLeftKey, d::kStarsPerDay);
}

void SocialLocalManager::setStarsLeftToday(int32_t stars) {
    PlayerProfile::getInstance()->setInt(social_local_stars_detail::kStarsLeftKey, stars, false);
}
