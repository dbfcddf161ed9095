// The visit table we ship, read as the game's start-up reads it: every row loads, and the counter's first three
// days get exactly their tutorial visits, slot by slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "characters/Character.h"
#include "engine/base/RefPtr.h"
#include "game/CustomerVisit.h"
#include "game/dialogue/DialogueSystem.h"
#include "counter/CounterDayVisits.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/render/ArtLibrary.h"
#include "game/GameManager.h"
#include "game/visits/QuestSystem.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/WiredLayers.h"
#include "game/story/ChapterSetUp.h"
#include "core/CSVManager.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/loading/GameDataLoad.h"

namespace {

// The game data is loaded as on a new game, and the tests then question the loaded tables through
// the systems that use them: the visit lists, the plan of a counter day, the dialogue lines, the
// upgrades and the art. Each test starts from fresh singletons and a reset profile, then moves the
// profile to the point in the story it needs before asking which visits come. The profile and the
// manager are shared by all these systems, so a value has to be set before the call that reads it.
class ShippedVisits : public ::testing::Test {
protected:
    // The log is captured before the load because the first test counts messages written while the
    // tables are read, and the seed is fixed before anything can draw. A failed ASSERT here makes
    // GoogleTest skip the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("shipped-visits"));
        engine::resetLogOnce();
        log_.start();
        setRandomSeed(1214);
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        profile->resetProgress(true);  // a new game
        manager = GameManager::getInstance();
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
    }
    // The capture stops last, so whatever is logged while the singletons are being ended is still
    // caught.
    void TearDown() override {
        fresh_.end();
        log_.stop();
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    test_support::CapturedLog log_;

private:
    test_support::FreshSingletons fresh_;
};

TEST_F(ShippedVisits, EveryRowLoadsIntoItsGroup) {
    EXPECT_EQ(log_.count("quests.csv"), 0u) << "no row skipped";
    EXPECT_EQ(log_.count("Wrong topping"), 0u);
    const QuestSystem* scheduler = QuestSystem::getInstance();
    // A lower bound, so rows can be added to the table without touching this test.
    EXPECT_GE(scheduler->visitLists[QuestSystem::kOrdinaryVisits].size(), 23u);
    for (int group : {QuestSystem::kJudgeVisits, QuestSystem::kAttendeeVisits, QuestSystem::kChapter4Visits,
                      QuestSystem::kPostConventionVisits})
        EXPECT_FALSE(scheduler->visitLists[static_cast<size_t>(group)].empty()) << "group " << group;
    // Declared outside the loops, so a visit number has to be unique across all groups and not
    // just within its own.
    std::set<int> numbers;
    const DialogueSystem* stories = DialogueSystem::getInstance();
    for (const auto& list : scheduler->visitLists)
        for (const VisitDefinition& visit : list) {
            EXPECT_TRUE(stories->hasLine(visit.dialogue)) << visit.id << " opens with " << visit.dialogue;
            // A reaction may be empty or name an action; in the remaining case it must be an
            // existing dialogue line.
            for (const std::string* reaction : {&visit.reactionGood, &visit.reactionMediocre, &visit.reactionBad})
                EXPECT_TRUE(reaction->empty() || DialogueSystem::isActionTarget(*reaction) ||
                            stories->hasLine(*reaction))
                    << visit.id << " says " << *reaction;
            EXPECT_FALSE(visit.character.empty()) << visit.id;
            // insert() reports false in second when the number is already in the set, which is how
            // a duplicate shows up.
            EXPECT_TRUE(numbers.insert(visit.number).second) << visit.id << " shares number " << visit.number;
        }
    // The judges' reactions are drawn by number.
    for (const char* kind : {"good", "mediocre", "bad"})
        for (int n = 1; n <= 9; ++n) {
            // Builds ids such as pcjudge_reaction_good_01. The zero is fixed text, so this works
            // up to 9; a tenth reaction would come out as _010.
            const std::string id = std::string("pcjudge_reaction_") + kind + "_0" + std::to_string(n);
            EXPECT_TRUE(stories->hasLine(id)) << id;
        }
}

TEST_F(ShippedVisits, TheFirstThreeDaysBringTheTutorialVisitsInOrder) {
    using Visit = std::pair<std::string, std::string>;  // id, dialogue
    // Indexed by day minus one, with four, six and five visits. The comparison is exact in text
    // and order, so the ids must match the table letter for letter, "New D2 4rd Customer"
    // included.
    const std::vector<Visit> expected[] = {
        {{"Revovure", "revovure_day1"},
         {"New D1 1st Customer", "new_d1_1st_customer"},
         {"New D1 2nd Customer", "new_d1_2nd_customer"},
         {"New D1 3rd Customer", "new_d1_3rd_customer"}},
        {{"Revovure", "revovure_day2"},
         {"New D2 1st Customer", "new_d2_1st_customer"},
         {"New D2 2nd Customer", "new_d2_2nd_customer"},
         {"What Tutorial", "what_tutorial"},
         {"New D2 4rd Customer", "new_d2_4rd_customer"},
         {"New D2 5th Customer", "new_d2_5th_customer"}},
        {{"Landlord", "landlord_come_day3"},
         {"New D3 1st Customer", "new_d3_1st_customer"},
         {"New D3 2nd Customer", "new_d3_2nd_customer"},
         {"New D3 3rd Customer", "new_d3_3rd_customer"},
         {"New D3 4th Customer", "new_d3_4th_customer"}},
    };
    for (int day = 1; day <= 3; ++day) {
        // The day goes both into the profile and into the build call below, and the two must
        // agree.
        profile->setDay(static_cast<uint32_t>(day));
        // Several openings of the same day (a restarted day) plan the same visits.
        for (int opening = 0; opening < 5; ++opening) {
            CounterDayVisits plan = CounterDayVisits::build(day, CounterDayVisits::dayTags(false, false));
            // Added before the comparison, so an unexpected closing visit on one of these days
            // would appear as an extra entry and fail it.
            plan.addClosingVisits(day, {});
            std::vector<Visit> visits;
            for (const VisitDefinition& visit : plan.all()) visits.emplace_back(visit.id, visit.dialogue);
            EXPECT_EQ(visits, expected[day - 1]) << "day " << day;
            // Day 1 has four visits in all: one with priority leaves just the three that the next
            // check requires as timed visits.
            EXPECT_EQ(plan.priorityVisits.size(), 1u);
            // The first days' clock moves a share of the day per departing customer: a day of a few customers
            // reads as an afternoon, not as closing time after the first.
            EXPECT_GE(plan.timedVisits.size(), 3u) << "day " << day;
            // The scripted orders use what the player has on that day.
            for (const VisitDefinition& visit : plan.timedVisits) {
                // Stops the test before orders[0] is read from an empty list.
                ASSERT_EQ(visit.orders.size(), 1u) << visit.id;
                EXPECT_EQ(visit.orders[0].hasTopping(ToppingInfo::kTomatoSauce), true) << visit.id;
                EXPECT_EQ(visit.orders[0].hasTopping(ToppingInfo::kCheese), true) << visit.id;
            }
            // Nobody of the day's plan comes again as a walk-in; the delivery man's look is kept for him early on.
            const std::vector<std::string>& today = QuestSystem::getInstance()->getCharactersToday();
            // The count is exactly 1 on days 1 and 2 at each of the five openings, so opening the
            // same day again must not add the name a second time.
            EXPECT_EQ(std::count(today.begin(), today.end(), "m038"), day < 3 ? 1 : 0);
            for (const VisitDefinition& visit : plan.all())
                EXPECT_FALSE(QuestSystem::getInstance()->isCharacterFree(visit.character)) << visit.character;
        }
    }
}

TEST_F(ShippedVisits, ChapterFourLessonsAndAdvertsComeWhenTheStoryCanUseThem) {
    // Returns the dialogue names of the visits and not their ids, so the checks below look for
    // dialogue names.
    const auto idsOfDay = [&](int day) {
        std::vector<std::string> lines;
        for (const VisitDefinition& visit : QuestSystem::getInstance()->getVisitsForDay(day, kVisitDuringDay))
            lines.push_back(visit.dialogue);
        return lines;
    };
    const auto has = [](const std::vector<std::string>& lines, const char* line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    profile->setChapter3Progress(33);
    // The days asked below, 160 and 161, lie ten and eleven days after this start.
    profile->setChapter4StartedDay(150);
    // The garden opens at step 11, which waits for the first garlic: the plant lady's lesson comes that day.
    profile->setChapter4Progress(11);
    EXPECT_TRUE(has(idsOfDay(160), "Ch4_PlantLady_Visit1"));
    // Before garlic grows the advertiser's garlic week cannot be served and does not come.
    EXPECT_FALSE(has(idsOfDay(160), "Price_Ad1_1"));
    profile->setChapter4Progress(12);
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(ToppingInfo::kGarlic);
    // The step, the unlocking and the stock are all raised before the visit is asked for again, so
    // this test does not tell which of them lets it in.
    ToppingStock::getInstance()->setAmount(*profile, ToppingInfo::kGarlic, 36);
    EXPECT_TRUE(has(idsOfDay(161), "Price_Ad1_1")) << "garlic is in: his garlic week comes";
}

TEST_F(ShippedVisits, TheRefusalLessonComesWhileTheLessonsRunOrOnceATokenWaitsForIt) {
    constexpr int32_t kPepperoni = 3;
    // Reads the scheduler's visits for the day afresh on each call, so it reflects whatever the
    // profile holds at that moment.
    const auto lessonComes = [](int day) {
        const std::vector<VisitDefinition> visits = QuestSystem::getInstance()->getVisitsForDay(day, kVisitDuringDay);
        return std::any_of(visits.begin(), visits.end(),
                           [](const VisitDefinition& visit) { return visit.dialogue == "reject_tutorial1"; });
    };
    struct Case {
        const char* what;
        int day;
        bool lessonsRun;
        int tokens;
        bool learnt;
        bool comes;
    };
    // On day 9 the running lessons decide. On day 12 they do not: there the lesson needs a token
    // and must not have been learnt yet, so row four passes with the lessons off and row five
    // fails with them on.
    const Case cases[] = {
        {"the lessons' day", 9, true, 0, false, true},
        {"the lessons skipped", 9, false, 0, false, false},
        {"another day, nothing to refuse with", 12, true, 0, false, false},
        {"a token and the lesson still to learn", 12, false, 1, false, true},
        {"a token, the lesson learnt", 12, true, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset first and unlock afterwards: the reset starts a new game, and each row must begin
        // without what the row before it left behind.
        profile->resetProgress(true);
        PlayerToppings(*manager, *PlayerProfile::getInstance())
            .unlock(kPepperoni);  // bought on the first night; the lesson's order asks for it
        profile->setTutorialActive(c.lessonsRun);
        profile->setRefuseTokenAmount(c.tokens);
        profile->setBool("refuse_tutorial_done", c.learnt, false);
        EXPECT_EQ(lessonComes(c.day), c.comes);
    }

    // The oven man offers to spare the shop its lessons: taking him up on it stops them.
    profile->resetProgress(true);
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(kPepperoni);
    profile->setTutorialActive(true);
    // Kept in a local because skip, found next, is an iterator into its options.
    const DialogueLine offer = DialogueSystem::getInstance()->getLine("oven_man_visit");
    // Found by its target and not by its position, so the order of the offered answers may change.
    const auto skip = std::find_if(offer.options.begin(), offer.options.end(),
                                   [](const DialogueOption& option) { return option.target == "oven_man_no_lessons"; });
    // Needed before skip is dereferenced below; an end iterator points at no option.
    ASSERT_NE(skip, offer.options.end()) << "the oven man offers to skip the lessons";
    const DialogueLine spared = DialogueSystem::getInstance()->getLine(skip->target);
    ASSERT_FALSE(spared.options.empty());
    CustomerVisit visit;
    visit.characterName = visit.appearance = "OvenMan";
    engine::RefPtr<Character> ovenMan(Character::createWithVisit(visit, nullptr, 1.0f));
    ASSERT_TRUE(ovenMan);
    // Follows the first answer's target as a chosen reply would. The target itself has to switch
    // the lessons off, after which day 9 behaves like the "lessons skipped" row above.
    ovenMan->followTargets(nullptr, spared.options.front().target);
    EXPECT_FALSE(profile->isTutorialActive());
    EXPECT_FALSE(lessonComes(9));
}

TEST_F(ShippedVisits, ASaveAtTheFifthStepOfChapter2HasTheBiggerCounterAtItsNextCounter) {
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(2);
    profile->setChapter2Progress(5);
    // Without this the checks at the end would prove nothing, since the upgrade might already have
    // come with the chapter set-up.
    ASSERT_FALSE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("BigCounter"));
    // Called for its side effect, and the plan is dropped: building the day's visits is the step
    // that hands over the missing upgrade.
    CounterDayVisits::build(static_cast<int>(profile->getDay()), {});
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("BigCounter"));
    // Owning the upgrade and having it active are separate answers, and both are required.
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("BigCounter"));
}

// A visit's day test may hold on some day of the first month.
bool mayComeInTheFirstMonth(const VisitDefinition& visit) {
    constexpr int kLastDay = 30;
    switch (visit.dayTest) {
    // The day must be greater than dayFirst: 29 still leaves day 30, while 30 would first allow
    // day 31.
    case VisitDefinition::kDayGreater: return visit.dayFirst < kLastDay;
    // The day must be less than dayFirst: 2 allows day 1, while 1 leaves no day.
    case VisitDefinition::kDayLess: return visit.dayFirst > 1;
    // Zero in both fields is read as no limit. Otherwise a first day of 30 or earlier is enough,
    // and dayLast is not looked at. Other conditions of the visit are ignored too, so more visits
    // may be let through than really come.
    default: return (visit.dayFirst == 0 && visit.dayLast == 0) || visit.dayFirst <= kLastDay;
    }
}

TEST_F(ShippedVisits, EveryFigureOfTheFirstMonthIsDrawnWithItsFaceAndSheet) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    std::set<std::string> figures;
    for (const VisitDefinition& visit : QuestSystem::getInstance()->visitLists[QuestSystem::kOrdinaryVisits]) {
        if (!mayComeInTheFirstMonth(visit)) continue;
        // The festival stewards come as one group: its six figures are drawn.
        if (visit.character == "!Stewards") {
            // Gives steward01 to steward06. The group name itself is no figure, so the continue
            // keeps it out of the set.
            for (int steward = 1; steward <= 6; ++steward) figures.insert("steward0" + std::to_string(steward));
            continue;
        }
        figures.insert(visit.character);
        // Companions stand at the counter too and need the same art; their voice plays no part
        // here.
        for (const auto& [companion, voice] : visit.companions) figures.insert(companion);
    }
    // Also guards the loop below, which would pass without checking anything if the set were
    // empty.
    EXPECT_TRUE(figures.count("ZevizDazod")) << "the food writer comes in the first week";
    for (const std::string& figure : figures) {
        SCOPED_TRACE(figure);
        EXPECT_TRUE(manager->hasSpriteSheet(figure)) << "the counter loads the figure's sheet";
        EXPECT_EQ(art->sheetForFile(figure + "#0.ccz"), figure);
        // The empty part is the figure's own base frame, so each figure needs four frames: the
        // base, two for blinking and one for talking.
        for (const char* part : {"", "_BlinkNormal_01", "_BlinkNormal_02", "_Dialogue_01"})
            EXPECT_NE(art->findFrame(figure + part), nullptr) << figure + part;
    }
    EXPECT_NE(art->findFrame("Iris_arm_base"), nullptr) << "Iris signs with her arm";
}

}  // namespace
