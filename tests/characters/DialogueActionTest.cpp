// The answer-target interpreter and the table of "do:" actions, run on characters hosted by the recording
// test scene.
#include <functional>
#include <optional>

#include "CharacterTestHost.h"
#include "characters/CharacterActionTable.h"
#include "core/CsvReader.h"
#include "core/GeneralUtils.h"
#include "game/orders/OrderSpecParser.h"
#include "game/StoryRunFlags.h"

namespace {

using character_test::CharacterTest;

// Feeds answer targets to Character::performDialogueAction and judges them by what they leave
// behind: the returned bool, the entries the host logged, the lines in the character's transcript
// and the values in the player profile. takeLog hands over the log and empties it, so a check sees
// what happened since the previous call. The profile, dialogue and tutorial systems are singletons
// shared by the cases of a test, so a case can inherit what an earlier one wrote, and loops reset
// the values they compare.
constexpr const char* kEvidence = "test_evidence";
constexpr const char* kLock = "test_lock";

// One row of the interpreter's table. In said, nullopt means the transcript must not grow, while
// an empty string means an empty line must have been added to it. Rows may stop early, because
// before and after default to doing nothing and to passing.
struct TargetCase {
    const char* target;
    bool hosted;
    bool result;
    std::string log;                                    // what the host heard
    std::optional<std::string> said;                    // the text said, or nothing said
    std::function<void()> before = [] {};               // set-up of the case
    std::function<bool()> after = [] { return true; };  // what must hold afterwards
};

TEST_F(CharacterTest, TheInterpreterReadsLinesVerbsAndActions) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DialogueSystem* lines = DialogueSystem::getInstance();
    lines->addLine("The lock is on.", "lock_on", DialogueOption(4, "do:nothing", ""), DialogueOption());
    lines->addLine("The lock is off.", "lock_off", DialogueOption(4, "do:nothing", ""), DialogueOption());
    // The give: rows need the topping codes loaded. The host logs a topping by its id, so the id
    // is looked up from the code "pe" rather than written into the expected text.
    GameManager::getInstance()->loadToppings("toppings.csv");
    const std::string pepperoni = std::to_string(GameManager::getInstance()->getToppingByCode("pe").id);
    // The returned closure runs long after this call has ended, so it copies step and the profile
    // pointer instead of referring to them.
    auto stepIs = [profile](int step) {
        return [profile, step] { return profile->getCh5EvidenceStep(kEvidence) == step; };
    };
    auto stepAt = [profile](int step) { return [profile, step] { profile->setCh5EvidenceStep(step, kEvidence); }; };

    // Row order matters. "TRUE" sets the lock, "True" reads as false and clears it, "true" sets it
    // again, and the check_content rows rely on that: with the lock set the first id is said, and
    // once a row's set-up clears it the second is. Likewise go:test_story must find no progress
    // before go:test_story:3 stores "3". The evidence rows set their own start: adding 2 turns
    // step 0 into 2 but leaves -1 alone, and setting 0 over 5 leaves 5 while setting 3 gives 3.
    const TargetCase cases[] = {
        {"", true, false, "dismiss", std::nullopt},
        {"", false, false, "", std::nullopt},
        {"visit_sample_good", true, true, "", line("visit_sample_good").text},
        {"nosuchverb:visit_sample_good", true, true, "", ""},  // the whole target is the (unknown) line id
        {"do", true, true, "", ""},
        {"do:", true, true, "", std::nullopt},
        {"do:x:y", true, true, "", std::nullopt},
        {"do:dismiss:now", true, true, "", std::nullopt},
        {"go:test_story", true, false, "", std::nullopt, [] {},
         [profile] { return profile->getStoryProgress("test_story").empty(); }},
        {"go:test_story:3", true, true, "", std::nullopt, [] {},
         [profile] { return profile->getStoryProgress("test_story") == "3"; }},
        {"set:test_lock:TRUE", true, true, "", std::nullopt, [] {},
         [profile] { return profile->isStoryContentLocked(kLock); }},
        {"set:test_lock:True", true, true, "", std::nullopt, [] {},
         [profile] { return !profile->isStoryContentLocked(kLock); }},
        {"set:test_lock:true", true, true, "", std::nullopt, [] {},
         [profile] { return profile->isStoryContentLocked(kLock); }},
        {"check_content:test_lock:lock_on", true, false, "", std::nullopt},
        {"check_content:test_lock:lock_on:lock_off", true, true, "", std::string("The lock is on.")},
        {"check_content:test_lock:lock_on:lock_off", true, true, "", std::string("The lock is off."),
         [profile] { profile->setStoryContentLocked(kLock, false); }},
        {"give:zz:5", true, false, "", std::nullopt},
        {"give:pe:5", false, true, "", std::nullopt},
        {"give:pe:5", true, true, "stock" + pepperoni + "x5", std::nullopt},
        {"add_evidence:test_evidence:2", true, true, "", std::nullopt, stepAt(-1), stepIs(-1)},
        {"add_evidence:test_evidence:2", true, true, "", std::nullopt, stepAt(0), stepIs(2)},
        {"set_evidence:test_evidence:0", true, true, "", std::nullopt, stepAt(5), stepIs(5)},  // collected, not written
        {"set_evidence:test_evidence:3", true, true, "", std::nullopt, stepAt(5), stepIs(3)},
        {"set_description:keh_1:TRUE", true, true, "", std::nullopt,
         [profile] { profile->setCollectionAppNotifBuffer(""); },
         [profile] { return profile->getCollectionAppNotifBuffer() == "description:keh_1"; }},
        {"highlight_evidence:test_evidence:x", true, false, "", std::nullopt, [] {},
         [profile] { return !profile->isCh5EvidenceHighlight(kEvidence); }},
        {"palooza_keh_visit_after_match_reaction_serum_no_okay", true, true, "",
         std::string("Next year, Ambrosia takes the cup back. Enjoy it while it lasts."), [] {}, [] { return true; }},
    };
    for (const TargetCase& c : cases) {
        c.before();
        Character* figure = nullptr;
        if (c.hosted) {
            figure = host->bringIn(visitOf(""));
        } else {
            // This figure sits in the scene and has a bubble layer, but did not arrive through
            // bringIn. Its rows expect an empty log, even for give:pe:5, which still returns true.
            figure = Character::create("f003", Character::NoMood, 0.8f);
            figure->setBubbleLayer(host);
            host->addChild(figure);
        }
        // The checks read the figure after its action has run, and an action may dismiss the
        // visit, so a reference is held until the iteration ends.
        engine::RefPtr<Character> keep(figure);
        // Counting from here keeps anything said on arrival out of the comparison.
        const size_t saidBefore = figure->transcript.size();
        EXPECT_EQ(figure->performDialogueAction(nullptr, c.target), c.result) << c.target;
        EXPECT_EQ(takeLog(), c.log) << c.target;
        if (c.said) {
            // An ASSERT, since back() on an empty transcript would be undefined. A failure here
            // ends the whole test, not just this row.
            ASSERT_EQ(figure->transcript.size(), saidBefore + 1) << c.target;
            EXPECT_EQ(figure->transcript.back(), *c.said) << c.target;
        } else {
            EXPECT_EQ(figure->transcript.size(), saidBefore) << c.target;
        }
        EXPECT_TRUE(c.after()) << c.target;
        if (std::string(c.target).rfind("palooza", 0) == 0) {
            EXPECT_EQ(figure->currentMood, Character::Regret);
        }
        figure->removeFromParent();
        step(0.1f);
    }
}

TEST_F(CharacterTest, SubmittedEvidenceSaysItsReactionAndMovesItsStep) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DialogueSystem* lines = DialogueSystem::getInstance();
    lines->addLine("Keh looks at the photo.", "keh_on_photo", DialogueOption(4, "do:nothing", ""), DialogueOption());
    lines->addLine("Keh has seen it before.", "keh_own_answer", DialogueOption(4, "do:nothing", ""), DialogueOption());
    // No target below names this id. The submit:flash case expects its text, so the interpreter
    // has to arrive at the id by itself.
    lines->addLine("Nothing more to learn.", "ch5_flash_photo_keh3_1", DialogueOption(4, "do:nothing", ""),
                   DialogueOption());
    Ch5Evidence photo;
    photo.group = "photo_keh";
    photo.text18 = "photo";
    // A suspect's entry pairs the line to say with the step to store: submit:keh says keh_on_photo
    // and moves the step from 1 to 4. Flash's line id is empty, yet his step 6 is still stored.
    // Octavia has no entry, which gives step -1.
    photo.suspects["keh"] = {"keh_on_photo", 4};
    photo.suspects["flash"] = {"", 6};
    const struct {
        const char* target;
        const char* said;
        int step;
    } cases[] = {
        {"submit:keh", "Keh looks at the photo.", 4},
        {"submit:keh:photo_keh:keh_own_answer", "Keh has seen it before.", 1},  // its own answer keeps the step
        {"submit:octavia", "", -1},                                             // no reaction: an empty line
        {"submit:flash", "Nothing more to learn.", 6},                          // no further fact to tell
    };
    host->selectedEvidence = photo;
    // Flash has told every fact he has about Keh.
    profile->setCh5FlashFacts("keh", 99);
    for (const auto& c : cases) {
        // Starting from 1 each time lets the row with its own answer show that the step was kept,
        // as the other rows all end on a different number.
        profile->setCh5EvidenceStep(1, "photo_keh");
        Character* figure = host->bringIn(visitOf(""));
        EXPECT_TRUE(figure->performDialogueAction(nullptr, c.target)) << c.target;
        EXPECT_EQ(figure->transcript.back(), c.said) << c.target;
        EXPECT_EQ(profile->getCh5EvidenceStep("photo_keh"), c.step) << c.target;
        figure->removeFromParent();
    }
    // A default-built evidence counts as none chosen, so submit:keh now returns false although it
    // worked in the loop.
    host->selectedEvidence = Ch5Evidence();
    EXPECT_FALSE(host->bringIn(visitOf(""))->performDialogueAction(nullptr, "submit:keh"));  // nothing chosen
}

// ---- rows of the table ----------------------------------------------------------------------------------

TEST_F(CharacterTest, PlacingAnOrderStartsThePatienceUnlessItIsFree) {
    // place_order_and_visit logs the same "order" as place_order, so only patienceStarted tells
    // the two apart. The order counts as taken in all three cases.
    const struct {
        const char* action;
        const char* log;
        bool patience;
    } cases[] = {{"do:place_order", "order", true},
                 {"do:place_order_free", "order-free", false},
                 {"do:place_order_and_visit", "order", false}};
    for (const auto& c : cases) {
        Character* figure = host->bringIn(visitOf(""));
        figure->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.log) << c.action;
        EXPECT_TRUE(figure->orderTaken) << c.action;
        EXPECT_EQ(figure->patienceStarted, c.patience) << c.action;
    }
}

TEST_F(CharacterTest, TheFirstDayRewardTopsTheFundsUpToAThousand) {
    // The logged change is 1000 minus the current funds: 300 gives 700, and 1200 gives -200, so a
    // richer player loses money. At exactly 1000 a change of 0 is still logged.
    const struct {
        int32_t funds;
        const char* log;
    } cases[] = {{1200, "funds-200 dismiss"}, {300, "funds700 dismiss"}, {1000, "funds0 dismiss"}};
    for (const auto& c : cases) {
        PlayerProfile::getInstance()->setFunds(c.funds);
        host->bringIn(visitOf(""))->performDialogueAction(nullptr, "do:first_day_reward");
        EXPECT_EQ(takeLog(), c.log) << c.funds;
    }
}

TEST_F(CharacterTest, TheBlueBoxCustomerJudgesTheServedBox) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const struct {
        uint32_t box;
        bool withFollowUp;
        const char* followUp;
        uint32_t counter;
    } cases[] = {
        {18, true, "valentine2_lulu_quest3_reaction_good", 7},
        {3, true, "valentine2_lulu_quest3_reaction_not_blue", 0},
        {18, false, "", 7},  // no line asked for: the counter is still written
    };
    for (const auto& c : cases) {
        // Without this reset the 7 written for box 18 would still be there when the box 3 row
        // expects 0.
        profile->setCharacterCounter("Test Customer", 0);
        profile->setCurrentZuzuzBox(c.box, WriteMode::Active);
        std::string followUp;
        Character* figure = host->bringIn(visitOf(""));
        // The action hands back the id of its line through the pointer. Null means the caller
        // wants no line, and the action must cope with that.
        figure->performDialogueAction(c.withFollowUp ? &followUp : nullptr, "do:valentines_progress_if_blue");
        EXPECT_EQ(followUp, c.followUp) << c.box;
        EXPECT_EQ(profile->getCharacterCounter("Test Customer"), c.counter) << c.box;
    }
}

// The visit's good reaction is an action here, not a line id. getServedReactionLine must run it
// and return the id it picks, the same one that box 18 yields in the test above, rather than the
// "do:" text itself.
TEST_F(CharacterTest, AServedReactionSaysTheLineItsActionPicks) {
    PlayerProfile::getInstance()->setCurrentZuzuzBox(18, WriteMode::Active);
    CustomerVisit visit = visitOf("");
    visit.goodReactionId = "do:valentines_progress_if_blue";
    Character* figure = host->bringIn(visit);
    EXPECT_EQ(figure->getServedReactionLine(100, {}, 0, ""), "valentine2_lulu_quest3_reaction_good");
}

TEST_F(CharacterTest, ChainedActionsRunWithAndWithoutAHost) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    host->bringIn(visitOf(""))->performDialogueAction(nullptr, "do:valentine22_zariz_set_check");
    EXPECT_TRUE(StoryRunFlags::getInstance().zarizChecked);
    EXPECT_EQ(takeLog(), "dismiss");

    // Without a host the profile is still written and nothing is asked of a scene.
    Character* alone = Character::create("f003", Character::NoMood, 0.8f);
    // This character is never given a parent, so the reference is what holds it through the three
    // calls below.
    engine::RefPtr<Character> keep(alone);
    EXPECT_TRUE(alone->performDialogueAction(nullptr, "do:summer_event_popup_tutorial_done"));
    EXPECT_TRUE(profile->getBool("summer_2021_event_popup_tutorial_done", false));
    EXPECT_TRUE(alone->performDialogueAction(nullptr, "do:valentine_fail"));
    EXPECT_TRUE(alone->performDialogueAction(nullptr, "do:valentine_fail"));
    // The count grows by one per call, so two runs of valentine_fail give 2.
    EXPECT_EQ(profile->getEventFails("ZUZUZ_MY_HEART"), 2);
    EXPECT_EQ(takeLog(), "");

    host->bringIn(visitOf(""))->performDialogueAction(nullptr, "do:summer_event_popup_tutorial_done");
    EXPECT_EQ(takeLog(), "event-buttons dismiss");  // the summer story's step closes the visit
}

// Counts the kitchen tutorial's notifications. The test never registers the listener by hand, so
// constructing it has to be enough to subscribe it.
struct KitchenListener : TutorialSystem::TutorialListener {
    void markKitchenTutorialShown() override { ++heard; }
    int heard = 0;
};

TEST_F(CharacterTest, TutorialActionsStartTheirTutorials) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    const struct {
        const char* action;
        int step;
    } cases[] = {{"do:share_tutorial", 1},
                 {"do:duvire_tutorial", 3},
                 {"do:house_special_tutorial", 81},
                 {"do:start_bears_rizevad_tutorial", 113},
                 {"do:submit_tutorial", 122}};
    for (const auto& c : cases) {
        // Cleared for each row, so that a step or active flag left by the previous tutorial cannot
        // satisfy the checks.
        tutorial->step = 0;
        tutorial->active = false;
        host->bringIn(visitOf(""))->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(tutorial->step, c.step) << c.action;
        EXPECT_TRUE(tutorial->active) << c.action;
    }
    EXPECT_TRUE(PlayerProfile::getInstance()->isDuvireUnlocked());
    EXPECT_TRUE(PlayerProfile::getInstance()->isStoryContentLocked("bear_sequence_started"));
    tutorial->clearOverlayNodes();
    tutorial->step = 0;
    tutorial->active = false;
    // Drops whatever the loop's actions logged, so the last check sees the oven booster's
    // "dismiss" alone.
    takeLog();

    KitchenListener kitchen;
    host->bringIn(visitOf(""))->performDialogueAction(nullptr, "do:oven_booster_tutorial");
    EXPECT_EQ(kitchen.heard, 1);
    EXPECT_EQ(takeLog(), "dismiss");
}

TEST_F(CharacterTest, EveryActionOfTheShippedStoriesIsInTheTable) {
    const CsvRows rows = loadGameTable("stories.csv", true);
    ASSERT_FALSE(rows.empty());
    size_t actions = 0;
    for (const CsvRow& row : rows) {
        // Answer targets are read from columns 4, 7 and 10, and one cell may chain several with
        // "&&". The size test lets shorter rows through without reading past their end.
        for (size_t column = 4; column < row.size() && column <= 10; column += 3) {
            for (const std::string& target : splitString(row[column], "&&")) {
                if (!DialogueSystem::isActionTarget(target)) continue;
                ++actions;
                EXPECT_NE(CharacterActionTable::find(target), nullptr) << target << " in " << row[0];
            }
        }
    }
    // Guards against an empty pass: if the columns moved, the loop would find no actions and
    // nothing above would fail.
    EXPECT_GT(actions, 10u);
}

TEST_F(CharacterTest, TheFirstDaysVisitorsGreetAndDeliver) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const struct {
        bool tutorialDone;
        const char* said;
    } greetings[] = {{false, "revovure_day1_force"}, {true, "revovure_day1_ausure"}};
    for (const auto& c : greetings) {
        profile->setTutorialCompleted(c.tutorialDone);
        Character* neighbour = host->bringIn(visitOf("revovure_day1"));
        neighbour->performDialogueAction(nullptr, "do:revovure_check_firstrun");
        EXPECT_EQ(neighbour->transcript.back(), line(c.said).text);
    }

    Character* delivery = host->bringIn(visitOf("delivery_guy_come_start0"));
    delivery->performDialogueAction(nullptr, "do:get_purchased_items");
    // The same action runs before and after this purchase, and the log is taken once for both, so
    // "purchases" must come first and "purchases+tablet" second.
    profile->addRecentlyPurchasedUpgrade(24);
    delivery->performDialogueAction(nullptr, "do:get_purchased_items");
    EXPECT_EQ(takeLog(), "purchases purchases+tablet");
}

}  // namespace
