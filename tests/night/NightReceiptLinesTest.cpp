// The day's results receipt as the player reads it: which lines a day's accounts give, their amounts and
// colours, the supplies breakdown by topping and its opening and closing, the reveal's timing with its one
// "RECEIPT_ANIMATION_DONE", the empty receipt, the tip of the first sixteen days and the sold pizzeria.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/NumberFormat.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/achievements/AchievementSystem.h"
#include "game/orders/OrderWords.h"
#include "game/days/DayRules.h"
#include "night/NightTestSupport.h"

namespace {

using night_test::Harness;

// The colours an amount can take on the receipt: kText for exactly 0, kGreen above it, kRed below
// it. They repeat the receipt's own values, so a change of colour there has to be made here too.
const engine::Color3B kText(38, 18, 73);
const engine::Color3B kGreen(84, 129, 74);
const engine::Color3B kRed(189, 40, 79);

// Opens a receipt for a given night and reads its lines back from the scene by node name. A line's
// node is "receipt_" plus its key, and its label and amount are the children "label" and "money".
class ReceiptLines : public night_test::NightTest {
protected:
    // The night after the day `nightDay`, at the day's end, with the reveal played out.
    NightLayer* openReceipt(const DayReceipt& receipt, uint32_t nightDay, bool play = true) {
        // The profile already stands on the day after the one the receipt is about, so
        // openReceipt(receipt, 4) puts the profile on day 5.
        profile()->setDay(nightDay + 1);
        NightLayer* night = openNight(receipt, NightLayer::FLAG_FROM_CALLER);
        if (play) playReceipt();
        return night;
    }
    static engine::Node* line(const std::string& key) { return Harness::findByName("receipt_" + key); }
    // Gives nullptr both when the line is absent and when the child is not a Label, so a test that
    // goes on to use the result has to assert it first.
    static engine::Label* part(const std::string& key, const std::string& name) {
        engine::Node* node = line(key);
        return node ? dynamic_cast<engine::Label*>(Harness::findByName(node, name)) : nullptr;
    }
    // The "(none)" for a missing amount turns an absent line into a readable failed comparison
    // instead of a null dereference.
    static std::string amountOf(const std::string& key) {
        engine::Label* money = part(key, "money");
        return money ? money->getString() : "(none)";
    }
    // The y of the line's label or amount in the receipt root's space, to compare the order of lines.
    static float heightOf(engine::Node* root, const std::string& key) {
        engine::Node* shown = part(key, "money");
        if (!shown) shown = part(key, "label");
        if (!shown || !root) return 0;
        // A node's position is in its parent's space, so the parent does the conversion to world
        // space before the root takes it into its own. That makes lines under different parents
        // comparable.
        return root->convertToNodeSpace(shown->getParent()->convertToWorldSpace(shown->getPosition())).y;
    }
    // The keys stand in their order down the paper. The accounts test walks this list both to
    // check that order and to find lines that should be absent, so a new kind of line has to be
    // added here at its place.
    static const std::vector<std::string>& everyLine() {
        static const std::vector<std::string> keys = {"revenue", "tips",     "breakins",      "infests",
                                                      "invests", "salary",   "pizzeria_sold", "rent",
                                                      "refunds", "supplies", "total"};
        return keys;
    }
};

// Runs every key of everyLine() against each case's map. A listed line must show with its amount,
// colour and place, and an unlisted one must have no node at all.
TEST_F(ReceiptLines, ADaysAccountsGiveTheirLinesAmountsAndColours) {
    struct Case {
        const char* name;
        DayReceipt receipt;
        bool withRent;
        // key -> shown amount; every line of everyLine() not listed must be absent.
        std::map<std::string, int32_t> lines;
    };
    DayReceipt quiet;
    DayReceipt busy = night_test::busyDay();
    DayReceipt odd;  // entries that show only under their sign
    odd.revenue = 700;
    // A negative loss gets no "breakins" line but still counts in the total: 700 + 500 + 20 + 30 =
    // 1250, while the lines shown add up to only 1220.
    odd.theftLoss = -30;
    odd.infestationFine = 0;
    odd.investments = -500;  // money coming back: a green line
    odd.salaries = -20;
    const Case cases[] = {
        {"an empty day", quiet, false, {{"revenue", 0}, {"tips", 0}, {"refunds", 0}, {"supplies", 0}, {"total", 0}}},
        {"a busy day",
         busy,
         false,
         {{"revenue", 1250},
          {"tips", 300},
          {"breakins", -200},
          {"infests", -100},
          {"invests", -400},
          {"salary", -150},
          {"refunds", -50},
          {"supplies", -200},
          {"total", 1250 + 300 - 200 - 100 - 400 - 150 - 50 - 200}}},
        {"negative investments and salaries",
         odd,
         false,
         {{"revenue", 700},
          {"tips", 0},
          {"invests", 500},
          {"salary", 20},
          {"refunds", 0},
          {"supplies", 0},
          {"total", 700 + 500 + 20 + 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openReceipt(c.receipt, 4);
        engine::Node* root = Harness::findByName("receiptRoot");
        ASSERT_NE(root, nullptr);
        // Starts higher than any line can stand, so the first line found passes the comparison and
        // sets the mark for the next.
        float above = 1e9f;
        for (const std::string& key : everyLine()) {
            SCOPED_TRACE(key);
            const auto expected = c.lines.find(key);
            if (expected == c.lines.end()) {
                // Checks that the node was not created, which is stricter than checking that it is
                // hidden.
                EXPECT_EQ(line(key), nullptr);
                continue;
            }
            ASSERT_NE(line(key), nullptr);
            EXPECT_TRUE(showing("receipt_" + key));
            EXPECT_EQ(amountOf(key), formatNumber(expected->second, false));
            // The sign of the shown amount picks the colour, not the kind of line: investments of
            // -500 show as 500 in green, while investments of 400 show as -400 in red.
            const engine::Color3B colour = expected->second > 0 ? kGreen : expected->second < 0 ? kRed : kText;
            ASSERT_NE(part(key, "money"), nullptr);
            EXPECT_EQ(part(key, "money")->getColor(), colour) << "0 in the text colour, not green";
            // The lines run down the paper in this order.
            const float y = heightOf(root, key);
            EXPECT_LT(y, above);
            above = y;
        }
    }
}

// With an empty receipt no other line comes between the tips and the rent, so the distance between
// these two measures the tips row itself.
TEST_F(ReceiptLines, RentFromTheSecondChapterStepAndTheTipsRowLeavesAnEmptyRow) {
    profile()->setChapter2Progress(2);
    // The expected rent comes from the game's own rule instead of a fixed number, so the test
    // holds when the rule's amounts change. The check above zero below keeps the comparison from
    // passing on a rent of 0.
    const int32_t rent = DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getRatingFundsThreshold();
    ASSERT_GT(rent, 0);
    openReceipt(DayReceipt(), 4);
    EXPECT_EQ(amountOf("rent"), formatNumber(-rent, false));
    // All other accounts are 0, so the total is the rent alone.
    EXPECT_EQ(amountOf("total"), formatNumber(-rent, false));

    engine::Node* root = Harness::findByName("receiptRoot");
    const float revenueToTips = heightOf(root, "revenue") - heightOf(root, "tips");
    const float tipsToRent = heightOf(root, "tips") - heightOf(root, "rent");
    // If the revenue stands 40 above the tips, the rent has to stand 80 below them.
    EXPECT_NEAR(tipsToRent, 2 * revenueToTips, 0.01f) << "the tips line takes two rows";
}

TEST_F(ReceiptLines, TheBreakdownListsDoughThenToppingsByIdAndStartsClosed) {
    DayReceipt receipt;
    // The ids are out of order on purpose, and each covers a case: 0, 3 and 29 are toppings with a
    // cost, 7 has none, 30 is the dough and 31 lies past it. Together they cost 10 + 120 + 5 + 80
    // + 40 + 0 = 255.
    receipt.supplyCosts = {{29, 10}, {3, 120}, {0, 5}, {30, 80}, {31, 40}, {7, 0}};
    openReceipt(receipt, 4);
    // Every entry counts in the supplies line, even those without a line of their own.
    EXPECT_EQ(amountOf("supplies"), formatNumber(-255, false));
    EXPECT_EQ(amountOf("dough"), formatNumber(-80, false));
    for (const int32_t id : {0, 3, 29}) {
        SCOPED_TRACE(id);
        ASSERT_NE(line("topping_" + std::to_string(id)), nullptr);
        engine::Label* label = part("topping_" + std::to_string(id), "label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), OrderWords::toppingName(id, false, true, false));
    }
    // The comparison above would also hold if both sides were empty, so one name is checked to
    // have text.
    EXPECT_FALSE(part("topping_3", "label")->getString().empty());
    EXPECT_EQ(line("topping_7"), nullptr) << "no cost, no line";
    EXPECT_EQ(line("topping_30"), nullptr) << "the dough has its own line";
    EXPECT_EQ(line("topping_31"), nullptr) << "ids past the dough only count in the total";
    engine::Node* root = Harness::findByName("receiptRoot");
    EXPECT_GT(heightOf(root, "dough"), heightOf(root, "topping_0"));
    EXPECT_GT(heightOf(root, "topping_0"), heightOf(root, "topping_3"));
    EXPECT_GT(heightOf(root, "topping_3"), heightOf(root, "topping_29"));

    // Closed: the foot covers the breakdown; the plus shows with the supplies amount.
    const std::vector<std::string> details = {"receipt_dough", "receipt_topping_0", "receipt_topping_3",
                                              "receipt_topping_29"};
    // Counts how many of the four breakdown lines show. Each true adds 1, so 0 means fully closed,
    // 4 fully open, and a number between them a breakdown that is only partly covered.
    auto detailsShowing = [&] {
        int shown = 0;
        for (const std::string& name : details) shown += showing(name);
        return shown;
    };
    EXPECT_EQ(detailsShowing(), 0);
    EXPECT_TRUE(showing("suppliesPlus"));
    EXPECT_FALSE(showing("suppliesMinus"));
    auto* view = dynamic_cast<engine::ui::ScrollView*>(Harness::findByName("receiptView"));
    ASSERT_NE(view, nullptr);
    // Kept from before the tap, to compare with the height of the opened paper.
    const float closedHeight = view->getInnerContainerSize().height;

    ASSERT_TRUE(input().tapNode(Harness::findByName("suppliesPlus")));
    step(0.3f);
    EXPECT_EQ(detailsShowing(), 4);
    EXPECT_FALSE(showing("suppliesPlus"));
    EXPECT_TRUE(showing("suppliesMinus"));
    EXPECT_FALSE(part("supplies", "money")->isVisible()) << "the open breakdown hides the supplies amount";
    // Opening may leave the scrolled height as it was when the longer paper still fits the view,
    // so equal heights are accepted and only shrinking fails.
    EXPECT_GE(view->getInnerContainerSize().height, closedHeight);

    // Closing has to bring back every part of the first state, the supplies amount included, or a
    // second opening would start from a mixed one.
    ASSERT_TRUE(input().tapNode(Harness::findByName("suppliesMinus")));
    step(0.3f);
    EXPECT_EQ(detailsShowing(), 0);
    EXPECT_TRUE(showing("suppliesPlus"));
    EXPECT_FALSE(showing("suppliesMinus"));
    EXPECT_TRUE(part("supplies", "money")->isVisible());
}

TEST_F(ReceiptLines, AnEmptyBreakdownHoldsOnlyTheDoughAtZero) {
    openReceipt(DayReceipt(), 2);
    ASSERT_NE(line("dough"), nullptr);
    EXPECT_EQ(amountOf("dough"), formatNumber(0, false));
    EXPECT_EQ(part("dough", "money")->getColor(), kText);
    EXPECT_EQ(part("supplies", "money")->getColor(), kText);
    // The range takes in 30 and 31 as well, so neither the dough's id nor the one past it may turn
    // up as a topping line.
    for (int32_t id = 0; id <= 31; ++id) EXPECT_EQ(line("topping_" + std::to_string(id)), nullptr) << id;
}

// The reveal: when each line shows, counted from the scene's start, and how often the end is announced.
// Each receipt counts the days on which every automatic helper the player owns stood switched off; one
// switched on starts the count again, and a player without helpers is not counted.
TEST_F(ReceiptLines, TheDaysWithEveryHelperSwitchedOffAreCounted) {
    // The cases share one running count, so their order matters: 0, then 1, then 2, then back to
    // 0. A case moved or run alone would need another expected number.
    AchievementSystem* achievements = AchievementSystem::getInstance();
    struct Case {
        const char* what;
        bool owned;
        bool on;
        int32_t expected;
    };
    const Case cases[] = {{"none owned", false, false, 0},
                          {"owned, off", true, false, 1},
                          {"owned, off again", true, false, 2},
                          {"switched on", true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership and the switch are set separately, because a helper that is not owned and one
        // that is owned but off must give different counts.
        profile()->setHasUpgrade("OliveBuddy", c.owned, WriteMode::Active);
        if (c.on) profile()->activateUpgrade(WriteMode::Active, "OliveBuddy");
        else profile()->deactivateUpgrade("OliveBuddy", WriteMode::Active);
        // The same day is opened each time and the count still rises from 1 to 2, so it goes by
        // receipts opened and not by distinct days.
        openReceipt(DayReceipt(), 6);
        EXPECT_EQ(achievements->getVariableValue("no_auto_buddy_days"), c.expected);
    }
}

// Follows the reveal in time, and counts the announcements of its end. Unlike openReceipt, these
// tests set the profile's day directly, so day 6 here is the receipt of night 5.
class ReceiptReveal : public night_test::NightTest {
protected:
    void SetUp() override {
        NightTest::SetUp();
        // Registered before a scene is opened, so no announcement can be missed.
        done_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            NightLayer::RECEIPT_DONE_EVENT, [this](engine::EventCustom*) { ++doneCount_; });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so it has to be removed before the fixture
        // goes away.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(done_);
        NightTest::TearDown();
    }

    // Opens the night and records, frame by frame, when each named node first shows.
    std::map<std::string, double> revealTimes(const DayReceipt& receipt, uint32_t profileDay,
                                              const std::vector<std::string>& names) {
        profile()->setDay(profileDay);
        Harness::runScene(NightLayer::createScene(receipt, NightLayer::FLAG_FROM_CALLER, "TOPPINGS"));
        const double start = Harness::elapsedSeconds();
        std::map<std::string, double> times;
        // Seven seconds reach well past the remark at 4.5 s, so a name without an entry in the
        // result did not show at all during the reveal.
        while (Harness::elapsedSeconds() - start < 7.0) {
            stepFrames(1);
            // Only the first frame in which a node shows is kept, and later frames leave that time
            // alone.
            for (const std::string& name : names)
                if (!times.count(name) && showing(name)) times[name] = Harness::elapsedSeconds() - start;
        }
        return times;
    }

    engine::EventListenerCustom* done_ = nullptr;
    int doneCount_ = 0;
};

TEST_F(ReceiptReveal, LinesShowAtTheStepsOfTheirCountAndTheEndIsAnnouncedOnce) {
    // Every count from 6 to 12 ends its lines by 3.5 s and its total's amount at 4 s; the remark follows.
    struct Case {
        const char* name;
        DayReceipt receipt;
        bool sold;
        std::vector<std::string> order;
        std::vector<double> times;
    };
    DayReceipt plain;
    DayReceipt nine;
    // Any amount above zero brings the line out; its size plays no part in the timing.
    nine.theftLoss = 10;
    nine.infestationFine = 10;
    nine.investments = 10;
    DayReceipt twelve = nine;
    twelve.salaries = 10;
    const Case cases[] = {
        {"6 lines",
         plain,
         false,
         {"receipt_revenue", "receipt_tips", "receipt_refunds", "receipt_supplies", "receiptSeparator",
          "receipt_total"},
         {1.0, 1.75, 2.0, 2.5, 3.25, 3.5}},
        {"9 lines",
         nine,
         false,
         {"receipt_revenue", "receipt_tips", "receipt_breakins", "receipt_infests", "receipt_invests",
          "receipt_refunds", "receipt_supplies", "receiptSeparator", "receipt_total"},
         {1.0, 1.25, 1.375, 1.5, 2.0, 2.5, 3.25, 3.375, 3.5}},
        {"12 lines (the rent and the sold pizzeria among them)",
         twelve,
         true,
         {"receipt_revenue", "receipt_tips", "receipt_breakins", "receipt_infests", "receipt_invests", "receipt_salary",
          "receipt_pizzeria_sold", "receipt_rent", "receipt_refunds", "receipt_supplies", "receiptSeparator",
          "receipt_total"},
         {1.0, 1.25, 1.375, 1.5, 1.625, 1.75, 1.875, 2.0, 2.5, 3.25, 3.375, 3.5}},
    };
    constexpr double kFrame = Harness::FRAME_SECONDS;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->setPizzeriaSold(c.sold);
        profile()->setChapter2Progress(c.sold ? 2 : 0);  // the rent comes with the chapter
        // All cases run in one fixture, so the count has to start again or the second case would
        // see 2.
        doneCount_ = 0;
        std::vector<std::string> names = c.order;
        names.push_back("receiptRemark");
        const auto times = revealTimes(c.receipt, 6, names);
        ASSERT_EQ(c.order.size(), c.times.size());
        for (size_t i = 0; i < c.order.size(); ++i) {
            SCOPED_TRACE(c.order[i]);
            ASSERT_TRUE(times.count(c.order[i]));
            // Times are noticed only once per frame, so a line may be seen slightly after its
            // moment; two frames of leeway cover that.
            EXPECT_NEAR(times.at(c.order[i]), c.times[i], 2 * kFrame);
        }
        engine::Node* total = Harness::findByName("receipt_total");
        ASSERT_NE(total, nullptr);
        EXPECT_TRUE(Harness::findByName(total, "money")->isVisible());
        EXPECT_TRUE(Harness::findByName(total, "icon")->isVisible());
        ASSERT_TRUE(times.count("receiptRemark"));
        EXPECT_NEAR(times.at("receiptRemark"), 4.5, 2 * kFrame);
        EXPECT_EQ(doneCount_, 1);
    }
}

TEST_F(ReceiptReveal, TheTotalsAmountIsAnnouncedHalfASecondAfterItsLine) {
    profile()->setDay(3);
    Harness::runScene(NightLayer::createScene(DayReceipt(), NightLayer::FLAG_FROM_CALLER, "TOPPINGS"));
    // 3.7 s lies between the total's line at 3.5 s and its amount at 4 s. The next step reaches
    // 4.2 s, and the last one, to 9.2 s, shows that the announcement is not repeated.
    step(3.7f);
    EXPECT_TRUE(showing("receipt_total"));
    engine::Node* total = Harness::findByName("receipt_total");
    EXPECT_FALSE(Harness::findByName(total, "money")->isVisible());
    EXPECT_FALSE(Harness::findByName(total, "icon")->isVisible());
    EXPECT_EQ(doneCount_, 0);
    step(0.5f);
    EXPECT_TRUE(Harness::findByName(total, "money")->isVisible());
    EXPECT_EQ(doneCount_, 1);
    step(5.0f);
    EXPECT_EQ(doneCount_, 1);
}

// Code that waits for the end of the receipt gets no event on this day, as there is no reveal to
// finish.
TEST_F(ReceiptReveal, BeforeDayOneTheReceiptSaysNoResultsAndAnnouncesNothing) {
    // Day 1 at its end would be night 0: nothing was played.
    profile()->setDay(1);
    Harness::runScene(NightLayer::createScene(DayReceipt(), NightLayer::FLAG_FROM_CALLER, "TOPPINGS"));
    // Longer than a full reveal, so a line or an announcement that merely came late would be
    // caught.
    step(8.0f);
    auto* empty = dynamic_cast<engine::Label*>(Harness::findByName("receiptEmptyLabel"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getString(), "No results");
    EXPECT_TRUE(showing("receiptEmptyLabel"));
    EXPECT_EQ(Harness::findByName("receiptRibbon"), nullptr);
    EXPECT_EQ(Harness::findByName("receipt_revenue"), nullptr);
    EXPECT_EQ(Harness::findByName("receipt_total"), nullptr);
    EXPECT_EQ(Harness::findByName("receiptRemark"), nullptr);
    EXPECT_EQ(doneCount_, 0);
}

TEST_F(ReceiptReveal, ATipOnTheFirstSixteenDaysAndTheSaleRemarkOnEveryDay) {
    struct Case {
        uint32_t profileDay;
        bool sold;
        const char* remark;  // nullptr: none
    };
    // Days 16 and 17 are the two sides of the limit. The day that counts is the profile's own, and
    // the tip is picked by its remainder by 8, so 15 gives tip 7. The sold case on day 2 shows
    // that the sale's remark takes the place of a tip.
    const Case cases[] = {
        {16, false, "* The perfect topping amount for pizzas is 18!"},  // 16 % 8 = 0
        {3, false, "* Unless the customer asks for no sauce, always add sauce to the pizza!"},
        {15, false, "* Put a cooked pizza back into the oven to make it well done!"},
        {17, false, nullptr},
        {40, true, "* You earned a lot, but was selling really the right thing to do?"},
        {2, true, "* You earned a lot, but was selling really the right thing to do?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profileDay);
        profile()->setPizzeriaSold(c.sold);
        profile()->setDay(c.profileDay);
        Harness::runScene(NightLayer::createScene(DayReceipt(), NightLayer::FLAG_FROM_CALLER, "TOPPINGS"));
        // Just before the remark's time of 4.5 s; the next step goes to 6.3 s, well after it.
        step(4.3f);
        EXPECT_FALSE(showing("receiptRemark")) << "the remark comes last";
        step(2.0f);
        auto* remark = dynamic_cast<engine::Label*>(Harness::findByName("receiptRemark"));
        if (!c.remark) {
            // Without a remark no label is created, not even an empty one.
            EXPECT_EQ(remark, nullptr);
            continue;
        }
        ASSERT_NE(remark, nullptr);
        EXPECT_EQ(remark->getString(), c.remark);
        EXPECT_TRUE(showing("receiptRemark"));
    }
}

TEST_F(ReceiptReveal, ASoldPizzeriaShowsTheSaleAndAddsItToTheTotal) {
    profile()->setPizzeriaSold(true);
    DayReceipt receipt;
    receipt.revenue = 900;
    receipt.refunds = 100;
    profile()->setDay(30);
    Harness::runScene(NightLayer::createScene(receipt, NightLayer::FLAG_FROM_CALLER, "TOPPINGS"));
    step(6.0f);
    auto amount = [](const std::string& line) {
        auto* money = dynamic_cast<engine::Label*>(Harness::findByName(Harness::findByName(line), "money"));
        return money ? money->getString() : std::string("(none)");
    };
    EXPECT_EQ(amount("receipt_pizzeria_sold"), formatNumber(20000000, false));
    // The day's own result, 900 - 100 = 800, is added to the sale, which gives 20000800.
    EXPECT_EQ(amount("receipt_total"), formatNumber(20000000 + 800, false));
    EXPECT_TRUE(showing("restartButton"));
    EXPECT_EQ(doneCount_, 1);
}

TEST_F(ReceiptReveal, EveryPictureOfTheReceiptHasARecipe) {
    profile()->setDay(5);
    Harness::runScene(NightLayer::createScene(DayReceipt(), NightLayer::FLAG_FROM_CALLER, "TOPPINGS"));
    step(6.0f);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* name :
         {"receipt_purple_top", "receipt_purple_middle", "receipt_purple_bottom", "Daily_Results_Line", "ui/ui_ribbon",
          "ui/beige_panel", "ui/supplies_plus", "ui/supplies_minus", "ui/money_icon"}) {
        SCOPED_TRACE(name);
        engine::SpriteFrame* frame = frames->getSpriteFrameForSprite(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->isPlaceholder());
    }
}

}  // namespace
