// The special visitors' and the gadget seller's hooks, and the shipped stories' rows: every action they name is
// in the table and every chain runs without a host.
#include <set>

#include "characters/CharacterActionTable.h"
#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/GardenGadgets.h"
#include "story_hooks/StoryHooksFixture.h"
#include "support/MemoryTables.h"

namespace {

using story_hooks_test::StoryHooksTest;

TEST_F(StoryHooksTest, TheSurferHagglesOverAFixedPriceOnly) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Half of 1801 is expected as 900, so the odd unit is dropped. A fixed price of -1 means none:
    // half off then sets no price, while the full discount still sets 0. The order of the rows
    // matters, because the two reward rows at the end expect the 100 percent left by the row
    // before them.
    const struct {
        const char* action;
        int fixedPrice;
        int percent;
        const char* heard;
        const char* line;
    } cases[] = {
        {"do:surfer_get_no_discount", 100, 0, "", "2022_earth_day_surferdude1_8"},
        {"do:surfer_get_half_discount", 100, 50, "price50", "2022_earth_day_surferdude1_11"},
        {"do:surfer_get_half_discount", 1801, 50, "price900", "2022_earth_day_surferdude1_11"},
        // Without a fixed price the order keeps its own price: half of nothing is not a free pizza.
        {"do:surfer_get_half_discount", -1, 50, "", "2022_earth_day_surferdude1_11"},
        {"do:surfer_get_full_discount", 100, 100, "price0", "2022_earth_day_surferdude1_13"},
        {"do:surfer_get_full_discount", -1, 100, "price0", "2022_earth_day_surferdude1_13"},
        {"do:get_surfer_half_discount_reward", -1, 100, "funds5000", "2022_earth_day_surferdude_discount2_6"},
        {"do:get_surfer_full_discount_reward", -1, 100, "give-gems5", "2022_earth_day_surferdude_free2_8"},
    };
    for (const auto& c : cases) {
        CustomerVisit visit = visitOf("");
        visit.priceAmount = c.fixedPrice;
        Character* surfer = story->bringIn(visit);
        surfer->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.heard) << c.action << " at " << c.fixedPrice;
        // The default of -5 matches no expected percentage, so a value that was never stored fails
        // even in the row that expects 0.
        EXPECT_EQ(profile->getInt("SURFER_DISCOUNT_PERCENTAGE", -5), c.percent) << c.action;
        EXPECT_EQ(said(surfer), text(c.line)) << c.action;
    }
}

// The first half follows one note from opening to closing, the second books five visits with
// different outcomes and reads the totals afterwards.
TEST_F(StoryHooksTest, IrisNotesTakeTheOrderOnceReadAndHerVisitsAreBooked) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    Character* iris = visitor("Iris_Pep", "Iris");
    iris->performDialogueAction(nullptr, "do:iris_note_pe");
    EXPECT_EQ(takeLog(), "note:ScribbledNote");
    EXPECT_EQ(story->noteText, CSVManager::getInstance()->getMiscLine("iris_note_pe"));
    EXPECT_EQ(said(iris), story->noteText);  // the note is part of what she said
    // The order has to wait for the note to be closed; closeNote stands in for the player doing
    // so.
    EXPECT_FALSE(iris->orderTaken);
    story->closeNote();
    EXPECT_EQ(takeLog(), "order");
    EXPECT_TRUE(iris->orderTaken);
    // Its log is not read here, but the first visit below expects an empty one, so anything noted
    // by this call would fail there.
    alone()->performDialogueAction(nullptr, "do:iris_note_ch");  // no host, no note

    setDay(17);
    // Two visits succeed and three fail. The failures go to separate counts by dialogue, and
    // "Iris_Other" belongs to neither, so both counts end at 1.
    const struct {
        const char* dialogue;
        const char* action;
        int hints;
        const char* heard;
    } visits[] = {
        {"Iris_Pep", "do:iris_complete", 0, ""},      {"Iris_Cheese", "do:iris_complete", 2, ""},
        {"Iris_Pep", "do:iris_fail", 0, "dismiss"},   {"Iris_Cheese", "do:iris_fail", 0, "dismiss"},
        {"Iris_Other", "do:iris_fail", 0, "dismiss"},
    };
    // The achievement system is shared between tests, so its value is read first and only the
    // growth is compared: one of the two completed visits used no hints.
    const int32_t noHintBefore = AchievementSystem::getInstance()->getVariableValue("iris_no_hint");
    for (const auto& c : visits) {
        Character* visiting = visitor(c.dialogue, "Iris");
        visiting->hintCount = c.hints;
        visiting->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.heard) << c.dialogue << " " << c.action;
    }
    EXPECT_EQ(profile->getInt("iris_last_visit", 0), 17);
    // The keys are not spelled alike: completion is stored under "pep" and "ch", the failures
    // under "pe" and "ch".
    EXPECT_TRUE(profile->getBool("iris_pep_complete", false));
    EXPECT_TRUE(profile->getBool("iris_ch_complete", false));
    EXPECT_EQ(profile->getInt("iris_pe_fails", 0), 1);
    EXPECT_EQ(profile->getInt("iris_ch_fails", 0), 1);
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("iris_no_hint"),
              noHintBefore + 1);  // only the hintless
    // Five is the number of visits in the table; reading the note at the start did not count as
    // one.
    EXPECT_EQ(profile->getCharacterCounter("Iris"), 5u);
}

TEST_F(StoryHooksTest, NsNoteTheWinterVisitorAndTheRobotsFreeHelp) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    Character* n = visitor("", "N");
    // The queued dismissal must be dropped when the note opens, since the leaving is left to the
    // note's close callback.
    n->pendingAction = "do:dismiss";
    n->performDialogueAction(nullptr, "do:show_N_tip");
    EXPECT_EQ(takeLog(), "note:SpecialNote");
    EXPECT_TRUE(n->pendingAction.empty());
    EXPECT_FALSE(story->noteText.empty());
    // Closing the note brings the review first and the dismissal second; before that the log held
    // nothing but the note.
    story->closeNote();
    EXPECT_EQ(takeLog(), "review5:N:0 dismiss-served");

    // The winter event starts before he leaves and its button is refreshed afterwards. This one
    // action raises his counter by two, and the exchange below by one, which gives 2 and then 3.
    visitor("", "Duzader")->performDialogueAction(nullptr, "do:duzader_arrive_and_dismiss");
    EXPECT_EQ(takeLog(), "winter dismiss-served winter-button");
    EXPECT_EQ(profile->getCharacterCounter("Duzader"), 2u);
    visitor("", "Duzader")->performDialogueAction(nullptr, "do:duzader_exchange_and_leave");
    EXPECT_EQ(takeLog(), "exchange duzader-left dismiss-served");
    EXPECT_EQ(profile->getCharacterCounter("Duzader"), 3u);

    // Starting from 0 and from 1 both give 1, so the free help is set to one and not added to what
    // was there.
    for (int before : {0, 1}) {
        profile->setInt("free_megabyte_help", before, false);
        Character* robot = visitor();
        robot->performDialogueAction(nullptr, "do:megabyte_tutorial");
        EXPECT_EQ(profile->getFreeMegabyteHelp(), 1) << before;
        EXPECT_EQ(said(robot), text("Megabyte_Visit5_6"));
    }
    const struct {
        const char* action;
        const char* line;
    } velvette[] = {{"do:accept_velvette", "velvette_accepted_leave"},
                    {"do:reject_velvette", "velvette_rejected_leave"}};
    for (const auto& c : velvette) {
        Character* seller = visitor("", "Velvette");
        seller->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(said(seller), text(c.line));
    }
    // Accepting and rejecting each count as a visit, so the two passes add up to 2.
    EXPECT_EQ(profile->getCharacterCounter("Velvette"), 2u);
}

TEST_F(StoryHooksTest, ThePosterComesOffOnlyWhenTheGemsAreThere) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // A window wash priced in gems.
    CSVManager* tables = CSVManager::getInstance();
    // A small repairs table in memory fixes the price at 7 gems and leaves the funds price empty,
    // so the test does not depend on the shipped prices.
    test_support::MemoryTables repairs;
    repairs.members["repairs.csv"] =
        "id#name#conditions#price_funds#price_gems#picture#title#description\n"
        "5#WindowWash#revovure_poster_active##7#repair_window#Window Wash#Sparkling windows.\n";
    tables->setTableSource(repairs.source());
    tables->loadRepairs();
    tables->setTableSource(nullptr);
    const int gems = 7;
    // An offer value of 9 is stored so that the failed purchase can be seen to leave it alone.
    profile->setRevovureOffer(9);
    // One gem short, 6 of 7, must change nothing; exactly 7 must be enough. Together the two
    // attempts pin the comparison at its edge.
    profile->setGems(gems - 1);
    visitor("", "Revovure")->performDialogueAction(nullptr, "do:revovure_poster_removal_bought");
    EXPECT_EQ(takeLog(), "gems" + std::to_string(gems));  // the host says the gems are short
    EXPECT_EQ(profile->getRevovureOffer(), 9u);
    EXPECT_FALSE(profile->isDecorUnlocked(318));

    profile->setGems(gems);
    visitor("", "Revovure")->performDialogueAction(nullptr, "do:revovure_poster_removal_bought");
    EXPECT_EQ(takeLog(), "take-gems" + std::to_string(gems) + " dismiss");
    // The cast keeps both sides unsigned. An offer at or beyond the largest signed 32-bit day
    // cannot be reached by a day counter in that range.
    EXPECT_GE(profile->getRevovureOffer(), uint32_t(INT32_MAX));  // past every game day
    EXPECT_TRUE(profile->isDecorUnlocked(318));
    // The table manager is shared, so the repairs are loaded again without the memory source and
    // later tests do not see the window wash row.
    tables->loadRepairs();
}

// The steps build on each other: the questions before any sale, the failed purchases, the real
// sales, then the same questions again. The sales have to come between the two rounds, since their
// flags decide which line is said.
TEST_F(StoryHooksTest, TheGadgetSellerBooksHisSalesAndAsksAboutThem) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The prices are read through the same tables and profile that the game uses, so the test
    // follows the gadget data instead of repeating the numbers.
    const GardenGadgets gadgets(*CSVManager::getInstance(), *profile);
    setDay(33);
    const struct {
        const char* action;
        const char* gadget;
        const char* flag;
        const char* line;
    } sales[] = {{"do:purchase_price_glue", "oven_glue", "CH4_PURCHASED_PRICE_GLUE", "Price_Visit2_3"},
                 {"do:purchase_price_spray", "bugs_spray", "CH4_PURCHASED_PRICE_SPRAY", "Price_Visit3_4"},
                 {"do:purchase_price_lock", "lock", "CH4_PURCHASED_PRICE_LOCK", "Price_Visit4_5"}};
    // Before any sale the seller hears that nothing was used.
    const struct {
        const char* action;
        const char* unused;
        const char* used;
    } checks[] = {
        {"do:trust_and_check_if_purchased_price_glue", "Price_Visit3_2_not_used_glue_and_trust",
         "Price_Visit3_2_used_glue_and_trust"},
        {"do:suspect_and_check_if_purchased_price_glue", "Price_Visit3_2_not_used_glue_and_suspect",
         "Price_Visit3_2_used_glue_and_suspect"},
        {"do:check_if_purchased_price_spray", "Price_Visit4_3", "Price_Visit4_3_bug"},
    };
    for (const auto& c : checks) {
        Character* seller = visitor("", "Price");
        seller->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(said(seller), text(c.unused)) << c.action;
    }
    // A player short of a gadget's price buys nothing: the seller just goes.
    for (const auto& c : sales) {
        // number4 is the gadget's price here, as the "take" entry further down shows. One unit
        // less must fail, and in the next loop the exact price must do.
        profile->setFunds(gadgets.item(c.gadget).number4 - 1);
        Character* seller = visitor("", "Price");
        seller->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), "dismiss") << c.action;
        EXPECT_FALSE(profile->getBool(c.flag, false)) << c.action;
        // Day 33 was set at the top, so a purchase date other than 33 shows that the refused sale
        // was not booked.
        EXPECT_NE(profile->getDrPrice(c.gadget), 33) << c.action;
    }
    for (const auto& c : sales) {
        profile->setFunds(gadgets.item(c.gadget).number4);
        Character* seller = visitor("", "Price");
        seller->performDialogueAction(nullptr, c.action);
        // The host here only writes the charge down and does not lower the funds, which is why
        // every sale sets its own amount first.
        EXPECT_EQ(takeLog(), "take" + std::to_string(gadgets.item(c.gadget).number4)) << c.action;
        EXPECT_EQ(profile->getDrPrice(c.gadget), 33) << c.action;
        EXPECT_TRUE(profile->getBool(c.flag, false)) << c.action;
        EXPECT_EQ(said(seller), text(c.line)) << c.action;
    }
    // The table of questions is used a second time, now with the lines for a player who bought the
    // gadgets.
    for (const auto& c : checks) {
        Character* seller = visitor("", "Price");
        seller->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(said(seller), text(c.used)) << c.action;
    }
    // The glue moves the next oven repair one to three days on, never zero, and a sale with no host still books.
    std::set<uint32_t> shifts;
    // Enough money for sixty sales in a row, so that no pass falls into the branch for a player
    // who is short.
    profile->setFunds(1000000);
    for (int sale = 0; sale < 60; ++sale) {
        // Every pass starts again from day 20, so the difference is the shift of that one sale: a
        // result of 22 gives 2. The subtraction is unsigned, so a move backwards would wrap to a
        // huge number and fail the comparison as well.
        profile->setLastOvenRepair(20);
        alone()->performDialogueAction(nullptr, "do:purchase_price_glue");
        shifts.insert(profile->getLastOvenRepair() - 20);
    }
    // The shift is random, so the set gathers what sixty sales produced. If the three values are
    // equally likely, the chance of missing one of them is below one in a billion.
    EXPECT_EQ(shifts, (std::set<uint32_t>{1, 2, 3}));
    EXPECT_EQ(takeLog(), "");
}

TEST_F(StoryHooksTest, ChapterRowsWriteTheirFactsWithAndWithoutAHost) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Each row runs with a fresh visitor and is judged by its log alone; the facts it leaves in
    // the profile are read together after the loop.
    const struct {
        const char* action;
        const char* heard;
    } rows[] = {
        {"do:basil_steward_failed", "steward-failed"},
        {"do:give_cactus", "decor64"},
        {"do:pizzacon_invitation_accept", "rider-id dismiss"},
        {"do:athlete_order_failed", "dismiss"},
        {"do:cook_off_tie", "dismiss"},
        {"do:refuse_serum_use", "dismiss"},
        {"do:hobo2_data_collected", "dismiss"},
        {"do:get_megabyte", "dismiss-served"},
        {"do:lie_bdp_review", "review1:BDP Customer:0 dismiss"},
        {"do:unlock_garden_decor", "dismiss"},
        {"do:stewards_gift", "dismiss"},
    };
    for (const auto& c : rows) {
        visitor()->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.heard) << c.action;
    }
    EXPECT_TRUE(profile->isChapter3FitnessGuyFailed());
    EXPECT_TRUE(profile->isChapter3CookOffTie());
    EXPECT_TRUE(profile->getBool("chapter_3_refused_vial_use", false));
    EXPECT_TRUE(profile->hasChapter4GotMegabyte());

    // The payout is 34000, or 29000 when half of the investment has already been given back, so
    // the difference is 5000.
    for (bool halfReturned : {false, true}) {
        profile->setHobo2VividavideInvestHalfReturned(halfReturned);
        visitor()->performDialogueAction(nullptr, "do:hobo2_come8_leave_pay");
        EXPECT_EQ(takeLog(), halfReturned ? "funds29000 dismiss" : "funds34000 dismiss");
    }
    Character* hobo = alone();
    // Without a host there is no payout to hear, but the queued dismissal must still be dropped,
    // which is what this checks.
    hobo->pendingAction = "do:dismiss";
    hobo->performDialogueAction(nullptr, "do:hobo2_come8_leave_pay");
    EXPECT_TRUE(hobo->pendingAction.empty());
    // The toppings action is expected to store the current day as the offer, so a day is set that
    // can be recognised afterwards.
    setDay(8);
    alone()->performDialogueAction(nullptr, "do:unlock_all_ch1_toppings");
    EXPECT_EQ(profile->getRevovureOffer(), 8u);
}

TEST_F(StoryHooksTest, TheShippedStoriesNameOnlyRowsOfTheTableAndRunWithoutAHost) {
    // The answers' targets are taken from columns 4, 7 and 10, a step of three, and the size check
    // covers shorter rows. One cell may chain several targets with "&&"; they are split, and those
    // that are actions go into the set, so an action named in many lines is tested once.
    const CsvRows rows = loadGameTable("stories.csv", true);
    std::set<std::string> actions;
    for (const CsvRow& row : rows)
        for (size_t column = 4; column < row.size() && column <= 10; column += 3)
            for (const std::string& target : splitString(row[column], "&&"))
                if (DialogueSystem::isActionTarget(target)) actions.insert(target);
    // The visits' reactions to the served pizza are actions too.
    for (const CsvRow& row : loadGameTable("quests.csv", true))
        for (size_t column = 16; column < row.size() && column <= 18; ++column)
            for (const std::string& target : splitString(row[column], "&&"))
                if (DialogueSystem::isActionTarget(target)) actions.insert(target);
    // A null result means that a shipped line names an action the table does not know.
    for (const std::string& action : actions) EXPECT_NE(CharacterActionTable::find(action), nullptr) << action;
    // Every family's hooks are reached from the shipped lines.
    for (const char* hook : {"do:valentines_progress_if_half_cut", "do:mothersday22_flower_selected_red",
                             "do:summer22_refund_seeds", "do:revovure_poster_removal_bought", "do:iris_note_pe",
                             "do:purchase_price_lock", "do:halloween_reward", "do:get_surfer_full_discount_reward"})
        EXPECT_EQ(actions.count(hook), 1u) << hook;
    // Whatever a chain asks of a scene is skipped without one, and nothing breaks.
    for (const std::string& action : actions) {
        // Every action gets a new character, so a transcript or a pending action left by one
        // cannot affect the next. The profile is shared by all of them.
        Character* nobodysVisitor = alone();
        // This loop hands over a string for the follow-up, whereas the other hook tests pass null,
        // so the call is exercised in that form too.
        std::string followUp;
        nobodysVisitor->performDialogueAction(&followUp, action);
    }
    EXPECT_EQ(takeLog(), "");
}

}  // namespace
