// N's hints, Flash's facts and the suspects' requests at the counter: which line each action picks from the
// profile, what the paid hint costs, and what a submission takes from the stock.
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/ToppingStock.h"
#include "game/story/InvestigationHints.h"

namespace {

using arena_test::ArenaTest;
namespace hints = investigation_hints;

// Puts each test in the second act at the lockpick step, with the three suspects' photos and the
// cutter at -1, which counts as not known. A test then raises just the steps it is about, and with
// none raised the free hint gives the story's own line.
class HintHooks : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        profile->setStoryProgress("Ch5", "act2_lockpick_not_found");
        profile->setChapter5CurrentAct(2);
        for (const char* evidence : {"photo_revovure", "photo_cicero", "photo_keh", "zuzuz_cutter"})
            profile->setCh5EvidenceStep(-1, evidence);
    }
};

// Calls suspectLine() with the step itself, so the limits are checked without going through the
// profile. A limit belongs to the next rung: for Revovure 99999 still gives the shop line and
// 100000 already gives the request line.
TEST_F(HintHooks, EachLadderPicksTheFirstRungItsStepIsBelow) {
    struct Case {
        const char* suspect;
        int step;
        const char* line;
    };
    // Keh's steps can't be read as one rising scale: 110199 gives the second shop line while the
    // larger 111000 gives the first. A suspect without a ladder, such as flash, gives an empty
    // line.
    const Case cases[] = {
        {"revovure", -1, "ch5_n_hint_act2_revovure_shop_not_open"},
        {"revovure", 99999, "ch5_n_hint_act2_revovure_shop_not_open"},
        {"revovure", 100000, "ch5_n_hint_act2_revovure_request_not_completed"},
        {"revovure", 499999, "ch5_n_hint_act2_zucchini_seed_bag_found"},
        {"revovure", 500000, "ch5_n_hint_act2_revovure_finished"},
        {"cicero", 199, "ch5_n_hint_act2_school_newspaper_not_found"},
        {"cicero", 4200, "ch5_n_hint_act2_cicero_article_found"},
        {"cicero", 5200, "ch5_n_hint_act2_cicero_finished"},
        {"keh", 111000, "ch5_n_hint_act2_keh_shop_not_open1"},
        {"keh", 111150, "ch5_n_hint_act2_keh_shop_not_open2"},
        {"keh", 110199, "ch5_n_hint_act2_keh_shop_not_open2"},
        {"keh", -1, "ch5_n_hint_act2_keh_shop_not_open1"},
        {"keh", 111210, "ch5_n_hint_act2_keh_request_not_completed"},
        {"keh", 141209, "ch5_n_hint_act2_keh_mockup_found"},
        {"keh", 141210, "ch5_n_hint_act2_keh_finished"},
        {"flash", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hints::suspectLine(c.suspect, c.step), c.line) << c.suspect << " at " << c.step;
}

TEST_F(HintHooks, TheFreeHintWalksTheLaddersInTurnAndFallsBackToTheErrorLine) {
    struct Case {
        int revovure, cicero, keh, cutter, act;
        const char* line;
    };
    // A finished suspect is passed over rather than announced: in the third row Revovure stands at
    // 500000, where suspectLine() would say "finished", and the hint comes from Cicero's ladder
    // instead. The error line is reached once all three are finished.
    const Case cases[] = {
        // Revovure's photo unknown: the story's own hint.
        {-1, -1, -1, -1, 2, "ch5_n_hint_act2_lockpick_not_found"},
        {100, -1, -1, -1, 2, "ch5_n_hint_act2_revovure_shop_not_open"},
        {500000, 1000, -1, -1, 3, "ch5_n_hint_act2_school_newspaper_found"},
        {500000, 5200, 121300, -1, 2, "ch5_n_hint_act2_keh_mockup_not_found"},
        // Past every ladder, nothing is left to say.
        {500000, 5200, 141210, -1, 2, hints::kErrorLine},
        // After the third act the story's hint again.
        {500000, 5200, 141210, -1, 4, "ch5_n_hint_act2_lockpick_not_found"},
        // The cutter's first hint comes before all.
        {500000, 5200, 141210, 111000, 2, "ch5_n_zuzuz_cutter1_1"},
    };
    // The profile is shared by all rows, so each row writes every value the hint depends on and
    // nothing carries over from the row before.
    for (const Case& c : cases) {
        profile->setCh5EvidenceStep(c.revovure, "photo_revovure");
        profile->setCh5EvidenceStep(c.cicero, "photo_cicero");
        profile->setCh5EvidenceStep(c.keh, "photo_keh");
        profile->setCh5EvidenceStep(c.cutter, "zuzuz_cutter");
        profile->setChapter5CurrentAct(c.act);
        // -1 is also what disable_n_free_hint leaves, so the 4 read after the run shows that
        // giving the hint started the wait anew, whichever line was said.
        profile->setChapter5NHintDelay(-1);
        run("do:ch5_free_hint");
        EXPECT_TRUE(says(c.line)) << c.line;
        EXPECT_EQ(profile->getChapter5NHintDelay(), 4) << c.line;
    }
    // The last row set the cutter to 111000. Saying its hint moves the step on by one, and that is
    // what keeps the line from being said again.
    EXPECT_EQ(profile->getCh5EvidenceStep("zuzuz_cutter"), 111001) << "the cutter's hint is given once";
}

TEST_F(HintHooks, APaidHintCostsOneThenTwoAndNeverMoreThanThePlayerHas) {
    // The price lives in a shared object and not in the profile, so it is set here; the sums below
    // depend on starting at 1.
    AnswerPrices::getInstance().ch5HintPriceGems = 1;
    profile->setGems(3);
    run("do:ch5_hint");
    EXPECT_TRUE(says("ch5_n_hint_act2_lockpick_not_found"));
    run("do:ch5_hint");
    // The first hint takes 1 and the second takes 2, which uses up the 3 gems, and each purchase
    // raises the price by one, leaving it at 3.
    EXPECT_EQ(profile->getGems(), 0);
    EXPECT_EQ(AnswerPrices::getInstance().ch5HintPriceGems, 3);
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("n_hint"), 2);

    // Too few gems: nothing is taken and the price stays.
    run("do:ch5_hint");
    EXPECT_EQ(profile->getGems(), 0);
    EXPECT_EQ(AnswerPrices::getInstance().ch5HintPriceGems, 3);

    // A progress without a hint line is said as it is, for free.
    profile->setGems(10);
    // The ten gems would cover the price of 3, so an unchanged count shows that the missing line,
    // not a lack of gems, is what made this request free.
    profile->setStoryProgress("Ch5", "act9_nothing_here");
    run("do:ch5_hint");
    EXPECT_EQ(profile->getGems(), 10);
    EXPECT_EQ(AnswerPrices::getInstance().ch5HintPriceGems, 3);

    // Revovure's photo known before the third act: the submission hint.
    profile->setCh5EvidenceStep(0, "photo_revovure");
    profile->setStoryProgress("Ch5", "act2_lockpick_not_found");
    run("do:ch5_hint");
    EXPECT_TRUE(says("ch5_n_submit_hint"));
    // 10 - 3 = 7: neither the refused request nor the free one moved the price, so the submission
    // hint is charged at the 3 left by the second purchase.
    EXPECT_EQ(profile->getGems(), 7);
}

TEST_F(HintHooks, TheGeneralAndSuspectHintsFallBackWhenTheirLineIsSilent) {
    run("do:ch5_general_hint");
    EXPECT_TRUE(says("ch5_n_hint_act2_lockpick_not_found"));
    // Unlike ch5_hint, which says such a progress as it is, the general hint answers it with the
    // not-ready line.
    profile->setStoryProgress("Ch5", "act9_nothing_here");
    run("do:ch5_general_hint");
    EXPECT_TRUE(says(hints::kNotReadyLine));
    profile->setCh5EvidenceStep(3000, "photo_cicero");
    run("do:ch5_hint_cicero");
    EXPECT_TRUE(says("ch5_n_hint_act2_cicero_request_not_completed"));
    // 150000 lies past 141210, where Keh's ladder ends. Asked for by name, a finished suspect does
    // get the "finished" line that the free hint passes over.
    profile->setCh5EvidenceStep(150000, "photo_keh");
    run("do:ch5_hint_keh");
    EXPECT_TRUE(says("ch5_n_hint_act2_keh_finished"));
}

TEST_F(HintHooks, FlashTellsTheFactsInOrderThenHisClosingLine) {
    for (int n = 1; n <= 2; ++n) {
        run("do:get_random_fact_keh");
        EXPECT_TRUE(says("ch5_flash_photo_keh_fact" + std::to_string(n)));
    }
    // Keh has two facts. The third request gives the closing line and must leave the count at 2,
    // or the stored number would run past the facts there are.
    run("do:get_random_fact_keh");
    EXPECT_TRUE(says("ch5_flash_photo_keh2_1"));
    EXPECT_EQ(profile->getCh5FlashFacts("keh"), 2);
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("total_keh_facts"), 2);
    // Each suspect has a count of its own, so Revovure starts at 1 after Keh's facts are used up.
    run("do:get_random_fact_revovure");
    EXPECT_EQ(profile->getCh5FlashFacts("revovure"), 1);

    // flash_finished acts on the "investigating" step alone: it moves Flash to "submit" and sets
    // his delay to -1. A Flash who is already "finished" must not be sent back to "submit".
    profile->setCh5CallCharacterStep("flash", "investigating");
    run("do:flash_finished");
    EXPECT_EQ(profile->getCh5CallCharacterStep("flash"), "submit");
    EXPECT_EQ(profile->getChapter5FlashDelay(), -1);
    profile->setCh5CallCharacterStep("flash", "finished");
    run("do:flash_finished");
    EXPECT_EQ(profile->getCh5CallCharacterStep("flash"), "finished");
}

TEST_F(HintHooks, ASubmissionTakesThreeHundredOnlyWhileTheRequestIsOpen) {
    struct Case {
        const char* action;
        const char* character;
        int topping;
    };
    const Case cases[] = {
        {"do:ch5_submit_fig", "revovure", 27},
        {"do:ch5_submit_zucchini", "cicero", 28},
        {"do:ch5_submit_artichoke", "keh", 29},
    };
    // Each action runs twice on the same stock. With the request completed, the 420 must stay
    // whole; with the request open, 300 go and 120 are left. Running the closed case first means
    // that a wrong deduction there is seen before the second run.
    for (const Case& c : cases) {
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), c.topping, 420);
        profile->setCh5CallCharacterStep(c.character, "request_completed");
        run(c.action);
        EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), c.topping), 420) << c.action;
        profile->setCh5CallCharacterStep(c.character, "request");
        run(c.action);
        EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), c.topping), 120) << c.action;
    }
    // Keh's submission also moves his photo on from the -1 of SetUp(), so the hint ladder sees
    // that the request was met.
    EXPECT_EQ(profile->getCh5EvidenceStep("photo_keh"), 121210);
}

TEST_F(HintHooks, TheDoughAndSealChecksFollowTheStory) {
    struct Case {
        const char* progress;
        bool dough;
        const char* after;
    };
    // The check works in both directions within the third act: without the dough the story goes to
    // the step of looking for it, with the dough it goes on to Peppertiti. In the second act,
    // holding the dough changes nothing.
    const Case cases[] = {
        {"act3_stone_tablet", false, "act3_dough_not_found"},
        {"act3_dough_not_found", true, "act3_peppertiti_conv4"},
        {"act2_lockpick_found", true, "act2_lockpick_found"},
    };
    for (const Case& c : cases) {
        profile->setStoryProgress("Ch5", c.progress);
        profile->setChapter5ItemCollected(27, c.dough);
        run("do:check_if_dough_found");
        EXPECT_EQ(profile->getStoryProgress("Ch5"), c.after) << c.progress;
    }
    // Each seal step leads to the failure line of its own visit: "seal" to visit 4, "seal2" to
    // visit 5 and "seal3" to visit 6.
    const std::pair<const char*, const char*> seals[] = {{"seal", "ch5_keh_req_visit4_failed1"},
                                                         {"seal2", "ch5_keh_req_visit5_failed1"},
                                                         {"seal3", "ch5_keh_req_visit6_failed1"}};
    for (const auto& [step, line] : seals) {
        profile->setCh5CallCharacterStep("keh", step);
        run("do:check_seal_status");
        EXPECT_TRUE(says(line)) << step;
    }
}

TEST_F(HintHooks, TheChapterStepsWriteTheProfile) {
    profile->setDay(40);
    run("do:unlock_fig");
    EXPECT_EQ(profile->getCh5FigStartDay(), 40);
    run("do:set_ch5_act_3");
    EXPECT_EQ(profile->getChapter5CurrentAct(), 3);
    run("do:start_flash_delay");
    EXPECT_EQ(profile->getCh5CallCharacterStep("flash"), "investigating");
    EXPECT_EQ(profile->getChapter5FlashDelay(), 3);
    // Enabling the free hint must not restart a wait that is already running: 2 stays 2. From -1,
    // the disabled state, it starts at 4.
    profile->setChapter5NHintDelay(2);
    run("do:enable_n_free_hint");
    EXPECT_EQ(profile->getChapter5NHintDelay(), 2);
    run("do:disable_n_free_hint");
    EXPECT_EQ(profile->getChapter5NHintDelay(), -1);
    run("do:enable_n_free_hint");
    EXPECT_EQ(profile->getChapter5NHintDelay(), 4);
    run("do:zarena_fly");
    EXPECT_EQ(profile->getChapter5Background(), 4);
}

}  // namespace
