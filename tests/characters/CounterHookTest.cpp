// The actions on a customer's everyday road: asking "What?", refusing, the helper robot, and the actions
// that close a visit; and whole visits played by taps on the test host.
#include <set>

#include "CharacterTestHost.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/StoryRunFlags.h"

namespace {

using character_test::CharacterTest;

ZuzuzOrder pizzaOf(std::vector<int> toppings) {
    ZuzuzOrder order;
    order.firstHalf = std::move(toppings);
    return order;
}

void tap(engine::Node* node) { engine::testing::Harness::input().tap(engine::InputSimulator::nodeCentre(node)); }

// ---- orders, refusals and help --------------------------------------------------------------------------

TEST_F(CharacterTest, WhatRepeatsTheOrderWithOneOkayThatPlacesIt) {
    CustomerVisit visit = visitOf("");
    visit.orders.push_back(pizzaOf({0, 2, 3}));
    Character* figure = host->bringIn(visit);
    figure->performDialogueAction(nullptr, "do:order_details");
    // The sentence is worded at random; it names the toppings.
    EXPECT_NE(figure->transcript.back().find("cheese"), std::string::npos) << figure->transcript.back();
    const std::vector<AdvButton*> shown = answers(figure);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getTag(), Character::KindOkay);
    EXPECT_FALSE(figure->orderTaken);
    shown[0]->performClick();
    EXPECT_EQ(takeLog(), "order");
    EXPECT_TRUE(figure->patienceStarted);
}

TEST_F(CharacterTest, TheFirstRefusalSaysTheTutorialFarewellThenTheDrawTakesOver) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setRefuseTokenAmount(20);
    const std::vector<std::string>& farewells = CSVManager::getInstance()->getRefuseResponses().at(0);
    ASSERT_GE(farewells.size(), 15u);
    std::string previous;
    for (int refusal = 0; refusal < 12; ++refusal) {
        engine::RefPtr<Character> figure = host->bringIn(visitOf(""));
        figure->performDialogueAction(nullptr, "do:refuse_order");
        const std::string said = figure->transcript.back();
        if (refusal == 0) {
            EXPECT_EQ(said, farewells[14]);
        } else {
            EXPECT_NE(said, previous) << refusal;
        }
        EXPECT_NE(std::find(farewells.begin(), farewells.end(), said), farewells.end());
        previous = said;
        advance(8);  // the farewell is said, then the host hears of the refusal
        EXPECT_EQ(takeLog(), refusal == 0 ? "mood2 refused" : "mood2 refused-kept") << refusal;
        EXPECT_TRUE(profile->isRefuseTutorialDone());
        figure->removeFromParent();
    }
    EXPECT_EQ(profile->getRefuseTokenAmount(), 8);
}

TEST_F(CharacterTest, ARefusedCustomerStaysWithAnEmptyMeterAndTokensStopAtZero) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setRefuseTokenAmount(0);
    Character* figure = host->bringIn(visitOf(""));
    figure->startOrder();
    figure->performDialogueAction(nullptr, "do:refuse_order");
    EXPECT_EQ(profile->getRefuseTokenAmount(), 0);
    EXPECT_TRUE(figure->refused);
    EXPECT_FLOAT_EQ(figure->getPatience(), 0.0f);
    EXPECT_EQ(figure->currentMood, Character::Mad);
    advance(30);
    EXPECT_EQ(takeLog().find("dismiss"), std::string::npos);  // the meter sends nobody away
    EXPECT_NE(figure->getParent(), nullptr);

    // Without a host nothing is refused and no token is spent.
    profile->setRefuseTokenAmount(2);
    Character* alone = Character::create("f003", Character::NoMood, 0.8f);
    engine::RefPtr<Character> keep(alone);
    alone->performDialogueAction(nullptr, "do:refuse_order");
    EXPECT_FALSE(alone->refused);
    EXPECT_EQ(profile->getRefuseTokenAmount(), 2);
}

TEST_F(CharacterTest, TheRefusalTutorialForcesTheRefuseAnswerAndPointsAtThePageTurner) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setRefuseTokenAmount(0);
    Character* figure = host->bringIn(visitOf("reject_tutorial"));
    figure->performDialogueAction(nullptr, "do:refuse_tutorial");
    EXPECT_EQ(profile->getRefuseTokenAmount(), 1);
    ASSERT_NE(figure->getBubble(), nullptr);
    EXPECT_NE(figure->getBubble()->getChildByTag(Character::KindRefuse), nullptr);
    advance(10);
    EXPECT_EQ(TutorialSystem::getInstance()->step, TutorialSystem::kRefuseSwapStep);
    EXPECT_EQ(takeLog(), "point:swap_button");
    TutorialSystem::getInstance()->step = 0;
    TutorialSystem::getInstance()->active = false;
}

TEST_F(CharacterTest, PaidHelpCostsOneGemMoreEachTimeAndNothingWithoutGems) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    AnswerPrices::getInstance().helpPriceGems = 1;
    profile->setGems(3);
    const struct {
        int32_t gemsAfter;
        const char* log;
        int32_t priceAfter;
    } calls[] = {{2, "helper", 2}, {0, "helper", 3}, {0, "gems3", 3}};
    for (const auto& c : calls) {
        Character* figure = host->bringIn(visitOf(""));
        figure->performDialogueAction(nullptr, "do:request_help");
        EXPECT_EQ(profile->getGems(), c.gemsAfter);
        EXPECT_EQ(takeLog(), c.log);
        EXPECT_EQ(AnswerPrices::getInstance().helpPriceGems, c.priceAfter);
        EXPECT_EQ(figure->orderTaken, std::string(c.log) == "helper");
    }

    // The free help uses up a free turn, and still calls the helper with none left.
    profile->grantFreeMegabyteHelp();
    for (int32_t left : {0, 0}) {
        host->bringIn(visitOf(""))->performDialogueAction(nullptr, "do:request_help_free");
        EXPECT_EQ(profile->getFreeMegabyteHelp(), left);
        EXPECT_EQ(takeLog(), "helper");
    }
    EXPECT_EQ(profile->getGems(), 0);
    AnswerPrices::getInstance().helpPriceGems = 1;
}

TEST_F(CharacterTest, TheHelpAnswerIsFreeWhileAFreeHelpIsLeft) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setChapter4GotMegabyte(true);
    CustomerVisit visit = visitOf("visit_sample_hint");
    visit.isStoryVisit = false;
    Character* figure = host->bringIn(visit);
    const struct {
        bool freeHelpLeft;
        int kind;
    } cases[] = {{false, Character::KindHelpPaid}, {true, Character::KindHelpFree}};
    for (const auto& c : cases) {
        if (c.freeHelpLeft) profile->grantFreeMegabyteHelp();
        figure->showDialogue(line("visit_sample_hint"));
        EXPECT_NE(figure->getBubble()->getChildByTag(c.kind), nullptr) << c.freeHelpLeft;
        const int other = c.kind == Character::KindHelpPaid ? Character::KindHelpFree : Character::KindHelpPaid;
        EXPECT_EQ(figure->getBubble()->getChildByTag(other), nullptr) << c.freeHelpLeft;
    }
}

// ---- closing a visit --------------------------------------------------------------------------------------

TEST_F(CharacterTest, ReviewGradesFollowTheScore) {
    const struct {
        float score;
        int stars;
    } cases[] = {{100, 5}, {95, 5}, {94.9f, 4}, {90, 4}, {80, 3}, {79.9f, 2}, {70, 2}, {69.9f, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(Character::reviewGrade(c.score), c.stars) << c.score;
}

TEST_F(CharacterTest, TheCriticRecordsGoodAndBadDaysButNotTheMiddle) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    setDay(12);
    const struct {
        float score;
        int32_t day;  // last_critic_day afterwards (it starts at 7)
        uint32_t stars;
    } cases[] = {{75, 7, 0}, {50, 7, 0}, {80, 12, 5}, {100, 12, 6}, {20, -12, 2}, {49, -12, 3}};
    for (const auto& c : cases) {
        profile->setLastCriticDay(true, 7);
        profile->setStoryVariable(0, false, "critic_stars");
        Character* critic = host->bringIn(visitOf(""));
        critic->servedScore = c.score;
        critic->performDialogueAction(nullptr, "do:record_critic_review");
        EXPECT_EQ(profile->getLong("last_critic_day", 0), c.day) << c.score;
        EXPECT_EQ(profile->getStoryVariable("critic_stars"), c.stars) << c.score;
        EXPECT_FLOAT_EQ(profile->getFloat("last_critic_score", -1), c.score);
        EXPECT_EQ(takeLog(), "dismiss") << c.score;
    }
}

TEST_F(CharacterTest, ThePoetReviewsOnTheSecondVisitOnlyButAlwaysPays) {
    PlayerProfile::getInstance()->setCharacterCounter("Test Customer", 0);
    const char* expected[] = {"funds1000 dismiss", "review5:Test Customer:2 funds1000 dismiss", "funds1000 dismiss"};
    for (const char* log : expected) {
        host->bringIn(visitOf(""))->performDialogueAction(nullptr, "do:poet_reaction");
        EXPECT_EQ(takeLog(), log);
    }
    EXPECT_EQ(PlayerProfile::getInstance()->getCharacterCounter("Test Customer"), 3u);
}

TEST_F(CharacterTest, ClosingActionsCountReviewAndFeedAchievements) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setCharacterCounter("Test Customer", 0);
    const struct {
        const char* action;
        float score;
        const char* log;
        const char* variable;
        uint32_t value;
    } cases[] = {
        {"do:basil_steward_success", 0, "dismiss", "help_basil_steward", 1},
        {"do:final_steward_success", 0, "dismiss", "help_saucesayers", 1},
        {"do:mathstudent_success", 92, "review4:Test Customer:3 dismiss", "help_math_student", 3},
        {"do:mathstudent_final", 60, "review1:Test Customer:4 dismiss", "help_math_student", 4},
        {"do:force_silly_review", 0, "review5:Test Customer:5 dismiss", "", 0},
        {"do:megabyte_piechart_review", 0, "review5:Zarazuvu:1 dismiss", "", 0},
        {"do:dog_seen_achievement", 0, "dismiss", "see_dog", 1},
    };
    for (const auto& c : cases) {
        Character* figure = host->bringIn(visitOf(""));
        figure->servedScore = c.score;
        figure->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.log) << c.action;
        if (*c.variable) {
            EXPECT_EQ(profile->getStoryVariable(c.variable), c.value) << c.action;
        }
    }
    EXPECT_EQ(profile->getCharacterCounter("Test Customer"), 7u);
    EXPECT_TRUE(profile->getSpecialCharacterUnlocked("Quillfeather"));
}

TEST_F(CharacterTest, TheHoboAchievementCountsBothHobosOnlyOnceBothCame) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const struct {
        const char* name;
        uint32_t fed;
    } visits[] = {{"Hobo1", 1}, {"Hobo1", 1}, {"Hobo2", 2}};
    for (const auto& c : visits) {
        CustomerVisit visit = visitOf("");
        visit.characterName = c.name;
        host->bringIn(visit)->performDialogueAction(nullptr, "do:hobo_served");
        EXPECT_EQ(profile->getStoryVariable("feed_both_hobos"), c.fed) << c.name;
    }
}

TEST_F(CharacterTest, AContestJudgeScoresDuringTheFinaleAndRanksOtherwise) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const struct {
        bool finale;
        float score;
        uint32_t rankingBefore, rankingAfter;
        uint32_t judges;
    } cases[] = {
        {true, 90, 10, 10, 1}, {true, 30, 10, 10, 2}, {false, 74, 10, 10, 2},
        {false, 75, 10, 7, 2}, {false, 80, 3, 1, 2},  // the best place is 1
    };
    profile->setChapter3ZuzuzPaloozaJudgeCount(0);
    profile->setChapter3ZuzuzPaloozaTotalScore(0);
    for (const auto& c : cases) {
        StoryRunFlags::getInstance().chapter3Finalist = c.finale;
        profile->setChapter3Ranking(c.rankingBefore);
        Character* judge = host->bringIn(visitOf(""));
        judge->servedScore = c.score;
        judge->pendingAction = "visit_sample_good";
        judge->performDialogueAction(nullptr, "do:dismiss_pcjudge");
        EXPECT_EQ(profile->getChapter3Ranking(), c.rankingAfter) << c.score;
        EXPECT_EQ(profile->getChapter3ZuzuzPaloozaJudgeCount(), c.judges) << c.score;
        EXPECT_TRUE(judge->pendingAction.empty());
    }
    EXPECT_FLOAT_EQ(profile->getChapter3ZuzuzPaloozaTotalScore(), 120);
    StoryRunFlags::getInstance().chapter3Finalist = false;
}

// ---- whole visits by taps ---------------------------------------------------------------------------------

class CounterVisitTest : public CharacterTest {
protected:
    // An ordinary customer whose order line offers "Okay" and "What?", as the counter makes it.
    engine::RefPtr<Character> arrive() {
        TutorialSystem::getInstance()->step = 0;
        CustomerVisit visit = visitOf("");
        visit.isStoryVisit = false;
        visit.orders.push_back(pizzaOf({0, 2, 4}));
        visit.goodReactionId = "visit_sample_good";
        visit.averageReactionId = "visit_sample_average";
        visit.badReactionId = "visit_sample_bad";
        const std::string orderLine = DialogueSystem::getInstance()->addGeneratedLine(
            DialogueOption(Character::KindOkay, "do:place_order", ""),
            DialogueOption(Character::KindWhat, "do:order_details", ""), "One pizza, please!", "");
        visit.dialogueId = orderLine;
        engine::RefPtr<Character> figure = host->bringIn(visit);
        Character* entering = figure.get();
        figure->playEnterAnimation([entering, orderLine] { entering->showDialogue(line(orderLine)); }, 0, 0.75f);
        advance(4);
        return figure;
    }
};

TEST_F(CounterVisitTest, AnOrdinaryVisitByTaps) {
    engine::RefPtr<Character> figure = arrive();
    std::vector<AdvButton*> first = answers(figure.get());
    ASSERT_EQ(first.size(), 2u);
    tap(first[1]);  // "What?"
    advance(5);
    // The sentence is worded at random; it names the toppings.
    EXPECT_NE(figure->transcript.back().find("cheese"), std::string::npos) << figure->transcript.back();
    std::vector<AdvButton*> details = answers(figure.get());
    ASSERT_EQ(details.size(), 1u);
    EXPECT_FALSE(figure->orderTaken);
    tap(details[0]);  // "Okay"
    EXPECT_EQ(takeLog(), "order");
    EXPECT_TRUE(figure->patienceStarted);
    advance(10);
    EXPECT_LT(figure->getPatience(), 1.0f);

    const std::string reaction = figure->getServedReactionLine(100, {}, 0, "");
    figure->showDialogue(line(reaction));
    advance(5);
    EXPECT_NE(takeLog().find("dismiss"), std::string::npos);
    EXPECT_TRUE(figure->leaving);
    advance(2);
    EXPECT_EQ(figure->getParent(), nullptr);
}

TEST_F(CounterVisitTest, ARefusedVisitByTaps) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setRefuseTokenAmount(1);
    if (velmora::KeyValueStorage* active = profile->getActiveStorage()) active->setBool("refuse_tutorial_done", true);
    engine::RefPtr<Character> figure = arrive();
    tap(figure->getBubble()->getChildByName("swap_button"));
    auto* refuse = dynamic_cast<AdvButton*>(figure->getBubble()->getChildByTag(Character::KindRefuse));
    ASSERT_NE(refuse, nullptr);
    ASSERT_TRUE(refuse->isVisible());
    tap(refuse);
    EXPECT_EQ(profile->getRefuseTokenAmount(), 0);
    EXPECT_EQ(figure->currentMood, Character::Mad);
    advance(8);
    EXPECT_EQ(takeLog(), "mood2 refused-kept");
    EXPECT_FALSE(figure->orderTaken);
    EXPECT_NE(figure->getParent(), nullptr);  // the host decides when the refused customer goes
}

}  // namespace
