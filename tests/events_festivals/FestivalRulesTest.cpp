// The seasonal festivals' rules without a scene: the summer hub's sessions (Enter's name, collecting, the
// two-gem unlock, the grid), the reward fly-out's plan, the three-day event's tasks and the winter festival's
// gifts and dates.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/ThreeDayEventTask.h"
#include "game/events/RewardFlyPlan.h"
#include "game/events/SummerSessionBook.h"
#include "game/events/ThreeDayEventBook.h"
#include "game/decor/DecorManager.h"
#include "game/events/WinterFestivalRules.h"
#include "support/FreshCounterGame.h"

namespace {

using Book = SummerSessionBook;

// Each character becomes one status by subtracting '0', so a digit's place in the text is its
// session number and "32140..." gives session 1 the status 2. The text is neither padded nor
// checked: four digits give four entries.
std::vector<int32_t> statusesOf(const std::string& digits) {
    std::vector<int32_t> out;
    for (char c : digits) out.push_back(c - '0');
    return out;
}

// A book over `digits` whose grants and stores are written down.
struct SummerFixture {
    // An empty reward list stands for the default table, so a test that needs short tables must
    // pass at least one row. Both callbacks capture this fixture's address, so it has to stay
    // where it was built: a copy's book would still write into the first one's records.
    explicit SummerFixture(const std::string& digits, std::vector<std::pair<std::string, int32_t>> rewards = {})
        : book(
              statusesOf(digits), rewards.empty() ? defaultRewards() : rewards,
              [this](const std::string& kind, int32_t amount) {
                  granted.push_back(kind + " " + std::to_string(amount));
                  // True tells the book that the grant went through; no test here plays a refused
                  // grant.
                  return true;
              },
              [this](const std::vector<int32_t>& s) {
                  // The book hands over the whole status list at each store, so the old text is
                  // dropped first and `stored` holds just the latest state. It stays empty until
                  // something is stored.
                  stored.clear();
                  for (int32_t v : s) stored += char('0' + v);
              }) {}
    static std::vector<std::pair<std::string, int32_t>> defaultRewards() {
        std::vector<std::pair<std::string, int32_t>> rows;
        // Even sessions pay FUNDS and odd ones GEMS, each with its own amount, so a line in
        // `granted` names the box it came from: session 1 gives "GEMS 200", session 4 "FUNDS 500".
        for (int i = 0; i < 14; ++i) rows.emplace_back(i % 2 ? "GEMS" : "FUNDS", 100 * (i + 1));
        return rows;
    }
    // Declared before the two records, so it is built before them: its constructor must not call
    // the grant or store callback, since both write to members that do not exist yet.
    Book book;
    std::vector<std::string> granted;
    std::string stored;
};

// ---- summer hub --------------------------------------------------------------------------------------------

TEST(SummerHub, EnterTakesTheNameOfTheFirstReasonThatHolds) {
    // Several rows hold more than one reason, which pins the order of the checks. A missing permit
    // wins over a finished event, and a finished event wins over the time of day. A last session
    // that is played but not collected (2) already counts as finished, and "no_night" appears when
    // no session has status 1.
    const struct {
        const char* statuses;
        bool night, permit, visited;
        const char* name;
        bool bright;
    } cases[] = {
        {"33210000000000", false, true, false, "cannot_enter", false},        // opened over the counter
        {"33210000000000", true, true, true, "already_visited", false},       // played a session today
        {"33210000000000", true, false, false, "not_enough_avocado", false},  // no beach permit
        {"33333333333332", true, false, false, "not_enough_avocado", false},  // the permit comes first
        {"33333333333332", true, true, false, "completed_all", false},
        {"33333333333332", false, true, false, "completed_all", false},
        {"33224000000000", true, true, false, "no_night", false},
        {"33210000000000", true, true, false, "go_to_beach", true},
    };
    for (const auto& c : cases) {
        // A new book for each row, so no row sees what an earlier one changed.
        SummerFixture f(c.statuses);
        EXPECT_EQ(f.book.enterName(c.night, c.permit, c.visited), c.name) << c.statuses << " " << c.night;
        EXPECT_EQ(f.book.enterBright(c.night, c.permit, c.visited), c.bright) << c.statuses;
    }
}

TEST(SummerHub, APlayedBoxIsCollectedOnceTheLowestWaitingOneOffersItsUnlockAndOthersShowTheirPrize) {
    // Session 1 is played (2), session 2 is open (1), sessions 3 and 5 wait (4) and the rest from
    // 6 on are 0, so one text covers each kind of press.
    SummerFixture f("32140400000000");
    EXPECT_EQ(f.book.press(1), Book::Press::Collected);
    // Just digit 1 moves, from 2 to 3. That stored 3 is what turns the second press into a preview
    // instead of a second payment.
    EXPECT_EQ(f.stored, "33140400000000");
    EXPECT_EQ(f.granted, std::vector<std::string>{"GEMS 200"});
    EXPECT_EQ(f.book.press(1), Book::Press::Preview);  // already collected: nothing paid twice
    EXPECT_EQ(f.granted.size(), 1u);
    EXPECT_EQ(f.book.press(3), Book::Press::OfferUnlock);
    EXPECT_EQ(f.book.press(5), Book::Press::Preview);  // waiting, but not the lowest
    EXPECT_EQ(f.book.press(2), Book::Press::Preview);
    EXPECT_EQ(f.book.press(13), Book::Press::Preview);
}

TEST(SummerHub, CollectAllTakesEveryPlayedSessionInOrderAndNothingWhenNoneIsPlayed) {
    // Sessions 0, 1 and 4 have status 2. The collected one at 2 and the open one at 3 lie between
    // them and must keep their digits, which shows that the walk neither stops at a gap nor
    // touches other statuses.
    SummerFixture f("22312000000000");
    EXPECT_EQ(f.book.collectAll(), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(f.stored, "33313000000000");
    EXPECT_EQ(f.granted, (std::vector<std::string>{"FUNDS 100", "GEMS 200", "FUNDS 500"}));
    // The first call left no 2 behind, so a repeated call returns an empty list and pays nothing.
    EXPECT_TRUE(f.book.collectAll().empty());
    EXPECT_EQ(f.granted.size(), 3u);
}

TEST(SummerHub, OnlyTheLowestWaitingSessionOpensAndOnlyForTwoGemsTheWalletHas) {
    // Session 4 is the lowest with status 4. Sessions 5 (waiting, but higher) and 3 (already open)
    // are tried with nine gems, so their refusal cannot come from the price. A successful unlock
    // turns the 4 into a 1.
    const struct {
        int session;
        int32_t gems;
        Book::Unlock result;
        const char* after;
    } cases[] = {
        {4, 2, Book::Unlock::Unlocked, "33211440000000"},
        {4, 1, Book::Unlock::NotEnoughGems, "33214440000000"},
        {5, 9, Book::Unlock::NotOffered, "33214440000000"},
        {3, 9, Book::Unlock::NotOffered, "33214440000000"},
    };
    for (const auto& c : cases) {
        SummerFixture f("33214440000000");
        // Filled in by hand because a refused unlock stores nothing: without it the refused rows
        // would compare an empty text with the unchanged statuses.
        f.stored = "33214440000000";
        int32_t wallet = c.gems;
        // The wallet's side of the bargain: it takes the price whole or leaves the balance alone
        // and returns false, which the book reports as NotEnoughGems.
        const auto spend = [&wallet](int32_t price) {
            if (wallet < price) return false;
            wallet -= price;
            return true;
        };
        EXPECT_EQ(f.book.unlock(c.session, spend), c.result) << c.session << " " << c.gems;
        EXPECT_EQ(f.stored, c.after);
        // The price is two gems, taken just on success. The NotOffered rows keep all nine, so a
        // refused session costs nothing.
        EXPECT_EQ(wallet, c.result == Book::Unlock::Unlocked ? c.gems - 2 : c.gems);
    }
}

TEST(SummerHub, ShortTablesLeaveTheLastBoxesEmptyAndAStoredTextOfAnyLengthReadsAsFourteen) {
    // Four statuses and two prizes, both shorter than the fourteen boxes. Missing statuses read as
    // 0, and a prize index outside the table, -1 included, gives a reward with an empty kind.
    SummerFixture f("2222", {{"FUNDS", 500}, {"GEMS", 1}});
    EXPECT_EQ(f.book.statuses().size(), 14u);
    EXPECT_EQ(f.book.reward(1).kind, "GEMS");
    EXPECT_TRUE(f.book.reward(2).kind.empty());
    EXPECT_TRUE(f.book.reward(-1).kind.empty());
    f.book.collectAll();
    EXPECT_EQ(f.granted, (std::vector<std::string>{"FUNDS 500", "GEMS 1"}));  // boxes 2 and 3 pay nothing
    // Boxes 2 and 3 still move to 3 although they have no prize, so a short reward table does not
    // leave them waiting to be collected for ever.
    EXPECT_EQ(f.stored, "33330000000000");
}

TEST(SummerHub, TheGridStandsInRowsOfFiveFourAndFiveAndEachBoxShowsNoonOfItsDay) {
    const struct {
        // The first and last sessions of each row: 0 to 4, 5 to 8 and 9 to 13. Rows and columns
        // count from 0.
        int session, row, column;
    } cases[] = {{0, 0, 0}, {4, 0, 4}, {5, 1, 0}, {8, 1, 3}, {9, 2, 0}, {13, 2, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(Book::place(c.session).row, c.row) << c.session;
        EXPECT_EQ(Book::place(c.session).column, c.column) << c.session;
    }
    // The start plus whole days plus half a day: 1000 + 259200 + 43200 = 303400. Session 0
    // therefore falls on the starting day itself.
    EXPECT_EQ(Book::sessionNoon(1000, 3), 1000 + 3 * 86400 + 43200);
    EXPECT_EQ(Book::beachStages(2), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(SummerFixture("33214440000000").book.firstWith(Book::kWaiting), 4);
    // With no session in the wanted status the answer is -1, so it has to be checked before it is
    // used as an index.
    EXPECT_EQ(SummerFixture("33211110000000").book.firstWith(Book::kWaiting), -1);
}

// ---- the reward fly-out ----------------------------------------------------------------------------------

TEST(RewardFly, FundsAndGemsGoToTheirMetersAndOtherPrizesFlyUpToTenCopies) {
    using T = RewardFlyPlan::Target;
    // The two flags matter just to their own currency: without its meter, FUNDS or GEMS has
    // nowhere to fly. Other prizes ignore both flags, and their copies are held between 0 and 10,
    // so 25 gives 10 and -4 gives 0. The corner sound stays on even with no copies.
    const struct {
        const char* kind;
        int32_t shown;
        bool money, gems;
        T target;
        int copies;
        bool sound;
    } cases[] = {
        {"FUNDS", 5, true, true, T::MoneyMeter, 0, false}, {"FUNDS", 5, false, true, T::Nothing, 0, false},
        {"GEMS", 2, true, true, T::GemMeter, 0, false},    {"GEMS", 2, true, false, T::Nothing, 0, false},
        {"DECOR", 25, true, true, T::Corner, 10, true},    {"DECOR", 3, false, false, T::Corner, 3, true},
        {"DECOR", 0, true, true, T::Corner, 0, true},      {"DECOR", -4, true, true, T::Corner, 0, true},
    };
    for (const auto& c : cases) {
        const RewardFlyPlan plan = RewardFlyPlan::make(c.kind, c.shown, c.money, c.gems);
        EXPECT_EQ(plan.target, c.target) << c.kind << " " << c.shown;
        EXPECT_EQ(plan.copies, c.copies) << c.kind << " " << c.shown;
        EXPECT_EQ(plan.cornerSound, c.sound) << c.kind << " " << c.shown;
    }
    // From the bottom of a 768-high window: h = (0.2 + 0.3) x 1.5 = 0.75; copy 9 takes 3h + 1.35h.
    EXPECT_FLOAT_EQ(RewardFlyPlan::copySeconds(0, 768, 768, 0), 2.25f);
    // The 1.35 is nine times 0.15, the delay added up to copy 9, so that copy needs 4.35 x 0.75 =
    // 3.2625 seconds against 2.25 for copy 0.
    EXPECT_FLOAT_EQ(RewardFlyPlan::copySeconds(0, 768, 768, 9), 4.35f * 0.75f);
}

// ---- three-day event --------------------------------------------------------------------------------------

class ThreeDayEvent : public test_support::FreshCounterRules {
protected:
    ThreeDayEvent() : FreshCounterRules("events_festivals_3d") {}

    // Builds a task whose milestones pay FUNDS at a hundred times their threshold, so threshold 5
    // pays 500. `number8` is the target of the final prize, and `text9` with `number10` is that
    // prize, granted as "DECOR 351".
    static ThreeDayEventTask task(int32_t id, int32_t group, std::vector<int32_t> thresholds, int32_t target) {
        ThreeDayEventTask t;
        t.taskNumber = id;
        t.group = group;
        for (int32_t v : thresholds) t.steps.push_back(EventReward{v, "FUNDS", 100 * v});
        // One more than the milestones, because the final prize has a flag of its own after
        // theirs.
        t.stepCount = int32_t(thresholds.size()) + 1;
        t.number8 = target;
        t.text9 = "DECOR";
        t.number10 = 351;
        return t;
    }
    // Keyed by task number, while claim flags are kept by group: task 14 belongs to group 4. Task
    // 1 is the short one with three milestones, which moves the place of its final flag.
    std::map<int32_t, ThreeDayEventTask> table() const {
        return {{1, task(1, 0, {1, 2, 3}, 4)},
                {7, task(7, 1, {5, 10, 15, 20, 30}, 40)},
                {14, task(14, 4, {1000, 2000, 5000, 10000, 15000}, 20000)}};
    }
    // The book keeps neither progress nor claims to itself: tests change the profile after
    // building it and the next call sees the new values. Just the grants are caught here.
    ThreeDayEventBook book(std::vector<int32_t> ids = {1, 7, 14}) {
        return ThreeDayEventBook(table(), ids, [this](const std::string& kind, int32_t amount) {
            granted.push_back(kind + " " + std::to_string(amount));
            return true;
        });
    }
    // `count` must cover the milestones and the final flag, so 4 for task 1 and 6 for the
    // five-milestone tasks. The final flag is the last character.
    std::string flagsOf(int32_t group, int count) const {
        std::string out;
        for (bool b : profile->getThreeDayEventClaimed(group, count)) out += b ? '1' : '0';
        return out;
    }
    std::vector<std::string> granted;
};

TEST_F(ThreeDayEvent, OpeningCountsForTaskOneOnceAndUnknownTaskIdsAreLeftOut) {
    // Id 99 has no entry in the table, so it gets no row and the book ends with two instead of
    // three.
    ThreeDayEventBook b = book({1, 99, 7});
    EXPECT_EQ(b.rowCount(), 2u);
    b.countOpening();
    EXPECT_EQ(profile->getThreeDayEventTaskProgress(1), 1);
    // A later opening must neither add to existing progress nor set it back to 1, so the 3 has to
    // survive the next call.
    profile->setThreeDayEventTaskProgress(1, 3);
    b.countOpening();
    EXPECT_EQ(profile->getThreeDayEventTaskProgress(1), 3);
}

TEST_F(ThreeDayEvent, TheFinalFlagFollowsTheMilestonesAndIsPaidOnlyAtTheTarget) {
    ThreeDayEventBook b = book();
    profile->setThreeDayEventTaskProgress(1, 3);
    profile->setThreeDayEventTaskProgress(7, 40);
    // All three milestones of task 1 are reached at 3, yet the final prize waits for the target of
    // 4.
    EXPECT_FALSE(b.claimFinal(0));  // task 1 stands at 3 of 4
    profile->setThreeDayEventTaskProgress(1, 4);
    EXPECT_TRUE(b.claimFinal(0));
    EXPECT_FALSE(b.claimFinal(0));
    EXPECT_TRUE(b.claimFinal(1));
    // Claiming the final prize leaves the milestone flags at 0, so those rewards can still be
    // collected.
    EXPECT_EQ(flagsOf(0, 4), "0001");    // task 1: three milestones, the final is flag 3
    EXPECT_EQ(flagsOf(1, 6), "000001");  // the others: five, the final is flag 5
    EXPECT_EQ(granted, (std::vector<std::string>{"DECOR 351", "DECOR 351"}));
}

TEST_F(ThreeDayEvent, MilestonesAreCollectedWhenReachedAndClaimAllTakesWhatIsLeftOnce) {
    ThreeDayEventBook b = book();
    // At 12 the thresholds 5 and 10 are reached and 15 is not. Claiming index 1 first leaves index
    // 0 for claimAll, hence 1000 before 500 in the grants.
    profile->setThreeDayEventTaskProgress(7, 12);
    EXPECT_FALSE(b.claimMilestone(1, 2));  // grey arrow: 12 of 15
    EXPECT_TRUE(b.hasClaimable());
    EXPECT_TRUE(b.claimMilestone(1, 1));
    EXPECT_FALSE(b.claimMilestone(1, 1));
    EXPECT_TRUE(b.claimAll());
    EXPECT_EQ(flagsOf(1, 6), "110000");
    EXPECT_FALSE(b.hasClaimable());
    EXPECT_FALSE(b.claimAll());
    EXPECT_EQ(granted, (std::vector<std::string>{"FUNDS 1000", "FUNDS 500"}));
}

TEST_F(ThreeDayEvent, AFinalFlagSetBelowTheLastMilestoneIsRepairedAndKeptAboveIt) {
    // The dividing line is the last milestone, not the target. Task 7 at 29 is below its 30, so
    // the final flag is cleared and the milestone flag beside it stays. Task 1 at 3 stands exactly
    // on its last milestone and keeps the flag, although its target is 4.
    profile->setThreeDayEventClaimed(1, 6, {true, false, false, false, false, true});
    profile->setThreeDayEventClaimed(0, 4, {false, false, false, true});
    profile->setThreeDayEventTaskProgress(7, 29);
    profile->setThreeDayEventTaskProgress(1, 3);
    book().repairFinalClaims();
    EXPECT_EQ(flagsOf(1, 6), "100000");
    EXPECT_EQ(flagsOf(0, 4), "0001");
}

TEST_F(ThreeDayEvent, TheBarSplitsTheTrackIntoArrowStepsAndTheEndCap) {
    const std::map<int32_t, ThreeDayEventTask> t = table();
    // Arrows 100 wide (steps of 90), end cap 50: the track is 500.
    const struct {
        // `shown` is progress in the units on screen. Between thresholds the bar fills in
        // proportion: 12 lies 0.4 of the way from 10 to 15, so (180 + 36) / 500 = 0.432. Past the
        // last milestone the end cap fills towards the target: 35 is halfway from 30 to 40, giving
        // 475 / 500 = 0.95.
        int32_t task, shown;
        float fraction;
    } cases[] = {
        {7, 0, 0.0f},
        {7, 5, 90.0f / 500},
        {7, 10, 180.0f / 500},
        {7, 12, (180 + 0.4f * 90) / 500},
        {7, 35, (450 + 25.0f) / 500},
        {7, 40, 1.0f},
        {7, 90, 1.0f},                           // past the target: full
        {14, 123, (4 * 90 + 0.46f * 90) / 500},  // 12345 hundredths: 123 between the thresholds 100 and 150
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ThreeDayEventBook::barFraction(t.at(c.task), c.shown, 100, 50), c.fraction, 1e-4)
            << c.task << " " << c.shown;
    // Task 14 counts in hundredths and the remainder is dropped, so 12345 shows as 123; task 7
    // shows its progress unchanged.
    EXPECT_EQ(ThreeDayEventBook::shown(t.at(14), 12345), 123);
    EXPECT_EQ(ThreeDayEventBook::shown(t.at(7), 12345), 12345);
}

TEST_F(ThreeDayEvent, TheCountdownTurnsRedInTheLastDayAndStopsAtTheEnd) {
    const int64_t start = 1000000;
    const struct {
        // Seconds left of an event that lasts 259200, three days of 86400. 90000 is still more
        // than a day and 80000 is less, so red starts between them. With nothing left the
        // countdown is neither running nor red.
        int64_t left;
        bool running, red;
    } cases[] = {{90000, true, false}, {80000, true, true}, {1, true, true}, {0, false, false}, {-5, false, false}};
    for (const auto& c : cases) {
        const auto countdown = ThreeDayEventBook::countdown(start, start + 259200 - c.left);
        EXPECT_EQ(countdown.running, c.running) << c.left;
        EXPECT_EQ(countdown.red, c.red) << c.left;
    }
}

// ---- winter festival --------------------------------------------------------------------------------------

class WinterFestival : public test_support::FreshCounterRules {
protected:
    WinterFestival() : FreshCounterRules("events_festivals_winter") {}
    static std::set<std::string> allGifts() {
        std::set<std::string> codes;
        for (const auto& gift : winter_festival::gifts()) codes.insert(gift.code);
        return codes;
    }
    // Buys against the profile's mints and claimed count, but the unlock callback just notes the
    // code, kind letter first and then the id, as in "w39". By default each gift counts as
    // present.
    winter_festival::Outcome buy(const std::set<std::string>& present = allGifts()) {
        return winter_festival::buyNext(present, [this](const winter_festival::Code& code) {
            unlocked.push_back(std::string(1, code.kind) + std::to_string(code.id));
        });
    }
    std::vector<std::string> unlocked;
};

TEST_F(WinterFestival, HundredMintsOpenThreeGiftsInOrderAndTheFourthIsRefused) {
    profile->setWinter2022Candies(100);
    // Three gifts at 30 take 90 of the 100 mints. The 10 left do not cover a fourth, and the
    // refusal changes neither the balance nor the count.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buy().result, winter_festival::Purchase::Bought) << i;
    EXPECT_EQ(buy().result, winter_festival::Purchase::NotEnoughMints);
    EXPECT_EQ(profile->getWinter2022Candies(), 10);
    EXPECT_EQ(profile->getWinter2022GiftsClaimed(), 3);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"w39", "f28", "i387"}));
}

TEST_F(WinterFestival, ThePriceGrowsWithTheGiftsSizeAndNothingIsForSaleAfterTheNinth) {
    // The claimed count is also the place to search from: 0 to 5 lead to gifts at 30, 6 and 7 to
    // 120, 8 to 300. At 9 nextGift returns a negative index, which must not reach gifts(), so the
    // price is taken as 0.
    const struct {
        int32_t claimed;
        int32_t price;
    } cases[] = {{0, 30}, {5, 30}, {6, 120}, {7, 120}, {8, 300}, {9, 0}};
    for (const auto& c : cases) {
        const int next = winter_festival::nextGift(c.claimed, allGifts());
        const int32_t price =
            next < 0 ? 0 : winter_festival::priceOfClass(winter_festival::gifts()[size_t(next)].sizeClass);
        EXPECT_EQ(price, c.price) << c.claimed;
    }
    profile->setInt("winter_2022_gifts_claimed", 9, false);
    // More than the dearest gift costs, so the refusal can just mean that no gift is left.
    profile->setWinter2022Candies(1000);
    EXPECT_EQ(buy().result, winter_festival::Purchase::NothingForSale);
    EXPECT_EQ(profile->getWinter2022Candies(), 1000);
}

TEST_F(WinterFestival, AGiftTheSetLacksIsPassedByAndTheNextPresentOneIsSold) {
    std::set<std::string> present = allGifts();
    // "f28" is the gift at index 1, the very one that a claimed count of 1 points to.
    present.erase("f28");
    profile->setInt("winter_2022_gifts_claimed", 1, false);
    profile->setWinter2022Candies(60);
    const auto outcome = buy(present);
    EXPECT_EQ(outcome.gift, 2);
    // The count jumps from 1 to 3, because it marks a place in the list and takes in the gift
    // passed by. Raising it by one would offer index 2 again.
    EXPECT_EQ(profile->getWinter2022GiftsClaimed(), 3);
    // The search goes forward only: "w39" is at index 0, behind the starting point 8, so nothing
    // is found.
    EXPECT_EQ(winter_festival::nextGift(8, {"w39"}), -1);
    EXPECT_EQ(winter_festival::codeFor("1_SHOP_WALL", 39), "w39");
    EXPECT_EQ(winter_festival::codeFor("2_SHOP_FLOOR", 28), "f28");
    EXPECT_EQ(winter_festival::codeFor("0_SHOP_ITEM", 386), "i386");
}

TEST_F(WinterFestival, TheSpanOverTheYearsEndCountsTheSameDaysInDecemberAndJanuary) {
    // TZ=UTC in the suites. 28 Dec 2026 and 2 Jan 2027, noon.
    const int64_t dec28 = 1798459200, jan2 = 1798891200;
    const int64_t dec20 = 1797724800, jan5 = 1799107200;
    // The two moments lie on either side of New Year, so the span has to place its end in the next
    // year for the first and its start in the previous year for the second.
    for (int64_t now : {dec28, jan2}) {
        const auto s = winter_festival::span("12/20", "1/5", now);
        EXPECT_EQ(s.start, dec20) << now;
        EXPECT_EQ(s.end, jan5) << now;
        // The days are the distance between the two midnights, 1382400 / 86400 = 16, so the end
        // date is not counted as a further day.
        EXPECT_EQ(s.days, 16) << now;
    }
    // A window inside January is this January's, not last year's.
    const auto january = winter_festival::span("1/1", "1/10", jan2);
    EXPECT_EQ(january.start, 1798761600);
    EXPECT_EQ(january.days, 9);
    // A date without its slash, with month 13 or with day 0 is not bent into a nearby date: the
    // start comes back as 0.
    for (const char* damaged : {"1220", "13/1", "12/0", ""})
        EXPECT_EQ(winter_festival::span(damaged, "1/5", dec28).start, 0);
}

// ---- the shipped tables -----------------------------------------------------------------------------------

class FestivalData : public test_support::FreshCounterRules {
protected:
    FestivalData() : FreshCounterRules("events_festivals_data") {}
};

TEST_F(FestivalData, EverySummerPrizeIsOneTheGameGrantsAndEveryGiftIsInTheWinterSet) {
    const auto rewards = CSVManager::getInstance()->getSummerEventPopupData();
    // One prize for each of the fourteen boxes; a shorter table would leave the last ones without
    // any.
    ASSERT_EQ(rewards.size(), 14u);
    DecorManager* decor = DecorManager::getInstance();
    for (const auto& [kind, amount] : rewards) {
        EXPECT_GT(amount, 0) << kind;
        // For the two currencies the number is a quantity. For other kinds it is an item id, so
        // the decoration found under that subtype must carry the same id.
        if (kind == "FUNDS" || kind == "GEMS") continue;
        EXPECT_EQ(decor->getItemOfSubtype(kind, amount).id, amount) << kind << " " << amount;
    }
    std::set<std::string> codes;
    // Builds the same codes that nextGift compares with. A gift whose code is not among them would
    // be passed by without a word and never sold.
    for (const DecorItemInfo& item : decor->getItemsBySet(winter_festival::kGiftSet))
        codes.insert(winter_festival::codeFor(item.category, item.id));
    for (const auto& gift : winter_festival::gifts()) EXPECT_TRUE(codes.count(gift.code)) << gift.code;
}

TEST_F(FestivalData, TheThreeDayTasksHaveTheirMilestonesAndPrizesAndEveryLineIsWritten) {
    const auto tasks = CSVManager::getInstance()->getThreeDayEventTasks();
    DecorManager* decor = DecorManager::getInstance();
    for (int32_t id : {1, 7, 16, 17}) {
        // Stops the test here if the task is missing, since at() below would throw.
        ASSERT_TRUE(tasks.count(id)) << id;
        const ThreeDayEventTask& t = tasks.at(id);
        EXPECT_EQ(t.steps.size(), id == 1 ? 3u : 5u) << id;
        // Thresholds must rise strictly, because the bar measures progress between neighbouring
        // ones and two equal values would leave no distance to fill.
        for (size_t k = 1; k < t.steps.size(); ++k) EXPECT_GT(t.steps[k].threshold, t.steps[k - 1].threshold) << id;
        // The target may equal the last milestone but not lie below it, or the final prize could
        // be claimed before the milestones are reached.
        EXPECT_GE(t.number8, t.steps.back().threshold) << id;
        if (t.text9 == "DECORATION") {
            EXPECT_EQ(decor->getItemOfSubtype("DECORATION", t.number10).id, t.number10);
        }
        EXPECT_FALSE(CSVManager::getInstance()->getMiscLine(t.text4).empty()) << t.text4;
    }
    const CSVManager* lines = CSVManager::getInstance();
    // These are looked up with getMiscLine and the next group with getPopupLine, so a key has to
    // stand in the table its screen reads from.
    for (const char* key : {"enter_event_all_session_completed", "enter_event_session_not_ready",
                            "enter_event_session_already_done", "enter_event_no_session", "summer22_event_no_avocado",
                            "need_day", "day_plus_number", "unlock_session_text", "date_mmdd"})
        EXPECT_FALSE(lines->getMiscLine(key).empty()) << key;
    for (const char* key :
         {"summer_generic_event_popup_title", "summer_event_popup_body", "summer_event_shop_title",
          "summer_event_truck_title", "3day_event_title_new", "winter_event_info_title1", "winter_event_info_body1_1",
          "winter_event_info_title2", "winter_event_info_body2_1", "winter_event_info_title3",
          "winter_event_info_body3_1", "winter_event_info_body3_2", "winter_event_info_body3_3"})
        EXPECT_FALSE(lines->getPopupLine(key).empty()) << key;
}

}  // namespace
