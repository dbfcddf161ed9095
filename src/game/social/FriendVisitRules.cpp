/*
 * Answers what a visit needs to know about the visited player and about a star given there. Each
 * function works from its arguments and keeps no state. A star's outcome takes two steps:
 * judgeStarAnswer reduces the server's answer to a StarAnswer, and refusalText turns the refusal
 * in it into words. Where an id matters, isLocalNPC is looked at first, since local and server ids
 * are separate fields.
 */
#include "game/social/FriendVisitRules.h"

#include "core/CSVManager.h"
#include "core/I18nUtils.h"

namespace friend_visits {

namespace {
// The chapter-5 neighbourhood: three streets of ten panels each (the forest and arctic ranges share 20020,
// which the forest keeps).
struct StreetRange {
    int32_t firstId;
    int32_t lastId;
    Street street;
};
// Searched from the top, so the order decides who gets the shared 20020; with Arctic before Forest
// it would change streets.
constexpr StreetRange kStreetRanges[] = {
    {20001, 20010, Street::Bamboo},
    {20011, 20020, Street::Forest},
    {20020, 20028, Street::Arctic},
};
constexpr int32_t kPanelsPerStreet = 10;
constexpr int32_t kFirstMirroredFriend = 10001;
constexpr int32_t kLastMirroredFriend = 10003;
// The server's error codes of a refused star.
constexpr int kNoStarsLeftCode = 20;
constexpr int kRatedTodayCode = 21;
constexpr int kNoConnectionCode = 8;
constexpr const char* kErrorComment = "Error message";
}  // namespace

StreetView streetViewFor(const SocialPlayerInfo& player) {
    if (!player.isLocalNPC) {
        return player.playerId == kRevovureAccountId ? StreetView{Street::Revovure, 0} : StreetView{};
    }
    const int32_t id = player.localNPCId;
    for (const StreetRange& range : kStreetRanges) {
        // Taking 1 off before the modulo keeps panels in 1 to 10: 20015 gives 5, and 20020 gives
        // 10 instead of 0.
        if (id >= range.firstId && id <= range.lastId) return StreetView{range.street, (id - 1) % kPanelsPerStreet + 1};
    }
    return StreetView{};
}

bool isBear(const SocialPlayerInfo& player) { return player.accountKind == "BEAR"; }

bool hasGarden(const SocialPlayerInfo& player) { return !player.gardenLayout.empty(); }

uint32_t mirroredServerAccount(const SocialPlayerInfo& player) {
    if (!player.isLocalNPC || player.localNPCId < kFirstMirroredFriend || player.localNPCId > kLastMirroredFriend)
        return 0;
    // 10002 gives 10002 - 10001 + 1 = 2. The range test above keeps the difference from going
    // negative before the unsigned cast.
    return static_cast<uint32_t>(player.localNPCId - kFirstMirroredFriend + 1);
}

int32_t starsLeftShown(const SocialPlayerInfo& player, int tutorialStep, int32_t serverLeft, int32_t localLeft) {
    if (player.isLocalNPC) return localLeft;
    // Only a count of exactly 0 is raised, and only for server players, as local friends have
    // returned above.
    if (tutorialStep == kVisitTourStep && serverLeft == 0) return 1;
    return serverLeft;
}

std::string starsLeftText(int32_t left) { return std::to_string(left) + "/" + std::to_string(kStarsPerDay); }

StarAnswer judgeStarAnswer(int errorCode, bool succeeded, bool starTourStep) {
    // Outside the tour a star needs both code 0 and the success mark. Code 0 without the mark
    // reaches the default below: not counted, yet with no refusal to name.
    if (starTourStep || (errorCode == 0 && succeeded)) return StarAnswer{true, StarRefusal::None};
    switch (errorCode) {
    case kRatedTodayCode: return StarAnswer{false, StarRefusal::RatedToday};
    case kNoStarsLeftCode: return StarAnswer{false, StarRefusal::NoStarsLeft};
    case kNoConnectionCode: return StarAnswer{false, StarRefusal::NoConnection};
    default: return StarAnswer{};
    }
}

std::string refusalText(StarRefusal refusal) {
    switch (refusal) {
    case StarRefusal::RatedToday: return I18N::translate("You rated this player today already!", kErrorComment);
    case StarRefusal::NoStarsLeft: return I18N::translate("No more stars to send today!", kErrorComment);
    case StarRefusal::NoConnection: return CSVManager::getInstance()->getMiscLine("social_check_internet");
    // None also comes with an error code that has no case of its own, so an empty text does not
    // prove that the star counted.
    case StarRefusal::None: break;
    }
    return std::string();
}

}  // namespace friend_visits
