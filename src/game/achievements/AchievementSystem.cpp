// The achievement table, the variables and their completion.
#include "core/RemoteConfig.h"
#include "game/achievements/AchievementSystem.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/CsvReader.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "core/StorePlatform.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParsing.h"
#include "game/ScreenLinks.h"
#include "game/decor/DecorManager.h"
#include "game/reviews/ZuzuzRecipe.h"

namespace achievementsystem_detail {

// Columns of "achievement.csv".
enum Column : size_t {
    kId = 0,
    kSortOrder = 1,
    kTitle = 2,
    kDescription = 3,
    kTarget = 4,
    kVariable = 5,
    kCategory = 6,
    kPrerequisite = 7,
    kHiddenDescription = 8,
    kSecret = 9,
    kChapter = 10,
    kIcon = 11,
    kReward = 13,
    kStoreName = 15,
};
// Covers indices 0 to 14, so once a row passes this check every column above except kStoreName can
// be read without a further test.
constexpr size_t kLeastFields = 15;
// Never kept, whatever a table holds: that achievement was withdrawn and must not come back.
constexpr int32_t kWithdrawnId = 19;

constexpr const char* kServedCustomers = "served_customers";
constexpr const char* kCatDecor = "activate_cat_decor";
// Placed decorations outside the cat sub-type that count for the cat achievement too.
constexpr int32_t kCatFriendDecor[] = {160, 161, 169, 174};

// Leaves `out` as it was when the text is no number; the prerequisite column in load relies on
// that.
bool readInt(const std::string& text, int32_t& out) {
    const engine::ParsedNumber<int32_t> parsed = engine::parseIntegerLenient(text);
    if (!parsed.ok()) return false;
    out = parsed.value;
    return true;
}

// Caps instead of casting: stored variables are unsigned, and 3000000000 would turn negative as an
// int32_t, while here it becomes 2147483647.
int32_t toInt32(uint64_t value) {
    return static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace achievementsystem_detail

void AchievementSystem::setTableSource(TableReader::Source source) { source_ = std::move(source); }

// The old rows go first, so a failed load leaves an empty table and not the previous language's.
// Each row is refreshed as it is read, so the profile must already be the one to show.
void AchievementSystem::load(const std::string& fileName) {
    namespace d = achievementsystem_detail;
    achievements_.clear();
    auto read = [this](const std::string& member) {
        return source_ ? source_(member, true) : loadGameTable(member, true);
    };
    CsvRows rows;
    try {
        rows = read(fileName);
    } catch (const std::runtime_error&) {
        try {
            // Rethrows the first error into the inner catch below, so a missing English table is
            // not looked up twice and ends in the same log line and return.
            if (fileName == kTableName) throw;
            // We ship the English table only; a language without its own reads that one.
            engine::logOnce("achievements-no-translation-" + fileName, "No %s in the data archive; reading %s instead",
                            fileName.c_str(), kTableName);
            rows = read(kTableName);
        } catch (const std::runtime_error&) {
            engine::log("Achievements: no table %s; none are counted", fileName.c_str());
            return;
        }
    }

    // A row may name a prerequisite that stands further down the table. If row 5 names 9 before
    // row 9 is read, the pair 9 -> 5 waits here, and row 9 takes linkedId 5 when it arrives. When
    // several rows name the same prerequisite, the last one read is linked.
    std::map<int32_t, int32_t> pendingLinks;  // prerequisite id -> the id that names it
    for (const CsvRow& row : rows) {
        if (row.size() < d::kLeastFields) {
            engine::log("Wrong line found!");
            continue;
        }
        AchievementInfo info;
        int32_t reward = 0;
        if (!d::readInt(row[d::kId], info.id) || !d::readInt(row[d::kSortOrder], info.sortOrder) ||
            !d::readInt(row[d::kTarget], info.target) || !d::readInt(row[d::kChapter], info.chapter) ||
            !d::readInt(row[d::kReward], reward))
            continue;
        if (info.id == d::kWithdrawnId) continue;
        // The store report divides by the target and the list sorts by progress over it.
        if (info.target <= 0) {
            engine::log("Achievements: row %d has target %d; skipped", info.id, info.target);
            continue;
        }
        info.title = row[d::kTitle];
        info.description = row[d::kDescription];
        info.variable = row[d::kVariable];
        info.category = row[d::kCategory];
        info.hiddenDescription = row[d::kHiddenDescription] == "1";
        info.secret = row[d::kSecret] == "1";
        info.icon = row[d::kIcon];
        // A row of exactly 15 fields is not on the store.
        if (row.size() > d::kStoreName) info.storeName = row[d::kStoreName];
        info.setGems(reward);

        if (!row[d::kPrerequisite].empty()) {
            // The result is not checked: an unreadable prerequisite stays 0, which recheckAll and
            // isListed take as none.
            d::readInt(row[d::kPrerequisite], info.prerequisite);
            const auto prerequisite = achievements_.find(info.prerequisite);
            if (prerequisite != achievements_.end()) prerequisite->second.linkedId = info.id;
            else pendingLinks[info.prerequisite] = info.id;
        }
        if (const auto pending = pendingLinks.find(info.id); pending != pendingLinks.end()) {
            info.linkedId = pending->second;
            pendingLinks.erase(pending);
        }
        // Needs the id, variable and target, so it comes after they are filled in and before the
        // row is moved away.
        refresh(info);
        achievements_[info.id] = std::move(info);
    }
}

AchievementInfo AchievementSystem::getAchievementById(int32_t id) const {
    const auto found = achievements_.find(id);
    return found == achievements_.end() ? AchievementInfo() : found->second;
}

std::vector<AchievementInfo> AchievementSystem::getAchievements() const {
    std::vector<AchievementInfo> rows;
    rows.reserve(achievements_.size());
    for (const auto& [id, row] : achievements_) rows.push_back(row);
    return rows;
}

int32_t AchievementSystem::storedState(int32_t id) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Claimed is tested first, so it wins when the profile holds both marks.
    if (profile->isAchievementReported(id)) return AchievementInfo::kClaimed;
    return profile->isAchievementCompleted(id) ? AchievementInfo::kCompleted : AchievementInfo::kOpen;
}

void AchievementSystem::refresh(AchievementInfo& row) const {
    row.state = storedState(row.id);
    // A finished row shows its full target even if its variable has dropped since, as
    // "served_customers" does at the start of each day.
    row.progress = row.state == AchievementInfo::kOpen ? getVariableValue(row.variable) : row.target;
}

void AchievementSystem::addStat(int32_t amount, bool persistent, const std::string& variable) {
    // Summed in 64 bits so that the clamp sees the true result: 3 plus -5 is -2 and becomes 0,
    // where unsigned arithmetic would wrap to a huge count. The sum starts from the stored value,
    // so a variable's reader has no part in it.
    const int64_t sum = static_cast<int64_t>(PlayerProfile::getInstance()->getStoryVariable(variable)) + amount;
    const int64_t clamped = std::clamp<int64_t>(sum, 0, std::numeric_limits<uint32_t>::max());
    setStat(static_cast<uint32_t>(clamped), persistent, variable);
}

void AchievementSystem::setStat(uint32_t value, bool persistent, const std::string& variable) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setStoryVariable(value, persistent, variable);
    // The loop holds references into the map, so nothing called from it, the notice included, may
    // reload the table.
    for (auto& [id, row] : achievements_) {
        // The profile decides what is open, not the cached row, so a finished achievement is not
        // announced again. Chapter and prerequisite are not tested here, unlike in recheckAll.
        if (row.variable != variable || storedState(id) != AchievementInfo::kOpen) continue;
        row.progress = std::min(achievementsystem_detail::toInt32(value), row.target);
        // Compared in 64 bits on the uncapped value. With a target of 50, a value of 70 gives
        // progress 50 and goes on to complete the row, so the store report below comes to 100 %.
        if (static_cast<int64_t>(value) < row.target) continue;
        row.state = AchievementInfo::kCompleted;
        // The mark takes the same `persistent` as the variable, so both are kept or discarded with
        // the day.
        profile->setAchievementCompleted(id, persistent);
        reportToStore(row);
        announce(row);
    }
}

void AchievementSystem::completeAchievement(int32_t id) {
    const auto found = achievements_.find(id);
    if (found == achievements_.end() || storedState(id) != AchievementInfo::kOpen) return;
    AchievementInfo& row = found->second;
    row.state = AchievementInfo::kCompleted;
    // Must be set before reportToStore, which works out the percentage from it.
    row.progress = row.target;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setAchievementCompleted(id, false);
    reportToStore(row);
    // Only ever raises the variable. It is written straight to the profile and not through
    // setStat, so other achievements on the same variable are not completed by this.
    if (profile->getStoryVariable(row.variable) < static_cast<uint32_t>(row.target))
        profile->setStoryVariable(static_cast<uint32_t>(row.target), false, row.variable);
    announce(row);
}

bool AchievementSystem::recheckAll() {
    const int chapter = PlayerProfile::getInstance()->getCurrentChapter();
    PlayerProfile* profile = PlayerProfile::getInstance();
    bool announced = false;
    // Rows run in id order and prerequisites are read from the profile. A row whose prerequisite
    // is completed earlier in this pass can follow at once; one with a lower id than its
    // prerequisite waits for the next call.
    for (auto& [id, row] : achievements_) {
        if (row.chapter > chapter) continue;
        if (row.prerequisite != 0 && storedState(row.prerequisite) == AchievementInfo::kOpen) continue;
        // Goes through getVariableValue, so computed variables such as "current_day" count here
        // although no one stores them through setStat.
        row.progress = getVariableValue(row.variable);
        if (row.progress < row.target) continue;
        if (storedState(id) == AchievementInfo::kOpen) {
            profile->setAchievementCompleted(id, false);
            announce(row);
            announced = true;
        }
        row.state = AchievementInfo::kCompleted;
    }
    profile->save();
    return announced;
}

void AchievementSystem::reportAllToStore() {
    for (const auto& [id, row] : achievements_)
        if (!row.storeName.empty()) reportToStore(row);
}

void AchievementSystem::reportToStore(const AchievementInfo& row) const {
    if (row.storeName.empty() || row.target <= 0) return;
    const std::map<std::string, std::string>& names = achievementNameMap();
    const auto mapped = names.find(row.storeName);
    if (mapped == names.end() || mapped->second.empty()) {
        engine::logOnce("achievement-unmapped-" + row.storeName, "Achievements: no store name for %s",
                        row.storeName.c_str());
        return;
    }
    // Whole-number division rounds down, so 199 of 200 gives 99 and a row short of its target
    // never reports 100. Negative progress is raised to 0 first, as the unsigned cast would make
    // it enormous.
    const uint64_t percent = static_cast<uint64_t>(std::max(row.progress, 0)) * 100 / static_cast<uint64_t>(row.target);
    // Only a full report unlocks, and only while the store is up and has sent its statistics.
    setSteamAchievementProgress(mapped->second, static_cast<float>(percent));
}

void AchievementSystem::announce(const AchievementInfo& row) const {
    screen_links::call(&screen_links::Slots::achievementNotice,
                       I18N::translate("Achievement Unlocked", "Notification title for unlocked achievement"),
                       row.title);
}

// Goes through setStat so that open achievements on the variable fall back to 0 as well; finished
// ones keep their state.
void AchievementSystem::resetDailyVariables() { setStat(0, false, achievementsystem_detail::kServedCustomers); }

// Counts from scratch, so the result can also fall. An item scores one point for being owned and
// one for being in use: a cat wallpaper that is owned and on the wall gives 2. Wall, floor and box
// are in use when they are the current one, exterior items score for ownership only, and the rest
// go by their activated flag.
void AchievementSystem::updateCatDecorStat() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    int32_t sum = 0;
    for (const DecorItemInfo& item : DecorManager::getInstance()->getItemsBySubtype("CAT")) {
        const int32_t owned = PlayerProfile::getInstance()->isDecorRecentlyPurchased(item.id) ? 1 : 0;
        const uint32_t id = static_cast<uint32_t>(item.id);
        sum += owned;
        if (item.category == "1_SHOP_WALL") sum += profile->getCurrentWall() == id ? 1 : 0;
        else if (item.category == "2_SHOP_FLOOR") sum += profile->getCurrentFloor() == id ? 1 : 0;
        else if (item.category == "3_KITCHEN_PIZZABOX") sum += profile->getCurrentZuzuzBox() == id ? 1 : 0;
        else if (item.category != "4_EXTERIOR_ITEM") sum += profile->isDecorActivated(item.id) ? 1 : 0;
    }
    for (int32_t id : achievementsystem_detail::kCatFriendDecor) sum += profile->isDecorActivated(id) ? 1 : 0;
    setStat(static_cast<uint32_t>(sum), false, achievementsystem_detail::kCatDecor);
}

// The order of the tests matters: a reader cannot replace the first two variables, but it does
// take precedence over "rating_stars", "special_customers_visits" and the stored values.
int32_t AchievementSystem::getVariableValue(const std::string& variable) const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // The running day does not count: on day 8 the value is 7.
    if (variable == "current_day") return static_cast<int32_t>(profile->getDay()) - 1;
    if (variable == "purchase_decor_items") {
        int32_t count = 0;
        for (const DecorItemInfo& item : DecorManager::getInstance()->getAvailableItemsInCategory("0_SHOP_ITEM"))
            if (item.owned && item.setName != "DEFAULT") ++count;
        return count;
    }
    const auto reader = variableReaders_.find(variable);
    // An empty reader falls through to the cases below, since calling an empty std::function
    // throws.
    if (reader != variableReaders_.end() && reader->second) return reader->second();
    if (variable == "rating_stars") return hasFiveStarReview() ? 1 : 0;
    if (variable == "special_customers_visits")
        return achievementsystem_detail::toInt32(profile->getCollectibleCharacterCounter());
    return achievementsystem_detail::toInt32(profile->getStoryVariable(variable));
}
