#include "game/social/SocialLocalManager.h"

#include <string>

#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"

// stand-in: the social work reads the friends from their table here.
void SocialLocalManager::loadNPCs() { npcs_.clear(); }

SocialPlayerInfo SocialLocalManager::getNPC(int32_t id) const {
    auto found = npcs_.find(id);
    return found == npcs_.end() ? SocialPlayerInfo() : found->second;
}

void SocialLocalManager::removeNPCFriend(const SocialPlayerInfo& npc) {
    auto found = npcs_.find(npc.localNPCId);
    if (found != npcs_.end()) found->second.relationship = SocialPlayerInfo::kNone;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("SOCIAL_NPC_FRIEND_UPDATED");
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt("SOCIAL_LOCAL_" + std::to_string(npc.localNPCId) + "_RELATIONSHIP", SocialPlayerInfo::kNone, false);
    profile->save();
}

void SocialLocalManager::addNPCFriend(bool notify, int32_t /*reserved*/, const SocialPlayerInfo& npc) {
    auto found = npcs_.find(npc.localNPCId);
    if (found != npcs_.end()) found->second.relationship = SocialPlayerInfo::kFriend;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt("SOCIAL_LOCAL_" + std::to_string(npc.localNPCId) + "_RELATIONSHIP", SocialPlayerInfo::kFriend,
                    false);
    profile->save();
    if (notify) engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("SOCIAL_NPC_FRIEND_UPDATED");
}
