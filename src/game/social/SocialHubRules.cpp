/*
 * Answers the questions the social screens ask before they draw or send anything: whether a
 * search, a refetch, a friend request or a rename may go ahead, and which buttons, prices and
 * locks to show. The answers come from the arguments, from the PlayerProfile and ServerAPI
 * singletons, or from fixed tables; the player's lasting state stays in the profile. A rename
 * takes its word list from loadBadWords, passes it to checkUsername, and has the server's reply
 * sorted by classifyRenameAnswer. In the avatar editor the result of isLocked is what previewStep
 * takes as `locked`, and unlockBought records a purchase in the profile.
 */
#include "game/social/SocialHubRules.h"

#include <algorithm>
#include <cctype>

#include "core/CsvReader.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/net/ServerMessageKinds.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/social/AvatarCatalogue.h"
#include "game/social/FriendRowRules.h"

namespace social_hub_rules_detail {

// Search texts shorter than this many bytes are refused (an empty one shows everything).
constexpr size_t kShortestSearch = 4;
// The house accounts 1 to 3 never make friend rows.
constexpr uint32_t kLastSpecialAccount = 3;
// A gem counts as this much money when deciding whether an item carries a price.
constexpr int64_t kGemWorth = 500;

// Works byte by byte, so the length never changes. The lambda takes unsigned char because
// std::tolower is undefined for negative values, which bytes from 0x80 up would be where char is
// signed.
std::string lowered(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The range test comes first so that a locale in which std::isalnum accepts high bytes cannot let
// parts of a multi-byte character through.
bool isNameCharacter(unsigned char c) { return c < 0x80 && std::isalnum(c); }

}  // namespace social_hub_rules_detail

namespace social_hub {

// Length is counted in bytes, not characters: "Ann" (3) is too short, while "Anna" (4) is
// searched. The empty text has to be tested first, or it would count as too short and the full
// list could not be shown.
SearchKind classifySearch(const std::string& text) {
    if (text.empty()) return SearchKind::ShowAll;
    return text.size() < social_hub_rules_detail::kShortestSearch ? SearchKind::TooShort : SearchKind::Search;
}

// The sum is made in 64 bits so that a lastFetch near the top of uint32_t cannot wrap round and
// allow a fetch too early. With lastFetch 100, the first time that passes is 110.
bool shouldRefetch(uint32_t now, uint32_t lastFetch) {
    return static_cast<int64_t>(now) >= static_cast<int64_t>(lastFetch) + kRefetchSeconds;
}

// The limit is strict: a player who already has exactly friendLimit(chapter) friends is refused.
// House accounts return before that test, so they can be accepted even with a full list.
bool acceptAllowed(uint32_t requesterId, size_t ownFriends, int32_t chapter) {
    if (requesterId <= friend_rows::kLastHouseAccountId) return true;
    return ownFriends < static_cast<size_t>(friend_rows::friendLimit(chapter));
}

std::vector<SocialPlayerInfo> friendRows(const std::vector<SocialPlayerInfo>& serverFriends) {
    std::vector<SocialPlayerInfo> rows;
    // Id 0 is kept on purpose; only 1, 2 and 3 are dropped. The server's order is preserved.
    for (const SocialPlayerInfo& player : serverFriends)
        if (player.playerId == 0 || player.playerId > social_hub_rules_detail::kLastSpecialAccount)
            rows.push_back(player);
    return rows;
}

uint32_t receivedCount(uint32_t serverCount, bool easterRequestWaiting) {
    return serverCount + (easterRequestWaiting ? 1u : 0u);
}

// Builds the record from the profile and the server session, with playerId 0 instead of a server
// id. The relationship kSelf makes cardActionFor answer None and dropdownFor return a hidden menu.
SocialPlayerInfo ownRecord() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const ServerAPI* server = ServerAPI::getInstance();
    SocialPlayerInfo own;
    own.playerId = 0;
    own.avatarString = server->getOwnAvatarString();
    // Day and chapter go into narrower fields, so they are capped before the cast: day 70000
    // becomes 65535, where a plain cast would wrap it to 4464.
    own.day = static_cast<uint16_t>(std::min<uint32_t>(profile->getDay(), UINT16_MAX));
    own.chapter = static_cast<uint8_t>(std::clamp(PlayerProfile::getInstance()->getCurrentChapter(), 0, 255));
    own.username = profile->getUsername();
    own.friendCount = static_cast<uint32_t>(server->getFriendsCount());
    // A negative value is raised to 0 first, since the cast to unsigned would turn -1 into more
    // than four billion stars.
    own.stars = static_cast<uint32_t>(std::max(0, server->getRatingLimit()));
    own.relationship = SocialPlayerInfo::kSelf;
    own.notLoggedIn = !server->hasSession();
    return own;
}

SocialPlayerInfo senderRecord(const FriendRequestInfo& request) {
    SocialPlayerInfo player;
    player.playerId = request.playerId;
    player.lastActiveTime = request.lastActiveTime;
    player.avatarString = request.avatarString;
    player.stars = request.stars;
    player.username = request.username;
    player.relationship = request.status;
    player.friendCount = request.friendCount;
    // Day and chapter are not taken from the request, so the zeros here say nothing about the
    // sender's real progress.
    player.day = 0;
    player.chapter = 0;
    return player;
}

// For someone with no relationship the action depends on who they are: a local character is added
// directly, a real player gets an invitation. Any relationship without a case, kSelf among them,
// offers no button.
CardAction cardActionFor(const SocialPlayerInfo& player) {
    switch (player.relationship) {
    case SocialPlayerInfo::kFriend: return CardAction::Visit;
    case SocialPlayerInfo::kBlocked: return CardAction::Unblock;
    case SocialPlayerInfo::kNone: return player.isLocalNPC ? CardAction::Add : CardAction::Invite;
    default: return CardAction::None;
    }
}

Dropdown dropdownFor(const SocialPlayerInfo& player) {
    Dropdown menu;
    const int32_t r = player.relationship;
    const bool storyFriend = player.localNPCId >= 10001 && player.localNPCId <= 10004;
    // These records return the default menu with all three flags false. The story range here runs
    // to 10004, one further than SocialLocalManager::kStoryFriendLast.
    if (r == SocialPlayerInfo::kSelf || r == SocialPlayerInfo::kBlocked || storyFriend || player.accountKind == "BEAR")
        return menu;
    // From here three outcomes show a menu: a befriended player can be unfriended or blocked, a
    // befriended local character only unfriended, and any other player only blocked. A local
    // character who is not a friend gets no menu.
    menu.shown = r == SocialPlayerInfo::kFriend || !player.isLocalNPC;
    menu.unfriend = menu.shown && r == SocialPlayerInfo::kFriend;
    menu.block = menu.shown && !player.isLocalNPC;
    return menu;
}

// The signed 64-bit difference matters when lastChange lies ahead of now: the result is negative
// and the rename is refused, where unsigned arithmetic would give a huge wait and allow it.
bool canRename(uint32_t now, uint32_t lastChange) {
    return static_cast<int64_t>(now) - static_cast<int64_t>(lastChange) >= kRenameCooldownSeconds;
}

// The limit applies to kept characters, not to the input: "a-b c" becomes "abc", and dropped bytes
// use up none of the 12 places.
std::string filterUsernameCharacters(const std::string& text) {
    std::string kept;
    for (unsigned char c : text) {
        if (kept.size() >= kUsernameMaxLength) break;
        if (social_hub_rules_detail::isNameCharacter(c)) kept.push_back(static_cast<char>(c));
    }
    return kept;
}

std::vector<std::string> parseBadWords(const std::string& line) {
    std::vector<std::string> words;
    size_t start = 0;
    // The loop also runs once with start equal to the size, which handles an empty line or a
    // trailing comma; substr accepts that position and gives an empty word. After the last word
    // start becomes size + 1, which ends the loop.
    while (start <= line.size()) {
        size_t end = line.find(',', start);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(start, end - start);
        while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) word.pop_back();
        size_t lead = 0;
        while (lead < word.size() && std::isspace(static_cast<unsigned char>(word[lead]))) ++lead;
        // Spaces are cut only at the ends, so " Foo Bar ,baz" gives "foo bar" and "baz".
        word.erase(0, lead);
        if (!word.empty()) words.push_back(social_hub_rules_detail::lowered(word));
        start = end + 1;
    }
    return words;
}

// Matches anywhere inside the name, so a listed "cat" also refuses "Concatenate". The words are
// lowered again here, so a list that did not come from parseBadWords works too.
bool containsBadWord(const std::string& name, const std::vector<std::string>& words) {
    const std::string low = social_hub_rules_detail::lowered(name);
    for (const std::string& word : words)
        if (!word.empty() && low.find(social_hub_rules_detail::lowered(word)) != std::string::npos) return true;
    return false;
}

// The order decides which message wins: a bad word is reported before a short name, and a short
// name before missing gems. On BadWord the function returns before writing `trimmed`, so the
// caller's string keeps its old value; the other results set it unless the pointer is null.
UsernameCheck checkUsername(const std::string& name, const std::vector<std::string>& words, bool free, int64_t gems,
                            std::string* trimmed) {
    if (containsBadWord(name, words)) return UsernameCheck::BadWord;
    const size_t first = name.find_first_not_of(" \t\r\n");
    // A name made only of whitespace has no first character to cut from; it becomes empty and then
    // fails the length check.
    const std::string cut =
        first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
    if (trimmed) *trimmed = cut;
    if (cut.size() < kUsernameMinLength) return UsernameCheck::TooShort;
    if (!free && gems < kRenameGemPrice) return UsernameCheck::NotEnoughGems;
    return UsernameCheck::Send;
}

std::vector<std::string> loadBadWords() {
    try {
        const CsvRows rows = loadGameTable("badwords.csv", false);
        if (rows.empty() || rows.front().empty()) return {};
        // The table's separator is '#', so a line of comma-separated words arrives as one field or a few.
        std::string line;
        // Joins the fields of the first row with commas again, so that parseBadWords sees one line
        // however the row was split.
        for (const std::string& field : rows.front()) line += (line.empty() ? "" : ",") + field;
        return parseBadWords(line);
    } catch (const std::exception&) {
        // With an empty list containsBadWord is false for every name, so a broken table never
        // blocks a rename.
        engine::logOnce("badwords", "The bad-word table cannot be read; names are checked by the server only.");
        return {};
    }
}

// A null answer is allowed: dynamic_cast of a null pointer gives null, both branches are skipped
// and the result is Silent. Error codes other than the two known ones, and a first number other
// than 1, are Silent as well.
RenameAnswer classifyRenameAnswer(const ServerMessage* answer) {
    if (const auto* error = dynamic_cast<const ErrorMessage*>(answer)) {
        if (error->getCode() == kNameTakenCode) return RenameAnswer::NameTaken;
        if (error->getCode() == kNoConnectionCode) return RenameAnswer::NoConnection;
        return RenameAnswer::Silent;
    }
    if (const auto* result = dynamic_cast<const StatisticsResult*>(answer))
        return result->number(0) == 1 ? RenameAnswer::Accepted : RenameAnswer::Silent;
    return RenameAnswer::Silent;
}

// A locked item starts a preview, or updates the running one after the replaced part is put back.
// An unlocked item ends a running preview, again restoring the part first. With neither, the step
// stays at its defaults and nothing happens.
PreviewStep previewStep(bool locked, bool previewing) {
    PreviewStep step;
    if (locked) {
        step.event = previewing ? PreviewEvent::Update : PreviewEvent::Enable;
        step.restoreReplaced = previewing;
        step.startPreview = true;
    } else if (previewing) {
        step.event = PreviewEvent::Disable;
        step.restoreReplaced = true;
    }
    return step;
}

// Takes the first entry of the money kind, and 0 when the price has none; gemCostOf does the same
// for gems.
int64_t moneyCostOf(const Price& price) {
    for (const auto& [kind, amount] : price)
        if (kind == Price::kFunds) return amount;
    return 0;
}

int64_t gemCostOf(const Price& price) {
    for (const auto& [kind, amount] : price)
        if (kind == Price::kGems) return amount;
    return 0;
}

// One gem alone gives 0 + 500 * 1 = 500 and so counts as priced; an empty price gives 0 and is
// free.
bool isPriced(const Price& price) {
    return moneyCostOf(price) + social_hub_rules_detail::kGemWorth * gemCostOf(price) >= 1;
}

// Money hides gems: a price holding both shows only the money. The division drops the remainder,
// so an amount of 250 is shown as 2.
PriceTag priceTagOf(const Price& price) {
    const int64_t money = moneyCostOf(price);
    if (money < 1) return PriceTag{gemCostOf(price), true};
    return PriceTag{money / 100, false};
}

// The price is tested first, so a free item is never locked, whatever the profile says about it.
bool isLocked(const AvatarComponentInfo& item) {
    return isPriced(item.price) && !PlayerProfile::getInstance()->isAvatarItemUnlocked(item);
}

void unlockBought(const AvatarComponentInfo& item) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (item.slot == AvatarComponentInfo::HeadSlot) profile->unlockAvatarHead(item.id);
    else if (item.slot == AvatarComponentInfo::BodySlot) profile->unlockAvatarBody(item.id);
    else profile->unlockAvatarComponent(item.id);
}

bool offersRemovalItem(int32_t slot) { return getRequiredAvatarTypes().count(slot) == 0; }

// Returns a reference to a function-static list, which stays valid for the whole run. A tab
// outside 0 to 4, such as kAnyTab, gets the empty list.
const std::vector<int32_t>& typesOfTab(int tab) {
    static const std::vector<int32_t> tabs[kTabCount] = {
        {AvatarComponentInfo::HeadSlot, AvatarComponentInfo::EyesSlot, AvatarComponentInfo::EyebrowSlot,
         AvatarComponentInfo::NoseSlot},
        {AvatarComponentInfo::BodySlot, kSkinToneType},
        {AvatarComponentInfo::HairSlot, kHairColourType},
        {AvatarComponentInfo::ClotheSlot},
        {AvatarComponentInfo::HeadWearSlot, AvatarComponentInfo::EyeWearSlot, AvatarComponentInfo::EarWearSlot,
         AvatarComponentInfo::NeckPieceSlot},
    };
    static const std::vector<int32_t> none;
    return tab >= 0 && tab < kTabCount ? tabs[tab] : none;
}

const char* tabName(int tab) {
    static const char* const names[kTabCount] = {"HEAD", "GENETICS", "HAIR", "CLOTHES", "ACCESSORIES"};
    return tab >= 0 && tab < kTabCount ? names[tab] : "";
}

const char* typeName(int32_t type) {
    // Indexed directly by type, so the order has to follow the type numbers: NONE sits at 13
    // (kNoType), HAIR_COLOR at 14 and SKIN_TONE at 15. The bound below relies on SKIN_TONE being
    // last.
    static const char* const names[] = {"BODY",        "HEAD",   "HAIR",       "EYES",     "EYEBROW",  "NOSE",
                                        "EARS",        "CLOTHE", "HEAD_WEAR",  "EYE_WEAR", "EAR_WEAR", "NECK_PIECE",
                                        "FACIAL_HAIR", "NONE",   "HAIR_COLOR", "SKIN_TONE"};
    return type >= 0 && type <= kSkinToneType ? names[type] : "";
}

bool isColourType(int32_t type) { return type == kHairColourType || type == kSkinToneType; }

// Colours and components keep separate seen flags, hence the two loops. A type with nothing in it
// counts as all seen.
bool isTypeAllSeen(int32_t type) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (isColourType(type)) {
        for (const AvatarColor& colour : getAvatarColoursOfType(type))
            if (!profile->isAvatarColorSeen(colour.id)) return false;
        return true;
    }
    for (const AvatarComponentInfo& item : getAvailableAvatarComponents(type))
        if (!profile->isAvatarItemSeen(item.id)) return false;
    return true;
}

// Walks the same lists as isTypeAllSeen, which therefore has to keep choosing its items in the
// same way. Flags already set are not written again.
void markTypeSeen(int32_t type) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (isColourType(type)) {
        for (const AvatarColor& colour : getAvatarColoursOfType(type))
            if (!profile->isAvatarColorSeen(colour.id)) profile->setAvatarColorSeen(colour.id);
        return;
    }
    for (const AvatarComponentInfo& item : getAvailableAvatarComponents(type))
        if (!profile->isAvatarItemSeen(item.id)) profile->setAvatarItemSeen(item.id);
}

}  // namespace social_hub
