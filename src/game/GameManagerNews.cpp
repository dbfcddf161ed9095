// The login streak, the television news that opens a day, and the fades between the day's scenes.
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/services/Director.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/art/CounterSheets.h"
#include "game/art/SheetHolds.h"
#include "game/ScreenLinks.h"
#include "game/visits/QuestSystem.h"

namespace gamemanager_news_detail {

// A login counts as the next day of a streak up to this many days after the last one (a date a year back
// reads as no day at all).
constexpr int kLongestLoginGap = 363;
// The streak-break histories keep slots -1 to 5.
constexpr int kHistorySlots = 5;
// A new pizza fact is preferred once five days have passed since the last one.
constexpr int64_t kNewFactInterval = 432000;
constexpr float kDefaultDogNewsChance = 5.0f;
constexpr float kFadeSeconds = 1.0f;

constexpr const char* kSeenPrefix = "HAS_SEEN_PNN_";
constexpr const char* kSeenLogInToday = "HAS_SEEN_LOG_IN_TODAY";
constexpr const char* kSeenLogInFirst = "HAS_SEEN_LOG_IN_FIRST";
constexpr const char* kSeenFactToday = "HAS_SEEN_ZA_FACT_TODAY";
constexpr const char* kSeenFactIntroFirst = "HAS_SEEN_ZA_FACT_INTRO_FIRST";
constexpr const char* kLastNewFactTime = "LAST_TIME_SEEN_NEW_ZA_FACT";
constexpr const char* kDogNewsChance = "dog_news_chance";

bool seen(const PlayerProfile& profile, const NewsEntry& entry) {
    return profile.getBool(kSeenPrefix + std::to_string(entry.id), false);
}

// A story or event row applies while its conditions hold, it was not seen and its story is at its step.
bool applies(const PlayerProfile& profile, const NewsEntry& entry) {
    return !seen(profile, entry) && profile.getStoryProgress(entry.story) == entry.storyProgress &&
           QuestSystem::getInstance()->checkConditions(entry.conditions);
}

std::vector<NewsEntry> rowsOf(const std::string& key) { return CSVManager::getInstance()->getNewsEntry(key); }

// One row of the key drawn at random; false when the key has none.
bool drawRow(const std::string& key, NewsEntry& row) {
    const std::vector<NewsEntry> rows = rowsOf(key);
    if (rows.empty()) return false;
    row = rows[static_cast<size_t>(randomInt(static_cast<uint32_t>(rows.size())))];
    return true;
}

void appendRandom(std::vector<NewsEntry>& news, const std::string& key) {
    NewsEntry row;
    if (drawRow(key, row)) news.push_back(std::move(row));
}

void appendAll(std::vector<NewsEntry>& news, const std::string& key) {
    for (NewsEntry& row : rowsOf(key)) news.push_back(std::move(row));
}

// A number in 0 .. 0.5 to weigh the day's theft and pest chances against.
float drawIncidentRoll() { return static_cast<float>(static_cast<double>(randomValue()) / 4294967296.0); }

// The review rows the review items bring, each right behind the item that asks for it. A row put in is
// never looked at again, so a review row that itself asks for a review cannot add rows without end.
void insertReviews(GameManager& manager, const PlayerProfile& profile, std::vector<NewsEntry>& news) {
    for (size_t i = 0; i < news.size(); ++i) {
        std::string key;
        if (news[i].action == "ADD_CRITIC_REVIEW") {
            manager.criticReviewShown = true;
            const float score = profile.getFloat("last_critic_score", -1.0f);
            key = score > 0.0f ? "CRITIC_REVIEW_" + std::to_string(reviewTierForScore(static_cast<int>(score)))
                               : "CRITIC_REVIEW_0";
        } else if (news[i].action == "ADD_LOCAL_REVIEW") {
            manager.localReviewShown = true;
            const int32_t count = profile.getLong("average_score_count", 0);
            const float average = count > 0 ? profile.getFloat("average_score_sum", 0.0f) / float(count) : 0.0f;
            key = "LOCAL_REVIEW_" + std::to_string(reviewTierForScore(static_cast<int>(average)));
        } else {
            continue;
        }
        NewsEntry review;
        if (!drawRow(key, review)) continue;
        news.insert(news.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(review));
        ++i;
    }
}

void appendGreeting(const PlayerProfile& profile, std::vector<NewsEntry>& news) {
    if (profile.getBool(kSeenLogInToday, false)) return;
    const int32_t streak = static_cast<int32_t>(profile.getCurrentLoginStreak());
    std::string key = "LOG_IN_FIRST";
    if (profile.getBool(kSeenLogInFirst, false)) {
        if (streak <= 0) return;
        key = "LOG_IN_" + std::to_string(streak);
        if (rowsOf(key).empty()) key = "LOG_IN";
    }
    const std::vector<NewsEntry> rows = rowsOf(key);
    if (rows.empty()) return;
    NewsEntry row = streak == 1 ? rows.front() : rows[static_cast<size_t>(randomInt(uint32_t(rows.size())))];
    // The streak goes in as a typed number: the table's text is a translation, never a printf format.
    if (row.action == "DAY_PARAM") row.text = formatLocalized(I18N::translateNoComment(row.text), streak);
    news.push_back(std::move(row));
}

void appendFiller(const GameManager& manager, PlayerProfile& profile, std::vector<NewsEntry>& news) {
    const int dogChance = static_cast<int>(profile.getFloat(kDogNewsChance, kDefaultDogNewsChance));
    if (randomInt(100) < dogChance) {
        appendAll(news, "DOG");
        profile.setFloat(kDogNewsChance, 0.0f, false);
        profile.save();
    } else if (profile.getChapter4Progress() >= 49 && randomInt(100) < 5) {
        appendAll(news, "POST_CH4_" + std::to_string(1 + randomInt(10)));
    } else if (manager.getCurrentChapter() >= 2 && randomInt(100) < 5) {
        appendAll(news, "JOKE_" + std::to_string(1 + randomInt(6)));
    }
}

void appendPizzaFact(const PlayerProfile& profile, std::vector<NewsEntry>& news) {
    if (profile.getBool(kSeenFactToday, false)) return;
    appendRandom(news, profile.getBool(kSeenFactIntroFirst, false) ? "ZA_FACT_INTRO" : "ZA_FACT_INTRO_FIRST");
    appendRandom(news, "ZA_FACT_OLIVER");
    const std::vector<NewsEntry> facts = rowsOf("ZA_FACT");
    if (facts.empty()) return;
    const int64_t sinceNewFact = int64_t(getServerTime()) - profile.getLong(kLastNewFactTime, 0);
    size_t pick = static_cast<size_t>(randomInt(uint32_t(facts.size())));
    if (sinceNewFact > kNewFactInterval) {
        // The first fact not seen yet from a random start; a random one when all were seen.
        for (size_t k = 0; k < facts.size(); ++k) {
            const size_t at = (pick + k) % facts.size();
            if (!seen(profile, facts[at])) {
                pick = at;
                break;
            }
        }
    }
    news.push_back(facts[pick]);
    appendRandom(news, "ZA_FACT_ENDING");
}

}  // namespace gamemanager_news_detail

// ---- the login streak --------------------------------------------------------------------------------------

bool GameManager::updateLoginStreak() {
    namespace d = gamemanager_news_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t now = getServerTime();
    const std::string today = formatMonthDay(now);
    const std::string lastDate = profile->getLastPlayedDateOffline();
    if (lastDate.empty()) {
        profile->setCurrentLoginStreak(1);
        profile->setLastPlayedDateOffline(today);
        AchievementSystem::getInstance()->setStat(1, true, "login_streak");
        AchievementSystem::getInstance()->addStat(1, true, "days_in_game");
        return true;
    }
    const int gap = getDaysSinceDate(lastDate, now);
    if (gap < 1 || gap > d::kLongestLoginGap) return false;

    profile->setLoginStreakPreBreakAchievement(0, profile->getLoginStreakPreBreakAchievement(-1));
    profile->setLoginStreakPreBreakAchievement(-1, now);
    const uint32_t oldStreak = profile->getCurrentLoginStreak();
    const uint32_t streak = gap == 1 ? oldStreak + 1 : 1;
    if (gap != 1 || oldStreak == 0) {
        profile->setLoginStreakPostBreak(0, now);
        for (int slot = d::kHistorySlots; slot >= 1; --slot) {
            profile->setLoginStreakPostBreak(slot, profile->getLoginStreakPostBreak(slot - 1));
            profile->setLoginStreakPreBreakIntro(slot, profile->getLoginStreakPreBreakIntro(slot - 1));
            profile->setLoginStreakPreBreakNews(slot, profile->getLoginStreakPreBreakNews(slot - 1));
            profile->setLoginStreakPreBreakAchievement(slot, profile->getLoginStreakPreBreakAchievement(slot - 1));
        }
    }
    if (oldStreak > 3 && gap > 1) profile->setLastLoginStreak(oldStreak);
    profile->setCurrentLoginStreak(streak);
    profile->setLastPlayedDateOffline(today);
    AchievementSystem::getInstance()->setStat(streak, true, "login_streak");
    AchievementSystem::getInstance()->addStat(1, true, "days_in_game");
    return true;
}

// ---- the day's news ----------------------------------------------------------------------------------------

std::vector<NewsEntry> GameManager::buildDayNews() {
    namespace d = gamemanager_news_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setLoginStreakPreBreakNews(0, profile->getLoginStreakPreBreakNews(-1));
    profile->setLoginStreakPreBreakNews(-1, getServerTime());
    if (updateLoginStreak()) {
        profile->setBool(d::kSeenFactToday, false, false);
        profile->setBool(d::kSeenLogInToday, false, false);
    }

    std::vector<NewsEntry> news;
    for (const NewsEntry& row : d::rowsOf("STORY"))
        if (d::applies(*profile, row)) news.push_back(row);
    for (const NewsEntry& row : d::rowsOf("EVENT"))
        if (d::applies(*profile, row)) {
            news.push_back(row);
            break;
        }
    const std::vector<NewsEntry> calledIn = d::rowsOf("CALLED");
    for (int32_t id : profile->getZuzuzNewsIds())
        for (const NewsEntry& row : calledIn)
            if (row.id == id) {
                news.push_back(row);
                break;
            }
    profile->clearZuzuzNewsIds();
    d::insertReviews(*this, *profile, news);

    const int32_t day = getDay();
    if (getBreakInChance(day) > d::drawIncidentRoll()) {
        d::appendRandom(news, "STOLEN_1");
        d::appendRandom(news, "STOLEN_2");
    }
    if (getBugLevel(day) > d::drawIncidentRoll()) {
        d::appendRandom(news, "INFESTED_1");
        d::appendRandom(news, "INFESTED_2");
    }
    d::appendGreeting(*profile, news);
    if (news.empty()) d::appendFiller(*this, *profile, news);
    if (day >= 3) d::appendPizzaFact(*profile, news);

    if (!news.empty()) {
        const std::vector<NewsEntry> endings = d::rowsOf("ENDING");
        if (!endings.empty()) news.push_back(endings.front());
    } else {
        d::appendRandom(news, "NO_NEWS");
    }
    return news;
}

engine::Scene* GameManager::createDayStartScene() {
    const std::vector<NewsEntry> news = buildDayNews();
    if (!news.empty() && getDay() != 1) return screen_links::call(&screen_links::Slots::newsScene, news);
    return screen_links::call(&screen_links::Slots::counterScene, false, false);
}

// ---- the fades between the day's scenes --------------------------------------------------------------------

namespace gamemanager_news_detail {

// Fades the running scene out and the factory's scene in; nothing when no scene could be made.
void fadeInto(const screen_links::SceneFactory& factory) {
    if (engine::Scene* transition = screen_links::call(&screen_links::Slots::fadeTransition, factory, kFadeSeconds))
        engine::Director::getInstance()->replaceScene(transition);
}

}  // namespace gamemanager_news_detail

void GameManager::goToNewsScene() {
    SheetHolds::getInstance()->preload(SheetHolds::daySheets(), true);
    // The first day opens on the counter itself; later days' news loads the counter's sheets as it runs.
    if (getDay() == 1) SheetHolds::getInstance()->preload(CounterSheets::forProfile(), true);
    gamemanager_news_detail::fadeInto([] { return GameManager::getInstance()->createDayStartScene(); });
}

void GameManager::goToCounterScene(bool robbed, bool infested) {
    SheetHolds::getInstance()->preload(SheetHolds::daySheets(), true);
    SheetHolds::getInstance()->preload(CounterSheets::forProfile(), true);
    gamemanager_news_detail::fadeInto(
        [robbed, infested] { return screen_links::call(&screen_links::Slots::counterScene, robbed, infested); });
}

void GameManager::goToTitleScene() {
    engine::Director::getInstance()->popToRootScene();
    gamemanager_news_detail::fadeInto([] { return screen_links::call(&screen_links::Slots::titleScene); });
}

void GameManager::goToZenCounterScene() {
    gamemanager_news_detail::fadeInto([] { return screen_links::call(&screen_links::Slots::zenCounterScene); });
}
