#pragma once
// The local non-player friends: characters of the neighbourhood that fill the social screens like players
// do, and whom the story can befriend or drop. One instance, made on first use; the game-state manager has
// it read its table at start-up and after a change of language.
//
// The table is not read, so no friend is known; dropping a friend works as the story needs it.
// stand-in: the social work completes this class, starting with reading the friends' table.
#include <cstdint>
#include <map>

#include "engine/base/Singleton.h"
#include "game/social/SocialPlayerInfo.h"

class SocialLocalManager : public engine::Singleton<SocialLocalManager> {
public:
    // Rebuilds the friends from their table.
    void loadNPCs();
    // A copy of the friend's record; a default record (localNPCId 0) for an id nobody has.
    SocialPlayerInfo getNPC(int32_t id) const;
    // The relationship with the friend (2: friends); one not read yet is known by the profile's key.
    int32_t getRelationship(int32_t id) const;
    // Makes the character a friend: relationship 2 in memory and in the profile, saves the profile, and with
    // `notify` tells the screens ("SOCIAL_NPC_FRIEND_UPDATED"). The second value is unused by the callers (0).
    void addNPCFriend(bool notify, int32_t reserved, const SocialPlayerInfo& npc);
    // Ends the friendship: relationship 0 in memory and in the profile, tells the screens
    // ("SOCIAL_NPC_FRIEND_UPDATED") and saves the profile.
    void removeNPCFriend(const SocialPlayerInfo& npc);

private:
    friend class engine::Singleton<SocialLocalManager>;
    SocialLocalManager() = default;
    std::map<int32_t, SocialPlayerInfo> npcs_;
};
