// The repairs an old save gets at the title: one table of seeded old profiles and the keys each must end
// with, then a second run that must change nothing more.
#include <functional>

#include "TitleTestSupport.h"
#include "game/achievements/AchievementSystem.h"
#include "game/social/SocialLocalManager.h"
#include "game/title/SaveMigrations.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace {

using title_test::TitleTest;

// Seeds a bare profile the way an old version would have left it, runs the two repair passes over
// it and reads the keys back. The table pairs a seed with a check, and both work on the one shared
// profile, which freshOldProfile empties between cases. Some repairs also reach the neighbours'
// friendships and the achievement counters, which are read through their own managers. The second
// test compares the packed profile before and after further runs, and the last one tries the
// day-to-step function by itself.
class SaveMigrationsTest : public TitleTest {
protected:
    // A profile written by an old version: nothing but what the case seeds (and the day).
    void freshOldProfile(uint32_t day) {
        // Emptied before the day is set, since the day is part of the storage and would be wiped
        // with the rest.
        profile()->useEmptyStorage();
        profile()->setDay(day);
    }
    static void befriend(int32_t id) {
        SocialPlayerInfo npc;
        npc.localNPCId = id;
        SocialLocalManager::getInstance()->addNPCFriend(false, 0, npc);
    }
    static bool isFriend(int32_t id) {
        return SocialLocalManager::getInstance()->getRelationship(id) == SocialPlayerInfo::kFriend;
    }
    // The check of the equipped items comes second, so it sees the profile as the migrations leave
    // it, including items that they have just switched on.
    static void runBoth() {
        SaveMigrations::runSaveMigrations();
        SaveMigrations::checkEquippedItems();
    }
};

TEST_F(SaveMigrationsTest, OldProfilesComeOutRepaired) {
    GameManager* gm = GameManager::getInstance();
    struct Case {
        const char* name;
        uint32_t day;
        std::function<void(PlayerProfile*)> seed;
        std::function<void(PlayerProfile*)> check;
    };
    const Case cases[] = {
        {"chapter 1 on day 17", 17, [](PlayerProfile* p) { p->setChapter1Progress(1); },
         [](PlayerProfile* p) {
             // Day 17 of the old chapter becomes step 9, and the visit counters, empty in the
             // seed, are filled to match that step. The Little Girl stays at 0.
             EXPECT_EQ(p->getChapter1Progress(), 9u);
             EXPECT_EQ(p->getCharacterCounter("Hobo1"), 3u);
             EXPECT_EQ(p->getCharacterCounter("Hobo2"), 1u);
             EXPECT_EQ(p->getCharacterCounter("Little Girl"), 0u);
         }},
        {"chapter 1 past its old end", 35,
         [](PlayerProfile* p) {
             p->setChapter1Progress(1);
             p->setCharacterCounter("Hobo1", 7);
             p->setCharacterCounter("Little Girl", 2);
         },
         [](PlayerProfile* p) {
             // Day 35 lies beyond the old chapter's 30 days, so the progress goes straight to the
             // end step 22 and chapter 2 counts as started on day 31. The counts of 7 and 2 show
             // that visits already stored are not overwritten.
             EXPECT_EQ(p->getChapter1Progress(), 22u);
             EXPECT_EQ(p->getChapter2StartedDay(), 31u);
             EXPECT_EQ(p->getCharacterCounter("Hobo1"), 7u);
             EXPECT_EQ(p->getCharacterCounter("Little Girl"), 2u);
         }},
        {"chapter 3 reached", 80,
         [](PlayerProfile* p) {
             p->setChapter1Progress(22);
             p->setChapter2StartedDay(31);
             p->setChapter2Progress(40);
             p->setChapter3Progress(5);
         },
         [gm](PlayerProfile* p) {
             // Once chapter 3 has begun, chapter 2 ends at step 30, whatever higher number was
             // stored. No festival is seeded, so reaching the later chapter must not unlock a
             // festival's topping.
             EXPECT_EQ(p->getChapter2Progress(), 30u);
             EXPECT_FALSE(PlayerToppings(*gm, *PlayerProfile::getInstance()).isUnlockedById(11))
                 << "no topping comes with it";
         }},
        {"the anchovy festival is today", 45,
         [](PlayerProfile* p) {
             p->setChapter1Progress(22);
             p->setChapter2StartedDay(31);
             p->setChapter2Progress(12);
             p->setChapter2FestValue("ANCHOVY", 45);
         },
         [gm](PlayerProfile* p) {
             // A festival on the current day, 45, already counts as held and gives its topping.
             EXPECT_TRUE(PlayerToppings(*gm, *PlayerProfile::getInstance()).isUnlockedById(11));
             EXPECT_FALSE(PlayerToppings(*gm, *PlayerProfile::getInstance()).isUnlockedById(13));
             // The progress may also go down: the stored 12 becomes 9, the step that fits the
             // festivals held so far.
             EXPECT_EQ(p->getChapter2Progress(), 9u);
             EXPECT_EQ(p->getCharacterCounter("Landlord"), 1u);
             EXPECT_EQ(p->getCharacterCounter("Peppertiti"), 0u);
         }},
        {"two festivals passed, none today", 60,
         [](PlayerProfile* p) {
             p->setChapter1Progress(22);
             p->setChapter2StartedDay(31);
             p->setChapter2FestValue("ANCHOVY", 43);
             p->setChapter2FestValue("BASIL", 50);
             p->setChapter2FestValue("PORK", 70);
         },
         [gm](PlayerProfile* p) {
             // On day 60 the festivals of days 43 and 50 are over and give toppings 11 and 13. The
             // one on day 70 is still ahead, so topping 9 stays locked.
             EXPECT_TRUE(PlayerToppings(*gm, *PlayerProfile::getInstance()).isUnlockedById(11));
             EXPECT_TRUE(PlayerToppings(*gm, *PlayerProfile::getInstance()).isUnlockedById(13));
             EXPECT_FALSE(PlayerToppings(*gm, *PlayerProfile::getInstance()).isUnlockedById(9));
             EXPECT_EQ(p->getChapter2Progress(), 14u);
         }},
        {"sound switched off", 9,
         [](PlayerProfile* p) {
             p->setMusicVolume(0.7f);
             p->setMusicEnabled(false);
         },
         [](PlayerProfile* p) {
             EXPECT_FLOAT_EQ(p->getMusicVolume(), 0.0f);
             EXPECT_TRUE(p->isMusicEnabled());
             EXPECT_TRUE(p->isSfxEnabled());
         }},
        {"the stone slab with Cicero arrested", 170,
         [](PlayerProfile* p) {
             p->setStoryProgress("Ch5", "act2_cicero_conv2");
             p->setCh5EvidenceStep(122111, "stone_slab");
             p->setStoryContentLocked("cicero_arrested", true);
             p->setStoryContentLocked("cicero_hiding", true);
         },
         [](PlayerProfile* p) {
             EXPECT_EQ(p->getCh5EvidenceStep("stone_slab"), 9121211);
             // Both flags were seeded as set; with the arrest in place the hiding one has to be
             // taken back.
             EXPECT_FALSE(p->isStoryContentLocked("cicero_hiding"));
             // Reads the total itself and not its growth, so a clue left counted by an earlier
             // case of the table would show here.
             EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("total_clues"), 1);
         }},
        {"the wrong bear without the first bear", 180,
         [](PlayerProfile* p) {
             p->setStoryProgress("Ch5", "act3_hobo_bear_wrong");
             befriend(20005);
             befriend(20011);
         },
         [](PlayerProfile* p) {
             // The stored step is renamed, and the missing start of the bear sequence is filled in
             // with it, since this save reached the wrong bear without that flag.
             EXPECT_EQ(p->getStoryProgress("Ch5"), "act3_hobo_panda_wrong");
             EXPECT_TRUE(p->isStoryContentLocked("bear_sequence_started"));
             EXPECT_FALSE(isFriend(20005)) << "a neighbour who moved away";
             EXPECT_TRUE(isFriend(20011));
         }},
        {"all three bears while waiting for the invitation", 180,
         [](PlayerProfile* p) {
             p->setStoryProgress("Ch5", "act3_hobo_bear_waiting_for_invitation");
             // The seed makes friends of three bears, more than the waiting step allows. The first
             // two stay and 20025 is dropped.
             for (int32_t bear : {20003, 20011, 20025}) befriend(bear);
         },
         [](PlayerProfile*) {
             EXPECT_TRUE(isFriend(20003));
             EXPECT_TRUE(isFriend(20011));
             EXPECT_FALSE(isFriend(20025));
         }},
        {"chapter 4 finished starts chapter 5", 150, [](PlayerProfile* p) { p->setChapter4Progress(49); },
         [](PlayerProfile* p) {
             EXPECT_EQ(p->getStoryProgress("Ch5"), "act1_peppertiti_conv1");
             // No start day was stored for chapter 5, so the current day 150 becomes its first.
             EXPECT_EQ(p->getLong("chapter_5_started_day", 0), 150);
             EXPECT_EQ(p->getChapter5CurrentAct(), 1);
         }},
        {"a mascot by its old name", 20,
         [](PlayerProfile* p) { p->setString("current_mascot_skin", "SharkMascot", false); },
         [](PlayerProfile* p) {
             // The old name turns into the number 2, and the flag records that the change of
             // system has been made.
             EXPECT_EQ(p->getCurrentMascot(), 2u);
             EXPECT_TRUE(p->getBool("HAS_MIGRATED_TO_NEW_MASCOT_SYSTEM", false));
         }},
        {"an unknown mascot name", 20, [](PlayerProfile* p) { p->setString("current_mascot_skin", "Mystery", false); },
         [](PlayerProfile* p) { EXPECT_EQ(p->getCurrentMascot(), 0u); }},
        {"a mascot bought as an upgrade", 20,
         [](PlayerProfile* p) { p->setHasUpgrade("BloomingMascot", true, WriteMode::Active); },
         [](PlayerProfile* p) {
             // The upgrade becomes the ownership of mascot 3 alone; the check on 2 shows that the
             // others stay locked.
             EXPECT_TRUE(p->isMascotUnlocked(3));
             EXPECT_FALSE(p->isMascotUnlocked(2));
         }},
        {"the speedy oven owned and on", 20,
         [](PlayerProfile* p) {
             p->setHasUpgrade("SpeedyOven", true, WriteMode::Active);
             p->activateUpgrade(WriteMode::Active, "SpeedyOven");
         },
         [](PlayerProfile* p) {
             // Owned, switched on and chosen are three separate facts about the oven, and each has
             // to survive the move from upgrade to decoration 466.
             EXPECT_TRUE(p->isDecorUnlocked(466));
             EXPECT_TRUE(p->isDecorActivated(466));
             EXPECT_EQ(p->getLong("current_oven_skin", 0), 466);
         }},
        {"both gold ovens in use", 20,
         [](PlayerProfile* p) {
             // With this step marked as done, 466 is on because of the seed and not because of the
             // speedy oven's conversion, so the case is only about two ovens being on at once.
             p->setBool("HAS_UPDATED_SPEEDYOVEN_FOR_GOLD_OVEN_2", true, false);
             p->activateDecor(465, WriteMode::Active);
             p->activateDecor(466, WriteMode::Active);
         },
         [](PlayerProfile* p) {
             // Only one oven can be in use: 465 gives way and 466 also becomes the chosen skin.
             EXPECT_FALSE(p->isDecorActivated(465));
             EXPECT_TRUE(p->isDecorActivated(466));
             EXPECT_EQ(p->getLong("current_oven_skin", 0), 466);
         }},
        {"a wall the catalogue no longer has", 20,
         [](PlayerProfile* p) {
             p->setCurrentWall(9999, WriteMode::Persistent);
             p->setCurrentFloor(1, WriteMode::Persistent);
         },
         [](PlayerProfile* p) {
             // A number the catalogue does not know falls back to 0. The floor is checked along
             // with it, so that one bad item does not reset the good ones.
             EXPECT_EQ(p->getCurrentWall(), 0u);
             EXPECT_EQ(p->getCurrentFloor(), 1u) << "an existing floor stays";
         }},
        {"a withdrawn decoration and an exterior that became an avatar piece", 20,
         [](PlayerProfile* p) {
             p->unlockDecor(125, WriteMode::Active);
             p->activateDecor(125, WriteMode::Active);
             p->unlockExterior(6012);
         },
         [](PlayerProfile* p) {
             // Ownership and use are removed separately; a decoration still switched on but no
             // longer owned would be left otherwise.
             EXPECT_FALSE(p->isDecorUnlocked(125));
             EXPECT_FALSE(p->isDecorActivated(125));
             // The purchase is not lost: it leaves the exteriors and comes back under the same
             // number as an avatar piece.
             EXPECT_FALSE(p->isExteriorUnlocked(6012));
             EXPECT_TRUE(p->getBool("AVATAR_COMPONENT_UNLOCKED_6012", false));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOldProfile(c.day);
        // The order is fixed: empty the storage, seed, repair, check. A seed written before the
        // emptying would be gone.
        c.seed(profile());
        runBoth();
        c.check(profile());
        EXPECT_TRUE(PlayerToppings(*gm, *PlayerProfile::getInstance()).isUnlockedById(26))
            << "the truffle at every start";
    }
}

TEST_F(SaveMigrationsTest, ASecondRunChangesNothing) {
    freshOldProfile(170);
    PlayerProfile* p = profile();
    // Seeds many repairs at once, so that one profile shows whether any of them acts again on its
    // own result.
    p->setChapter1Progress(1);
    p->setChapter2StartedDay(31);
    p->setChapter2FestValue("ANCHOVY", 43);
    p->setStoryProgress("Ch5", "act3_hobo_bear_waiting_for_invitation");
    p->setCh5EvidenceStep(111111, "stone_slab");
    p->setCharacterCounter("Vozar", 3);
    p->setChapter4GaveZarorFundsAmount(500);
    p->setMusicEnabled(false);
    p->setString("current_mascot_skin", "ZuzuzMascot", false);
    p->setCurrentWall(9999, WriteMode::Persistent);
    runBoth();
    // The whole packed storage is kept as a string, so a change in any key it packs shows up, not
    // just in those the table checks.
    const std::string first = p->packMainStorage();
    AchievementSystem* achievements = AchievementSystem::getInstance();
    EXPECT_EQ(achievements->getVariableValue("n_secret"), 1);
    // The 500 funds given to Zaror count as one deed, not as an amount.
    EXPECT_EQ(achievements->getVariableValue("help_zaror"), 1);
    // Two further runs make a counter that grows on each run stand out: it would read 3 instead of
    // 1.
    runBoth();
    runBoth();
    EXPECT_EQ(p->packMainStorage(), first);
    EXPECT_EQ(achievements->getVariableValue("n_secret"), 1) << "counted once for the profile";
    EXPECT_EQ(achievements->getVariableValue("total_clues"), 1);
}

TEST_F(SaveMigrationsTest, EveryOldChapter1DayHasAStep) {
    struct Case {
        int32_t day;
        uint32_t step;
    };
    // The old chapter's 30 days shrink to 21 steps, and some days skip a step, as 28 gives 18 and
    // 29 gives 20. Days 0 and 31 lie outside the chapter and give 0, so a caller has to treat a
    // day past the end separately, as the case on day 35 expects with its step 22.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{4, 3}, Case{8, 4}, Case{12, 5}, Case{16, 8}, Case{28, 18},
                          Case{29, 20}, Case{30, 21}, Case{31, 0}})
        EXPECT_EQ(SaveMigrations::shorterChapter1Step(c.day), c.step) << "day " << c.day;
}

}  // namespace
