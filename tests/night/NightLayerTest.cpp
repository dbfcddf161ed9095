// The night scene's set-up by its entry flags and the day, and its receipt: rent from night 2, the daily
// quests, the difficulty, shop-only screens that book nothing, Escape, the clock, the receipt's end and its
// confetti, and the funnel points of the first nights.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/DynamicDifficultySystem.h"
#include "game/days/DayRules.h"
#include "game/net/Analytics.h"
#include "night/NightDayEndRules.h"
#include "night/NightTestSupport.h"
#include "support/NodeBounds.h"
#include "game/quests/QuestManager.h"
#include "ui/FadeTransitionScene.h"

namespace {

using night_test::Harness;

class NightSetUp : public night_test::NightTest {};

TEST_F(NightSetUp, EntryFlagsAndDayDecideTheNightNumberTheRentAndTheScreen) {
    struct Case {
        int32_t flags;
        uint32_t day;
        int32_t nightDay;
        bool rentCharged;
        bool receipt;
        bool backButton;
        bool column;
    };
    const Case cases[] = {
        {2, 2, 1, false, true, false, true},    // the first night pays no rent
        {2, 3, 2, true, true, false, true},     // from night 2 on it does
        {34, 3, 2, false, true, false, true},   // the food truck's day end: no settlement
        {11, 5, 4, false, false, true, true},   // the title's shop: yesterday's night, nothing charged
        {19, 5, 5, false, false, true, false},  // an event popup's shop: one panel, no column
        {3, 5, 5, false, false, true, true},    // the garden's seed shop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags) + " day " + std::to_string(c.day));
        profile()->setChapter2Progress(2);  // the rent is due from chapter 2's second step
        const int32_t rent =
            DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getRatingFundsThreshold();
        ASSERT_GT(rent, 0);
        profile()->setDay(c.day);
        profile()->setFunds(100000);
        NightLayer* night = openNight(DayReceipt(), c.flags);
        ASSERT_NE(night, nullptr);
        EXPECT_EQ(night->getNightDay(), c.nightDay);
        EXPECT_EQ(night->getReceipt().rent, c.rentCharged ? rent : 0);
        EXPECT_EQ(profile()->getFunds(), 100000 - (c.rentCharged ? rent : 0));
        EXPECT_EQ(Harness::findByName("receiptNode") != nullptr, c.receipt);
        EXPECT_EQ(showing("back"), c.backButton);
        EXPECT_EQ(showing("night_full"), !c.backButton) << "the night banner belongs to a day's end";
        EXPECT_EQ(Harness::findByName("categoryColumn") != nullptr, c.column);
        EXPECT_EQ(Harness::findByName("REPAIRS") != nullptr, c.column && c.nightDay >= 2) << "repairs from night 2";
        EXPECT_EQ(showing("menuFrame"), !c.receipt) << "a day's end shows the receipt first";
    }
}

TEST_F(NightSetUp, ADayEndPaysTheDailyQuestsAndAShopScreenNothing) {
    // Three running quests of the kinds a day's end pays; each wants two such days.
    const char* kinds[] = {"GAME_DAY_PROFIT", "GAME_DAY_CUSTOMER", "GAME_DAY_REFUND"};
    for (int32_t slot = 0; slot < 3; ++slot) {
        profile()->setDailyQuest(slot + 1, 1, kinds[slot], 2);
        profile()->setDailyQuestState(slot + 1, QuestManager::kRunning);
    }
    using Rules = NightDayEndRules;
    const int32_t profitTarget = Rules::questTargetForChapter(Rules::questIdForType(Rules::kQuestDayProfit));
    const int32_t customerTarget = Rules::questTargetForChapter(Rules::questIdForType(Rules::kQuestDayCustomer));
    ASSERT_GT(profitTarget, 0);
    ASSERT_GT(customerTarget, 0);

    DayReceipt good;
    good.revenue = profitTarget;
    good.customersServed = customerTarget;
    profile()->setDay(2);
    openNight(good, 11);  // shop only: the receipt is ignored
    EXPECT_EQ(profile()->getDailyQuestCurrentAmount(1) + profile()->getDailyQuestCurrentAmount(2) +
                  profile()->getDailyQuestCurrentAmount(3),
              0u);

    openNight(good, 2);
    EXPECT_EQ(profile()->getDailyQuestCurrentAmount(1), 1u) << "profit reached the chapter's target";
    EXPECT_EQ(profile()->getDailyQuestCurrentAmount(2), 1u) << "enough customers";
    EXPECT_EQ(profile()->getDailyQuestCurrentAmount(3), 1u) << "no refunds";

    DayReceipt poor = good;
    poor.revenue = profitTarget - 1;
    poor.customersServed = customerTarget - 1;
    poor.refunds = 1;
    openNight(poor, 2);
    EXPECT_EQ(profile()->getDailyQuestCurrentAmount(1), 1u);
    EXPECT_EQ(profile()->getDailyQuestCurrentAmount(2), 1u);
    EXPECT_EQ(profile()->getDailyQuestCurrentAmount(3), 1u);
}

TEST_F(NightSetUp, OnlyADaysEndMovesTheDifficulty) {
    // The steps by night and total are NightDayEndRules' (DayEndRules.TheDifficultyMoves...); here, which
    // screens apply them.
    struct Case {
        uint32_t day;
        int32_t revenue;
        int32_t flags;
        int32_t level;
    };
    const Case cases[] = {
        {9, 499, 2, 30}, {9, 2001, 2, 60},  // a day's end from night 8 on
        {8, 0, 2, 50},                      // night 7: not yet
        {9, 0, 34, 50},                     // the food truck leaves it alone
        {9, 0, 11, 50},                     // a shop screen too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " revenue " + std::to_string(c.revenue));
        DynamicDifficultySystem::getInstance()->setLevel(50);
        profile()->setDay(c.day);
        DayReceipt receipt;
        receipt.revenue = c.revenue;
        openNight(receipt, c.flags);
        EXPECT_EQ(DynamicDifficultySystem::getInstance()->getLevel(), c.level);
    }
}

TEST_F(NightSetUp, EscapeOnAShopScreenIsItsBackButton) {
    engine::Scene* below = engine::Scene::create();
    below->setName("below");
    Harness::runScene(below);
    stepFrames(1);
    profile()->setDay(4);
    engine::Director::getInstance()->pushScene(NightLayer::createScene(DayReceipt(), 11, "TOPPINGS"));
    stepFrames(2);
    ASSERT_TRUE(showing("night"));
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    stepFrames(2);
    EXPECT_EQ(Harness::runningScene(), below);

    // At a day's end Escape asks whether to quit instead.
    profile()->setDay(4);
    openNight(DayReceipt(), 2);
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    stepFrames(1);
    EXPECT_TRUE(showing("quitPrompt"));
}

// The pages of the menu's categories, by node name.
std::set<std::string> menuPages() {
    std::set<std::string> pages;
    if (engine::Node* area = Harness::findByName("panelArea"))
        for (engine::Node* child : area->getChildren()) pages.insert(child->getName());
    return pages;
}

TEST_F(NightSetUp, ANightReachedThroughTheFadeBuildsItsPagesBehindTheBlackScreenAndOpensWhole) {
    profile()->setDay(4);
    openNight(DayReceipt(), NightLayer::FLAG_SHOP_ONLY, "TOPPINGS");
    const std::set<std::string> pagesAtOnce = menuPages();
    ASSERT_GT(pagesAtOnce.size(), 3u);

    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> next;
    director->replaceScene(FadeTransitionScene::createTransition(
        [&] {
            next = NightLayer::createScene(DayReceipt(), NightLayer::FLAG_SHOP_ONLY, "TOPPINGS");
            return next.get();
        },
        1.0f));
    bool builtInParts = false;
    for (int frame = 0; frame < 400 && director->getRunningScene() != next.get(); ++frame) {
        stepFrames(1);
        if (!next || director->isSceneInStack(next.get()) || !engine::BuildSteps::anyPending()) continue;
        builtInParts = true;
        // A message asking for a page while the pages are still being made: the night finishes them first.
        const char* upgrades = "UPGRADES";
        director->getEventDispatcher()->dispatchCustomEvent("SHOW_PANEL", const_cast<char*>(upgrades));
        EXPECT_FALSE(engine::BuildSteps::anyPending());
    }
    step(1.5f);
    ASSERT_TRUE(showing("night"));
    EXPECT_TRUE(builtInParts);
    EXPECT_EQ(menuPages(), pagesAtOnce);
    auto* night = dynamic_cast<NightLayer*>(Harness::findByName("night"));
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->getCurrentPanelKey(), "UPGRADES");
    EXPECT_TRUE(showing("panel_UPGRADES"));
}

TEST_F(NightSetUp, TheClockShowsTenPmOrTwentyTwoHundred) {
    struct Case {
        const char* language;
        const char* clock;
        bool pm;
    };
    const Case cases[] = {{"en", "10:00", true},  {"fr", "10:00", true},  {"de", "22:00", false},
                          {"ru", "22:00", false}, {"id", "22:00", false}, {"ar", "22:00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        profile()->setCurrentLanguage(c.language);
        profile()->setDay(3);
        openNight(DayReceipt(), 2);
        auto* clock = dynamic_cast<engine::Label*>(Harness::findByName("clockLabel"));
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->getString(), c.clock);
        EXPECT_EQ(Harness::findByName("pmLabel") != nullptr, c.pm);
        // Every letter of the night's number and of the clock on the banner's plain face: under the shine band
        // along its top (a fifth of its height), clear of its border, the night's row above the clock's.
        const engine::Rect banner = test_support::worldBox(Harness::findByName("night_full"));
        float nightBottom = banner.getMaxY(), clockTop = banner.getMinY();
        for (const char* name : {"nightLabel", "clockLabel", "pmLabel"}) {
            auto* label = dynamic_cast<engine::Label*>(Harness::findByName(name));
            if (!label) continue;
            for (int i = 0; i < label->getStringLength(); ++i) {
                const engine::Sprite* letter = label->getLetter(i);
                if (!letter) continue;  // a space, or letters shaped a line at a time
                const engine::Rect box = test_support::worldBox(letter);
                SCOPED_TRACE(std::string(name) + " letter " + std::to_string(i));
                EXPECT_LE(box.getMaxY(), banner.getMaxY() - 0.2f * banner.size.height);
                EXPECT_GE(box.getMinY(), banner.getMinY() + 0.03f * banner.size.height);
                EXPECT_LE(box.getMaxX(), banner.getMaxX() - 0.03f * banner.size.width);
                if (std::string(name) == "nightLabel") nightBottom = std::min(nightBottom, box.getMinY());
                else clockTop = std::max(clockTop, box.getMaxY());
            }
        }
        EXPECT_LE(clockTop, nightBottom) << "the clock's row under the night's";
    }
}

class NightReceipt : public night_test::NightTest {};

TEST_F(NightReceipt, TheRevealEndsOnOkayOrOnRestartDayForASoldPizzeria) {
    for (const bool sold : {false, true}) {
        SCOPED_TRACE(sold ? "sold" : "running");
        profile()->setPizzeriaSold(sold);
        profile()->setDay(3);
        NightLayer* night = openNight(DayReceipt(), 2);
        EXPECT_FALSE(showing("okayButton"));
        EXPECT_FALSE(showing("restartButton"));
        EXPECT_FALSE(night->isReceiptDone());
        playReceipt();
        EXPECT_TRUE(night->isReceiptDone());
        EXPECT_EQ(showing("okayButton"), !sold);
        EXPECT_EQ(showing("restartButton"), sold);
        // The receipt's root carries the tag its view is found by.
        engine::Node* view = Harness::findByName("receiptView");
        ASSERT_NE(view, nullptr);
        engine::Node* root = Harness::findByName(view, "receiptRoot");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getTag(), NightLayer::RECEIPT_SPRITE_TAG);
    }
}

TEST_F(NightReceipt, ConfettiForAProfitOfOneNotForZero) {
    for (const int32_t revenue : {0, 1}) {
        SCOPED_TRACE(revenue);
        profile()->setDay(2);
        DayReceipt receipt;
        receipt.revenue = revenue;
        openNight(receipt, 2);
        playReceipt();
        EXPECT_EQ(Harness::findByName("confetti") != nullptr, revenue > 0);
    }
}

TEST_F(NightReceipt, AmountsAreColouredBySign) {
    profile()->setDay(2);
    DayReceipt receipt;
    receipt.revenue = 500;
    receipt.supplyCosts[3] = 120;
    openNight(receipt, 2);
    playReceipt();
    auto colour = [](const std::string& line, const std::string& part) {
        engine::Node* label = Harness::findByName(Harness::findByName(line), part);
        return label ? engine::Color4B(label->getColor(), 255) : engine::Color4B();
    };
    EXPECT_EQ(colour("receipt_revenue", "money"), engine::Color4B(84, 129, 74, 255)) << "revenue";
    EXPECT_EQ(colour("receipt_tips", "money"), engine::Color4B(38, 18, 73, 255)) << "no tips";
    EXPECT_EQ(colour("receipt_supplies", "money"), engine::Color4B(189, 40, 79, 255)) << "supplies";
    EXPECT_EQ(colour("receipt_supplies", "label"), engine::Color4B(198, 163, 215, 255));
}

TEST_F(NightReceipt, TheReceiptsEndAndItsOkayReportTheFunnelPoints) {
    // The points by night are NightDayEndRules'; night 2's receipt, then leaving it.
    profile()->setDay(3);
    openNight(DayReceipt(), 2);
    playReceipt();
    EXPECT_EQ(Analytics::getInstance()->getLastFunnelPoint(), 47);
    ASSERT_TRUE(click("okayButton"));
    EXPECT_EQ(Analytics::getInstance()->getLastFunnelPoint(), 48);
}

}  // namespace
