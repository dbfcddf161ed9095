/*
 * Brings a stored profile up to what the present game expects by reading its old values and
 * writing new ones back into the same PlayerProfile. The main pass calls the private repairs in a
 * fixed order: chapter 5 first, then sound, events, achievements and decorations, with chapter 1
 * before chapter 2, and the neighbours last. That order matters, because the chapter-1 step can
 * set the starting day that the chapter-2 step needs, and the slab's counting flag may be set only
 * after the chapter-5 repair has read it. A second pass, which depends on nothing in the first,
 * compares the equipped items with the decor catalogue.
 */
#include "core/RemoteConfig.h"
#include "game/SheetHolds.h"
#include "game/events/FestivalSchedule.h"
#include "game/events/SeasonStories.h"
#include "game/title/SaveMigrations.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/StorePlatform.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/quests/QuestManager.h"
#include "game/social/SocialLocalManager.h"
#include "game/story/StoryProgress.h"
#include "game/toppings/PlayerToppings.h"

namespace save_migrations_detail {

constexpr int32_t kTruffle = 26;
// What a sauce slot reads as when nothing is in it. Zero cannot serve for that, since it is the id
// of the tomato sauce.
constexpr int32_t kNoneTopping = 30;
constexpr int32_t kTomatoSauce = 0;
constexpr const char* kChapter5 = "Ch5";
// Evidence steps: -2 done with, -1 not found yet.
constexpr int32_t kEvidenceDone = -2;
constexpr int32_t kEvidenceMissing = -1;
// The stone slab's pieces, one digit per piece; a leading 9 marks the slab put together.
constexpr int32_t kSlabStart = 111111;
constexpr int32_t kSlabAssembled = 9111111;
constexpr int32_t kSlabWithCiceroPiece = 122111;
constexpr int32_t kSlabAssembledWithCiceroPiece = 9121211;
// An offset from kSlabStart, not a slab value: 111111 + 8888888 = 8999999, the last number before
// those with a leading 9.
constexpr int32_t kSlabLargestGrowth = 8888888;
constexpr int32_t kSlabItem = 27;
constexpr int32_t kFinaleDecor = 507;
// The three bears of chapter 5 among the neighbours; the others of their street moved away.
constexpr int32_t kBears[] = {20003, 20011, 20025};
constexpr int32_t kFirstNeighbour = 20001;
constexpr int32_t kLastNeighbour = 20028;
// How far the chapter-4 story is when chapter 5 begins.
constexpr uint32_t kChapter4Finished = 49;
// Chapter 1 was 30 days long before it was shortened; chapter 2 then began on day 31.
constexpr int32_t kOldChapter1Days = 30;
constexpr uint32_t kChapter1Finished = 22;
constexpr uint32_t kOldChapter2StartDay = 31;
constexpr uint32_t kChapter2Finished = 30;
// Withdrawn decorations, and the exchanges of older rewards.
constexpr int32_t kWithdrawnDecor[] = {125, 126};
constexpr int32_t kValentines21Reward = 187, kValentines21NewReward = 148;
constexpr int32_t kVaseDecor = 317;
constexpr int32_t kOldAvatarExterior = 6012;
constexpr int32_t kOldOvenSkin = 465, kGoldOven = 466;

bool isFriend(int32_t id) {
    return SocialLocalManager::getInstance()->getRelationship(id) == SocialPlayerInfo::kFriend;
}

void endFriendship(int32_t id) {
    SocialPlayerInfo npc = SocialLocalManager::getInstance()->getNPC(id);
    npc.localNPCId = id;  // the friends' table may not be read yet: the id alone is enough
    SocialLocalManager::getInstance()->removeNPCFriend(npc);
}

// A variable that was never stored reads as 0, so callers' tests such as != 0 or >= 3 fail for it.
int32_t variable(const PlayerProfile& profile, const std::string& name) { return profile.getLong("var_" + name, 0); }

// A flag of the profile, set the first time; true when it was not set yet (the guarded step is due).
bool firstTime(PlayerProfile& profile, const char* flag) {
    // The flag is set here, before the guarded work runs, so asking is what uses up the one
    // chance. Callers with a condition that may come true later must test it first and call this
    // last in the &&; the other way round, the step would be lost for a player who does not
    // qualify yet.
    if (profile.getBool(flag, false)) return false;
    profile.setBool(flag, true, false);
    return true;
}

// The stepped counters: the value of the first row whose limit holds; unchanged past the last.
struct CounterStep {
    // The limit is inclusive, and rows must be listed in rising order because the first match
    // wins.
    uint32_t upTo;
    uint32_t visits;
};
// With the Botanist_Ch4 rows {11, 0}, {16, 1}, {21, 2}, progress 11 gives 0, progress 12 gives 1,
// and progress 22 passes every row and leaves the stored counter alone.
void setCounterBySteps(PlayerProfile& profile, const char* character, uint32_t progress,
                       std::initializer_list<CounterStep> steps) {
    for (const CounterStep& step : steps)
        if (progress <= step.upTo) {
            profile.setCharacterCounter(character, step.visits);
            return;
        }
}

}  // namespace save_migrations_detail

uint32_t SaveMigrations::shorterChapter1Step(int32_t day) {
    // Days 1 to 30 of the long chapter, mapped to the step of the short one.
    static const uint8_t kStepOfDay[] = {1, 2, 3, 3,  4,  4,  4,  4,  5,  5,  5,  5,  6,  7,  8,
                                         8, 9, 9, 10, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21};
    // The bounds test keeps the index inside the 30 entries. Day 13 reads index 12 and gives step
    // 6; day 30 gives 21. Step 0 is not in the table, so callers can take it as "no mapping".
    if (day < 1 || day > save_migrations_detail::kOldChapter1Days) return 0;
    return kStepOfDay[day - 1];
}

void SaveMigrations::runSaveMigrations() {
    namespace d = save_migrations_detail;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    GameManager* gm = GameManager::getInstance();

    // Has no flag or condition: every profile gets this topping at each run.
    PlayerToppings(*gm, *PlayerProfile::getInstance()).unlock(d::kTruffle);
    if (profile.getBool("CHAPTER_5_ALPHA_TESTER", false)) profile.setBool("CHAPTER_5_ALPHA_TESTER", false, false);
    repairChapter5();
    // Must stay after repairChapter5, which counts the slab as a clue only while this flag is
    // unset. It is set for every profile, so a slab found later is not counted by that repair.
    profile.setBool("check_stone_slab_achievement_increment", true, false);

    // Old saves kept on/off switches; now both stay on and silence is a volume of 0.
    if (!profile.isMusicEnabled()) {
        profile.setMusicVolume(0.0f);
        profile.setMusicEnabled(true);
    }
    if (!profile.isSfxEnabled()) {
        profile.setSfxVolume(0.0f);
        profile.setSfxEnabled(true);
    }

    if (profile.getEventProgress("VALENTINES_23_PROPOSAL") >= 8) profile.setEventStoryCompleted("vday23", true);
    if (d::variable(profile, "easter23_event_completed") != 0) profile.setEventStoryCompleted("easter23", true);
    if (d::variable(profile, "summer22_event_completed") != 0) profile.setEventStoryCompleted("summer23", true);

    // The count is tested before firstTime, so a player who has not reached 3 yet keeps the flag
    // unset and is looked at again at the next title start.
    if (d::variable(profile, "ignore_gang_member") >= 3 && d::firstTime(profile, "TMP_HAS_SET_DEEP_DISH_ACHIEVEMENT"))
        setSteamAchievementProgress("achievement46", 100.0f);
    if (profile.getCharacterCounter("Dog") >= 1 && d::firstTime(profile, "TMP_HAS_SET_DOG_ACHIEVEMENT"))
        setSteamAchievementProgress("achievement17", 100.0f);

    // A withdrawn piece is both taken off display and locked. Once locked it fails the test above
    // these calls, so later runs pass it by.
    for (int32_t id : d::kWithdrawnDecor)
        if (profile.isDecorUnlocked(id)) {
            profile.deactivateDecor(id, WriteMode::Active);
            profile.lockDecor(id);
        }
    // Here the flag is taken before the decoration is tested, so the exchange is offered once: a
    // profile without the older reward at that moment uses up its chance. The older reward is kept
    // beside the new one.
    if (d::firstTime(profile, "HAS_CHANGED_VALENTINES_21_2ND_STORY_REWARD") &&
        profile.isDecorUnlocked(d::kValentines21Reward))
        profile.unlockDecor(d::kValentines21NewReward, WriteMode::Active);
    if (d::firstTime(profile, "HAS_RESET_VALENTINES_STORIES_FOR_2021"))
        SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).resetValentineEvent();

    migrateChapter1();

    // Acts only when both slots are empty. A player who left one of them empty on purpose keeps
    // that choice.
    if (PlayerToppings(*gm, *PlayerProfile::getInstance()).sauceSlot(1) == d::kNoneTopping &&
        PlayerToppings(*gm, *PlayerProfile::getInstance()).sauceSlot(2) == d::kNoneTopping)
        PlayerToppings(*gm, *PlayerProfile::getInstance()).setSauceSlot(1, d::kTomatoSauce);
    d::setCounterBySteps(profile, "Botanist_Ch4", profile.getChapter4Progress(), {{11, 0}, {16, 1}, {21, 2}});
    countOnceAchievements();
    repairDailyQuests();

    if (profile.hasUpgrade("Vase") && !profile.isDecorUnlocked(d::kVaseDecor))
        profile.unlockDecor(d::kVaseDecor, WriteMode::Active);
    // An exterior that became an avatar piece.
    if (profile.isExteriorUnlocked(d::kOldAvatarExterior)) {
        profile.lockExterior(d::kOldAvatarExterior);
        profile.unlockAvatarComponent(d::kOldAvatarExterior);
    }

    // Needs migrateChapter1 to have run, because a save past day 30 gets its chapter-2 starting
    // day there, and without one migrateChapter2 leaves at once.
    migrateChapter2();
    // migrateChapter1 does not touch a save whose chapter-1 progress is above 1. A profile already
    // in chapter 2 with progress 12, for example, is raised to the finished value of 22 only here.
    if (PlayerProfile::getInstance()->getCurrentChapter() > 1 && profile.getChapter1Progress() < d::kChapter1Finished)
        profile.setChapter1Progress(d::kChapter1Finished);
    repairMascotsAndOven();

    if (profile.getStoryProgress(d::kChapter5) == "act1_octavia_2.5")
        profile.setStoryProgress(d::kChapter5, "act1_octavia_conv3");
    dropRetiredNeighbours();
}

void SaveMigrations::repairChapter5() {
    namespace d = save_migrations_detail;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const std::string story = profile.getStoryProgress(d::kChapter5);
    // Chapter 5 has not begun. It is started only if chapter 4 stands exactly at its finished
    // step, and either way the function returns, since there is no evidence or call step to repair
    // yet.
    if (story.empty() || story == "inactive") {
        if (profile.getChapter4Progress() == d::kChapter4Finished) {
            // The same start the day change gives chapter 5.
            profile.setChapter5StartedDay(uint32_t(std::max(GameManager::getInstance()->getDay(), 0)));
            profile.setChapter5CurrentAct(1);
            profile.setStoryProgress(d::kChapter5, "act1_peppertiti_conv1");
            CSVManager::getInstance()->loadChapter5Tables();
        }
        return;
    }

    // Evidence left at a step that no longer leads anywhere.
    struct StaleStep {
        // With orAbove the comparison is strictly greater: for zuzuz_cutter the step 223221 itself
        // is kept and 223222 is closed. Without it only the exact step matches.
        const char* evidence;
        int32_t step;
        bool orAbove;
    };
    for (const StaleStep& stale :
         {StaleStep{"cheesella_photo", 20001, false}, StaleStep{"zuzuz_chain_mockup", 10000, false},
          StaleStep{"school_newspaper", 1000, false}, StaleStep{"diary_entry", 20, false},
          StaleStep{"zuzuz_cutter", 223221, true}}) {
        const int32_t step = profile.getCh5EvidenceStep(stale.evidence);
        if (stale.orAbove ? step > stale.step : step == stale.step)
            profile.setCh5EvidenceStep(d::kEvidenceDone, stale.evidence);
    }

    int32_t slab = profile.getCh5EvidenceStep("stone_slab");
    // Counts a slab that is done with, put together, or still growing from 111111 up to 8999999.
    // For example, 122111 - 111111 = 11000 is within the growth limit. A slab not found yet (-1)
    // fails all three tests.
    if (!profile.getBool("check_stone_slab_achievement_increment", false) &&
        (slab == d::kEvidenceDone || slab >= d::kSlabAssembled ||
         (slab >= d::kSlabStart && slab - d::kSlabStart <= d::kSlabLargestGrowth)))
        AchievementSystem::getInstance()->addStat(1, false, "total_clues");
    // These story flags act as plain marks despite the "locked" in the accessor:
    // bear_sequence_started is set to true below while that sequence runs and to false once it is
    // over.
    if (profile.isStoryContentLocked("cicero_arrested") &&
        (profile.isStoryContentLocked("cicero_hiding") || slab == d::kSlabStart)) {
        profile.setStoryContentLocked("cicero_hiding", false);
        // A slab at 122111 becomes 9121211 and any other value becomes 9111111. The local copy is
        // updated along with the profile because the next test reads it, so a slab finished here
        // can move the story on in the same run. Afterwards neither half of the condition above
        // holds, and the step is not repeated.
        slab = slab == d::kSlabWithCiceroPiece ? d::kSlabAssembledWithCiceroPiece : d::kSlabAssembled;
        profile.setCh5EvidenceStep(slab, "stone_slab");
    }
    if ((story == "act3_stone_tablet" || story == "act3_dough_not_found") &&
        (slab == d::kSlabAssembledWithCiceroPiece || slab == d::kSlabWithCiceroPiece) &&
        profile.isChapter5ItemCollected(d::kSlabItem))
        profile.setStoryProgress(d::kChapter5, "act3_peppertiti_conv4");

    // Read again rather than taken from the copy at the top, which is out of date if the tablet
    // step above has just moved the story.
    const std::string now = profile.getStoryProgress(d::kChapter5);
    bool bearSequence = false;
    for (const char* bearStep : {"act3_hobo_bear_conv1", "act3_hobo_bear1_conv1", "act3_hobo_bear2_conv1",
                                 "act3_hobo_polar_bear_conv1", "act3_hobo_panda_wrong", "act3_hobo_bear_wrong",
                                 "act3_hobo_polar_bear_wrong", "act3_hobo_bear_waiting_for_invitation"})
        if (now == bearStep) {
            profile.setStoryContentLocked("bear_sequence_started", true);
            bearSequence = true;
        }

    // Both halves are needed: the medallion is done with, and the player is either on one of the
    // bear steps or at the seal1 call. The call becomes "finished" and the story leaves the bear
    // steps, so the next run does not come in here again.
    if (profile.getCh5EvidenceStep("ice_medallion") == d::kEvidenceDone &&
        (bearSequence || profile.getCh5CallCharacterStep("keh") == "seal1")) {
        // Act 3 is over: the story goes on to its finale.
        std::string finale = "act3_finale1";
        // Tested from the furthest point backwards, so the latest sign of progress wins. A profile
        // holding both keh_des6 and vozar_des3 goes to act3_finale3, and one with none of the
        // three marks starts at act3_finale1.
        if (profile.isDecorUnlocked(d::kFinaleDecor)) finale = "completed";
        else if (profile.isCh5CharacterDescUnlocked("keh_des6")) finale = "act3_finale3";
        else if (profile.isCh5CharacterDescUnlocked("vozar_des3")) finale = "act3_finale2";
        profile.setStoryProgress(d::kChapter5, finale);
        profile.setCh5CallCharacterStep("keh", "finished");
        profile.setStoryContentLocked("bear_sequence_started", false);
        for (int32_t bear : d::kBears) d::endFriendship(bear);
    }

    // Read after the finale block, which may have just set this call to "finished"; in that case
    // neither repair below applies.
    const std::string call = profile.getCh5CallCharacterStep("keh");
    if ((call == "visit" || call == "request") && profile.getCh5EvidenceStep("ice_medallion") != d::kEvidenceMissing) {
        profile.setCh5CallCharacterStep("keh",
                                        profile.isCh5CharacterDescUnlocked("octavia_des7") ? "finished" : "seal1");
        profile.setCh5CharacterDescUnlocked("keh_des3", false);
    }
    // The variable still holds the step read before the repair above. The two lists of steps share
    // no value, so at most one of the repairs runs in a pass.
    if (profile.isCh5CharacterDescUnlocked("keh_des3") &&
        (call == "default" || call == "submit" || call == "request_not_ready"))
        profile.setCh5CallCharacterStep("keh", "request");
}

void SaveMigrations::migrateChapter1() {
    namespace d = save_migrations_detail;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    // The flag is used up even when the next line leaves, so a new player who is at step 5 today
    // is never converted later by the day count.
    if (!d::firstTime(profile, "HAS_MIGRATED_TO_SHORTER_CHAPTER_1")) return;
    if (profile.getChapter1Progress() > 1) return;
    const int32_t today = GameManager::getInstance()->getDay();
    // Past day 30 the long chapter is over, so it is closed and chapter 2 is dated to the day
    // after it. A day below 1 maps to step 0 and leaves the progress as it was.
    if (today > d::kOldChapter1Days) {
        profile.setChapter1Progress(d::kChapter1Finished);
        profile.setChapter2StartedDay(d::kOldChapter2StartDay);
    } else if (const uint32_t step = shorterChapter1Step(today)) {
        profile.setChapter1Progress(step);
    }
    // The visitors' counters have to agree with the new step. A save on day 20 becomes step 10,
    // which gives Hobo1 3 visits, Hobo2 1 and Little Girl 1. At 22, the finished value, all three
    // lists are exhausted and the counters stay as they are.
    const uint32_t step = profile.getChapter1Progress();
    d::setCounterBySteps(profile, "Hobo1", step, {{3, 0}, {5, 1}, {8, 2}, {11, 3}, {14, 4}, {17, 5}, {21, 6}});
    d::setCounterBySteps(profile, "Hobo2", step, {{6, 0}, {12, 1}, {17, 2}});
    d::setCounterBySteps(profile, "Little Girl", step, {{9, 0}, {10, 1}});
}

void SaveMigrations::migrateChapter2() {
    namespace d = save_migrations_detail;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    if (!d::firstTime(profile, "HAS_MIGRATED_TO_SHORTER_CHAPTER_2")) return;
    // Any chapter-3 progress means chapter 2 is behind the player: it is closed at 30, with no
    // toppings given and no counters changed.
    if (profile.getChapter3Progress() > 0) {
        profile.setChapter2Progress(d::kChapter2Finished);
        return;
    }
    // A profile that has not begun chapter 2 has nothing to convert. Its flag is already set, so
    // the chapter is not converted once it does begin.
    if (profile.getChapter2StartedDay() < 1) return;

    GameManager* gm = GameManager::getInstance();
    const int32_t today = gm->getDay();
    // The weekly festivals of the old chapter: how many have passed, and whether one is today (the last
    // festival does not count for today).
    int passed = 0;
    bool festivalToday = false;
    for (int32_t festival : {6, 5, 7, 8, 9, 10}) {
        const int64_t day = FestivalSchedule(*gm, *PlayerProfile::getInstance()).scheduledDay(festival);
        // A scheduled day of 0 or less is not counted. The order of the list does not matter here,
        // as only the number of past festivals is used.
        if (day > 0 && day < today) ++passed;
        if (festival != 10 && day == today) festivalToday = true;
    }
    // The toppings the festivals brought, in the order they came: those of the festivals passed, and today's.
    static const int32_t kFestivalToppings[] = {11, 13, 9, 12, 32, 10};
    static const int kGivenBefore[] = {0, 1, 2, 4, 5, 6, 0};
    static const int kGivenToday[] = {1, 1, 2, 1, 1, 0, 0};
    // With two festivals passed and one today, 2 + 2 = 4, so the loop further down unlocks 11, 13,
    // 9 and 12. The same four are given when three have passed and none is today.
    const int given = kGivenBefore[passed] + (festivalToday ? kGivenToday[passed] : 0);
    const auto unlocked = [gm](int32_t id) {
        return PlayerToppings(*gm, *PlayerProfile::getInstance()).isUnlockedById(id);
    };
    uint32_t progress = profile.getChapter2Progress();
    // What the old chapter's progress becomes: festivals passed, whether one is today, and the topping of the
    // festival just before.
    switch (passed) {
    // The toppings asked about are the next in kFestivalToppings after those counted in `given`.
    // With four passed and none today, given is 5 and topping 10 is the sixth, so holding it gives
    // 23 and lacking it gives 22.
    case 6: progress = 30; break;
    case 5: progress = festivalToday ? 28 : 26; break;
    case 4: progress = festivalToday ? 25 : unlocked(10) ? 23 : 22; break;
    case 3: progress = festivalToday ? 21 : unlocked(32) ? 19 : 18; break;
    case 2: progress = festivalToday ? 17 : unlocked(9) && unlocked(12) ? 15 : 14; break;
    case 1: progress = festivalToday ? 13 : unlocked(13) ? 11 : 10; break;
    default: {
        if (festivalToday) progress = 9;
        else if (unlocked(11)) progress = 7;
        else {
            // Before the first festival, without topping 11, the day within the chapter decides:
            // day 4 gives 2 and day 8 gives 6. A number below 1 matches no branch and keeps the
            // old progress.
            const int32_t n = StoryProgress(profile).chapter2DayNumber();
            if (n > 7) progress = 6;
            else if (n == 7) progress = 5;
            else if (n == 6) progress = 4;
            else if (n == 5) progress = 3;
            else if (n >= 3) progress = 2;
            else if (n >= 1) progress = 1;
        }
    }
    }
    for (int i = 0; i < given; ++i) PlayerToppings(*gm, *PlayerProfile::getInstance()).unlock(kFestivalToppings[i]);
    profile.setChapter2Progress(progress);
    // The UINT32_MAX rows catch every remaining value, so these counters are always rewritten,
    // unlike those of chapter 1. Progress 25 gives Landlord 2 and Peppertiti 1.
    d::setCounterBySteps(profile, "Landlord", progress, {{1, 0}, {24, 1}, {UINT32_MAX, 2}});
    d::setCounterBySteps(profile, "Peppertiti", progress, {{23, 0}, {26, 1}, {29, 2}, {UINT32_MAX, 3}});
}

void SaveMigrations::countOnceAchievements() {
    namespace d = save_migrations_detail;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    AchievementSystem* achievements = AchievementSystem::getInstance();
    // Each counts once for a profile: at every title entry it would grow without end.
    if (profile.getCharacterCounter("Vozar") >= 3 && d::firstTime(profile, "HAS_COUNTED_VOZAR_SECRET"))
        achievements->addStat(1, false, "n_secret");
    if (profile.getChapter4GaveZarorFundsAmount() > 0 && d::firstTime(profile, "HAS_COUNTED_ZAROR_HELP"))
        achievements->addStat(1, false, "help_zaror");
}

void SaveMigrations::repairDailyQuests() {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const QuestManager* quests = QuestManager::getInstance();
    for (int32_t slot = 0; slot < quests->getSlotCount(); ++slot) {
        const std::string type = profile.getDailyQuestType(slot);
        bool stale = type == "TAKE_PHOTO";
        // A quest whose target changed since it was drawn (its row read as the tablet reads it).
        if (type != "ANY_ZUZUZ" &&
            uint32_t(std::max(quests->getQuest(slot).target, 0)) != profile.getDailyQuestTotalAmount(slot))
            stale = true;
        if (stale) profile.setDailyQuest(slot, -1, "NONE", 0);
    }
}

void SaveMigrations::repairMascotsAndOven() {
    namespace d = save_migrations_detail;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const std::string skin = profile.getCurrentMascotSkin();
    // While no skin name is stored the flag stays unset, and the change waits for a run that finds
    // one. A name outside the three known ones becomes mascot 0.
    if (!skin.empty() && d::firstTime(profile, "HAS_MIGRATED_TO_NEW_MASCOT_SYSTEM")) {
        uint32_t mascot = 0;
        if (skin == "ZuzuzMascot") mascot = 1;
        else if (skin == "SharkMascot") mascot = 2;
        else if (skin == "BloomingMascot") mascot = 3;
        profile.setCurrentMascot(mascot, WriteMode::Active);
    }
    const char* kMascotUpgrades[] = {"ZuzuzMascot", "SharkMascot", "BloomingMascot"};
    // The ids follow the numbering used just above, so upgrade index 0 is mascot 1. This has no
    // flag and runs at each title start, with the unlocked test keeping it from repeating.
    for (int id = 1; id <= 3; ++id)
        if (profile.hasUpgrade(kMascotUpgrades[id - 1]) && !profile.isMascotUnlocked(id))
            profile.unlockMascot(id, WriteMode::Active);

    // Done once, so a player who later puts the gold oven away does not find it back at the next
    // start. Owning the upgrade only unlocks the decoration; having it active also equips it.
    if (d::firstTime(profile, "HAS_UPDATED_SPEEDYOVEN_FOR_GOLD_OVEN_2")) {
        if (profile.hasUpgrade("SpeedyOven")) profile.unlockDecor(d::kGoldOven, WriteMode::Active);
        if (profile.isUpgradeActivated("SpeedyOven")) {
            profile.activateDecor(d::kGoldOven, WriteMode::Active);
            profile.setCurrentOvenSkin(d::kGoldOven);
        }
    }
    // Settles two active ovens in favour of the gold one. It stands after the block above because
    // activating the gold oven there can create this very case.
    if (profile.isDecorActivated(d::kOldOvenSkin) && profile.isDecorActivated(d::kGoldOven)) {
        profile.deactivateDecor(d::kOldOvenSkin, WriteMode::Active);
        profile.setCurrentOvenSkin(d::kGoldOven);
    }
}

void SaveMigrations::dropRetiredNeighbours() {
    namespace d = save_migrations_detail;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const auto isBear = [](int32_t id) {
        return std::find(std::begin(d::kBears), std::end(d::kBears), id) != std::end(d::kBears);
    };
    if (!d::isFriend(d::kBears[0]) && profile.getStoryProgress(d::kChapter5) == "act3_hobo_bear_wrong")
        profile.setStoryProgress(d::kChapter5, "act3_hobo_panda_wrong");
    for (int32_t id = d::kFirstNeighbour; id <= d::kLastNeighbour; ++id)
        if (!isBear(id) && d::isFriend(id)) d::endFriendship(id);
    // In this step the three bears may not all be friends at once, so the last one is let go. That
    // makes the condition false for the next run.
    if (d::isFriend(d::kBears[0]) && d::isFriend(d::kBears[1]) && d::isFriend(d::kBears[2]) &&
        profile.getStoryProgress(d::kChapter5) == "act3_hobo_bear_waiting_for_invitation")
        d::endFriendship(d::kBears[2]);
}

void SaveMigrations::checkEquippedItems() {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    // A tablet case is kept while its sheet is held or the catalogue still has a case wearing it.
    const std::string tabletCase = profile.getCurrentMyPadCase(false);
    // A loaded sheet settles the matter without searching the catalogue; the case is cleared only
    // when both checks fail.
    if (!tabletCase.empty() && !SheetHolds::getInstance()->isLoaded(tabletCase)) {
        bool known = false;
        for (const DecorItemInfo& item : decor->getItemsBySubtype("MYPAD"))
            known = known || item.spriteSheets == tabletCase;
        if (!known) profile.setCurrentMyPadCase("", WriteMode::Active);
    }
    // The lookup's answer is compared by id: an item with a different id means the one asked for
    // is not in the catalogue, and the profile goes back to 0. Floor and box work the same way.
    const uint32_t wall = profile.getCurrentWall();
    if (uint32_t(decor->getWallItem(int32_t(wall)).id) != wall) profile.setCurrentWall(0, WriteMode::Persistent);
    const uint32_t floor = profile.getCurrentFloor();
    if (uint32_t(decor->getFloorItem(int32_t(floor)).id) != floor) profile.setCurrentFloor(0, WriteMode::Persistent);
    const uint32_t box = profile.getCurrentZuzuzBox();
    if (uint32_t(decor->getZuzuzBoxItem(int32_t(box)).id) != box) profile.setCurrentZuzuzBox(0, WriteMode::Persistent);
}
