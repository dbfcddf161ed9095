#pragma once
// The local non-player friends: characters of the neighbourhood that fill the social screens like players
// do, so the lists are never empty, even without a server. One instance, made on first use; the game-state
// manager has it read its table ("socialLocalNPCs.csv", in the game language) at start-up, after a change of
// language and after a progress reset. What the player did with them (friendship, stars, the looks made up
// for those whose row has none) lives in the profile and is read again at every load.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/TableReader.h"
#include "engine/base/Singleton.h"
#include "game/net/SocialPlayerInfo.h"

class SocialLocalManager : public engine::Singleton<SocialLocalManager> {
public:
    // The friends of the story (10001 to 10003 stand for the special server accounts 1 to 3; 10004 is the
    // bear the story befriends).
    static constexpr int32_t kStoryFriendFirst = 10001;
    static constexpr int32_t kStoryFriendLast = 10003;
    static constexpr int32_t kStarsPerDay = 5;

    // Where the table comes from; an empty source reads the data archive (tests hand in texts).
    void setTableSource(TableReader::Source source) { tableSource_ = std::move(source); }
    // Rebuilds the friends from their table; a table that cannot be read throws and keeps the friends.
    void loadNPCs();
    // A copy of the friend's record; a default record (localNPCId 0) for an id nobody has.
    SocialPlayerInfo getNPC(int32_t id) const;
    // The story friends' records; one the table lacks is added as a default record.
    SocialPlayerInfo getNPC10002() { return fixedNPC(10002); }
    SocialPlayerInfo getNPC10003() { return fixedNPC(10003); }
    SocialPlayerInfo getNPC10004() { return fixedNPC(10004); }
    // Ordinary friends ("LOCAL_NPC") the player has not befriended, never the story accounts, in id order;
    // a non-empty search keeps the names that hold it (letter case counts).
    std::vector<SocialPlayerInfo> getSuggestedNPCs(const std::string& search) const;
    // Every befriended friend of any kind, in id order, with the same search.
    std::vector<SocialPlayerInfo> getNPCFriends(const std::string& search) const;
    // The relationship stored in the profile (2: friends, else 0).
    int32_t getRelationship(int32_t id) const;
    // Makes the character a friend: relationship 2 in memory and in the profile (`persistent` also writes the
    // day's provisional copy), saves the profile, and with `notify` tells the screens
    // ("SOCIAL_NPC_FRIEND_UPDATED").
    void addNPCFriend(bool notify, bool persistent, const SocialPlayerInfo& npc);
    // Ends the friendship: relationship 0 in memory and in the profile, always tells the screens, saves.
    void removeNPCFriend(const SocialPlayerInfo& npc);
    // The stars a friend's shop has ("SOCIAL_LOCAL_NPC_STARS_<id>"): none for ids up to 10000, 1023 above
    // until the player gives some.
    int32_t getNPCStars(int32_t id) const;
    // Stores a friend's stars and saves the profile.
    void setNPCStars(int32_t id, int32_t stars);
    // The stars left to give today ("SOCIAL_LOCAL_NPC_STARS_LEFT_TODAY", five a day); the setter does not save.
    int32_t getStarsLeftToday() const;
    void setStarsLeftToday(int32_t stars);
    // The server's special accounts 2 and 3 among the player's friends make their local friends 10002 and
    // 10003 friends too, with the larger of the two star counts.
    void syncSpecialFriends(const std::vector<SocialPlayerInfo>& serverFriends);
    // A look of ten numbers drawn from the tables: unrestricted head and body, any skin tone and hair
    // colour, and unrestricted hair, eyes, eyebrows, nose, ears and clothes. A pick with no candidates
    // keeps the default look's number for that place.
    static std::string makeRandomAvatarString();

private:
    friend class engine::Singleton<SocialLocalManager>;
    SocialLocalManager() = default;
    SocialPlayerInfo fixedNPC(int32_t id);
    std::vector<SocialPlayerInfo> select(const std::string& search, bool suggested) const;

    std::map<int32_t, SocialPlayerInfo> npcs_;
    TableReader::Source tableSource_;
};
