// The judging of a served order without a scene: refunds and tips from the score table, the order's score and
// tip under the game's flags, the line the customer says and the complaint it is handed, the refund owed at
// serving, and the delivery app's payment and the courier's mood, judged over a score table, a friendship table,
// a topping catalogue and a profile in memory; and the terms as they are read from the running game. A stand-in
// customer answers for the counter's.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PromoAdInfo.h"
#include "core/RemoteConfig.h"
#include "game/money/ServedOrderJudge.h"
#include "game/StoryRunFlags.h"
#include "game_money/MemoryShop.h"
#include "game_money/MoneyFixture.h"
#include "game/visits/CustomerReactions.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace money_test {
namespace {

using test_support::commentLine;
using test_support::madeZuzuz;
using test_support::missingZuzuz;

constexpr int kIrritated = 1;  // the characters' moods
constexpr int kMad = 2;

// The customer at the counter: a name, what is left of its patience, and the line it says; it remembers what it
// was asked.
class StandInCustomer : public ServedOrderJudge::Customer {
public:
    std::string who = "m001";
    float left = 1.0f;
    std::string says = "said";
    int asked = 0;
    float heardScore = -1;
    std::vector<std::string> heardServed;
    std::string heardComplaint;

    std::string name() const override { return who; }
    float patience() const override { return left; }
    std::string reactionLine(float score, const std::vector<std::string>& servedCodes,
                             const std::string& complaint) override {
        ++asked;
        heardScore = score;
        heardServed = servedCodes;
        heardComplaint = complaint;
        return says;
    }
};

// Patience after waiting `seconds` of a 100-second limit, as a character works it out.
float patienceAfter(float seconds) { return 1.0f - seconds / 100.0f; }

// The judge over tables, a catalogue and a profile of its own: the hand score table, a friend of 50 points who
// tips 10 percent more, and the catalogue of MemoryShop (a cheese pizza sells for 1050). The shared generator is
// seeded.
class ServedOrderJudgeTest : public ::testing::Test {
protected:
    static constexpr int32_t kFriendPoints = 50;

    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("judge"));
        rows_.members["scoreReference.csv"] = test_support::kHandScoreTable;
        rows_.members["relationshipReference.csv"] =
            "points#extra_tip_percent#patience_bonus_percent\n"
            "0#0#0\n"
            "50#10#0\n";
        tables->setTableSource(rows_.source());
        tables->setLanguageCodeSource([] { return std::string("en"); });
        tables->loadScoreReference();
        tables->loadRelationshipReference();
        setRandomSeed(20230615);
    }
    void TearDown() override { fresh_.end(); }

    ServedOrderJudge judge() const { return ServedOrderJudge(*tables, *manager, *profile, 1.0f); }
    // An order at the counter, base price 1000, on day 8 with none of the game's flags.
    static ServedOrderJudge::Terms counterTerms() {
        ServedOrderJudge::Terms terms;
        terms.basePrice = 1000;
        terms.day = 8;
        return terms;
    }

    MemoryShop shop;
    PlayerProfile* const profile = shop.profile.get();
    GameManager* const manager = shop.catalogue.get();
    CSVManager::Separate tables = CSVManager::makeSeparate();

private:
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables rows_;
};

// The terms read from the running game's services, over the shipped tables (its upgrades and promo ads).
class JudgeTermsTest : public MoneyTest {};

TEST_F(ServedOrderJudgeTest, RefundAndTipComeFromTheRowOfTheScoresWholePart) {
    struct Case {
        float score;
        float price;
        int refund;
        int tip;
    };
    const Case cases[] = {
        {10.9f, 1000, 1000, 0},                    // a tenth of a point more still reads row 10
        {40, 333, 166, 0},                         // half of 333, truncated
        {50, 1000, 200, 0},     {55, 1000, 0, 0},  // no row: nothing either way
        {60, 1000, 0, 20},      {75.5f, 1000, 0, 100}, {100, 1000, 0, 300},
        {100, 7, 0, 2},         {101, 1000, 0, 0},     {-3, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " price " << c.price);
        EXPECT_EQ(judge().refund(c.score, c.price), c.refund);
        EXPECT_EQ(judge().tip(c.score, c.price, 0), c.tip);
    }
    // The random part of a row's tip comes from the shared generator: one seed, one tip.
    setRandomSeed(7);
    const int first = judge().tip(95, 1000, 0);
    setRandomSeed(7);
    EXPECT_EQ(judge().tip(95, 1000, 0), first);
    EXPECT_GE(first, 200);
    EXPECT_LE(first, 240);
    // A friend's bonus joins the row's percent; a score without a row still tips nothing.
    profile->setRelationshipPoints("Friendly", kFriendPoints);
    EXPECT_EQ(judge().friendshipTipPercent("Friendly"), 10);
    EXPECT_EQ(judge().friendshipTipPercent("Stranger"), 0);
    EXPECT_EQ(judge().tip(100, 1000, 10), 400);
    EXPECT_EQ(judge().tip(55, 1000, 10), 0);
}

TEST_F(ServedOrderJudgeTest, ARefundIsOwedFromDayFourExceptForThePlantLady) {
    struct Case {
        int day;
        const char* dialogue;
        float score;
        int refund;
    };
    const Case cases[] = {{1, "", 40, 0},
                          {3, "", 40, 0},
                          {4, "", 40, 500},
                          {9, "", 40, 500},
                          {9, "", 55, 0},
                          {9, "", 100, 0},
                          {9, "Ch4_PlantLady_Visit3", 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " " << c.dialogue << " score " << c.score);
        EXPECT_EQ(judge().refundWhenServed(c.score, 1000, c.day, c.dialogue), c.refund);
    }
}

TEST_F(ServedOrderJudgeTest, TheOrdersScoreAndTip) {
    profile->setRelationshipPoints("Friendly", kFriendPoints);
    // What a case changes of an order at the counter (counterTerms) with a patient customer.
    struct Setting {
        ServedOrderJudge::Terms terms = counterTerms();
        CustomerVisit visit;
        StandInCustomer customer;
        bool nobodyThere = false;
    };
    struct Case {
        const char* what;
        std::vector<RatingEntry> results;
        float score;
        int tip;
        std::function<void(Setting&)> change = [](Setting&) {};
    };
    // A visit that pays a fixed tip, served on a beginner's day.
    const auto fixedTipOnDay5 = [](int tip) {
        return [tip](Setting& s) {
            s.terms.day = 5;
            s.visit.rewardAmount = tip;
        };
    };
    const auto truffleVisit = [](Setting& s) {
        s.visit.specialScore = 60;
        s.visit.auxText = "Truffle_trunk2_Garlan1";
    };
    // A pizza result that brings extra tip points (a ready-made order brings one a pizza).
    const auto withExtraTip = [](RatingEntry result, int points) {
        result.extraTip = points;
        return result;
    };
    const std::vector<Case> cases = {
        {"bonus capped at 100", {madeZuzuz(0, 10)}, 100, 300},
        {"extra tip points add their average",
         {withExtraTip(madeZuzuz(0), 3), withExtraTip(madeZuzuz(0), 2)},
         100,
         302},
        {"extra tip points before the booster's half",
         {withExtraTip(madeZuzuz(0), 2)},
         100,
         453,
         [](Setting& s) { s.terms.extraTipRunning = true; }},
        {"extra tip points only raise a tip",
         {withExtraTip(madeZuzuz(0), 9), withExtraTip(madeZuzuz(25), 9)},
         87.5f,
         0},
        {"two pizzas averaged", {madeZuzuz(0), madeZuzuz(25)}, 87.5f, 0},  // no row 87
        {"patience 0.15: no tip", {madeZuzuz(0)}, 100, 0, [](Setting& s) { s.customer.left = patienceAfter(85); }},
        {"patience 0.45 keeps 86%", {madeZuzuz(0)}, 100, 258, [](Setting& s) { s.customer.left = patienceAfter(55); }},
        {"patience 0.46 keeps it whole", {madeZuzuz(0)}, 100, 300, [](Setting& s) { s.customer.left = 0.46f; }},
        {"nobody there: no patience cuts it", {madeZuzuz(0)}, 100, 300, [](Setting& s) { s.nobodyThere = true; }},
        {"day 5 raises it by half", {madeZuzuz(0)}, 100, 450, [](Setting& s) { s.terms.day = 5; }},
        {"day 6 does not", {madeZuzuz(0)}, 100, 300, [](Setting& s) { s.terms.day = 6; }},
        {"a fixed tip wins", {madeZuzuz(0)}, 100, 77, fixedTipOnDay5(77)},
        {"a fixed tip of 0 too", {madeZuzuz(0)}, 100, 0, fixedTipOnDay5(0)},
        {"no results: nothing", {}, 0, 0},
        {"the tip booster adds half", {madeZuzuz(0)}, 100, 450, [](Setting& s) { s.terms.extraTipRunning = true; }},
        {"a tip ad adds its percent", {madeZuzuz(0)}, 100, 360, [](Setting& s) { s.terms.promoTipPercent = 20; }},
        {"the mascot adds a fifth", {madeZuzuz(0)}, 100, 360, [](Setting& s) { s.terms.mascot = true; }},
        {"more tables add a tenth", {madeZuzuz(0)}, 100, 330, [](Setting& s) { s.terms.moreTables = true; }},
        {"the mascot and more tables",
         {madeZuzuz(0)},
         100,
         390,
         [](Setting& s) {
             s.terms.mascot = true;
             s.terms.moreTables = true;
         }},
        {"a friend tips ten percent more", {madeZuzuz(0)}, 100, 400, [](Setting& s) { s.customer.who = "Friendly"; }},
        {"without the shop no friendship counts",
         {madeZuzuz(0)},
         100,
         300,
         [](Setting& s) {
             s.customer.who = "Friendly";
             s.terms.friendshipTips = false;
         }},
        {"the vial lifts the score by half", {madeZuzuz(50)}, 75, 100, [](Setting& s) { s.terms.vialBoost = true; }},
        {"the vial's score stops at 100", {madeZuzuz(20)}, 100, 300, [](Setting& s) { s.terms.vialBoost = true; }},
        {"a fixed score replaces the pizzas'", {madeZuzuz(0)}, 60, 20, [](Setting& s) { s.visit.specialScore = 60; }},
        {"the truffle visit's fixed score is a floor", {madeZuzuz(0)}, 100, 300, truffleVisit},
        {"... which lifts a poorer pizza", {madeZuzuz(50)}, 60, 20, truffleVisit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setting setting;
        c.change(setting);
        const ServedOrderJudge::Verdict verdict =
            judge().judge(c.results, setting.visit, setting.terms, setting.nobodyThere ? nullptr : &setting.customer);
        EXPECT_FLOAT_EQ(verdict.score, c.score);
        EXPECT_EQ(verdict.tip, c.tip);
        EXPECT_EQ(verdict.deliveryPayment, -1) << "paid at the counter";
        EXPECT_EQ(verdict.mood, -1);
    }
}

TEST_F(ServedOrderJudgeTest, TheCustomersLineAndTheValentineVisitsOwnLines) {
    const RatingEntry good = madeZuzuz(0);
    const RatingEntry poor = madeZuzuz(60);  // 40: below "Average"
    struct Case {
        const char* what;
        const char* dialogue;
        RatingEntry result;
        bool answered;  // the Valentine answer given at the counter
        bool checked;   // the Zariz visit's check set
        bool nobodyThere;
        std::string line;
    };
    const Case cases[] = {
        {"the customer's own line", "", good, false, false, false, "said"},
        {"nobody at the counter says nothing", "", good, false, false, true, ""},
        {"Flora after a poor pizza", "Vday22_Flora1_1", poor, false, false, false, "Vday22_Flora1_8"},
        {"Flora after a good one", "Vday22_Flora1_1", good, false, false, false, "Vday22_Flora1_3"},
        {"Zariz answered at the counter", "Vday22_Zariz6_1", good, true, false, false, "Vday22_Zariz6_3"},
        {"Zariz's check set", "Vday22_Zariz6_1", good, false, true, false, "Vday22_Zariz6_3"},
        {"Zariz unanswered", "Vday22_Zariz6_1", good, false, false, false, "Vday22_Zariz6_5"},
        {"Zariz answered with a poor pizza", "Vday22_Zariz6_1", poor, true, false, false, "Vday22_Zariz6_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedOrderJudge::Terms terms = counterTerms();
        terms.valentineAnswerGiven = c.answered;
        terms.zarizChecked = c.checked;
        CustomerVisit visit;
        visit.dialogueId = c.dialogue;
        StandInCustomer customer;
        const ServedOrderJudge::Verdict verdict =
            judge().judge({c.result}, visit, terms, c.nobodyThere ? nullptr : &customer);
        EXPECT_EQ(verdict.reactionLineId, std::optional<std::string>(c.line));
        EXPECT_EQ(customer.asked, c.nobodyThere ? 0 : 1) << "the customer is asked once, even when overruled";
    }
    // The customer hears the order's score and the codes of the pizzas that were made.
    StandInCustomer customer;
    judge().judge({madeZuzuz(0), missingZuzuz(), madeZuzuz(50, 0, "[tms]")}, CustomerVisit(), counterTerms(),
                  &customer);
    EXPECT_FLOAT_EQ(customer.heardScore, 50.0f);
    EXPECT_EQ(customer.heardServed, (std::vector<std::string>{test_support::kCheeseCode, "[tms]"}));
}

TEST_F(ServedOrderJudgeTest, TheComplaintVoicesTheMostPressingAspectAndOnlyBelowAverage) {
    constexpr int kOvercooked = RatingLine::kAspectOvercooked;  // 10
    constexpr int kAmount = RatingLine::kAspectAmount;          // 1
    constexpr int kUnrequested = RatingLine::kAspectUnrequested;
    constexpr int kNotFrozen = RatingLine::kAspectNotFrozen;  // 11: outside the order
    struct Case {
        const char* what;
        float penalty;
        std::vector<RatingLine> lines;
        int voicedAspect;  // -1: no complaint
    };
    const Case cases[] = {
        {"10 before 1", 60, {commentLine(kAmount, 50), commentLine(kOvercooked, 5)}, kOvercooked},
        {"1 before 2", 60, {commentLine(kUnrequested, 50), commentLine(kAmount, 5)}, kAmount},
        {"11 alone is voiced", 60, {commentLine(kNotFrozen, 5)}, kNotFrozen},
        {"11 with 2 gives 2", 60, {commentLine(kNotFrozen, 50), commentLine(kUnrequested, 5)}, kUnrequested},
        {"at averageFrom no complaint", 50, {commentLine(kOvercooked, 5)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingEntry result = madeZuzuz(c.penalty);
        result.lines = c.lines;
        StandInCustomer customer;
        // The complaint's wording is the judging's first draw: the same seed draws the same wording again.
        setRandomSeed(11);
        judge().judge({result}, CustomerVisit(), counterTerms(), &customer);
        setRandomSeed(11);
        if (c.voicedAspect < 0) {
            EXPECT_EQ(customer.heardComplaint, "");
        } else {
            const std::string complaint = CustomerReactions::of(*manager).complaint(c.voicedAspect, 3, false);
            ASSERT_FALSE(complaint.empty());
            EXPECT_EQ(customer.heardComplaint, complaint);
        }
    }
    // Once chapter 2 has begun, some complaints go unsaid, but most are still said.
    ServedOrderJudge::Terms chapter2 = counterTerms();
    chapter2.chapter2Started = true;
    RatingEntry burnt = madeZuzuz(60);
    burnt.lines = {commentLine(kOvercooked, 5)};
    int unsaid = 0;
    for (int i = 0; i < 200; ++i) {
        StandInCustomer customer;
        judge().judge({burnt}, CustomerVisit(), chapter2, &customer);
        unsaid += customer.heardComplaint.empty() ? 1 : 0;
    }
    EXPECT_GT(unsaid, 0);
    EXPECT_LT(unsaid, 50);
}

TEST_F(ServedOrderJudgeTest, TheDeliveryAppPaysForWhatArrivedAndHowItArrived) {
    const int price =
        OrderPrices(*manager, *profile, 1.0f).orderPrice(ZuzuzOrder({0, 2}, {}, 6, false, false, "", false, false, 0));
    ASSERT_EQ(price, 1050);
    const int half = judge().refund(40, float(price));
    // What the tablet offered and the courier paid when the order was taken: the tip goes by it.
    constexpr int kOffer = 900;
    struct Case {
        const char* what;
        std::vector<RatingEntry> results;
        bool warmerEmpty;
        const char* linePrefix;  // null: the line said before stays
        float score;
        int payment;
        int mood;
        int tip;
    };
    const Case cases[] = {
        {"all good",
         {madeZuzuz(0), madeZuzuz(0)},
         false,
         "duvire_great_all",
         100,
         2 * price + 500,
         -1,
         kOffer * 30 / 100},
        {"one of three bad",
         {madeZuzuz(0), madeZuzuz(0), madeZuzuz(60)},
         false,
         "duvire_failed_1pizza",
         80,
         3 * price - half + 500,
         kIrritated,
         0},
        {"no warmer",
         {madeZuzuz(0), madeZuzuz(0)},
         true,
         "duvire_cold_pizzas",
         100,
         int(float(2 * price) * 0.5f + 500),
         kIrritated,
         kOffer * 30 / 100},
        {"a pizza missing",
         {madeZuzuz(0), missingZuzuz()},
         false,
         "duvire_missing_zuzuz",
         100,
         price + 250,
         kIrritated,
         0},
        {"every pizza missing", {missingZuzuz(), missingZuzuz()}, false, "duvire_missing_zuzuz", 0, 0, kMad, 0},
        {"five of six bad",
         {madeZuzuz(60), madeZuzuz(60), madeZuzuz(60), madeZuzuz(60), madeZuzuz(60), madeZuzuz(0)},
         false,
         "duvire_failed_4pizza",
         50,
         6 * price - 5 * half + 500,
         kIrritated,
         0},
        {"all bad", {madeZuzuz(60), madeZuzuz(60)}, false, "duvire_failed_all", 40, 0, kMad, 0},
        {"no results", {}, false, nullptr, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedOrderJudge::Terms terms = counterTerms();
        terms.basePrice = kOffer;
        terms.warmerEmpty = c.warmerEmpty;
        CustomerVisit visit;
        visit.characterName = "duvire_m1";
        visit.tags = {"duvire"};
        StandInCustomer courier;
        courier.who = visit.characterName;
        const ServedOrderJudge::Verdict verdict = judge().judge(c.results, visit, terms, &courier);
        if (c.linePrefix) {
            ASSERT_TRUE(verdict.reactionLineId.has_value());
            EXPECT_THAT(*verdict.reactionLineId, testing::StartsWith(c.linePrefix));
        } else {
            EXPECT_FALSE(verdict.reactionLineId.has_value());
        }
        EXPECT_FLOAT_EQ(verdict.score, c.score);
        EXPECT_EQ(verdict.deliveryPayment, c.payment);
        EXPECT_EQ(verdict.mood, c.mood);
        EXPECT_EQ(verdict.tip, c.tip);
        EXPECT_EQ(courier.asked, 0) << "the courier says the app's lines";
    }
}

TEST_F(JudgeTermsTest, TheTermsReadTheGamesFlagsOfTheMoment) {
    using Terms = ServedOrderJudge::Terms;
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<bool(const Terms&)> holds;
    };
    const std::vector<Case> cases = {
        {"the finalist's dust vial",
         [this] {
             StoryRunFlags::getInstance().chapter3Finalist = true;
             profile->setChapter3VialUsed(true);
         },
         [](const Terms& t) { return t.vialBoost; }},
        {"the vial unused lifts nothing", [] { StoryRunFlags::getInstance().chapter3Finalist = true; },
         [](const Terms& t) { return !t.vialBoost; }},
        {"the tip booster until its end", [this] { profile->setExtraTipEndedTime(getServerTime() + 60); },
         [](const Terms& t) { return t.extraTipRunning; }},
        {"more tables",
         [this] {
             PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                 .buy(WriteMode::Active, "MoreTables");
         },
         [](const Terms& t) { return t.moreTables; }},
        {"chapter 2 begun", [this] { profile->setChapter2StartedDay(3); },
         [](const Terms& t) { return t.chapter2Started; }},
        {"Zariz's check", [] { StoryRunFlags::getInstance().zarizChecked = true; },
         [](const Terms& t) { return t.zarizChecked; }},
        {"a warmer worn down to nothing",
         [this] {
             PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                 .buy(WriteMode::Active, "ZuzuzWarmer");
             profile->setLastWarmerRepair(0);
         },
         [](const Terms& t) { return t.warmerEmpty; }},
        {"a fresh game has none of them", [] {},
         [](const Terms& t) {
             return !t.vialBoost && !t.extraTipRunning && !t.promoTipPercent && !t.moreTables && !t.chapter2Started &&
                    !t.zarizChecked && !t.warmerEmpty && !t.mascot;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        profile->setDay(8);
        c.setUp();
        const Terms terms = Terms::fromGame(8, false);
        EXPECT_TRUE(c.holds(terms));
        EXPECT_EQ(terms.day, 8);
    }
}

TEST_F(JudgeTermsTest, ATipAdCountsForOrdersAtTheCounterOnly) {
    // The shipped tip ad and a shipped ad for toppings, bought today at their second tier.
    const std::vector<PromoAdInfo> ads = CSVManager::getInstance()->getPromoAds();
    const auto isTipAd = [](const PromoAdInfo& ad) { return ad.effect == "tip"; };
    const auto tipAd = std::find_if(ads.begin(), ads.end(), isTipAd);
    const auto toppingAd = std::find_if_not(ads.begin(), ads.end(), isTipAd);
    ASSERT_NE(tipAd, ads.end());
    ASSERT_NE(toppingAd, ads.end());
    ASSERT_GE(tipAd->values.size(), 2u);
    profile->setDay(8);
    profile->setPromoCurrentDuration(8);
    PromoAdInfo bought = *tipAd;
    bought.tier = 1;
    profile->setCurrentPromoAd(bought);
    EXPECT_EQ(ServedOrderJudge::Terms::fromGame(8, false).promoTipPercent, std::optional<int32_t>(tipAd->values[1]));
    EXPECT_EQ(ServedOrderJudge::Terms::fromGame(8, true).promoTipPercent, std::nullopt);
    bought = *toppingAd;
    bought.tier = 1;
    profile->setCurrentPromoAd(bought);
    EXPECT_EQ(ServedOrderJudge::Terms::fromGame(8, false).promoTipPercent, std::nullopt) << "an ad for toppings";
}

}  // namespace
}  // namespace money_test
