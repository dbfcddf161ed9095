// The television news that opens a day.
#include "game/days/DayNews.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/art/CounterSheets.h"
#include "game/SheetHolds.h"
#include "game/days/DayRunState.h"
#include "game/days/LoginStreak.h"
#include "game/NamedConditions.h"
#include "game/upgrades/ShopEquipment.h"

namespace daynews_detail {

// A new pizza fact is preferred once five days have passed since the last one.
constexpr int64_t kNewFactInterval = 432000;
// A percentage, since appendFiller compares it with a draw from 0 to 99.
constexpr float kDefaultDogNewsChance = 5.0f;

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
    // The step must match exactly, so a row whose step the player has passed drops out even if it
    // was never seen.
    return !seen(profile, entry) && profile.getStoryProgress(entry.story) == entry.storyProgress &&
           checkConditions(entry.conditions);
}

// Hands back a vector of its own, so callers may move rows out of it and the catalogue keeps its
// text.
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
void insertReviews(const PlayerProfile& profile, std::vector<NewsEntry>& news) {
    for (size_t i = 0; i < news.size(); ++i) {
        std::string key;
        if (news[i].action == "ADD_CRITIC_REVIEW") {
            DayRunState::getInstance().criticReviewShown = true;
            // Without a stored score the default of -1 leads to CRITIC_REVIEW_0; a score above 0
            // loses its fraction before the tier is chosen.
            const float score = profile.getFloat("last_critic_score", -1.0f);
            key = score > 0.0f ? "CRITIC_REVIEW_" + std::to_string(reviewTierForScore(static_cast<int>(score)))
                               : "CRITIC_REVIEW_0";
        } else if (news[i].action == "ADD_LOCAL_REVIEW") {
            DayRunState::getInstance().localReviewShown = true;
            const int32_t count = profile.getLong("average_score_count", 0);
            // With no scores yet the average is 0 instead of a division by zero; a sum of 19 over
            // 4 scores is 4.75 and counts as 4.
            const float average = count > 0 ? profile.getFloat("average_score_sum", 0.0f) / float(count) : 0.0f;
            key = "LOCAL_REVIEW_" + std::to_string(reviewTierForScore(static_cast<int>(average)));
        } else {
            continue;
        }
        NewsEntry review;
        if (!drawRow(key, review)) continue;
        // Inserting can move the vector's storage, which is why the loop goes by index. The extra
        // step lands on the new row, and the loop's own step then passes it.
        news.insert(news.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(review));
        ++i;
    }
}

// Skipped while the seen-today mark is set, which build clears on a new login. Until the first
// greeting is marked as seen, LOG_IN_FIRST is used whatever the streak; after that a streak of 0
// or less gets none, and a streak of 3 tries LOG_IN_3, then LOG_IN.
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

// The draws are chained: a later kind gets its chance only when the earlier ones failed, and
// nothing may be added at all.
void appendFiller(PlayerProfile& profile, std::vector<NewsEntry>& news) {
    const int dogChance = static_cast<int>(profile.getFloat(kDogNewsChance, kDefaultDogNewsChance));
    if (randomInt(100) < dogChance) {
        appendAll(news, "DOG");
        // With the chance at 0 no draw can fall below it, so the dog story stays away until the
        // stored value is 1 or more again.
        profile.setFloat(kDogNewsChance, 0.0f, false);
        profile.save();
    } else if (profile.getChapter4Progress() >= 49 && randomInt(100) < 5) {
        appendAll(news, "POST_CH4_" + std::to_string(1 + randomInt(10)));
    } else if (profile.getCurrentChapter() >= 2 && randomInt(100) < 5) {
        appendAll(news, "JOKE_" + std::to_string(1 + randomInt(6)));
    }
}

// Adds an intro, a ZA_FACT_OLIVER row, the fact and an ending, in that order; with no facts in the
// table the first two still go in.
void appendPizzaFact(const PlayerProfile& profile, std::vector<NewsEntry>& news) {
    if (profile.getBool(kSeenFactToday, false)) return;
    appendRandom(news, profile.getBool(kSeenFactIntroFirst, false) ? "ZA_FACT_INTRO" : "ZA_FACT_INTRO_FIRST");
    appendRandom(news, "ZA_FACT_OLIVER");
    const std::vector<NewsEntry> facts = rowsOf("ZA_FACT");
    if (facts.empty()) return;
    // With no time stored the default of 0 makes the gap huge, so an unseen fact is preferred from
    // the start.
    const int64_t sinceNewFact = int64_t(getServerTime()) - profile.getLong(kLastNewFactTime, 0);
    size_t pick = static_cast<size_t>(randomInt(uint32_t(facts.size())));
    if (sinceNewFact > kNewFactInterval) {
        // The first fact not seen yet from a random start; a random one when all were seen.
        for (size_t k = 0; k < facts.size(); ++k) {
            // Wraps past the end: with 10 facts and a start of 8, it tries 8 and 9, then 0, so no
            // fact is tried twice.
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

}  // namespace daynews_detail

// The order of steps matters. Reviews are expanded right after the story, event and called-in
// rows, so only those can ask for one, and the pizza fact comes after the test for a filler, so it
// does not suppress one. Although const, this writes to the profile and to DayRunState, and a
// second call can give other news.
std::vector<NewsEntry> DayNews::build() const {
    namespace d = daynews_detail;
    PlayerProfile* profile = &profile_;
    // Slot -1 holds the latest time and must be copied to slot 0 before it is overwritten; the
    // other way round both would hold the present time.
    profile->setLoginStreakPreBreakNews(0, profile->getLoginStreakPreBreakNews(-1));
    profile->setLoginStreakPreBreakNews(-1, getServerTime());
    if (LoginStreak(*profile).update()) {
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
    // Items follow the order of the stored ids, and an id without a row is dropped. Clearing the
    // list afterwards keeps the same items out of the next build.
    for (int32_t id : profile->getZuzuzNewsIds())
        for (const NewsEntry& row : calledIn)
            if (row.id == id) {
                news.push_back(row);
                break;
            }
    profile->clearZuzuzNewsIds();
    d::insertReviews(*profile, news);

    const int32_t day = static_cast<int32_t>(profile->getDay());
    // Theft and pests are rolled separately, so both can strike on one day; as the comparison is
    // strict, a chance of 0 does not.
    if (ShopEquipment(*CSVManager::getInstance(), *profile).breakInChance(day) > d::drawIncidentRoll()) {
        d::appendRandom(news, "STOLEN_1");
        d::appendRandom(news, "STOLEN_2");
    }
    if (ShopEquipment(*CSVManager::getInstance(), *profile).bugLevel(day) > d::drawIncidentRoll()) {
        d::appendRandom(news, "INFESTED_1");
        d::appendRandom(news, "INFESTED_2");
    }
    d::appendGreeting(*profile, news);
    if (news.empty()) d::appendFiller(*profile, news);
    if (day >= 3) d::appendPizzaFact(*profile, news);

    if (!news.empty()) {
        const std::vector<NewsEntry> endings = d::rowsOf("ENDING");
        if (!endings.empty()) news.push_back(endings.front());
    } else {
        d::appendRandom(news, "NO_NEWS");
    }
    return news;
}
