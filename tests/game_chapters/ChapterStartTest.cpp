// The set-up of a chapter's start: each chapter builds on the one before, later chapters keep what earlier ones
// wrote unless they write it again, an unknown chapter writes nothing, and every set-up adds three lock repairs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/PlayerProfile.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"
#include "game_chapters/ChaptersFixture.h"
#include "game/story/ChapterSetUp.h"

namespace {

using chapters_test::ChaptersTest;

// Runs ChapterSetUp on fresh profiles and compares the values it leaves with a table of expected
// marks, one case for each chapter from 1 to 5. The parameterised test walks that table, while the
// plain tests cover what a single run cannot show: set-ups run one after another, chapter numbers
// outside the range, saving to disk, and a profile other than the game's. Each set-up writes into
// the profile given to its constructor, so the tests read their results back from there.
class ChapterStart : public ChaptersTest {
protected:
    bool profileFileExists() const {
        // The file name is appended without a separator, so the writable path has to end in one.
        return std::filesystem::exists(engine::FileUtils::getInstance()->getWritablePath() + "profile.dat");
    }
};

// One expected value. The reader's result is converted to int64_t, so flags, days and counters
// share one table, and a flag is expected as 1 or 0. The text names the mark when a check fails.
struct Mark {
    const char* what;
    std::function<int64_t(PlayerProfile&)> read;
    int64_t expected;
};
struct Case {
    int chapter;
    std::vector<Mark> marks;
};

// What each chapter's set-up leaves, on a fresh profile.
const std::vector<Case>& chapterCases() {
    // Built on the first call and kept for the whole run, so references into it stay valid. Later
    // cases also check marks of earlier chapters: chapter 4 still expects chapter 3 to have
    // started on day 72. The "current chapter" readers ignore their argument and ask the game's
    // own profile, so these cases only suit a set-up of that profile.
    static const std::vector<Case> cases = {
        {1,
         {{"day", [](PlayerProfile& p) { return p.getDay(); }, 1},
          {"chapter 1 step", [](PlayerProfile& p) { return p.getChapter1Progress(); }, 1},
          {"chapter 1 recipe", [](PlayerProfile& p) { return p.getRecipeOpened("supreme"); }, 1},
          {"chapter 2 recipe", [](PlayerProfile& p) { return p.getRecipeOpened("margherita"); }, 0},
          {"current chapter", [](PlayerProfile&) { return PlayerProfile::getInstance()->getCurrentChapter(); }, 1}}},
        {2,
         {{"day", [](PlayerProfile& p) { return p.getDay(); }, 22},
          {"tablet owned", [](PlayerProfile& p) { return p.hasUpgrade("MyPad"); }, 1},
          {"tablet on", [](PlayerProfile& p) { return p.isUpgradeActivated("MyPad"); }, 1},
          {"eggplant received", [](PlayerProfile& p) { return p.isPlantReceived("eggplant"); }, 1},
          {"botanist visits", [](PlayerProfile& p) { return p.getCharacterCounter("Botanist"); }, 2},
          {"current chapter", [](PlayerProfile&) { return PlayerProfile::getInstance()->getCurrentChapter(); }, 2}}},
        {3,
         {{"day", [](PlayerProfile& p) { return p.getDay(); }, 72},
          {"chapter 1 step", [](PlayerProfile& p) { return p.getChapter1Progress(); }, 22},
          {"chapter 2 start", [](PlayerProfile& p) { return p.getChapter2StartedDay(); }, 22},
          {"chapter 3 start", [](PlayerProfile& p) { return p.getChapter3StartedDay(); }, 72},
          {"win day", [](PlayerProfile& p) { return p.getInt("peppertiti_win_day", -1); }, 69},
          {"ham", [](PlayerProfile& p) { return p.hasTopping("HAM"); }, 1},
          {"shrimp owned", [](PlayerProfile& p) { return p.hasTopping("SHRIMP"); }, 0},
          {"shrimp offered", [](PlayerProfile& p) { return p.canUnlockTopping("SHRIMP"); }, 0},
          {"wheat festival", [](PlayerProfile& p) { return p.getChapter2FestValue("WHEAT"); }, 34},
          {"basil festival", [](PlayerProfile& p) { return p.getChapter2FestValue("BASIL"); }, 69},
          {"current chapter", [](PlayerProfile&) { return PlayerProfile::getInstance()->getCurrentChapter(); }, 3}}},
        {4,
         {{"day", [](PlayerProfile& p) { return p.getDay(); }, 151},
          {"chapter 3 start", [](PlayerProfile& p) { return p.getChapter3StartedDay(); }, 72},
          {"chapter 3 ranking", [](PlayerProfile& p) { return p.getChapter3Ranking(); }, 1},
          {"chicken", [](PlayerProfile& p) { return p.hasTopping("CHICKEN"); }, 1},
          {"corn offered", [](PlayerProfile& p) { return p.canUnlockTopping("CORN"); }, 1},
          {"social app", [](PlayerProfile& p) { return p.isRizevadUnlocked(); }, 1},
          {"warmer", [](PlayerProfile& p) { return p.hasUpgrade("ZuzuzWarmer"); }, 1},
          {"current chapter", [](PlayerProfile&) { return PlayerProfile::getInstance()->getCurrentChapter(); }, 4}}},
        {5,
         {{"day", [](PlayerProfile& p) { return p.getDay(); }, 151},
          {"chapter 4 step", [](PlayerProfile& p) { return p.getChapter4Progress(); }, 49},
          {"chapter 5 start", [](PlayerProfile& p) { return p.getInt("chapter_5_started_day", 0); }, 151},
          {"garlic stock", [](PlayerProfile&) { return ToppingStock::amount(*PlayerProfile::getInstance(), 18); }, 36},
          {"jalapeno harvested", [](PlayerProfile& p) { return p.getBool("HAS_HARVESTED_JALAPENO", false); }, 1},
          {"bed 3", [](PlayerProfile& p) { return p.isCounterGardenBedUnlocked(3); }, 1},
          {"price visits", [](PlayerProfile& p) { return p.getCharacterCounter("Price"); }, 11},
          {"chapter 5 recipe", [](PlayerProfile& p) { return p.getRecipeOpened("artichoke"); }, 1},
          {"seasonal recipe", [](PlayerProfile& p) { return p.getRecipeOpened("truffle"); }, 0},
          {"current chapter", [](PlayerProfile&) { return PlayerProfile::getInstance()->getCurrentChapter(); }, 5}}},
    };
    return cases;
}

// WithParamInterface adds the parameter to the existing fixture, which already brings the gtest
// base class. The parameter is an index into chapterCases(), not a chapter number.
class EachChapter : public ChapterStart, public ::testing::WithParamInterface<size_t> {};

TEST_P(EachChapter, LeavesItsMarks) {
    const Case& c = chapterCases()[GetParam()];
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(c.chapter);
    for (const Mark& mark : c.marks) EXPECT_EQ(mark.read(*profile), mark.expected) << mark.what;
    // Chapter 5 builds on four earlier chapters and still ends with 3, so the repairs are added
    // once for each call of setUp and not once for each chapter it goes through.
    EXPECT_EQ(profile->getLocksRepairs(), 3u);
    // Both dates follow the chapter's start day, for example 22 in chapter 2, so neither lies in
    // the past when play begins.
    EXPECT_EQ(profile->getLastOvenRepair(), profile->getDay());
    EXPECT_EQ(profile->getLastBugsprayUse(), profile->getDay());
    // From chapter 2 the tablet's decoration is the player's and in use, through the decoration catalogue.
    EXPECT_EQ(profile->isDecorUnlocked(168), c.chapter >= 2);
    EXPECT_EQ(profile->isDecorActivated(168), c.chapter >= 2);
}

// The end of the range is exclusive: 0 to 4, one index for each of the five cases. A sixth case
// would not run until the end is raised to 6.
INSTANTIATE_TEST_SUITE_P(Chapters, EachChapter, ::testing::Range(size_t(0), size_t(5)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Index 0 becomes "Chapter1". The name matches the chapter that is
                             // set up only while the cases stay in order from 1 without gaps.
                             return "Chapter" + std::to_string(info.param + 1);
                         });

TEST_F(ChapterStart, Chapter5ReadsTheChapterTables) {
    // The fixture has registered the table texts but nothing has loaded them yet, and a lookup in
    // an unloaded table gives an empty record. That makes the same lookup after the set-up proof
    // that the set-up loads the tables.
    EXPECT_EQ(CSVManager::getInstance()->getCh5CollectableItem(5).text1, "");
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(5);
    EXPECT_EQ(CSVManager::getInstance()->getCh5CollectableItem(5).text1, "Brass Key");
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "act1_peppertiti_conv1");
}

TEST_F(ChapterStart, AnEarlierChapterKeepsLaterKeys) {
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(3);
    // Going back to chapter 1 rewrites the day but does not wipe the profile, so the start days 22
    // and 72 written by the chapter 3 set-up remain.
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(1);
    EXPECT_EQ(profile->getDay(), 1u);
    EXPECT_EQ(profile->getChapter2StartedDay(), 22u);
    EXPECT_EQ(profile->getChapter3StartedDay(), 72u);
    EXPECT_EQ(profile->getChapter3Progress(), 1u);
    EXPECT_EQ(profile->getLocksRepairs(), 6u) << "each set-up adds three";
}

TEST_F(ChapterStart, AnUnknownChapterWritesAndSavesNothing) {
    // The packed storage is compared as a whole, so a change to any key in it would show, not just
    // to those a test thinks of.
    const std::string before = profile->packMainStorage();
    // The numbers just below and just above the valid range, and a negative one.
    for (int chapter : {0, 6, -1}) ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(chapter);
    EXPECT_EQ(profile->packMainStorage(), before);
    EXPECT_FALSE(profileFileExists());
    // The counterpart to the check above: the file does appear at this path after a valid set-up,
    // so its absence before meant that nothing was saved.
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(2);
    EXPECT_TRUE(profileFileExists()) << "a real set-up saves";
}

// A set-up writes the profile it is handed, every part of it: the upgrades and toppings too, not the game's own.
TEST_F(ChapterStart, EverythingGoesToTheProfileItIsHanded) {
    PlayerProfile::Separate other = PlayerProfile::makeSeparate();
    // Has to come before the set-up, because a valid set-up saves the profile it is given.
    other->useMemoryStorage();
    const uint32_t day = profile->getDay();
    // The manager is still the game's and only the profile differs, so a part that reached for
    // PlayerProfile::getInstance() would show up in the checks on the game's profile below.
    ChapterSetUp(*manager, *other).setUp(4);
    EXPECT_EQ(other->getDay(), 151u);
    // The list spans several chapters: the tablet is already there in chapter 2, so earlier
    // chapters' upgrades have to reach the separate profile as well.
    for (const char* upgrade : {"MyPad", "SpeedyOven", "BigCounter", "StackedCounter", "ZuzuzWarmer"})
        EXPECT_TRUE(other->hasUpgrade(upgrade)) << upgrade;
    EXPECT_TRUE(other->hasTopping("HAM"));
    EXPECT_FALSE(profile->hasUpgrade("SpeedyOven")) << "the game's profile is left alone";
    EXPECT_FALSE(profile->hasTopping("HAM"));
    EXPECT_EQ(profile->getDay(), day);
}

}  // namespace
