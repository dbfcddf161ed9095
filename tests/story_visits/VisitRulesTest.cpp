// The rules of a chapter-5 visit without its scene: the happiness meter's clock, the missed taps, paying for a
// stay, and the evidence strip with the player's pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/story/EvidenceStrip.h"
#include "game/story/VisitClock.h"
#include "game/story/VisitStay.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"

namespace {

using visits::VisitClock;

// Four pieces of evidence: a photo with two steps, the security photo, a recipe whose step 5 has no row, and
// a knife never found.
const char* const kStripEvidence =
    "heading one\nheading two\n"
    "photo_keh#Keh's photo#0###############photo#photo_keh#A photo.\n"
    "#Keh's photo, signed#1###############photo#photo_keh_signed#Signed.\n"
    "security_photo#Security photo#0###############photo#security_photo#From the camera.\n"
    "recipe#Recipe#0###############paper#recipe#A recipe.\n"
    "knife#Knife#0###############tool#knife#Sharp.\n";

class VisitRules : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("story_visits_rules"));
        profile = PlayerProfile::getInstance();
        profile->load();
        tables_.members["ch5Investigation.csv"] = kStripEvidence;
        for (const char* member :
             {"ch5CollectableItems.csv", "ch5CharacterInfo.csv", "ch5CharacterDescriptions.csv", "ch5Appointment.csv"})
            tables_.members[member] = "heading\n";
        CSVManager::getInstance()->setTableSource(tables_.source());
        CSVManager::getInstance()->loadChapter5Tables();
    }
    void TearDown() override { fresh_.end(); }

    PlayerProfile* profile = nullptr;

private:
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables tables_;
};

TEST_F(VisitRules, TheMeterShowsTheTruncatedPercentAndTurnsMoodyOnlyDownward) {
    struct Case {
        float used;  // seconds of the 500 used, in one step
        int percent;
        int mood;
    };
    const Case cases[] = {
        {0.5f, 99, visits::kMoodNormal},       // 99.9 % left
        {250.0f, 50, visits::kMoodNormal},     // exactly half: not yet irritated
        {250.5f, 49, visits::kMoodIrritated},  // 49.9 % left shows 49
        {400.0f, 20, visits::kMoodIrritated},  // exactly a fifth: not yet mad
        {400.5f, 19, visits::kMoodMad},       {499.9f, 0, visits::kMoodMad},
    };
    for (const Case& c : cases) {
        VisitClock clock;
        clock.start();
        const VisitClock::Reading reading = clock.advance(c.used);
        EXPECT_EQ(reading.percent, c.percent) << c.used;
        EXPECT_EQ(reading.mood, c.mood) << c.used;
        EXPECT_FALSE(reading.timeUp) << c.used;
    }

    // Only a change of face is reported; a restart (a stay) brings the normal face back for good.
    VisitClock clock;
    clock.start();
    EXPECT_TRUE(clock.advance(260.0f).moodChanged);
    EXPECT_FALSE(clock.advance(1.0f).moodChanged);
    clock.start();
    EXPECT_EQ(clock.advance(100.0f).mood, visits::kMoodNormal);
    EXPECT_FALSE(clock.reading().moodChanged);
}

TEST_F(VisitRules, TheTimeRunsOutOnceAndStopsTheClock) {
    VisitClock clock;
    clock.start();
    clock.advance(499.0f);
    const VisitClock::Reading up = clock.advance(1.0f);
    EXPECT_TRUE(up.timeUp);
    EXPECT_EQ(up.percent, 0);
    EXPECT_EQ(up.mood, visits::kMoodMad);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_FALSE(clock.advance(10.0f).moodChanged) << "a stopped clock does not move";
    EXPECT_FLOAT_EQ(clock.elapsed(), 500.0f);

    // A stay starts it again with a full meter.
    clock.start();
    EXPECT_TRUE(clock.isRunning());
    EXPECT_EQ(clock.advance(0.0f).percent, 100);
    EXPECT_EQ(clock.mood(), visits::kMoodNormal);
}

TEST_F(VisitRules, AMissedTapIsFreeUntilTheClockMovesThenCostsTwentySeconds) {
    struct Case {
        const char* name;
        bool started;
        float usedBefore;
        bool charged;
        float elapsedAfter;
        bool timeUp;
    };
    const Case cases[] = {
        {"a clock stopped for a tutorial", false, 0.0f, false, 0.0f, false},
        {"the first frame after the start", true, 0.0f, false, 0.0f, false},
        {"a moving clock", true, 10.0f, true, 30.0f, false},
        {"less than the penalty left", true, 485.0f, true, 505.0f, true},
    };
    for (const Case& c : cases) {
        VisitClock clock;
        if (c.started) clock.start();
        if (c.usedBefore > 0) clock.advance(c.usedBefore);
        VisitClock::Reading after;
        EXPECT_EQ(clock.applyMissedTap(&after), c.charged) << c.name;
        EXPECT_FLOAT_EQ(clock.elapsed(), c.elapsedAfter) << c.name;
        EXPECT_EQ(after.timeUp, c.timeUp) << c.name;
        if (c.timeUp) {
            EXPECT_EQ(after.percent, 0) << c.name;
        }
    }
}

TEST_F(VisitRules, StaysCostTheirPriceAndRaiseIt) {
    struct Case {
        const char* name;
        int gems;
        std::vector<bool> paid;  // one try after another
        int gemsAfter;
        int priceAfter;
    };
    const Case cases[] = {
        {"two stays cost 1 then 2", 5, {true, true}, 2, 3},
        {"too few gems change nothing", 0, {false}, 0, 1},
        {"the second stay is one gem short", 2, {true, false}, 1, 2},
    };
    for (const Case& c : cases) {
        visits::resetStayPrice();
        profile->setGems(c.gems);
        for (size_t i = 0; i < c.paid.size(); ++i) EXPECT_EQ(visits::payForStay(), c.paid[i]) << c.name << " try " << i;
        EXPECT_EQ(profile->getGems(), c.gemsAfter) << c.name;
        EXPECT_EQ(AnswerPrices::getInstance().visitStayPriceGems, c.priceAfter) << c.name;
        EXPECT_EQ(visits::stayPrice(), Price({{1, c.priceAfter}})) << c.name;
    }
}

TEST_F(VisitRules, TheStripLaysOutFoundEvidenceAndTheTutorialsTarget) {
    profile->setCh5EvidenceStep(1, "photo_keh");
    profile->setCh5EvidenceStep(0, "security_photo");
    profile->setCh5EvidenceStep(5, "recipe");
    profile->setCh5EvidenceStep(-2, "knife");  // used up
    visits::EvidenceStrip strip;
    strip.refresh();
    std::vector<std::string> names;
    for (const Ch5EvidenceGroup& group : strip.offered()) names.push_back(group.name);
    EXPECT_EQ(names, (std::vector<std::string>{"photo_keh", "recipe", "security_photo"}));
    EXPECT_EQ(strip.tutorialIndex(), 2);

    // Three buttons of 100: four spacings of 20 and three cells.
    EXPECT_FLOAT_EQ(visits::EvidenceStrip::innerWidth(3, 100.0f), 380.0f);
    EXPECT_FLOAT_EQ(visits::EvidenceStrip::innerWidth(0, 100.0f), 20.0f);
    EXPECT_FLOAT_EQ(visits::EvidenceStrip::buttonCentreX(0, 100.0f), 70.0f);
    EXPECT_FLOAT_EQ(visits::EvidenceStrip::buttonCentreX(2, 100.0f), 310.0f);

    // The icon follows the current step; a step without a row shows the folder alone.
    EXPECT_EQ(visits::EvidenceStrip::iconFrame(strip.offered()[0]), "CollectionIconSprites/Evidence/photo_keh_signed");
    EXPECT_EQ(visits::EvidenceStrip::iconFrame(strip.offered()[1]), "CollectionIconSprites/Evidence/");

    // Without the security photo the hand has nowhere to point.
    profile->setCh5EvidenceStep(-1, "security_photo");
    strip.refresh();
    EXPECT_EQ(strip.tutorialIndex(), -1);
}

TEST_F(VisitRules, ThePickSurvivesReopeningAndTakingItClearsIt) {
    profile->setCh5EvidenceStep(1, "photo_keh");
    profile->setCh5EvidenceStep(5, "recipe");
    visits::EvidenceStrip strip;
    strip.refresh();
    EXPECT_FALSE(strip.hasSelection());
    EXPECT_EQ(strip.take().group, "") << "nothing picked hands over an empty entry";

    strip.select(1);
    strip.select(0);  // the second tap is the pick
    strip.select(7);  // out of range: nothing
    strip.refresh();  // the strip closed and opened again
    ASSERT_TRUE(strip.hasSelection());
    EXPECT_EQ(strip.selection().name, "photo_keh");
    const Ch5Evidence handed = strip.take();
    EXPECT_EQ(handed.text1, "Keh's photo, signed") << "the entry of the current step";
    EXPECT_FALSE(strip.hasSelection());

    // Evidence whose step has no row is handed over as an empty entry.
    strip.select(1);
    const Ch5Evidence missing = strip.take();
    EXPECT_TRUE(missing.text1.empty());
    EXPECT_TRUE(missing.group.empty());
}

}  // namespace
