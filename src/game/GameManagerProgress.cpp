// Small rules the scenes ask at the start, end and during a day: the closing hour, the day's receipt, the basic
// toppings handed out, the garden's availability, relationship points, the played time, the story stage, the
// counter's scale and the special orders' score thresholds.
#include <algorithm>
#include <string>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/NumberParsing.h"
#include "engine/services/Director.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/TutorialProgress.h"
#include "game/events/SeasonCalendar.h"

namespace gamemanager_progress_detail {

constexpr const char* kPlayedTimeStamp = "PLAYED_TIME_LAST_TIME_STAMP";
constexpr const char* kPlayedTimeTotal = "PLAYED_TIME_TOTAL";
constexpr const char* kSummerGardenTutorialDone = "SUMMER23_GARDEN_TUTORIAL_DONE";
constexpr int32_t kMaxRelationshipPoints = 100;
// The tutorial step that points at the garden tab of the night shop.
constexpr int kGardenTabTutorialStep = 34;

// A stored time in seconds; `fallback` when the key holds none.
uint32_t readSeconds(const PlayerProfile& profile, const char* key, uint32_t fallback) {
    uint32_t value = 0;
    return engine::parseIntegerStrict(profile.getString(key, std::string()), value) ? value : fallback;
}

}  // namespace gamemanager_progress_detail

int32_t GameManager::getClosingHour() const { return isUpgradeActive("LongerDays") ? 10 : 9; }

void GameManager::resetDayStats() { dayLedger_.startDay(); }

void GameManager::grantStoryUpgrades() {
    constexpr const char* kBigCounter = "BigCounter";
    constexpr uint32_t kBigCounterStep = 5;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getChapter2Progress() < kBigCounterStep || hasUpgrade(kBigCounter)) return;
    buyUpgrade(WriteMode::Active, kBigCounter);
    profile->activateUpgrade(WriteMode::Active, kBigCounter);
}

void GameManager::recordGoodShrimpPizza() {
    constexpr int32_t kPizzasNeeded = 5;
    constexpr uint32_t kRankingLift = 10;
    constexpr uint32_t kBestRankingByShrimp = 19;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t good = profile->getInt("chapter_3_good_shrimp_pizzas", 0);
    if (good >= kPizzasNeeded) return;
    profile->setChapter3GoodShrimpPizzas(static_cast<uint32_t>(good + 1));
    if (good + 1 == kPizzasNeeded)
        profile->setChapter3Ranking(
            liftChapter3Ranking(profile->getChapter3Ranking(), kRankingLift, kBestRankingByShrimp));
}

uint32_t GameManager::liftChapter3Ranking(uint32_t ranking, uint32_t places, uint32_t best) {
    if (ranking <= best) return ranking;
    return ranking - std::min(places, ranking - best);
}

void GameManager::grantBasicToppings() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t offerDay = profile->getRevovureOffer();
    const bool offered = offerDay > 0 && profile->getDay() >= offerDay;
    if (!offered && profile->getChapter2Progress() <= 3) return;
    for (const ToppingInfo& topping : getToppingList())
        if (topping.id != 1 && topping.unlockTier == 0 && !isToppingUnlockedById(topping.id)) unlockTopping(topping.id);
}

bool GameManager::areBasicToppingsUnlocked() const {
    for (int32_t id = 3; id <= 8; ++id)
        if (!isToppingUnlockedById(id)) return false;
    return true;
}

int32_t GameManager::getChapter2DayNumber() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return static_cast<int32_t>(profile->getDay()) - static_cast<int32_t>(profile->getChapter2StartedDay()) + 1;
}

bool GameManager::isGardenUnlocked() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getChapter4Progress() > 11) return true;
    return SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active() &&
           profile->getBool(gamemanager_progress_detail::kSummerGardenTutorialDone, false);
}

bool GameManager::isGardenShopTabShown() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->isChapter4GardenGarlicTutorialDone()) return true;
    if (TutorialProgress::currentStep() == gamemanager_progress_detail::kGardenTabTutorialStep) return true;
    return SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active() &&
           profile->getBool(gamemanager_progress_detail::kSummerGardenTutorialDone, false);
}

void GameManager::addRelationshipPoints(int32_t amount, const std::string& characterName) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int64_t points = int64_t(profile->getRelationshipPoints(characterName)) + amount;
    profile->setRelationshipPoints(characterName, static_cast<int32_t>(std::min<int64_t>(
                                                      points, gamemanager_progress_detail::kMaxRelationshipPoints)));
}

void GameManager::updatePlayedTime(bool report) {
    namespace d = gamemanager_progress_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t now = getServerTime();
    const uint32_t last = d::readSeconds(*profile, d::kPlayedTimeStamp, now);
    // A clock set back adds nothing.
    const uint32_t total = d::readSeconds(*profile, d::kPlayedTimeTotal, 0) + (now > last ? now - last : 0);
    profile->setUInt(d::kPlayedTimeStamp, now, true);
    profile->setUInt(d::kPlayedTimeTotal, total, true);
    profile->save();
    if (report) AchievementSystem::getInstance()->setStat(total / 3600, true, "played_hours");
}

int GameManager::getStoryStage(bool alternative) const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (getCurrentChapter() == 5) {
        const int32_t background = profile->getChapter5Background();
        if (background >= 4) return 16;
        if (background >= 1) return 12 + background;
        return 12;
    }
    const uint32_t chapter4 = profile->getChapter4Progress();
    if (chapter4 >= 44) {
        const bool otherTarget =
            profile->isChapter4InvestigationReveal() && profile->getChapter4InvestigationTarget() != "Zuvoruve";
        return otherTarget ? 12 : 11;
    }
    if (chapter4 >= 41) return 10;
    if (chapter4 >= 8) return alternative ? 11 : 8;
    if (chapter4 >= 3) return 7;
    if (chapter4 >= 1) return 6;
    const uint32_t chapter3 = profile->getChapter3Progress();
    if (chapter3 >= 29) return 5;
    if (chapter3 >= 26) return 4;
    if (chapter3 >= 2) return 5;
    if (chapter3 == 1) return 3;
    if (profile->getChapter2Progress() > 0) return 2;
    return profile->getChapter1Progress() >= 20 && profile->isHobo1CounterAboveFive() ? 1 : 0;
}

float GameManager::getCounterScale() const {
    if (largeScreen && isUpgradeActive("StackedCounter")) return 1.0f;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (window.height <= 0.0f) return 1.0f;
    // The counter is laid out for a 13:6 window; squarer windows shrink it.
    return 1.0f - (2.1666667f - window.width / window.height) * 0.3f / 0.8333334f;
}

int32_t GameManager::getSpecialScoreReference(int level, bool /*variant*/) {
    switch (level) {
    case 1:
    case 2: return 92;
    case 3: return 80;
    default: return 0;
    }
}
