// The day advance: the next day number, each chapter's story moved on, the day's chores, the login streak and
// the weather.
#include "game/story/DayAdvance.h"

#include <algorithm>
#include <string>

#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/days/DayRunState.h"
#include "game/days/DayWeather.h"
#include "game/days/LoginStreak.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/garden/GardenGrowth.h"
#include "game/achievements/Chapter4Milestones.h"
#include "game/story/StoryMilestones.h"
#include "game/story/StoryProgress.h"
#include "game/visits/QuestSystem.h"

namespace dayadvance_detail {

// The login-day task of the events.
constexpr int kLoginDayTask = 7;
// Chapter 3's ranking moves between these places.
constexpr uint32_t kRankingFloorAfterFitness = 10;
constexpr uint32_t kRankingFloorAfterGoodDay = 2;
constexpr float kGoodDayAverage = 90.0f;

constexpr const char* kChapter5Story = "Ch5";

// The ranking moved `by` places towards the top, stopping at `floor`; a ranking already at or past the floor stays.
uint32_t lowerRanking(uint32_t ranking, uint32_t by, uint32_t floor) {
    return StoryProgress::liftChapter3Ranking(ranking, by, floor);
}

// Acts on the step as it stood when the day ended: a step written here is not looked at again
// until the next call. A step without a branch, such as act1_peppertiti_conv1, stays put.
void advanceChapter5(PlayerProfile& profile, uint32_t day) {
    const std::string step = profile.getStoryProgress(kChapter5Story);
    const int32_t sinceFigStart = static_cast<int32_t>(day) - profile.getCh5FigStartDay();
    if (step == "act1_revovure_conv1") {
        profile.setChapter5Background(1);
    } else if (step == "act1_octavia_conv1") {
        profile.setChapter5Background(2);
    } else if (step == "act1_cicero_conv2") {
        profile.setChapter5Background(3);
    } else if (step == "act1_octavia_conv2.5" || step == "act1_octavia_2.5") {
        profile.setStoryProgress(kChapter5Story, "act1_octavia_conv3");
    } else if (step == "act1_fig_pizzas1") {
        // Fifteen pizzas or six days end the step, whichever comes first: with a start on day 34,
        // the advance to day 40 moves it on even if no pizza was made.
        if (profile.getChapter5FigPizzasMade() >= 15 || sinceFigStart >= 6)
            profile.setStoryProgress(kChapter5Story, "act1_peppertiti_conv2");
    } else if (step == "act1_fig_pizzas2") {
        // The first fig step's end resets neither the pizza count nor the start day here, so 30
        // and 16 are totals from the same start, not amounts on top of 15 and 6.
        if (profile.getChapter5FigPizzasMade() >= 30 || sinceFigStart >= 16) {
            profile.setChapter5Background(2);
            profile.setCh5FigStartDay(0);
            profile.setStoryProgress(kChapter5Story, "act1_octavia_n_conv1");
            profile.setChapter5CurrentAct(2);
        }
    } else if (step == "act3_sealing_process") {
        profile.setStoryContentLocked("dough_sealed_today", false);
        // While the sealing step and keh's seal2 both stand, each advance sets every investigation
        // key to -2 again.
        if (profile.getCh5CallCharacterStep("keh") == "seal2")
            for (const std::string& key : CSVManager::getInstance()->getCh5InvestigationKeys())
                profile.setCh5EvidenceStep(-2, key);
    }
    // Both delays run down by one a day whatever the step is; the test stops them at 0.
    if (profile.getChapter5FlashDelay() > 0) profile.setChapter5FlashDelay(profile.getChapter5FlashDelay() - 1);
    if (profile.getChapter5NHintDelay() > 0) profile.setChapter5NHintDelay(profile.getChapter5NHintDelay() - 1);
    profile.setCh5EvidenceHintsUnlocked(false);
}

void startChapter5(PlayerProfile& profile, uint32_t day) {
    profile.setChapter5StartedDay(day);
    profile.setChapter5CurrentAct(1);
    profile.setStoryProgress(kChapter5Story, "act1_peppertiti_conv1");
    CSVManager::getInstance()->loadChapter5Tables();
}

void advanceChapter4(PlayerProfile& profile, uint32_t day) {
    if (profile.getChapter4StartedDay() == 0) {
        // Chapter 3 is moved on after this call, so the advance that takes it from 32 to 33 does
        // not start chapter 4 yet; the next one does.
        if (profile.getChapter3Progress() == 33) {
            profile.setChapter4StartedDay(day);
            profile.setChapter4Progress(1);
        }
        // Leaving here keeps a chapter started just now at step 1 instead of raising it to 2 in
        // the same call.
        return;
    }
    const uint32_t progress = profile.getChapter4Progress();
    switch (progress) {
    case 11:
        if (profile.getBool("HAS_HARVESTED_GARLIC", false)) profile.setChapter4Progress(12);
        return;
    case 21:
        if (profile.getBool("HAS_HARVESTED_SLICED_TOMATO", false)) profile.setChapter4Progress(22);
        return;
    case 26:
        if (profile.getChapter4FarmerQuestCurrentAmount() >= 12) {
            profile.setChapter4Progress(27);
            profile.setChapter4FarmerQuestStarted(false);
        }
        return;
    default:
        // Steps rise by one a day up to 49, the exact value advance() looks for to start chapter
        // 5.
        if (progress < 49) profile.setChapter4Progress(progress + 1);
        return;
    }
}

// Chapter 3's step after a day at step `progress`; the ranking may move with it.
void advanceChapter3(const GameManager& manager, PlayerProfile& profile, uint32_t day) {
    const PlayerToppings toppings(manager, profile);
    if (profile.getChapter3StartedDay() == 0) {
        if (profile.getChapter2Progress() == 30) {
            profile.setChapter3StartedDay(day);
            profile.setChapter3Progress(1);
        }
        return;
    }
    const uint32_t progress = profile.getChapter3Progress();
    // A save that stands past the steps which offer the chapter's toppings (one moved along by the server, say)
    // is offered them too: the athlete, the cook-off and the ranking's shrimp pizzas wait for them.
    if (progress > 6) profile.setCanUnlockTopping("SHRIMP", true);
    if (progress > 11)
        for (const char* topping : {"CORN", "CHICKEN"}) profile.setCanUnlockTopping(topping, true);
    const uint32_t ranking = profile.getChapter3Ranking();
    // CounterEvening::closeBooks adds the day's scores before it calls advance(), and this average
    // relies on that order.
    const bool goodDay = profile.getTodayAverageScore() >= kGoodDayAverage;
    auto moveTo = [&](uint32_t next) { profile.setChapter3Progress(next); };
    switch (progress) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10:
    case 14:
    case 16:
    case 20:
    case 22:
    case 24:
    case 25:
    case 31:
    case 32: moveTo(progress + 1); break;
    case 6:
        moveTo(7);
        profile.setCanUnlockTopping("SHRIMP", true);
        break;
    case 9:
        // A smaller number is a better place: 20 passes, 21 keeps the step for another day.
        if (ranking <= 20) moveTo(10);
        break;
    case 11:
        moveTo(12);
        profile.setCanUnlockTopping("CORN", true);
        profile.setCanUnlockTopping("CHICKEN", true);
        break;
    // Topping 17 is checked first and leads through 16 to 17, where topping 16 is asked for;
    // topping 16 alone leads through 14 to 15, where 17 is asked for. Having both ends at 18, and
    // lacking one ends at 13, which this switch does not leave. With only 16 available the steps
    // run 12, 14, 15, 13.
    case 12: moveTo(toppings.isAvailable(17) ? 16 : toppings.isAvailable(16) ? 14 : 13); break;
    case 15: moveTo(toppings.isAvailable(17) ? 18 : 13); break;
    case 17: moveTo(toppings.isAvailable(16) ? 18 : 13); break;
    case 18:
    case 19:
        // A failure at 18 gives a second try at 19, and a failure there goes on to 21 with no
        // gain. Success lifts the ranking by 8 or 6 places but not past 10: at step 18, 25 becomes
        // 17 and 14 becomes 10.
        if (profile.isChapter3FitnessGuyFailed()) {
            moveTo(progress == 18 ? 19 : 21);
        } else {
            moveTo(20);
            profile.setChapter3Ranking(lowerRanking(ranking, progress == 18 ? 8 : 6, kRankingFloorAfterFitness));
        }
        break;
    case 21:
        if (ranking <= 10) moveTo(22);
        break;
    case 23:
        moveTo(24);
        // Place 2 is also the floor of the good days at steps 26 to 28, so they leave a tie's
        // ranking as it is.
        if (profile.isChapter3CookOffTie()) profile.setChapter3Ranking(2);
        break;
    case 26:
    case 27:
    case 28:
        // Step 29 is skipped: it has no case here, so a save put on it would stay there.
        moveTo(progress == 28 ? 30 : progress + 1);
        // Three good days in a row take a ranking of 11 to 8, 5 and then 2, where the floor holds
        // it.
        if (goodDay) profile.setChapter3Ranking(lowerRanking(ranking, 3, kRankingFloorAfterGoodDay));
        break;
    case 30:
        moveTo(31);
        // The third list of visits belongs to the chapter's contest, which is over now.
        QuestSystem::getInstance()->visitLists[QuestSystem::kAttendeeVisits].clear();
        break;
    default:  // 7 and 13 wait for the player; the rest stay where they are
        break;
    }
}

void advanceChapter2(const GameManager& manager, PlayerProfile& profile) {
    const uint32_t progress = profile.getChapter2Progress();
    // 0 means the chapter has not begun, and 30 is the end value that advanceChapter3 waits for.
    if (progress < 1 || progress > 29) return;
    auto unlocked = [&](int32_t id) { return PlayerToppings(manager, profile).isUnlockedById(id); };
    bool advances = true;
    switch (progress) {
    case 1:
    case 2:
        // With the basic toppings unlocked, step 1 or 2 jumps straight to 4; otherwise the steps
        // are walked one a day through 3.
        if (StoryProgress::areBasicToppingsUnlocked(manager)) {
            profile.setChapter2Progress(4);
            return;
        }
        break;
    // From here on, a step that names toppings repeats each day until they are unlocked; step 14
    // needs both of its two.
    case 6: advances = unlocked(11); break;
    case 10: advances = unlocked(13); break;
    case 14: advances = unlocked(9) && unlocked(12); break;
    case 18: advances = unlocked(32); break;
    case 22: advances = unlocked(10); break;
    default: break;
    }
    if (advances) profile.setChapter2Progress(progress + 1);
}

void advanceChapter1(PlayerProfile& profile, uint32_t day) {
    const uint32_t progress = profile.getChapter1Progress();
    if (progress == 0 || progress == 22) return;
    profile.setChapter1Progress(progress + 1);
    // Reaching 22 starts chapter 2 in the same call. advanceChapter2 has already run by then, so
    // step 1 lasts until the next advance.
    if (progress + 1 == 22) {
        profile.setChapter2StartedDay(day);
        profile.setChapter2Progress(1);
    }
}

void tendCounterGarden(PlayerProfile& profile) {
    if (!profile.isChapter4GardenReset()) return;
    GardenBeds garden = profile.loadCounterGarden();
    const int32_t now = static_cast<int32_t>(getServerTime());
    // A clock that reads earlier than the last update counts as no time passed, not as negative
    // growth.
    GardenGrowth(*CSVManager::getInstance(), profile).updatePlants(garden, std::max(0, now - garden.lastUpdateTime));
    garden.lastUpdateTime = now;
    // The save has to come before the bed checks below, which read the profile and not this local
    // garden.
    profile.saveCounterGarden(garden);
    bool needsAttention = false;
    for (int bed = 0; bed < GardenBeds::kBeds; ++bed)
        needsAttention = needsAttention || GardenGrowth::bedNeedsAttention(profile, bed);
    // Holds whether at least one bed needs attention, not a number of days.
    profile.setBool("counter_garden_days_since_harvest", needsAttention, false);
    if (profile.getBool("counter_garden_visited", false)) {
        profile.setCounterGardenVisitedDays(profile.getCounterGardenVisitedDays() + 1);
    } else {
        profile.setCounterGardenVisitedDays(0);
        profile.setCounterGardenNotVisitedDays(profile.getCounterGardenNotVisitedDays() + 1);
    }
}

}  // namespace dayadvance_detail

void DayAdvance::advance() const {
    namespace d = dayadvance_detail;
    PlayerProfile& profile = profile_;
    // The number is raised first, so a chapter that starts below records the new day as its start.
    const uint32_t day = profile.getDay() + 1;
    profile.setDay(day);
    DayRunState& dayState = DayRunState::getInstance();
    dayState.specialVisitorPending = false;
    // Lowering the flag makes the reset happen once per review shown. CounterEvening::closeBooks
    // calls addAverageScores after advance(), so the ended day's ratings come in after this reset.
    if (dayState.localReviewShown) {
        profile.resetAverageScore();
        dayState.localReviewShown = false;
    }
    if (dayState.criticReviewShown) {
        profile.setLastCriticScore(-1.0f);
        dayState.criticReviewShown = false;
    }
    // The oven was last repaired long ago: from day 5 it is half worn.
    if (day == 5) profile.setLong("last_oven_repair", -2, false);
    profile.setCh5CharacterVisited(0, WriteMode::Active);

    if (profile.getCurrentChapter() == 5) d::advanceChapter5(profile, day);
    else if (profile.getChapter4Progress() == 49) d::startChapter5(profile, day);
    // The later chapters go first, so each start condition sees the earlier chapter as the
    // previous advance left it, and a new chapter is not moved past its first step at once.
    d::advanceChapter4(profile, day);
    story_milestones::record(profile);
    d::advanceChapter3(game_, profile, day);
    d::advanceChapter2(game_, profile);
    d::advanceChapter1(profile, day);

    EventTaskTracker::addProgress(d::kLoginDayTask, 1);
    d::tendCounterGarden(profile);
    LoginStreak(profile).update();
    profile.setRainingToday(DayWeather(profile, *RemoteConfig::getInstance()).rainsByTheRules());
    // The story achievements whose moment the night's steps reached.
    StoryMilestones::recordReached();
    profile.save();
}

// advanceChapter1 does not ask this: step 20 becomes 21 at the day's end whatever the counter
// says, so the answer holds only while the step is 20.
bool DayAdvance::isHoboFinaleReady(const PlayerProfile& profile) {
    return profile.getChapter1Progress() == 20 && profile.isHobo1CounterAboveFive();
}
