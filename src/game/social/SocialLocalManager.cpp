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
