// The pizza pass's rules without a screen: where the tokens stand on the shipped truffle season, what each kind
// of reward gives, the tracks' marks, the purchase of the next level and the mark saved with the reward.
#include "core/PlayerProfile.h"
#include "events/ZuzuzPassLayerParts.h"
#include "events_pass/PassFixture.h"
#include "game/decor/DecorManager.h"
#include "game/events/ZuzuzPassProgress.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"

#include <functional>

namespace {

using events_pass_test::PassRules;
using Track = ZuzuzPassProgress::Track;

// Builds a fresh progress over the current season with the real reward giver. Tests that reload
// the profile call it again afterwards, so they judge the state that came from the file.
ZuzuzPassProgress truffleProgress() {
    return ZuzuzPassProgress(ZuzuzPassManager::getInstance()->getCurrentSeason(), zuzuz_pass_parts::grantLevel);
}

TEST_F(PassRules, TheTokensPlaceThePlayerOnTheTruffleSeason) {
    // The shipped season's first thresholds are 100, 115, 130 ... and its last 1150.
    struct Case {
        const char* what;
        int32_t effective;
        int32_t current;
        std::string span;  // done/needed, or "full"
        int32_t price;     // 0: nothing offered
    };
    // The span runs from the previous threshold to the next, and the price is four gems for each
    // missing token. With 233 tokens it goes from 205 to 240: 28 of 35 done, 7 missing, 28 gems.
    // At exactly 100 a new span of 15 begins, which costs 60. From 1150 on, the index stays at 19,
    // the last of the twenty levels.
    const Case cases[] = {
        {"below level 0: its span starts at no tokens", 99, 0, "99/100", 4},
        {"exactly level 0's threshold: the next level is current", 100, 1, "0/15", 60},
        {"one below level 1", 114, 1, "14/15", 4},
        {"seven short of level 6", 233, 6, "28/35", 28},
        {"at the last threshold", 1150, 19, "full", 0},
        {"past the last threshold", 5000, 19, "full", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The value is what the pass counts; the helper takes off the bonus before storing it.
        events_pass_test::setEffectiveTokens(c.effective);
        const ZuzuzPassProgress progress = truffleProgress();
        ASSERT_EQ(progress.levelCount(), 20);
        EXPECT_EQ(progress.effectiveTokens(), c.effective);
        EXPECT_EQ(progress.currentLevelIndex(), c.current);
        const ZuzuzPassProgress::Span span = progress.span();
        EXPECT_EQ(span.full ? "full" : std::to_string(span.done) + "/" + std::to_string(span.needed), c.span);
        const ZuzuzPassProgress::Offer offer = progress.offer();
        EXPECT_EQ(offer.offered, c.price > 0);
        EXPECT_EQ(offer.gemPrice, c.price);
    }
}

TEST_F(PassRules, EachKindOfRewardGivesWhatItNames) {
    GameManager* game = GameManager::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    const int32_t truffle = ToppingInfo::kTruffle;
    const int32_t artichoke = game->getToppingByCode("ae").id;
    // The unlocking case below would prove nothing if the artichoke were already unlocked at the
    // start.
    ASSERT_FALSE(PlayerToppings(*game, *PlayerProfile::getInstance()).isUnlockedById(artichoke));
    struct Case {
        const char* what;
        ZuzuzPassLevel level;
        int32_t boxCount;
        std::function<bool()> given;
    };
    // Both amounts are read before any claim. The checks in the table compare against them later,
    // each right after its own claim.
    const int32_t truffleBefore = ToppingStock::amount(*PlayerProfile::getInstance(), truffle);
    const int32_t fundsBefore = profile->getStoredFunds();
    // The cases share one profile and are claimed from top to bottom, so their order matters: the
    // truffle stock is 5 up after the first and 5 + 3 = 8 up after the second. The last number of
    // a level depends on its kind: an amount for toppings and funds, but the item's own number for
    // decorations and avatar parts, whose boxes therefore show 1.
    const Case cases[] = {
        {"story content: the bulk flag and the truffle stock",
         {0, "CONTENT", "can_bulk_purchase_topping_tr", 5},
         5,
         [&] {
             return profile->isStoryContentLocked("can_bulk_purchase_topping_tr") &&
                    ToppingStock::amount(*PlayerProfile::getInstance(), truffle) == truffleBefore + 5;
         }},
        {"topping units",
         {0, "TOPPING", "tr", 3},
         3,
         [&] { return ToppingStock::amount(*PlayerProfile::getInstance(), truffle) == truffleBefore + 8; }},
        {"a negative topping amount unlocks it",
         {0, "TOPPING", "ae", -1},
         -1,
         [&] { return PlayerToppings(*game, *PlayerProfile::getInstance()).isUnlockedById(artichoke); }},
        {"funds in hundredths, shown in whole units",
         {0, "OTHER", "FUNDS", 50000},
         500,
         [&] { return profile->getStoredFunds() == fundsBefore + 50000; }},
        {"a decoration by sub-type and number",
         {0, "DECOR", "DECORATION", 45},
         1,
         [&] { return decor->getItemOfSubtype("DECORATION", 45).owned; }},
        {"an avatar head", {0, "AVATAR", "HEAD", 12}, 1, [&] { return profile->isAvatarPartUnlocked(12, 1); }},
        {"an avatar word nobody knows is only marked", {0, "AVATAR", "HAT", 3}, 1, [] { return true; }},
        {"an upgrade by name", {0, "UPGRADE", "AutoCutter", 0}, 1, [&] { return profile->hasUpgrade("AutoCutter"); }},
    };
    std::vector<ZuzuzPassLevel> levels;
    for (const Case& c : cases) levels.push_back(c.level);
    ZuzuzPassProgress progress(events_pass_test::seasonOf(levels), zuzuz_pass_parts::grantLevel);
    // seasonOf sets the thresholds to 100, 200 and so on, so eight levels need 800 tokens, which
    // is exactly what is stored here. The progress was built before this line and still sees them,
    // as it reads the tokens when asked.
    events_pass_test::setEffectiveTokens(100 * int32_t(levels.size()));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(zuzuz_pass_parts::boxCount(cases[i].level), cases[i].boxCount);
        EXPECT_TRUE(progress.claim(Track::Free, int32_t(i)));
        EXPECT_TRUE(cases[i].given());
        EXPECT_TRUE(progress.isClaimed(Track::Free, int32_t(i)));
        // The mark must stop the second claim, otherwise amounts such as funds would be paid
        // twice.
        EXPECT_FALSE(progress.claim(Track::Free, int32_t(i))) << "a second claim pays nothing";
    }
}

TEST_F(PassRules, TheTracksAreClaimedApartAndOnlyWhenReached) {
    int granted = 0;
    // The reward giver here only counts its calls and reports success, so the test sees how often
    // a reward was paid without changing the stock or the funds.
    ZuzuzPassProgress progress(ZuzuzPassManager::getInstance()->getCurrentSeason(),
                               [&granted](const ZuzuzPassLevel&, const std::string&) { return ++granted > 0; });
    events_pass_test::setEffectiveTokens(130);  // levels 0 to 2 reached
    EXPECT_FALSE(progress.claim(Track::Free, 3)) << "not reached";
    // The levels run from 0 to 19, so 20 is the first index past the end and must be refused
    // rather than read.
    EXPECT_FALSE(progress.claim(Track::Chef, 20)) << "no such level";
    EXPECT_TRUE(progress.claim(Track::Free, 0));
    EXPECT_TRUE(progress.isClaimable(Track::Chef, 0));
    EXPECT_TRUE(progress.claim(Track::Chef, 1));
    EXPECT_TRUE(progress.isClaimable(Track::Free, 1));
    EXPECT_EQ(granted, 2);
    // Three reached levels on two tracks make six rewards; two were claimed one by one, which
    // leaves four.
    EXPECT_EQ(progress.claimAll(), 4) << "free 1, chef 0, and both of level 2";
    EXPECT_FALSE(progress.hasClaimable());
    // The manager is asked separately and must agree, although the claims were made through the
    // progress object.
    EXPECT_FALSE(ZuzuzPassManager::getInstance()->hasClaimableReward());
}

TEST_F(PassRules, AClaimReachesTheFileWithItsReward) {
    events_pass_test::setEffectiveTokens(130);
    ZuzuzPassProgress progress = truffleProgress();
    ASSERT_TRUE(progress.claim(Track::Free, 0));  // funds
    ASSERT_TRUE(progress.claim(Track::Chef, 2));
    const int32_t funds = profile->getStoredFunds();
    // Nothing here saves the profile by hand, so whatever survives the reload was written by the
    // claims themselves.
    reloadProfile();
    EXPECT_EQ(profile->getStoredFunds(), funds);
    const std::vector<bool> free = profile->getZuzuzPassClaimed(false, 20);
    const std::vector<bool> chef = profile->getZuzuzPassClaimed(true, 20);
    ASSERT_EQ(free.size(), 20u);
    ASSERT_EQ(chef.size(), 20u);
    EXPECT_TRUE(free[0]);
    // Level 2 was claimed on the chef track alone, so its free mark must still be open after
    // loading; the two tracks are stored apart.
    EXPECT_FALSE(free[2]);
    EXPECT_TRUE(chef[2]);
    EXPECT_FALSE(truffleProgress().claim(Track::Free, 0)) << "the reloaded mark still stops a second payment";
}

TEST_F(PassRules, BuyingTheNextLevelTakesFourGemsATokenAndIsSaved) {
    struct Case {
        const char* what;
        int32_t effective;
        int32_t gems;
        ZuzuzPassProgress::Purchase result;
        int32_t gemsAfter;
        int32_t currentAfter;
    };
    const Case cases[] = {
        {"seven short with 28 gems", 233, 28, ZuzuzPassProgress::Purchase::Bought, 0, 7},
        {"seven short with 27 gems", 233, 27, ZuzuzPassProgress::Purchase::NotEnoughGems, 27, 6},
        {"past the last level", 1150, 100, ZuzuzPassProgress::Purchase::NothingToBuy, 100, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events_pass_test::setEffectiveTokens(c.effective);
        profile->setGems(c.gems);
        // Saves the starting gems and tokens, because a refused purchase need not write anything
        // and the reload would then bring back older values.
        profile->save();
        const int32_t storedBefore = profile->getZuzuzPassTokens();
        EXPECT_EQ(truffleProgress().buyNextLevel(), c.result);
        // Replaces the profile with the one on disk and points the member at it, so the checks
        // below read saved values and not those left in memory.
        reloadProfile();
        EXPECT_EQ(profile->getGems(), c.gemsAfter);
        EXPECT_EQ(truffleProgress().currentLevelIndex(), c.currentAfter);
        // A refused purchase must leave the tokens as they were. A successful one raises them,
        // which the level index above already shows: 233 + 7 = 240 completes level 6 and makes 7
        // current.
        if (c.result != ZuzuzPassProgress::Purchase::Bought) {
            EXPECT_EQ(profile->getZuzuzPassTokens(), storedBefore);
        }
    }
}

TEST_F(PassRules, AWonDecorationSaysWhatItStillNeeds) {
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo tabletCase = decor->getItemOfSubtype("MYPAD", 23);
    // Makes sure the lookup found the intended item before its requirement is judged.
    ASSERT_EQ(tabletCase.subType, "MYPAD");
    const std::string blocker = ZuzuzPassProgress::activationBlocker(tabletCase);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix; the size check that follows asks for something after it.
    EXPECT_EQ(blocker.rfind("Requires ", 0), 0u) << blocker;
    EXPECT_GT(blocker.size(), std::string("Requires ").size()) << "the missing upgrade is named";
    profile->setHasUpgrade("MyPad", true, WriteMode::Active);
    // An empty text means nothing stands in the way. The same item gives it once the upgrade is
    // owned, and decoration 45 gives it without any upgrade being set for it.
    EXPECT_EQ(ZuzuzPassProgress::activationBlocker(tabletCase), "");
    EXPECT_EQ(ZuzuzPassProgress::activationBlocker(decor->getItemOfSubtype("DECORATION", 45)), "");
}

}  // namespace
