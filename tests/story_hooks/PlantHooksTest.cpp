// The plants' hooks: the eggplant pot, the Mother's Day vase and its flower, and the summer festival's garden
// lines and seed refund.
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "core/CsvReader.h"
#include "story_hooks/StoryHooksFixture.h"
#include "support/MemoryTables.h"

namespace {

using story_hooks_test::StoryHooksTest;

// Each case sets up the seed counters, fires the refund once through a fresh visitor and compares
// the log as one string, so the amount and its place before the dismissal are checked together.
TEST_F(StoryHooksTest, TheFestivalBuysBackUnplantedSeedsAndEmptiesEverySlot) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const struct {
        // The sums show the price per index: two of index 10 pay 900, so 450 each, one of index 5
        // pays 200, and four of index 0 pay 1000, so 250 each. Index 7 adds nothing to 2100, and
        // neither do the nine of index 13 to 1300. In the last case 5000000 x 450 is 2250000000,
        // more than an int32 holds, so the payout stops at 2147483647.
        std::vector<std::pair<int, int>> seeds;  // (seed index, count)
        const char* heard;
    } cases[] = {
        {{}, "tips0 dismiss"},
        {{{7, 4}}, "tips0 dismiss"},                              // an index without a price
        {{{10, 2}, {5, 1}, {7, 3}, {0, 4}}, "tips2100 dismiss"},  // 900 + 200 + 1000
        {{{2, 1}, {3, 1}, {4, 2}, {13, 9}}, "tips1300 dismiss"},  // 300 + 300 + 700
        {{{10, 5000000}, {5, 1}}, "tips2147483647 dismiss"},      // a damaged count pays the most, not a wrap
    };
    for (const auto& c : cases) {
        // The profile carries over from case to case, so all fourteen counters start again from
        // zero. The setter takes the count first and the index second, the reverse of the pairs in
        // the table.
        for (int seed = 0; seed < 14; ++seed) profile->setCounterGardenSeed(0, seed);
        for (const auto& [seed, count] : c.seeds) profile->setCounterGardenSeed(count, seed);
        // Every case brings in a visitor of the same name, so the counter keeps growing and only
        // the step of one can be compared.
        const uint32_t before = profile->getCharacterCounter("Story Visitor");
        visitor()->performDialogueAction(nullptr, "do:summer22_refund_seeds");
        EXPECT_EQ(takeLog(), c.heard);
        // The slots must still be there with a count of zero, not be erased. That includes indexes
        // without a price, which are emptied although they paid nothing.
        const auto left = profile->getCounterGardenSeeds();
        EXPECT_EQ(left.size(), 14u);
        for (const auto& [seed, count] : left) EXPECT_EQ(count, 0) << "seed " << seed;
        EXPECT_EQ(profile->getCharacterCounter("Story Visitor"), before + 1);  // the visit is counted once
    }
}

// The parts run in order on one profile: the vase and the upgrade gained in the first are what the
// check in the second finds.
TEST_F(StoryHooksTest, TheVaseIsThePlayersOwnOrTheStorysAndTheFlowerChoiceIsStored) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    // No vase on the counter: the story's vase 317 is placed.
    Character* zariz = visitor();
    // A dismissal is queued beforehand so that the empty pendingAction below proves the hook
    // dropped it, leaving the visitor there to say the next line.
    zariz->pendingAction = "do:dismiss";
    zariz->performDialogueAction(nullptr, "do:get_vase");
    EXPECT_EQ(takeLog(), "decor317");
    EXPECT_TRUE(profile->getBool("MOTHERS_DAY_23_VASE_FREEZE", false));
    EXPECT_TRUE(profile->isVaseActive());
    EXPECT_TRUE(profile->hasUpgrade("Vase"));
    EXPECT_TRUE(zariz->pendingAction.empty());
    EXPECT_EQ(said(zariz), text("2022_mother_day_Zariz4_10"));

    // The check prefers the vase in use to the owned upgrade, and the upgrade to nothing.
    for (bool vaseOut : {true, false}) {
        // The first pass finds vase 317 still in use from get_vase. The second takes it off the
        // counter and leaves the "Vase" upgrade owned, so true has to come before false.
        if (!vaseOut) profile->deactivateDecor(317, WriteMode::Active);
        Character* asking = visitor();
        asking->performDialogueAction(nullptr, "do:check_vase");
        EXPECT_EQ(said(asking),
                  text(vaseOut ? "2022_mother_day_Zariz4_9returnvase" : "2022_mother_day_Zariz4_9returnpot"));
    }

    // A vase of the player's own already in use is kept rather than the story's.
    std::string items;
    // The catalogue is written back out as text with one row more: a copy of 317 under the id 900.
    // Dropping the first three characters removes the old id, so "317#x" becomes "900#x".
    for (const CsvRow& row : loadGameTable("items.csv", false)) {
        std::string joined;
        for (size_t i = 0; i < row.size(); ++i) joined += (i ? "#" : "") + row[i];
        items += joined + "\n";
        if (!row.empty() && row[0] == "317") items += "900" + joined.substr(3) + "\n";
    }
    test_support::MemoryTables catalogue;
    catalogue.members["items.csv"] = items;
    // The altered table is in force for this one load; clearing the source straight after keeps
    // later loads from reading it.
    decor->setTableSource(catalogue.source());
    decor->loadItems();
    decor->setTableSource(nullptr);
    // With 900 in use, get_vase is expected to name 900 in the log where the first part of the
    // test got 317.
    decor->equipItem(900);
    visitor()->performDialogueAction(nullptr, "do:get_vase");
    EXPECT_EQ(takeLog(), "decor900");
    EXPECT_TRUE(profile->isDecorActivated(900));
    // The manager is a shared singleton, so the catalogue is loaded again with the source cleared
    // and item 900 does not linger for later tests.
    decor->loadItems();

    const struct {
        const char* action;
        const char* flower;
    } flowers[] = {{"do:mothersday22_flower_selected_red", "RED_STAR_HIBISCUS"},
                   {"do:mothersday22_flower_selected_white", "MOONFLOWER"},
                   {"do:mothersday22_flower_selected_orange", "TROPICANA_ROSE"}};
    // A choice is stored twice, as the event's next flower and as the current flower type, and
    // both must agree. No reset is needed between passes because each choice overwrites the last.
    for (const auto& c : flowers) {
        Character* chooser = visitor();
        chooser->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(profile->getString("MOTHERS_DAY_23_EVENT_NEXT_FLOWER", ""), c.flower);
        EXPECT_EQ(profile->getFlowerCurrentType(), c.flower);
        EXPECT_EQ(said(chooser), text("2022_mother_day_Zariz4_6"));
    }
    // A reset stores the word "NONE" and marks the flower as failed. The log was last emptied
    // after the vase of the player's own, so a lone "dismiss" also shows that the three choices
    // asked nothing of the host.
    visitor()->performDialogueAction(nullptr, "do:mothersday22_reset_selected_flower");
    EXPECT_EQ(profile->getString("MOTHERS_DAY_23_EVENT_NEXT_FLOWER", ""), "NONE");
    EXPECT_TRUE(profile->getBool("MOTHERS_DAY_23_EVENT_FAILED_FLOWER", false));
    EXPECT_EQ(takeLog(), "dismiss");
}

TEST_F(StoryHooksTest, UnfreezingTheVaseRevivesTheEggplantAndCountsTwice) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The day is set before the hook runs because the revived plant is expected to carry it as its
    // last watered day.
    setDay(21);
    profile->setBool("MOTHERS_DAY_23_VASE_FREEZE", true, false);
    profile->setVaseActive(true);
    profile->setPlantWithered("eggplant", true);
    visitor()->performDialogueAction(nullptr, "do:mothersday22_unfreeze_vase");
    // The default is true, so a missing flag would fail here; the check passes only if the flag
    // really reads false.
    EXPECT_FALSE(profile->getBool("MOTHERS_DAY_23_VASE_FREEZE", true));
    EXPECT_FALSE(profile->isVaseActive());
    EXPECT_EQ(profile->getPlantState("eggplant"), 5u);
    EXPECT_FALSE(profile->isPlantWithered("eggplant"));
    EXPECT_EQ(profile->getPlantLastWateredDay("eggplant"), 21u);
    EXPECT_EQ(profile->getCharacterCounter("Story Visitor"), 2u);  // once itself, once for the chained visit
    EXPECT_EQ(takeLog(), "dismiss dismiss");
}

TEST_F(StoryHooksTest, TheEggplantPotAndItsCallbacks) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // A count other than zero is stored first, so that the zero expected below shows a reset and
    // not a fresh profile.
    profile->setPlantHarvestCount("eggplant", 3);
    Character* botanist = visitor();
    botanist->pendingAction = "do:dismiss";
    botanist->performDialogueAction(nullptr, "do:get_eggplant");
    EXPECT_EQ(takeLog(), "decor168 hide-plant-status");
    EXPECT_TRUE(profile->isPlantReceived("eggplant"));
    EXPECT_EQ(profile->getPlantHarvestCount("eggplant"), 0u);
    EXPECT_TRUE(botanist->pendingAction.empty());
    EXPECT_EQ(said(botanist), text("botanist_eggplant_water"));

    const struct {
        const char* action;
        const char* heard;
        const char* line;
    } cases[] = {{"do:water_eggplant", "water", "botanist_eggplant_will_be_back"},
                 {"do:water_to_ready_eggplant", "plant-ready water", "botanist_eggplant_harvest"},
                 {"do:harvest_eggplant", "harvest", "botanist_eggplant_zuzuz_request"}};
    for (const auto& c : cases) {
        // The callback of the case before is cleared, so the assertion after the action proves
        // that this action handed over its own.
        story->plantDone = nullptr;
        botanist->performDialogueAction(nullptr, c.action);
        // For the second case the order matters: the pot is marked ready before it is watered.
        EXPECT_EQ(takeLog(), c.heard);
        ASSERT_TRUE(story->plantDone) << c.action;
        // The next line may come only once the pot is done, so the test plays the callback itself
        // before it looks at the transcript. Calling an empty std::function would throw, hence the
        // ASSERT above.
        story->plantDone();  // the pot's animation is over
        EXPECT_EQ(said(botanist), text(c.line)) << c.action;
    }
    // Zero harvests and one harvest are the two sides of the branch; the loop value picks the
    // expected line as well.
    for (uint32_t harvests : {0u, 1u}) {
        profile->setPlantHarvestCount("eggplant", harvests);
        Character* zariz = visitor();
        zariz->performDialogueAction(nullptr, "do:mothersday22_check_eggplant_pot_harvest_count");
        EXPECT_EQ(said(zariz), text(harvests ? "2022_mother_day_Zariz2_3" : "2022_mother_day_Zariz2_false1"));
    }
}

TEST_F(StoryHooksTest, TheFestivalsGardenLinesFollowTheChapterAndTheGarlicLesson) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Chapter progress 10 and 11 lie on either side of the step that status 1 looks at: at 10 the
    // "nokeh" line comes even with the garlic lesson done. Status 3 follows the lesson alone, as
    // the first and last rows show.
    const struct {
        uint32_t chapter3;
        bool garlicDone;
        const char* status1;
        const char* status3;
    } cases[] = {
        {10, true, "2022_bonfyre_fest_plant2_nokeh1", "2022_bonfyre_fest_plant4_unlock2"},
        {11, false, "2022_bonfyre_fest_plant2_yeskeh1", "2022_bonfyre_fest_plant4_lock2"},
        {11, true, "2022_bonfyre_fest_plant2_unlock", "2022_bonfyre_fest_plant4_unlock2"},
    };
    for (const auto& c : cases) {
        profile->setChapter3Progress(c.chapter3);
        profile->setChapter4GardenGarlicTutorialDone(c.garlicDone);
        Character* flora = visitor();
        flora->performDialogueAction(nullptr, "do:summer22_check_garden_status_1");
        EXPECT_EQ(said(flora), text(c.status1)) << c.chapter3 << " " << c.garlicDone;
        flora->performDialogueAction(nullptr, "do:summer22_check_garden_status_3");
        EXPECT_EQ(said(flora), text(c.status3));
        // An earlier pass may have set this flag, so it is cleared before the hook that writes it.
        // The hook gives the seeds in both cases but sets the flag only when the garlic lesson is
        // done.
        profile->setBool("SUMMER23_GARDEN_TUTORIAL_DONE", false, false);
        flora->performDialogueAction(nullptr, "do:summer22_check_garden_status_2");
        // This is the first look at the log in the pass, so it also shows that the two status
        // checks before it asked nothing of the host.
        EXPECT_EQ(takeLog(), "seeds10x30");
        EXPECT_EQ(profile->getBool("SUMMER23_GARDEN_TUTORIAL_DONE", false), c.garlicDone);
        EXPECT_EQ(said(flora),
                  text(c.garlicDone ? "2022_bonfyre_fest_plant3_unlock2" : "2022_bonfyre_fest_plant3_lock2"));
    }
    Character* gamedev = visitor();
    gamedev->performDialogueAction(nullptr, "do:summer_22_game_dev_present");
    EXPECT_EQ(takeLog(), "seeds10x20");
    EXPECT_EQ(said(gamedev), text("2022_summer_avocado_seeds_2"));
}

}  // namespace
