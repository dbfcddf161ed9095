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
    // The stars the player has given a local friend ("SOCIAL_LOCAL_NPC_STARS_<id>"): none for the ordinary
    // friends (ids up to 10000), 1023 for the special ones above until the player gives their own.
    int32_t getNPCStars(int32_t id) const;
    // Stores a friend's stars and saves the profile.
    void setNPCStars(int32_t id, int32_t stars);
    // The stars left to give today ("SOCIAL_LOCAL_NPC_STARS_LEFT_TODAY", five a day); the setter does not save.
    int32_t getStarsLeftToday() const;
    void setStarsLeftToday(int32_t stars);

private:
    friend class engine::Singleton<SocialLocalManager>;
    SocialLocalManager() = default;
    std::map<int32_t, SocialPlayerInfo> npcs_;
};
