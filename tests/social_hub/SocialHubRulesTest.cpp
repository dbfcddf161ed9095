// The social hub's rules without a scene: searches, fetch times, accept limits, the friends list's rows, what a
// profile card offers, renames, usernames and the avatar editor's preview, price and unlock rules.
#include "game/social/SocialHubRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/net/ServerMessageKinds.h"
#include "social/SocialFixture.h"

namespace social_test {
namespace {

using social_hub::CardAction;
using social_hub::PreviewEvent;
using social_hub::SearchKind;
using social_hub::UsernameCheck;

// Builds a player with just the fields the card rules are tested on. A server player gets id 500,
// while a local one keeps playerId 0 and is told apart by localNPCId, so a row that passes local
// as true should name a local id too.
SocialPlayerInfo record(int32_t relationship, bool local, int32_t localId = 0, const std::string& kind = "") {
    SocialPlayerInfo p;
    p.relationship = relationship;
    p.isLocalNPC = local;
    p.localNPCId = localId;
    p.accountKind = kind;
    p.playerId = local ? 0 : 500;
    return p;
}

// The length that counts is in bytes, not characters: 0 bytes shows the whole list, 1 to 3 are too
// short, 4 or more search. One CJK character plus "a" makes 4 bytes and passes. That literal is
// written in two pieces because "a" is a hex digit and would otherwise be read as part of the \x8D
// escape.
TEST(SocialHubRules, SearchTextsByTheirBytes) {
    const struct {
        std::string text;
        SearchKind kind;
    } cases[] = {
        {"", SearchKind::ShowAll},
        {"ab", SearchKind::TooShort},
        {"abc", SearchKind::TooShort},
        {"\xE5\x90\x8D", SearchKind::TooShort},  // one CJK character is three bytes
        {"otto", SearchKind::Search},
        {"\xE5\x90\x8D"
         "a",
         SearchKind::Search},
    };
    for (const auto& c : cases) EXPECT_EQ(social_hub::classifySearch(c.text), c.kind) << c.text;
}

// The tenth second itself counts: fetched at 1000, a page is still fresh at 1009 and stale at
// 1010.
TEST(SocialHubRules, ARequestPageFetchesAgainAfterTenSeconds) {
    EXPECT_TRUE(social_hub::shouldRefetch(1000, 0));  // never fetched
    EXPECT_FALSE(social_hub::shouldRefetch(1009, 1000));
    EXPECT_TRUE(social_hub::shouldRefetch(1010, 1000));
    EXPECT_FALSE(social_hub::shouldRefetch(990, 1000));  // a clock set back never refetches early
}

// Requesters up to id 10 skip the limit, so 50 friends in chapter 3 still pass. From id 11 on the
// chapter decides: in chapter 3, 39 friends pass and 40 do not; in chapter 4, 40 pass and 50 do
// not.
TEST(SocialHubRules, AcceptingChecksTheOwnLimitOnlyAboveTheHouseAccounts) {
    const struct {
        uint32_t requester;
        size_t friends;
        int32_t chapter;
        bool allowed;
    } cases[] = {
        {10, 50, 3, true}, {11, 40, 3, false}, {11, 39, 3, true},
        {11, 40, 4, true}, {11, 50, 4, false}, {500, 0, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(social_hub::acceptAllowed(c.requester, c.friends, c.chapter), c.allowed)
            << c.requester << " " << c.friends << " " << c.chapter;
}

// Ids 1, 2 and 3 are dropped and the others keep the order the server sent them in. The boundary
// is tested with 4, and 10002 shows that a large id in the local friends' range is kept when it
// arrives as a server player.
TEST(SocialHubRules, TheHouseAccountsMakeNoFriendRows) {
    std::vector<SocialPlayerInfo> server;
    for (uint32_t id : {1u, 2u, 3u, 4u, 10002u, 77u}) {
        SocialPlayerInfo p;
        p.playerId = id;
        server.push_back(p);
    }
    std::vector<uint32_t> ids;
    for (const SocialPlayerInfo& p : social_hub::friendRows(server)) ids.push_back(p.playerId);
    EXPECT_EQ(ids, (std::vector<uint32_t>{4, 10002, 77}));
    // The flag stands for one extra request that is not in the server's count, so 2 with the flag
    // gives 3.
    EXPECT_EQ(social_hub::receivedCount(2, true), 3u);
    EXPECT_EQ(social_hub::receivedCount(0, false), 0u);
}

// Each row gives the player, the main button, then whether the menu is shown and offers unfriend
// and block. Server friends can be unfriended and blocked, but a local friend such as 10005 can
// only be unfriended. Where neither entry is offered, the menu itself is hidden. Relationship 4
// gets no button and no menu.
TEST(SocialHubRules, TheCardOffersWhatTheRelationshipAllows) {
    const struct {
        SocialPlayerInfo player;
        CardAction action;
        bool dropdown, unfriend, block;
    } cases[] = {
        {record(2, false), CardAction::Visit, true, true, true},
        {record(2, true, 10005), CardAction::Visit, true, true, false},
        {record(3, false), CardAction::Unblock, false, false, false},
        {record(0, false), CardAction::Invite, true, false, true},
        {record(0, true, 10006), CardAction::Add, false, false, false},
        {record(1, false), CardAction::None, true, false, true},
        {record(4, false), CardAction::None, false, false, false},
        {record(2, true, 10002), CardAction::Visit, false, false, false},  // the story's friends stay
        {record(2, true, 10004, "BEAR"), CardAction::Visit, false, false, false},
        {record(2, true, 20003, "BEAR"), CardAction::Visit, false, false, false},
    };
    for (const auto& c : cases) {
        // The rows carry no name, so a failure is identified by relationship and local id, a pair
        // that is different in each row.
        SCOPED_TRACE(std::to_string(c.player.relationship) + " local " + std::to_string(c.player.localNPCId));
        EXPECT_EQ(social_hub::cardActionFor(c.player), c.action);
        const social_hub::Dropdown menu = social_hub::dropdownFor(c.player);
        EXPECT_EQ(menu.shown, c.dropdown);
        EXPECT_EQ(menu.unfriend, c.unfriend);
        EXPECT_EQ(menu.block, c.block);
    }
}

// The wait is 86400 seconds and ends exactly on that second; one second less still refuses. A last
// change of 0 allows the rename.
TEST(SocialHubRules, ARenameWaitsADay) {
    EXPECT_TRUE(social_hub::canRename(kNoon, 0));
    EXPECT_FALSE(social_hub::canRename(kNoon, kNoon - 86399));
    EXPECT_TRUE(social_hub::canRename(kNoon, kNoon - 86400));
    EXPECT_FALSE(social_hub::canRename(kNoon, kNoon + 100));  // a change stamped ahead of the clock
}

// Filtering works on ASCII letters and digits: the space, both bytes of the accented letter, the
// underscore and the exclamation mark go.
TEST(SocialHubRules, TheTypedNameKeepsLettersAndDigits) {
    EXPECT_EQ(social_hub::filterUsernameCharacters("Ana Mar\xC3\xAD"
                                                   "a_99!"),
              "AnaMara99");
    // Seventeen letters are cut to the first twelve.
    EXPECT_EQ(social_hub::filterUsernameCharacters("abcdefghijklmnopq"), "abcdefghijkl");
    // Only the brackets and the slash are removed; the letters inside a tag stay in the name.
    EXPECT_EQ(social_hub::filterUsernameCharacters("<b>x</b>"), "bxb");
}

TEST(SocialHubRules, BadWordsMatchInAnyCaseAndInsideNamesButNeverAsAnEmptyWord) {
    // Parsing lowers the case, trims the space after a comma and drops the empty entries left by
    // the trailing commas.
    const std::vector<std::string> words = social_hub::parseBadWords("Stinker, dumbo,,");
    EXPECT_EQ(words, (std::vector<std::string>{"stinker", "dumbo"}));
    EXPECT_TRUE(social_hub::containsBadWord("BigSTINKER1", words));
    EXPECT_TRUE(social_hub::containsBadWord("xxdumboxx", words));
    EXPECT_FALSE(social_hub::containsBadWord("PiaBasil", words));
    // An empty string is found inside any text, so without a guard a single empty word would
    // refuse every name.
    EXPECT_FALSE(social_hub::containsBadWord("PiaBasil", {"", ""}));
    EXPECT_FALSE(social_hub::containsBadWord("PiaBasil", {}));
}

// The order shows in the rows that fail several checks: "Dumbo" has five letters and no gems to
// pay with, yet reports BadWord, so that check comes before length and price. Length is taken
// after trimming, with 6 as the least. A rename that is not free needs 5 gems: 5 sends, 4 does
// not.
TEST(SocialHubRules, UsernameChecksInOrder) {
    const std::vector<std::string> words{"dumbo"};
    const struct {
        std::string name;
        bool free;
        int64_t gems;
        UsernameCheck check;
    } cases[] = {
        {"Pia12", true, 0, UsernameCheck::TooShort},        {"Pia123", true, 0, UsernameCheck::Send},
        {"PiaBasil1234", true, 0, UsernameCheck::Send},     {"  Pia12  ", true, 0, UsernameCheck::TooShort},
        {"Dumbo123", true, 99, UsernameCheck::BadWord},     {"Pia123", false, 5, UsernameCheck::Send},
        {"Pia123", false, 4, UsernameCheck::NotEnoughGems}, {"Dumbo", false, 0, UsernameCheck::BadWord},
    };
    for (const auto& c : cases)
        EXPECT_EQ(social_hub::checkUsername(c.name, words, c.free, c.gems, nullptr), c.check) << c.name;
    // The trimmed name is handed out through the last argument even when the check refuses it, as
    // here with five letters. The calls above pass null to leave it out.
    std::string trimmed;
    social_hub::checkUsername("  Pia12  ", words, true, 0, &trimmed);
    EXPECT_EQ(trimmed, "Pia12");
}

// Only a StatisticsResult whose number 0 is 1 counts as accepted. Error 13 means the name is taken
// and 8 means no connection; another code, another number or a null answer stays silent.
TEST(SocialHubRules, RenameAnswers) {
    StatisticsResult done;
    done.setNumber(0, 1);
    StatisticsResult other;
    other.setNumber(0, 0);
    ErrorMessage taken(13, ""), offline(8, ""), refused(21, "");
    EXPECT_EQ(social_hub::classifyRenameAnswer(&done), social_hub::RenameAnswer::Accepted);
    EXPECT_EQ(social_hub::classifyRenameAnswer(&other), social_hub::RenameAnswer::Silent);
    EXPECT_EQ(social_hub::classifyRenameAnswer(&taken), social_hub::RenameAnswer::NameTaken);
    EXPECT_EQ(social_hub::classifyRenameAnswer(&offline), social_hub::RenameAnswer::NoConnection);
    EXPECT_EQ(social_hub::classifyRenameAnswer(&refused), social_hub::RenameAnswer::Silent);
    EXPECT_EQ(social_hub::classifyRenameAnswer(nullptr), social_hub::RenameAnswer::Silent);
}

// The rows cover all four combinations. The replaced item is restored whenever a preview was
// running, and a new preview starts whenever the chosen item is locked; moving from one locked
// item to another does both and reports Update instead of Enable.
TEST(SocialHubRules, PreviewStepsOfChoosingAnItem) {
    const struct {
        bool locked, previewing;
        PreviewEvent event;
        bool restore, start;
    } cases[] = {
        {true, false, PreviewEvent::Enable, false, true},
        {true, true, PreviewEvent::Update, true, true},
        {false, true, PreviewEvent::Disable, true, false},
        {false, false, PreviewEvent::None, false, false},
    };
    for (const auto& c : cases) {
        const social_hub::PreviewStep step = social_hub::previewStep(c.locked, c.previewing);
        EXPECT_EQ(step.event, c.event);
        EXPECT_EQ(step.restoreReplaced, c.restore);
        EXPECT_EQ(step.startPreview, c.start);
    }
}

// Funds are shown in hundreds, rounded down: 2500 gives 25 and 250 gives 2. Gems are shown as they
// are. A funds entry of 0 is passed over for the gems beside it, and an empty price gives a gem
// tag of 0 that does not count as priced.
TEST(SocialHubRules, PriceTags) {
    const struct {
        Price price;
        int64_t amount;
        bool gems, priced;
    } cases[] = {
        {Price{{Price::kFunds, 2500}}, 25, false, true},
        {Price{{Price::kFunds, 250}}, 2, false, true},
        {Price{{Price::kGems, 15}}, 15, true, true},
        {Price{{Price::kFunds, 0}, {Price::kGems, 15}}, 15, true, true},
        {Price{}, 0, true, false},
    };
    for (const auto& c : cases) {
        const social_hub::PriceTag tag = social_hub::priceTagOf(c.price);
        EXPECT_EQ(tag.amount, c.amount);
        EXPECT_EQ(tag.gems, c.gems);
        EXPECT_EQ(social_hub::isPriced(c.price), c.priced);
    }
}

// Walks every type of every tab, so a type added to a tab is checked too. Colour types are left
// out of the check, and of the rest only those in tab 4 may offer the removal item.
TEST(SocialHubRules, TheRemovalItemOnlyInTheAccessoryGrids) {
    for (int tab = 0; tab < social_hub::kTabCount; ++tab)
        for (int32_t type : social_hub::typesOfTab(tab)) {
            if (social_hub::isColourType(type)) continue;
            EXPECT_EQ(social_hub::offersRemovalItem(type), tab == 4) << social_hub::typeName(type);
        }
}

using SocialHubOwnership = SocialRulesTest;

// A bought head or body is owned by its own kind's flag, which the lock reads; other parts by the component flag.
TEST_F(SocialHubOwnership, ABoughtPartIsNoLongerLockedWhateverItsKind) {
    for (int32_t slot : {int32_t(AvatarComponentInfo::HeadSlot), int32_t(AvatarComponentInfo::BodySlot),
                         int32_t(AvatarComponentInfo::HeadWearSlot)}) {
        AvatarComponentInfo part;
        // Adding the slot gives each part its own id, so unlocking one cannot make the next look
        // owned.
        part.id = 900 + slot;
        part.slot = slot;
        part.price = Price{{Price::kGems, 3}};
        EXPECT_TRUE(social_hub::isLocked(part)) << slot;
        social_hub::unlockBought(part);
        EXPECT_FALSE(social_hub::isLocked(part)) << slot;
        EXPECT_TRUE(profile()->isAvatarItemUnlocked(part)) << slot;
    }
    // With no price set, a part is unlocked from the start without being bought.
    AvatarComponentInfo plain;
    plain.id = 950;
    plain.slot = AvatarComponentInfo::HairSlot;
    EXPECT_FALSE(social_hub::isLocked(plain));
}

// Seen marks are kept apart by type: marking the hats leaves the hair colours unseen until they
// are marked through the same call.
TEST_F(SocialHubOwnership, MarkingATypeSeenSeesEveryItem) {
    const int32_t hats = AvatarComponentInfo::HeadWearSlot;
    EXPECT_FALSE(social_hub::isTypeAllSeen(hats));
    social_hub::markTypeSeen(hats);
    EXPECT_TRUE(social_hub::isTypeAllSeen(hats));
    EXPECT_FALSE(social_hub::isTypeAllSeen(social_hub::kHairColourType));
    social_hub::markTypeSeen(social_hub::kHairColourType);
    EXPECT_TRUE(social_hub::isTypeAllSeen(social_hub::kHairColourType));
}

}  // namespace
}  // namespace social_test
