#pragma once
// The social hub's rules that need no pixels: how a search text is judged, the friend limit on accepting a
// request, when a request page asks the server again, what the profile card offers for a relationship, the
// rename cooldown, the username filter and checks, and the avatar editor's preview, price and unlock rules.
// The hub (social/SocialLayer), its profile card, the username popup and the avatar panel ask these and draw
// what they say.
#include <cstdint>
#include <string>
#include <vector>

#include "core/AvatarComponentInfo.h"
#include "core/Price.h"
#include "game/net/FriendRequestInfo.h"
#include "game/net/SocialPlayerInfo.h"

class ServerMessage;

namespace social_hub {

// ---- searches and lists -------------------------------------------------------------------------------------

// An empty text shows the whole list; 1 to 3 bytes (one CJK character is three) are refused; more searches.
enum class SearchKind { ShowAll, TooShort, Search };
SearchKind classifySearch(const std::string& text);

// A request page asks the server again once this many seconds passed since its last answer.
constexpr uint32_t kRefetchSeconds = 10;
bool shouldRefetch(uint32_t now, uint32_t lastFetch);

// Accepting a request: the own friend limit counts only for a requester with a server id above 10.
bool acceptAllowed(uint32_t requesterId, size_t ownFriends, int32_t chapter);

// The friends list's rows from the server's list: the house accounts 1 to 3 make no rows (2 and 3 are shown
// as their local friends, which the caller syncs first).
std::vector<SocialPlayerInfo> friendRows(const std::vector<SocialPlayerInfo>& serverFriends);

// The received tab's count: the server's, plus the local friend's Easter request while it waits.
uint32_t receivedCount(uint32_t serverCount, bool easterRequestWaiting);

// The player's own record for the profile card.
SocialPlayerInfo ownRecord();

// A request row's player, for the player view.
SocialPlayerInfo senderRecord(const FriendRequestInfo& request);

// ---- the profile card ----------------------------------------------------------------------------------------

enum class CardAction { None, Visit, Unblock, Invite, Add };
CardAction cardActionFor(const SocialPlayerInfo& player);

struct Dropdown {
    bool shown = false;
    bool unfriend = false;
    bool block = false;
};
Dropdown dropdownFor(const SocialPlayerInfo& player);

// A rename waits a day after the last one.
constexpr int64_t kRenameCooldownSeconds = 86400;
bool canRename(uint32_t now, uint32_t lastChange);

// ---- usernames --------------------------------------------------------------------------------------------------

constexpr size_t kUsernameMinLength = 6;
constexpr size_t kUsernameMaxLength = 12;
constexpr int32_t kRenameGemPrice = 5;
// Server error codes of a rename.
constexpr int32_t kNameTakenCode = 13;
constexpr int32_t kNoConnectionCode = 8;

// Keeps only ASCII letters and digits (every byte of a multi-byte character goes), at most 12 of them.
std::string filterUsernameCharacters(const std::string& text);
// The words of the bad-word table's first line; empty words (a trailing comma) are dropped.
std::vector<std::string> parseBadWords(const std::string& line);
// Whether a word occurs in the name, letter case ignored; an empty word never matches.
bool containsBadWord(const std::string& name, const std::vector<std::string>& words);

enum class UsernameCheck { Send, BadWord, TooShort, NotEnoughGems };
// The checks before the server is asked, in their order; `name` is trimmed into `trimmed`.
UsernameCheck checkUsername(const std::string& name, const std::vector<std::string>& words, bool free, int64_t gems,
                            std::string* trimmed);

// The bad words from the data archive's "badwords.csv" (its first line, comma-separated); none when the table
// cannot be read.
std::vector<std::string> loadBadWords();

// What the server's answer to a rename means.
enum class RenameAnswer { Accepted, NameTaken, NoConnection, Silent };
RenameAnswer classifyRenameAnswer(const ServerMessage* answer);

// ---- the avatar editor ----------------------------------------------------------------------------------------

// What choosing an item does to the unlock preview.
enum class PreviewEvent { None, Enable, Update, Disable };
struct PreviewStep {
    PreviewEvent event = PreviewEvent::None;
    bool restoreReplaced = false;  // put the part the preview replaced back first
    bool startPreview = false;     // the chosen item becomes the previewed one
};
PreviewStep previewStep(bool locked, bool previewing);

// Priced: money plus 500 times gems is at least 1.
bool isPriced(const Price& price);
// The price an item shows: gems when it costs less than one in money, else whole money units.
struct PriceTag {
    int64_t amount = 0;
    bool gems = true;
};
PriceTag priceTagOf(const Price& price);
int64_t moneyCostOf(const Price& price);
int64_t gemCostOf(const Price& price);

// Locked: priced and not owned. Heads and bodies are owned by their own kind's flag, every other part by the
// component flag; buying sets the same flag the check reads.
bool isLocked(const AvatarComponentInfo& item);
void unlockBought(const AvatarComponentInfo& item);

// The grids that offer taking the part off: those whose slot may stay empty (the accessories).
bool offersRemovalItem(int32_t slot);

// The editor's tabs and the types listed under each, in order.
constexpr int kTabCount = 5;
constexpr int kAnyTab = 5;
constexpr int32_t kNoType = 13;
constexpr int32_t kHairColourType = 14;
constexpr int32_t kSkinToneType = 15;
const std::vector<int32_t>& typesOfTab(int tab);
const char* tabName(int tab);
const char* typeName(int32_t type);
bool isColourType(int32_t type);

// Whether the player has looked at every item (or colour) of a type; marking sets every seen flag.
bool isTypeAllSeen(int32_t type);
void markTypeSeen(int32_t type);

}  // namespace social_hub
