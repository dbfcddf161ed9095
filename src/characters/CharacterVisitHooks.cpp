// The actions that close a recurring customer's story visit: count the visit, maybe post a review or pay,
// feed an achievement variable, and let the customer go.
#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "core/StorePlatform.h"
#include "game/decor/DecorManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/StoryRunFlags.h"
#include "game/visits/VisitCounter.h"

namespace character_visit_hooks_detail {

// Adds a step of 1, for variables that count events. A variable that mirrors a number kept
// elsewhere goes through setStatTo(), which hands over the whole value.
void addToStat(const char* variable) { AchievementSystem::getInstance()->addStat(1, false, variable); }
void setStatTo(uint32_t value, const char* variable) {
    AchievementSystem::getInstance()->setStat(value, false, variable);
}

// The critic's verdict: above this the day counts as a good review, below the bad line as a bad one.
constexpr float kCriticGoodAbove = 75;
constexpr float kCriticBadBelow = 50;
// The two achievement limits lie inside the good and bad ranges, and their edges differ: a score
// of exactly 80 earns nothing, while exactly 20 still counts as the skunk.
constexpr float kCriticConsistentAbove = 80;
constexpr float kCriticSkunkAtMost = 20;
// A contest judge pleased from this score moves the shop three places up the ranking (1 is the best).
constexpr float kJudgePleasedFrom = 75;
constexpr uint32_t kJudgeRankingStep = 3;
constexpr uint32_t kBestRanking = 1;

// An item number within the "0_SHOP_ITEM" category, which DecorManager has to turn into a
// decoration id; kLuluDecor goes to the delegate as it is, without that lookup.
constexpr int32_t kPeppertitiDecor = 29;
constexpr int kLuluDecor = 148;
constexpr const char* kSpecialCharacter = "Quillfeather";

}  // namespace character_visit_hooks_detail

using namespace character_visit_hooks_detail;

// Adds the step, counts the visit and ends it, so an action built on this must not call
// countVisit() or finishVisit() again.
void Character::achievementStepAndFinish(const char* variable) {
    addToStat(variable);
    countVisit();
    finishVisit();
}

// The caller names the reviewer, since the piechart reviews use a fixed name instead of the
// visit's; the gender comes from the visit either way. Without a delegate the review is dropped
// but the visit still ends. The visit is not counted here, so callers run countVisit() first.
void Character::reviewAndFinish(int stars, const std::string& reviewer, int variant) {
    if (delegate) delegate->postReview(stars, reviewer, visit.gender, variant);
    finishVisit();
}

void Character::doGangMemberDeclined() { achievementStepAndFinish("ignore_gang_member"); }
void Character::doBasilStewardSuccess() { achievementStepAndFinish("help_basil_steward"); }
void Character::doPineappleStewardSuccess() { achievementStepAndFinish("help_pineapple_steward"); }
void Character::doWheatStewardSuccess() { achievementStepAndFinish("help_wheat_steward"); }
void Character::doAnchovyStewardSuccess() { achievementStepAndFinish("help_anchovy_steward"); }
void Character::doPorkStewardSuccess() { achievementStepAndFinish("help_pork_steward"); }
void Character::doFinalStewardSuccess() { achievementStepAndFinish("help_saucesayers"); }

void Character::doForceSillyReview() {
    countVisit();
    // The count is read after countVisit(), so the review variant follows the updated number;
    // swapping the two steps would pick the variant of the visit before.
    reviewAndFinish(5, visit.characterName, static_cast<int>(VisitCounter::countOf(visit)));
}

void Character::doFinalSillyReview() {
    // Only the stat is added here, because doForceSillyReview() already counts and finishes the
    // visit.
    addToStat("make_zuzuz_art");
    doForceSillyReview();
}

void Character::doPoetFinal() {
    addToStat("help_poet");
    countVisit();
    const int visits = static_cast<int>(VisitCounter::countOf(visit));
    if (delegate) {
        delegate->postReview(5, visit.characterName, visit.gender, visits);
        delegate->giveFunds(1000);
    }
    finishVisit();
}

void Character::doPoetReaction() {
    countVisit();
    const int visits = static_cast<int>(VisitCounter::countOf(visit));
    if (delegate) {
        // The money is given at every count, the review only when the count reads 2 right after
        // countVisit(): at 1 or 3 the poet just pays the 1000.
        if (visits == 2) delegate->postReview(5, visit.characterName, visit.gender, 2);
        delegate->giveFunds(1000);
    }
    finishVisit();
}

void Character::doMathstudentSuccess() {
    countVisit();
    const uint32_t visits = VisitCounter::countOf(visit);
    reviewAndFinish(reviewGrade(servedScore), visit.characterName, static_cast<int>(visits));
    // The stat gets the number of visits itself, not a step of 1: a count of 3 sets it to 3. The
    // count sits in a local read before the visit was finished, so finishing cannot change it.
    setStatTo(visits, "help_math_student");
}

void Character::doMathstudentFinal() {
    countVisit();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t visits = VisitCounter::countOf(visit);
    if (delegate) delegate->postReview(reviewGrade(servedScore), visit.characterName, visit.gender, int(visits));
    // Unlocked before the event goes out, so a listener that looks at the profile already finds
    // the character there.
    profile->setSpecialCharacterUnlocked(kSpecialCharacter, true);
    std::string name = kSpecialCharacter;  // the event carries the name (a std::string*)
    // The event carries the address of a local string, which is valid only until this method
    // returns; a listener that needs the name later must copy it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("CHARACTER_UNLOCKED", &name);
    finishVisit();
    setStatTo(visits, "help_math_student");
}

void Character::doMegabytePiechartReview() {
    countVisit();
    reviewAndFinish(5, "Zarazuvu", 1);
}

void Character::doHouseSpecialPiechartReview() {
    countVisit();
    reviewAndFinish(5, "Revovure", 1);
}

void Character::doIncrementCollectibleVisits() {
    countVisit();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Both values are skipped when there is no active storage, and the review still follows. They
    // are written ahead of the delegate check, so they stand even when the method returns there,
    // before finishVisit().
    if (velmora::KeyValueStorage* active = profile->getActiveStorage()) {
        active->setUInt("collectible_character_counter", profile->getCollectibleCharacterCounter() + 1);
        active->setString("special_character_mark", visit.characterName);
    }
    if (!delegate) return;
    delegate->postReview(reviewGrade(servedScore), visit.characterName, visit.gender, 1);
    finishVisit();
}

void Character::doHoboServed() {
    countVisit();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Counts how many of the two hobos have been served at least once, from 0 to 2. Serving Hobo1
    // three times and Hobo2 never gives 1, so repeat visits by one of them cannot complete the
    // pair. countVisit() has to come first for the current visit to show in the counters.
    const uint32_t fed =
        (profile->getCharacterCounter("Hobo1") > 0 ? 1u : 0u) + (profile->getCharacterCounter("Hobo2") > 0 ? 1u : 0u);
    setStatTo(fed, "feed_both_hobos");
    finishVisit();
}

void Character::doDogSeenAchievement() {
    countVisit();
    setStatTo(1, "see_dog");
    finishVisit();
}

void Character::doPeppertitiGift() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const DecorItemInfo prize = DecorManager::getInstance()->getItemInCategory("0_SHOP_ITEM", kPeppertitiDecor);
    // An id of 0 stands for no such item: nothing is unlocked then, but the win day, the review
    // and the stat are still recorded.
    if (prize.id != 0) profile->unlockDecor(prize.id, WriteMode::Persistent);
    profile->setPeppertitiWinDay(static_cast<uint32_t>(GameManager::getInstance()->getDay()));
    if (delegate) delegate->postReview(5, visit.characterName, visit.gender, 0);
    addToStat("help_peppertiti");
    finishVisit();
}

void Character::doLuluReward() {
    countVisit();
    // Checked before the stat, so the achievement is not credited when there is no delegate to
    // unlock the decoration.
    if (!delegate) return;
    addToStat("your_buggest_fan_completed");
    delegate->unlockDecorWithPreview(kLuluDecor);
    finishVisit();
}

void Character::doRecordCriticReview() {
    const float score = servedScore;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setLastCriticScore(score);
    // Scores from 50 to 75, both ends included, are neither good nor bad: the last score is kept,
    // but the critic day and the stars stay as they were. The flag passed to setLastCriticDay()
    // tells a good day from a bad one.
    if (score > kCriticGoodAbove || score < kCriticBadBelow) {
        profile->setLastCriticDay(score > kCriticGoodAbove, GameManager::getInstance()->getDay());
        // One star per full 20 points plus one, with the fraction cut off by the cast: 90 gives
        // 5.5 and so 5 stars, 40 gives 3, and 0 still gives 1.
        setStatTo(static_cast<uint32_t>(score / 20 + 1), "critic_stars");
    }
    if (score > kCriticConsistentAbove) setSteamAchievementProgress("ACH_CONSISTENT_YET_INTENSE", 100);
    else if (score <= kCriticSkunkAtMost) setSteamAchievementProgress("ACH_SMELLS_OF_SKUNK", 100);
    finishVisit();
}

void Character::doDismissPcjudge() {
    const float score = servedScore;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // For a finalist the score is added to a running total beside a count of judges, and the
    // ranking is left alone. Otherwise only a score of 75 or more has an effect, and that on the
    // ranking.
    if (StoryRunFlags::getInstance().chapter3Finalist) {
        profile->setChapter3ZuzuzPaloozaJudgeCount(profile->getChapter3ZuzuzPaloozaJudgeCount() + 1);
        profile->setChapter3ZuzuzPaloozaTotalScore(profile->getChapter3ZuzuzPaloozaTotalScore() + score);
    } else if (score >= kJudgePleasedFrom) {
        // The best place is 1: a ranking never goes below it (nor wraps around).
        const uint32_t ranking = profile->getChapter3Ranking();
        // The comparison comes before the subtraction because the ranking is unsigned: 5 becomes
        // 2, while 4, 3 or 2 go straight to 1 instead of reaching 0 or wrapping round to a huge
        // number.
        profile->setChapter3Ranking(ranking > kBestRanking + kJudgeRankingStep ? ranking - kJudgeRankingStep
                                                                               : kBestRanking);
        if (delegate) delegate->onJudgeDismissed();
    }
    pendingAction.clear();
    finishVisit();
}
