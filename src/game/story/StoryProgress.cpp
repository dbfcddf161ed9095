// How far the story is, and what it hands out on the way.
#include "game/story/StoryProgress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "core/RemoteConfig.h"
#include "core/ToppingInfo.h"
#include "game/GameManager.h"
#include "game/TutorialProgress.h"
#include "game/seasons/SeasonCalendar.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace story_progress_detail {

constexpr const char* kSummerGardenTutorialDone = "SUMMER23_GARDEN_TUTORIAL_DONE";
constexpr int32_t kMaxRelationshipPoints = 100;
// The tutorial step that points at the garden tab of the night shop.
constexpr int kGardenTabTutorialStep = 34;

}  // namespace story_progress_detail

// Runs harmlessly again and again: the purchase and the switching on happen together, only in a
// call that finds the step reached and the counter not yet there. Later calls return early and
// leave the upgrade as it is.
void StoryProgress::grantStoryUpgrades(GameManager& game) const {
    constexpr const char* kBigCounter = "BigCounter";
    constexpr uint32_t kBigCounterStep = 5;
    if (profile_.getChapter2Progress() < kBigCounterStep ||
        PlayerUpgrades(*CSVManager::getInstance(), profile_).has(kBigCounter))
        return;
    PlayerUpgrades(*CSVManager::getInstance(), profile_).buy(WriteMode::Active, kBigCounter);
    profile_.activateUpgrade(WriteMode::Active, kBigCounter);
}

// The count stops at five, so the ranking is lifted exactly once, in the call that takes it from 4
// to 5. A sixth pizza returns before anything is written.
void StoryProgress::recordGoodShrimpPizza() const {
    constexpr int32_t kPizzasNeeded = 5;
    constexpr uint32_t kRankingLift = 10;
    constexpr uint32_t kBestRankingByShrimp = 19;
    const int32_t good = profile_.getInt("chapter_3_good_shrimp_pizzas", 0);
    if (good >= kPizzasNeeded) return;
    profile_.setChapter3GoodShrimpPizzas(static_cast<uint32_t>(good + 1));
    if (good + 1 == kPizzasNeeded)
        profile_.setChapter3Ranking(
            liftChapter3Ranking(profile_.getChapter3Ranking(), kRankingLift, kBestRankingByShrimp));
}

// With 10 places and a best of 19, ranking 40 becomes 30, while 25 becomes 19 because only 6
// places are left.
uint32_t StoryProgress::liftChapter3Ranking(uint32_t ranking, uint32_t places, uint32_t best) {
    // This return also protects the unsigned subtraction below, which would wrap for a ranking
    // smaller than `best`.
    if (ranking <= best) return ranking;
    return ranking - std::min(places, ranking - best);
}

void StoryProgress::grantBasicToppings(GameManager& game) const {
    const uint32_t offerDay = profile_.getRevovureOffer();
    // An offer day of 0 means no offer; without the first test every day would count as past it.
    const bool offered = offerDay > 0 && profile_.getDay() >= offerDay;
    if (!offered && profile_.getChapter2Progress() <= 3) return;
    for (const ToppingInfo& topping : game.getToppingList())
        if (topping.id != 1 && topping.unlockTier == 0 && !PlayerToppings(game, profile_).isUnlockedById(topping.id))
            PlayerToppings(game, profile_).unlock(topping.id);
}

bool StoryProgress::areBasicToppingsUnlocked(const GameManager& game) {
    for (int32_t id = 3; id <= 8; ++id)
        if (!PlayerToppings(game, *PlayerProfile::getInstance()).isUnlockedById(id)) return false;
    return true;
}

// Both days are made signed before subtracting, so a start day later than today gives zero or less
// instead of a huge number. Started on day 12, day 14 is number 3.
int32_t StoryProgress::chapter2DayNumber() const {
    return static_cast<int32_t>(profile_.getDay()) - static_cast<int32_t>(profile_.getChapter2StartedDay()) + 1;
}

bool StoryProgress::isGardenUnlocked() const {
    if (profile_.getChapter4Progress() > 11) return true;
    // This way in lasts only as long as the summer event; after it the garden needs chapter 4 step
    // 12.
    return SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active() &&
           profile_.getBool(story_progress_detail::kSummerGardenTutorialDone, false);
}

bool StoryProgress::isGardenShopTabShown() const {
    if (profile_.isChapter4GardenGarlicTutorialDone()) return true;
    // The tab has to be there during the step that points at it, before the tutorial counts as
    // done.
    if (TutorialProgress::currentStep() == story_progress_detail::kGardenTabTutorialStep) return true;
    return SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active() &&
           profile_.getBool(story_progress_detail::kSummerGardenTutorialDone, false);
}

void StoryProgress::addRelationshipPoints(int32_t amount, const std::string& characterName) const {
    // Added in 64 bits so that a large amount cannot overflow before the cap: 95 plus 10 is stored
    // as 100.
    const int64_t points = int64_t(profile_.getRelationshipPoints(characterName)) + amount;
    profile_.setRelationshipPoints(
        characterName, static_cast<int32_t>(std::min<int64_t>(points, story_progress_detail::kMaxRelationshipPoints)));
}

// Tests run from the latest chapter back and the first match wins, so each threshold relies on the
// ones above it having failed. The result does not rise steadily: chapter 3 gives 3 at step 1, 5
// from step 2, 4 from step 26 and 5 again from step 29. `alternative` matters only in chapter 4
// steps 8 to 40.
int StoryProgress::storyStage(bool alternative) const {
    if (profile_.getCurrentChapter() == 5) {
        const int32_t background = profile_.getChapter5Background();
        if (background >= 4) return 16;
        // Backgrounds 1 to 3 give stages 13 to 15.
        if (background >= 1) return 12 + background;
        return 12;
    }
    const uint32_t chapter4 = profile_.getChapter4Progress();
    if (chapter4 >= 44) {
        const bool otherTarget =
            profile_.isChapter4InvestigationReveal() && profile_.getChapter4InvestigationTarget() != "Zuvoruve";
        return otherTarget ? 12 : 11;
    }
    if (chapter4 >= 41) return 10;
    if (chapter4 >= 8) return alternative ? 11 : 8;
    if (chapter4 >= 3) return 7;
    if (chapter4 >= 1) return 6;
    const uint32_t chapter3 = profile_.getChapter3Progress();
    if (chapter3 >= 29) return 5;
    if (chapter3 >= 26) return 4;
    if (chapter3 >= 2) return 5;
    if (chapter3 == 1) return 3;
    if (profile_.getChapter2Progress() > 0) return 2;
    return profile_.getChapter1Progress() >= 20 && profile_.isHobo1CounterAboveFive() ? 1 : 0;
}
