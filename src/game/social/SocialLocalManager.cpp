/*
 * Keeps the local characters in npcs_, a map by id, and mirrors what the player does with them
 * into PlayerProfile. loadNPCs builds the map from the table plus the stored relationship, stars
 * and look; the list getters then filter the map. Changes to friendship and stars go to both the
 * map and the profile, so the next load finds them again. syncSpecialFriends uses those same
 * setters to carry two server accounts over to their local counterparts.
 */
#include "game/social/SocialLocalManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string>

#include "core/AvatarComponentInfo.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "core/TableReader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/social/AvatarString.h"

namespace social_local_manager_detail {

// loadNPCs reads fields 0 to 5 of each row, so minFields must not drop below 6.
constexpr TableLayout kTable{.member = "socialLocalNPCs.csv", .minFields = 6, .perLanguage = true};
constexpr const char* kFriendUpdated = "SOCIAL_NPC_FRIEND_UPDATED";
// The keys here and in relationshipKey name values in the player's profile; changing one would
// make stored stars, looks or friendships read as their defaults.
constexpr const char* kStarsKey = "SOCIAL_LOCAL_NPC_STARS_";
constexpr const char* kStarsLeftKey = "SOCIAL_LOCAL_NPC_STARS_LEFT_TODAY";
constexpr const char* kAvatarKey = "SOCIAL_LOCAL_NPC_AVATAR_STRING_";
constexpr const char* kOrdinaryKind = "LOCAL_NPC";
// Ids above this start with kSpecialFriendStars, the others with 0: 10000 gives 0 and 10001 gives
// 1023.
constexpr int32_t kLastOrdinaryId = 10000;
constexpr int32_t kSpecialFriendStars = 1023;
// Local friends are drawn as far along the story as the game goes.
constexpr uint8_t kNPCChapter = 6;
// Each load places a friend's last visit somewhere in the past day.
constexpr uint32_t kSecondsPerDay = 86400;

std::string relationshipKey(int32_t id) { return "SOCIAL_LOCAL_" + std::to_string(id) + "_RELATIONSHIP"; }

void tellScreens() { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kFriendUpdated); }

// The id of a random candidate; `fallback` when there is none.
template <class Rows>
int32_t pickId(const Rows& candidates, int32_t fallback) {
    if (candidates.empty()) return fallback;
    // The result of randomInt is used directly as an index, so the draw must stay below the number
    // of candidates; the empty case has to leave before it.
    return candidates[static_cast<size_t>(randomInt(static_cast<uint32_t>(candidates.size())))].id;
}

}  // namespace social_local_manager_detail

void SocialLocalManager::loadNPCs() {
    namespace d = social_local_manager_detail;
    const uint32_t now = getServerTime();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Rows collect in a local map that replaces npcs_ only after the last one, so an exception in
    // the middle of the table leaves the current friends in place. When an id occurs twice, the
    // later row wins.
    std::map<int32_t, SocialPlayerInfo> loaded;
    TableReader reader;
    reader.setSource(tableSource_);
    reader.setLanguageCodeSource([] { return getGameLanguageCode(false); });
    // Read first: a table that cannot be read throws before anything changes.
    const CsvRows rows = reader.rows(d::kTable);
    forEachRecord(rows, d::kTable, [&](const CsvRow& row) {
        SocialPlayerInfo npc;
        npc.isLocalNPC = true;
        npc.localNPCId = stringToInt(row[0]);
        npc.username = row[1];
        npc.accountKind = row[2];
        npc.relationship = getRelationship(npc.localNPCId);
        npc.stars = static_cast<uint32_t>(getNPCStars(npc.localNPCId));
        npc.chapter = d::kNPCChapter;
        npc.avatarString = row[3];
        // A look in the table wins. Otherwise the one stored in the profile is used, and only when
        // that is empty too is a new one drawn and stored, so that a character keeps the same face
        // from load to load.
        if (npc.avatarString.empty()) {
            const std::string key = d::kAvatarKey + std::to_string(npc.localNPCId);
            npc.avatarString = profile->getString(key, "");
            if (npc.avatarString.empty()) {
                npc.avatarString = makeRandomAvatarString();
                profile->setString(key, npc.avatarString, false);
            }
        }
        // The friends' ids are one field separated by semicolons; empty pieces, as from "3;;7" or
        // a trailing semicolon, are skipped.
        for (const std::string& id : splitString(row[4], ";"))
            if (!id.empty()) npc.npcFriendIds.push_back(stringToInt(id));
        npc.shopLayout = row[5];
        // Drawn anew at every load and not stored, so the time shown for a character can change
        // after a reload.
        npc.lastActiveTime = now - static_cast<uint32_t>(randomInt(d::kSecondsPerDay));
        loaded[npc.localNPCId] = std::move(npc);
    });
    npcs_ = std::move(loaded);
}

SocialPlayerInfo SocialLocalManager::getNPC(int32_t id) const {
    auto found = npcs_.find(id);
    return found == npcs_.end() ? SocialPlayerInfo() : found->second;
}

// Unlike getNPC, the index operator inserts a default record when the id is absent, which is why
// this method cannot be const.
SocialPlayerInfo SocialLocalManager::fixedNPC(int32_t id) { return npcs_[id]; }

// Shared by both list getters; walking the map gives the rows in id order. The relationship is
// read from the records in npcs_ and not from the profile, so a change has to reach the map to
// show up here.
std::vector<SocialPlayerInfo> SocialLocalManager::select(const std::string& search, bool suggested) const {
    std::vector<SocialPlayerInfo> chosen;
    for (const auto& [id, npc] : npcs_) {
        if (suggested) {
            // A suggestion must pass all three tests. The id range ends at 10003, so 10004 is kept
            // out only by its kind or its relationship.
            if (npc.relationship != SocialPlayerInfo::kNone ||
                npc.accountKind != social_local_manager_detail::kOrdinaryKind ||
                (id >= kStoryFriendFirst && id <= kStoryFriendLast))
                continue;
        } else if (npc.relationship != SocialPlayerInfo::kFriend) {
            continue;
        }
        if (!search.empty() && npc.username.find(search) == std::string::npos) continue;
        chosen.push_back(npc);
    }
    return chosen;
}

std::vector<SocialPlayerInfo> SocialLocalManager::getSuggestedNPCs(const std::string& search) const {
    return select(search, true);
}

std::vector<SocialPlayerInfo> SocialLocalManager::getNPCFriends(const std::string& search) const {
    return select(search, false);
}

int32_t SocialLocalManager::getRelationship(int32_t id) const {
    return PlayerProfile::getInstance()->getInt(social_local_manager_detail::relationshipKey(id),
                                                SocialPlayerInfo::kNone);
}

void SocialLocalManager::addNPCFriend(bool notify, bool persistent, const SocialPlayerInfo& npc) {
    namespace d = social_local_manager_detail;
    // The map changes before the event goes out, so a screen that rebuilds its list in response
    // already finds the new friend. An id missing from the map gets a default record here with
    // only the relationship set.
    npcs_[npc.localNPCId].relationship = SocialPlayerInfo::kFriend;
    if (notify) d::tellScreens();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt(d::relationshipKey(npc.localNPCId), SocialPlayerInfo::kFriend, persistent);
    profile->save();
}

// Only the relationship is reset. The stored stars and look stay in the profile, so a character
// befriended again still has them.
void SocialLocalManager::removeNPCFriend(const SocialPlayerInfo& npc) {
    namespace d = social_local_manager_detail;
    npcs_[npc.localNPCId].relationship = SocialPlayerInfo::kNone;
    d::tellScreens();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt(d::relationshipKey(npc.localNPCId), SocialPlayerInfo::kNone, false);
    profile->save();
}

// The starting number is just the fallback for a missing key and is not written back; once
// setNPCStars has stored a value, even 0, that value counts.
int32_t SocialLocalManager::getNPCStars(int32_t id) const {
    namespace d = social_local_manager_detail;
    return PlayerProfile::getInstance()->getInt(d::kStarsKey + std::to_string(id),
                                                id > d::kLastOrdinaryId ? d::kSpecialFriendStars : 0);
}

// Touches only this character's count. It does not lower the daily allowance, which the caller has
// to do through setStarsLeftToday.
void SocialLocalManager::setNPCStars(int32_t id, int32_t stars) {
    npcs_[id].stars = static_cast<uint32_t>(stars);
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt(social_local_manager_detail::kStarsKey + std::to_string(id), stars, false);
    profile->save();
}

// A profile without the key reads as the full allowance of five. The number is stored as given,
// without a check of its range.
int32_t SocialLocalManager::getStarsLeftToday() const {
    return PlayerProfile::getInstance()->getInt(social_local_manager_detail::kStarsLeftKey, kStarsPerDay);
}

void SocialLocalManager::setStarsLeftToday(int32_t stars) {
    PlayerProfile::getInstance()->setInt(social_local_manager_detail::kStarsLeftKey, stars, false);
}

// Works in one direction only: an account found in the list makes the local friend, but one that
// is absent never ends a friendship.
void SocialLocalManager::syncSpecialFriends(const std::vector<SocialPlayerInfo>& serverFriends) {
    // Server accounts 2 and 3 are the local friends 10002 and 10003.
    constexpr int32_t kLocalIdOffset = 10000;
    for (const SocialPlayerInfo& player : serverFriends) {
        if (player.playerId != 2 && player.playerId != 3) continue;
        const int32_t localId = kLocalIdOffset + static_cast<int32_t>(player.playerId);
        SocialPlayerInfo npc = getNPC(localId);
        // getNPC returns a default record when the table has no such row, so the id is set here;
        // addNPCFriend would otherwise store the friendship under the wrong key.
        npc.localNPCId = localId;
        // Added without notifying, so the screens get no event from a sync; existing friends are
        // skipped to spare a needless write.
        if (getRelationship(localId) != SocialPlayerInfo::kFriend) addNPCFriend(false, false, npc);
        // Compared in 64 bits because one count is signed and the other unsigned, then capped to
        // fit int32_t. A server count of 1500 replaces a local 1023, while 40 leaves 1023
        // standing.
        const int64_t stars = std::max<int64_t>(getNPCStars(localId), player.stars);
        setNPCStars(localId, static_cast<int32_t>(std::min<int64_t>(stars, INT32_MAX)));
    }
}

std::string SocialLocalManager::makeRandomAvatarString() {
    namespace d = social_local_manager_detail;
    const AvatarTables tables = AvatarTables::fromRegistry();
    const std::vector<int32_t>& fallback = AvatarString::defaultNumbers();
    auto unrestricted = [](const std::vector<AvatarComponentInfo>& rows) {
        std::vector<AvatarComponentInfo> free;
        for (const AvatarComponentInfo& row : rows)
            if (!row.restricted) free.push_back(row);
        return free;
    };
    auto coloursOf = [&tables](int32_t kind) {
        std::vector<AvatarColor> colours;
        for (const auto& [id, colour] : tables.colours)
            if (colour.kind == kind) colours.push_back(colour);
        return colours;
    };
    // Position gives each number its meaning: head, body, skin tone and hair colour, then the six
    // slots below in their order. The default look is indexed the same way, so reordering either
    // list would put numbers in the wrong places.
    std::vector<int32_t> numbers = {d::pickId(unrestricted(tables.heads), fallback[0]),
                                    d::pickId(unrestricted(tables.bodies), fallback[1]),
                                    d::pickId(coloursOf(AvatarColor::SkinTone), fallback[2]),
                                    d::pickId(coloursOf(AvatarColor::HairColor), fallback[3])};
    const int32_t slots[] = {AvatarComponentInfo::HairSlot,    AvatarComponentInfo::EyesSlot,
                             AvatarComponentInfo::EyebrowSlot, AvatarComponentInfo::NoseSlot,
                             AvatarComponentInfo::EarsSlot,    AvatarComponentInfo::ClotheSlot};
    for (size_t i = 0; i < std::size(slots); ++i) {
        std::vector<AvatarComponentInfo> candidates;
        for (const auto& [id, row] : tables.components)
            if (row.slot == slots[i] && !row.restricted) candidates.push_back(row);
        // The first four places are already filled, so slot i falls back to default number 4 + i:
        // hair to 4 and clothes to 9. The default look must therefore hold at least ten numbers.
        numbers.push_back(d::pickId(candidates, fallback[4 + i]));
    }
    std::string text;
    for (int32_t number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}
