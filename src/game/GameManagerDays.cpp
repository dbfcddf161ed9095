// The day advance, the festival and rent of the day, the pause between customers, the weather, the chapter the
// story is in, the gems and funds checks, and the reset of the whole game.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "core/GeneralUtils.h"
#include "core/MadePizzaEntry.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/story/StoryMilestones.h"
#include "game/decor/DecorManager.h"
#include "game/events/EventTaskTracker.h"
#include "game/events/WinterFestivalRules.h"
#include "game/net/ServerAPI.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "game/social/SocialLocalManager.h"
#include "game/story/Chapter4Milestones.h"
#include "game/visits/QuestSystem.h"
#include "game/garden/GardenGrowth.h"
#include "game/events/SeasonCalendar.h"
#include "game/story/StoryProgress.h"

namespace gamemanager_days_detail {

// Rent by overall rating 1 to 5.
constexpr std::array<int32_t, 5> kRentByRating = {1500, 1250, 1000, 750, 500};
// Percent chance of rain on a day decided by chance.
constexpr int kRainChance = 15;
// The login-day task of the events.
constexpr int kLoginDayTask = 7;
// Chapter 3's ranking moves between these places.
constexpr uint32_t kRankingFloorAfterFitness = 10;
// A smaller number is a better place, so a floor is the best place a step can reach: good contest
// days stop at place 2.
constexpr uint32_t kRankingFloorAfterGoodDay = 2;
constexpr float kGoodDayAverage = 90.0f;

constexpr const char* kChapter5Story = "Ch5";
constexpr const char* kRecurringEventId = "REC_0";
constexpr const char* kRecurringRecordsKey = "recurringevent_records";

// The ranking moved `by` places towards the top, stopping at `floor`; a ranking already at or past the floor stays.
uint32_t lowerRanking(uint32_t ranking, uint32_t by, uint32_t floor) {
    return StoryProgress::liftChapter3Ranking(ranking, by, floor);
}

// The step is read once and the tests form one chain, so a night takes at most one branch: a step
// set here is acted on at the next day advance at the earliest.
void advanceChapter5(PlayerProfile& profile, uint32_t day) {
    const std::string step = profile.getStoryProgress(kChapter5Story);
    // Days since the stored start, as a signed number: a start on day 40 gives 6 on day 46. It
    // matters only in the two fig steps below.
    const int32_t sinceFigStart = static_cast<int32_t>(day) - profile.getCh5FigStartDay();
    if (step == "act1_revovure_conv1") {
        profile.setChapter5Background(1);
    } else if (step == "act1_octavia_conv1") {
        profile.setChapter5Background(2);
    } else if (step == "act1_cicero_conv2") {
        profile.setChapter5Background(3);
    } else if (step == "act1_octavia_conv2.5" || step == "act1_octavia_2.5") {
        // Both spellings of the step lead to the same conversation, so a profile holding either
        // one moves on.
        profile.setStoryProgress(kChapter5Story, "act1_octavia_conv3");
    } else if (step == "act1_fig_pizzas1") {
        // Either condition is enough: 15 pizzas on the second day end the stage, and so does the
        // sixth day with none made.
        if (profile.getChapter5FigPizzasMade() >= 15 || sinceFigStart >= 6)
            profile.setStoryProgress(kChapter5Story, "act1_peppertiti_conv2");
    } else if (step == "act1_fig_pizzas2") {
        // The 16 days run from the same stored start day as the 6 above, since the first stage
        // does not change it. It is cleared here, when the second stage ends.
        if (profile.getChapter5FigPizzasMade() >= 30 || sinceFigStart >= 16) {
            profile.setChapter5Background(2);
            profile.setCh5FigStartDay(0);
            profile.setStoryProgress(kChapter5Story, "act1_octavia_n_conv1");
            profile.setChapter5CurrentAct(2);
        }
    } else if (step == "act3_sealing_process") {
        // Cleared on each night of the sealing step, so the mark covers one day.
        profile.setStoryContentLocked("dough_sealed_today", false);
        if (profile.getCh5CallCharacterStep("keh") == "seal2")
            for (const std::string& key : CSVManager::getInstance()->getCh5InvestigationKeys())
                profile.setCh5EvidenceStep(-2, key);
    }
    // Both delays drop by one a night whatever the step is, and the tests stop them at zero: 2
    // reads 1, then 0, and stays there.
    if (profile.getChapter5FlashDelay() > 0) profile.setChapter5FlashDelay(profile.getChapter5FlashDelay() - 1);
    if (profile.getChapter5NHintDelay() > 0) profile.setChapter5NHintDelay(profile.getChapter5NHintDelay() - 1);
    profile.setCh5EvidenceHintsUnlocked(false);
}

// Runs instead of advanceChapter5 on the night it is called, so the opening step set here is not
// advanced before the player has had a day with it.
void startChapter5(PlayerProfile& profile, uint32_t day) {
    profile.setChapter5StartedDay(day);
    profile.setChapter5CurrentAct(1);
    profile.setStoryProgress(kChapter5Story, "act1_peppertiti_conv1");
    CSVManager::getInstance()->loadChapter5Tables();
}

// Moves chapter 4 on by one night. A started day of 0 means the chapter has not begun, and it
// begins once chapter 3 stands at step 33. Steps 11, 21 and 26 wait for the player; the others
// pass by themselves up to 49.
void advanceChapter4(PlayerProfile& profile, uint32_t day) {
    if (profile.getChapter4StartedDay() == 0) {
        if (profile.getChapter3Progress() == 33) {
            profile.setChapter4StartedDay(day);
            profile.setChapter4Progress(1);
        }
        // Returns on the starting night too, so step 1 is kept for the first day.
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
        // The quest's flag is taken down together with the step, so it does not outlast the twelve
        // it asks for.
        if (profile.getChapter4FarmerQuestCurrentAmount() >= 12) {
            profile.setChapter4Progress(27);
            profile.setChapter4FarmerQuestStarted(false);
        }
        return;
    default:
        // Step 49 is the last one and has to stay put: advanceDay reads it to start chapter 5.
        if (progress < 49) profile.setChapter4Progress(progress + 1);
        return;
    }
}

// Chapter 3's step after a day at step `progress`; the ranking may move with it.
void advanceChapter3(GameManager& manager, PlayerProfile& profile, uint32_t day) {
    // Chapter 2 stops at step 30, so this start condition still holds on whichever later night it
    // is checked.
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
    const bool goodDay = profile.getTodayAverageScore() >= kGoodDayAverage;
    // Writes the profile only. The local progress keeps the step the night began with, and the
    // cases below compare against that old step even after a move.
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
    // These steps last one day each and ask for nothing.
    case 32: moveTo(progress + 1); break;
    // The check above ran with step 6 and did not offer the topping, so it is offered here;
    // otherwise it would come a night after step 7. Step 11 does the same for its two toppings.
    case 6:
        moveTo(7);
        profile.setCanUnlockTopping("SHRIMP", true);
        break;
    case 9:
        // Waits here until the ranking is 20 or better, that is, a number of 20 or less.
        if (ranking <= 20) moveTo(10);
        break;
    case 11:
        moveTo(12);
        profile.setCanUnlockTopping("CORN", true);
        profile.setCanUnlockTopping("CHICKEN", true);
        break;
    // Step 18 is reached through both toppings, 16 and 17, in either order. With 17 in hand the
    // path is 16, 17, and there topping 16 is asked for; with only 16 it is 14, 15, and there 17
    // is asked for. Whoever lacks the one asked for goes to 13 and waits. With both, the nights
    // run 12, 16, 17, 18.
    case 12: moveTo(manager.isToppingAvailable(17) ? 16 : manager.isToppingAvailable(16) ? 14 : 13); break;
    case 15: moveTo(manager.isToppingAvailable(17) ? 18 : 13); break;
    case 17: moveTo(manager.isToppingAvailable(16) ? 18 : 13); break;
    case 18:
    case 19:
        // Two tries. A failure at 18 leads to the second try at 19, and a failure there goes on to
        // 21 without a gain. Success at either leads to 20.
        if (profile.isChapter3FitnessGuyFailed()) {
            moveTo(progress == 18 ? 19 : 21);
        } else {
            moveTo(20);
            // The first try is worth 8 places and the second 6. From place 20 that gives 12 or 14;
            // from place 15 the first try would give 7 but stops at 10.
            profile.setChapter3Ranking(lowerRanking(ranking, progress == 18 ? 8 : 6, kRankingFloorAfterFitness));
        }
        break;
    case 21:
        // Place 10 is also the floor of the fitness reward, so that reward alone can satisfy this
        // wait when the ranking was close enough.
        if (ranking <= 10) moveTo(22);
        break;
    case 23:
        moveTo(24);
        // A tie sets place 2 outright, whatever the ranking was; without one the ranking is left
        // alone.
        if (profile.isChapter3CookOffTie()) profile.setChapter3Ranking(2);
        break;
    case 26:
    case 27:
    case 28:
        // The three contest nights go 26, 27, 28 and then 30, passing over 29, which has no case
        // of its own. With good days throughout, place 10 becomes 7, then 4, then 2, where the
        // floor cuts the last gain short.
        moveTo(progress == 28 ? 30 : progress + 1);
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

// Step 0 is a chapter not yet begun and 30 is its end, which advanceChapter3 looks for; neither
// moves here. In between a night adds one step unless a topping is still locked.
void advanceChapter2(const GameManager& manager, PlayerProfile& profile) {
    const uint32_t progress = profile.getChapter2Progress();
    if (progress < 1 || progress > 29) return;
    auto unlocked = [&](int32_t id) { return manager.isToppingUnlockedById(id); };
    bool advances = true;
    switch (progress) {
    case 1:
    case 2:
        // A shortcut and not a wait: with the basic toppings unlocked, steps 1 and 2 jump to 4,
        // and without them the steps go on one by one.
        if (StoryProgress::areBasicToppingsUnlocked(manager)) {
            profile.setChapter2Progress(4);
            return;
        }
        break;
    // The step before a festival run waits for the toppings that run features in
    // getFestivalToppings. Step 6 waits for topping 11, which festival 6 features during steps 7
    // to 9. The run from 26 needs no wait of its own, as its toppings 9, 10 and 12 were asked for
    // at steps 14 and 22.
    case 6: advances = unlocked(11); break;
    case 10: advances = unlocked(13); break;
    case 14: advances = unlocked(9) && unlocked(12); break;
    case 18: advances = unlocked(32); break;
    case 22: advances = unlocked(10); break;
    default: break;
    }
    if (advances) profile.setChapter2Progress(progress + 1);
}

// Step 0 has not begun and 22 is the end. Unlike the later chapters, which look back at the one
// before them, this one starts its successor itself on reaching 22.
void advanceChapter1(PlayerProfile& profile, uint32_t day) {
    const uint32_t progress = profile.getChapter1Progress();
    if (progress == 0 || progress == 22) return;
    profile.setChapter1Progress(progress + 1);
    if (progress + 1 == 22) {
        profile.setChapter2StartedDay(day);
        profile.setChapter2Progress(1);
    }
}

// Grows the stored beds by the time that has passed, then records whether they need care and
// whether they were visited. Does nothing until the chapter 4 garden reset has taken place.
void tendCounterGarden(GameManager& manager, PlayerProfile& profile) {
    if (!profile.isChapter4GardenReset()) return;
    GardenBeds garden = profile.loadCounterGarden();
    const int32_t now = static_cast<int32_t>(getServerTime());
    // A clock that reads earlier than the last update counts as no time passed: 1000 to 1600 grows
    // the beds by 600, 1000 to 900 by 0.
    GardenGrowth(*CSVManager::getInstance(), *PlayerProfile::getInstance())
        .updatePlants(garden, std::max(0, now - garden.lastUpdateTime));
    // The stamp moves on together with the growth, so the same stretch of time is not counted
    // again. The beds are saved before the test below because that test is given the profile, not
    // this local copy.
    garden.lastUpdateTime = now;
    profile.saveCounterGarden(garden);
    bool needsAttention = false;
    for (int bed = 0; bed < GardenBeds::kBeds; ++bed)
        needsAttention = needsAttention || GardenGrowth::bedNeedsAttention(*PlayerProfile::getInstance(), bed);
    // Despite its key this holds a yes or no: whether some bed needs attention. isGardenNeglected
    // reads it together with the count of days not visited.
    profile.setBool("counter_garden_days_since_harvest", needsAttention, false);
    // The visited count is an unbroken run: visited, visited, missed, visited reads 1, 2, 0, 1.
    if (profile.getBool("counter_garden_visited", false)) {
        profile.setCounterGardenVisitedDays(profile.getCounterGardenVisitedDays() + 1);
    } else {
        profile.setCounterGardenVisitedDays(0);
        profile.setCounterGardenNotVisitedDays(profile.getCounterGardenNotVisitedDays() + 1);
    }
}

}  // namespace gamemanager_days_detail

// ---- the day advance ---------------------------------------------------------------------------------------

void GameManager::advanceDay() {
    namespace d = gamemanager_days_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The new number is stored first and handed to the chapter steps, so a chapter that starts
    // tonight has the coming day as its first.
    const uint32_t day = profile->getDay() + 1;
    profile->setDay(day);
    specialVisitorPending = false;
    // The score is cleared only after its review was shown; until then it stays across the night.
    // The critic's score below follows the same rule.
    if (localReviewShown) {
        profile->resetAverageScore();
        localReviewShown = false;
    }
    if (criticReviewShown) {
        profile->setLastCriticScore(-1.0f);
        criticReviewShown = false;
    }
    // The oven was last repaired long ago: from day 5 it is half worn.
    if (day == 5) profile->setLong("last_oven_repair", -2, false);
    profile->setCh5CharacterVisited(0, WriteMode::Active);

    // The later chapters go first on purpose of order: each looks at the step its predecessor had
    // before tonight. Chapter 4 reaching 49 tonight therefore starts chapter 5 on the next night,
    // and chapter 3 reaching 33 starts chapter 4 on the next.
    if (profile->getCurrentChapter() == 5) d::advanceChapter5(*profile, day);
    else if (profile->getChapter4Progress() == 49) d::startChapter5(*profile, day);
    d::advanceChapter4(*profile, day);
    story_milestones::record(*profile);
    d::advanceChapter3(*this, *profile, day);
    d::advanceChapter2(*this, *profile);
    // Has to come after advanceChapter2, because it may start chapter 2 at step 1, which would
    // otherwise be moved on in the same night.
    d::advanceChapter1(*profile, day);

    EventTaskTracker::addProgress(d::kLoginDayTask, 1);
    d::tendCounterGarden(*this, *profile);
    updateLoginStreak();
    // Drawn once and stored, so isRainingToday gives one answer all day. It comes after the
    // chapter steps because isRainDay depends on the steps of the new day.
    profile->setRainingToday(rainsByTheRules());
    // The story achievements whose moment the night's steps reached.
    StoryMilestones::recordReached();
    profile->save();
}

// ---- festivals, chapter, rent, customers, weather ----------------------------------------------------------

int32_t GameManager::getTodaysFestival() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int chapter = getCurrentChapter();
    // Chapter 1 moves every night, so each of these festivals lasts a single day.
    if (chapter == 1) {
        switch (profile->getChapter1Progress()) {
        case 4: return 0;
        case 9: return 1;
        case 14: return 2;
        case 19: return 3;
        default: return kNoFestival;
        }
    }
    if (chapter != 2) return kNoFestival;
    // Chapter 2 runs a festival for three steps in every four or so, each with its own toppings.
    struct Run {
        uint32_t first;
        uint32_t last;
        int32_t festival;
    };
    // First and last step are both included. Step 12 lies in 11 to 13 and gives festival 5; step
    // 10 lies between runs and gives none. The last two runs follow each other without a gap.
    static constexpr Run kRuns[] = {{7, 9, 6}, {11, 13, 5}, {15, 17, 7}, {19, 21, 8}, {23, 25, 9}, {26, 28, 10}};
    const uint32_t progress = profile->getChapter2Progress();
    for (const Run& run : kRuns)
        if (progress >= run.first && progress <= run.last) return run.festival;
    return kNoFestival;
}

// Gives an empty list for festival 0 and for kNoFestival alike, so a caller has to tell those two
// apart itself.
std::vector<int32_t> GameManager::getFestivalToppings(int32_t festival) {
    switch (festival) {
    case 1: return {4};
    case 2: return {5};
    case 3: return {6, 7};
    case 4: return {3, 4, 5, 6, 7, 8};
    case 5: return {13};
    case 6: return {11};
    case 7: return {9, 12};
    case 8: return {32};
    case 9: return {10};
    case 10: return {12, 9, 10};
    default: return {};
    }
}

std::vector<int32_t> GameManager::getTodaysFestivalToppings() const { return getFestivalToppings(getTodaysFestival()); }

int32_t GameManager::getToppingPosterIndex() const {
    // The first step of each of chapter 2's festival runs, with the topping it features.
    static constexpr struct {
        uint32_t from;
        int32_t poster;
    } kFeatured[] = {{26, 10}, {23, 9}, {19, 8}, {15, 7}, {11, 5}, {7, 6}};
    // The table runs from the latest step down, so the first match is the newest run begun. The
    // poster stays up between runs and after the last: step 10 still gives 6, where
    // getTodaysFestival gives none.
    const uint32_t progress = PlayerProfile::getInstance()->getChapter2Progress();
    for (const auto& step : kFeatured)
        if (progress >= step.from) return step.poster;
    return kNoFestival;
}

int GameManager::getCurrentChapter() const { return PlayerProfile::getInstance()->getCurrentChapter(); }

int32_t GameManager::getRatingFundsThreshold() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Nothing is asked before chapter 2 has passed its first step.
    if (profile->getChapter2Progress() <= 1) return 0;
    // The clamp keeps the table index within 0 to 4, so a rating below 1 counts as 1. A better
    // rating costs less: rating 3 with a multiplier of 1.5 gives 1000 * 1.5 = 1500.
    const int rating = std::clamp(static_cast<int>(profile->getOverallRating()), 1, 5);
    return static_cast<int32_t>(
        static_cast<float>(gamemanager_days_detail::kRentByRating[static_cast<size_t>(rating - 1)]) * priceMultiplier);
}

float GameManager::getCustomerInterval(int32_t day) const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Negative: the critic was due that day but did not come.
    const int32_t criticDay = profile->getInt("last_critic_day", 0);
    float interval = 2.0f;
    // Covers the critic's day and the day after: a visit on day 7 still gives 1 on day 8. A stored
    // -7 gives 3 on the same days, since 8 + -7 is 1. A stored 0 passes both tests.
    if (criticDay >= 1 && day - criticDay <= 1) {
        interval = 1.0f;
    } else if (criticDay < 0 && day + criticDay <= 1) {
        interval = 3.0f;
    } else {
        const int32_t festival = getTodaysFestival();
        // Festival 0 features no toppings, so it is settled before the list is looked at.
        if (festival == 0) {
            interval = 1.0f;
        } else if (const std::vector<int32_t> toppings = getFestivalToppings(festival); !toppings.empty()) {
            // One missing topping is enough to slow the day: festival 3 features 6 and 7, and with
            // only 6 available the interval is 4.
            const bool allAvailable =
                std::all_of(toppings.begin(), toppings.end(), [this](int32_t id) { return isToppingAvailable(id); });
            interval = allAvailable ? 1.0f : 4.0f;
        } else if (!hasUpgrade("MoreTables") && !profile->getBool("is_raining_today", false) &&
                   festival != kNoFestival) {
            interval = 4.0f;
        }
    }
    // The cast drops the fraction, so the mascot takes off a whole step: 4 becomes 3, 3 becomes 2,
    // 2 becomes 1 and 1 becomes 0.
    if (DecorManager::getInstance()->hasMascot()) interval = static_cast<float>(static_cast<int>(interval * 0.8f));
    // Comes last so that the first day has this interval whatever was worked out above, the mascot
    // included.
    if (day == 1) interval = 1.0f;
    return interval;
}

// The winter event keeps the street dry even on a day that isRainDay would make wet.
bool GameManager::rainsByTheRules() const {
    return isRainDay() && !SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active();
}

bool GameManager::isRainingToday() const {
    // Without a stored answer the rules are asked again at each call, and where chance decides,
    // two calls may differ.
    if (const std::optional<bool> stored = PlayerProfile::getInstance()->getRainingToday()) return *stored;
    return rainsByTheRules();
}

bool GameManager::isRainDay() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // The dry story days are tested before chance gets a say. Steps 11, 21 and 26 wait for the
    // player, so the street stays dry for as many days as the wait lasts.
    const uint32_t chapter4 = profile->getChapter4Progress();
    // Story days that need a dry street.
    if (chapter4 == 8 || chapter4 == 9 || chapter4 == 11 || chapter4 == 21 || chapter4 == 26 ||
        (chapter4 >= 36 && chapter4 <= 40))
        return false;
    const uint32_t chapter3 = profile->getChapter3Progress();
    if (chapter3 >= 26 && chapter3 <= 28) return false;
    // Once chapter 2 has started, each call draws anew; before that the rain is fixed by chapter
    // 1's step.
    if (profile->getChapter2StartedDay() != 0) return randomInt(100) < gamemanager_days_detail::kRainChance;
    const uint32_t chapter1 = profile->getChapter1Progress();
    return chapter1 == 6 || chapter1 == 11 || chapter1 == 14 || chapter1 == 17 || chapter1 == 19;
}

bool GameManager::isExtraTipRunning() const {
    // The end time itself no longer counts as running.
    return getServerTime() < PlayerProfile::getInstance()->getExtraTipEndedTime();
}

bool GameManager::isAbTestGroupB() const {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile->getAbTestGroup() == "B" && profile->isFreshInstall();
}

bool GameManager::isHoboFinaleReady() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Step 20 lasts one day, as advanceChapter1 moves it on at the next day advance.
    return profile->getChapter1Progress() == 20 && profile->isHobo1CounterAboveFive();
}

// ---- gems and funds ----------------------------------------------------------------------------------------

bool GameManager::canAffordFunds(const Price& prices) const {
    // The first funds entry decides. A price without one can be met whatever the balance, and
    // canAffordGems treats gems the same way.
    for (const auto& [kind, amount] : prices)
        if (kind == Price::kFunds) return PlayerProfile::getInstance()->getFunds() >= amount;
    return true;
}

bool GameManager::canAffordGems(const Price& prices) const {
    for (const auto& [kind, amount] : prices)
        if (kind == Price::kGems) return PlayerProfile::getInstance()->getGems() >= amount;
    return true;
}

bool GameManager::hasEnoughGems(int32_t amount) const { return PlayerProfile::getInstance()->getGems() >= amount; }

bool GameManager::canClaimWinterGift() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Once all nine gifts are open there is nothing left to claim, whatever the balance (the price reads 0 then).
    const int32_t claimed = profile->getWinter2022GiftsClaimed();
    if (claimed >= winter_festival::kGiftCount) return false;
    return profile->getWinter2022Candies() >= winter_festival::nextPrice(claimed);
}

// ---- a new game --------------------------------------------------------------------------------------------

void GameManager::resetGameData(bool newStorage) {
    namespace d = gamemanager_days_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    QuestSystem::getInstance()->resetVisitCounters();
    // The made-pizza history is the only list of made recipes kept between days.
    profile->saveMadePizzas({});
    clearZuzuzHistory();

    // The time-attack records survive a new game.
    const std::string recurringRecords = profile->getString(d::kRecurringRecordsKey, std::string());
    // The records were read just above because the calls from here on replace or reset what the
    // profile holds.
    profile->endProvisionalSession(false);
    // The switch of storage comes before the reset, so the reset applies to the profile as it
    // stands on the new storage.
    if (newStorage) profile->useEmptyStorage();
    profile->resetProgress(false);
    DecorManager::getInstance()->resetShopSkinsToDefault();
    ServerAPI::getInstance()->resetSocialData();

    profile->setRecurringEventReset(d::kRecurringEventId);
    // Written back after resetProgress and before the save, so the saved new game already contains
    // them.
    profile->setString(d::kRecurringRecordsKey, recurringRecords, false);
    profile->save();

    // Stories and NPCs are loaded again only now, when the profile is in its new state.
    EventSystem::getInstance()->loadStories();
    SocialLocalManager::getInstance()->loadNPCs();
}

// True as soon as one term carries a listed name. Only the name is compared, not what the term
// asks of it, and an empty list gives false.
bool hasSpecialVisitCondition(const std::vector<ConditionTerm>& conditions) {
    static const char* const kSpecialVisits[] = {"day_zeviz_dazod_visit",
                                                 "day_botanist_visit",
                                                 "day_zeviz_dazod_winter_visit",
                                                 "day_zeviz_dazod_lunar_visit",
                                                 "orrin_blenk_unlocked",
                                                 "dorvan_unlocked",
                                                 "penwick_unlocked",
                                                 "harrowdeen_unlocked",
                                                 "lurette_unlocked",
                                                 "quillfeather_unlocked",
                                                 "tobin_ratch_unlocked",
                                                 "has_different_wall",
                                                 "no_special_content_today"};
    for (const ConditionTerm& term : conditions)
        for (const char* name : kSpecialVisits)
            if (term.name == name) return true;
    return false;
}
