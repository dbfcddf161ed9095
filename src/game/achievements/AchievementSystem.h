#pragma once
// The achievements: the table read from "achievement.csv" (the game data's loading reads it at start-up and
// again after a language change or a new profile), the achievement variables kept in the player profile
// ("var_<name>") and each achievement's state there ("ach_cmp_<id>": 0 open, 1 completed, 2 reward claimed). One
// instance, made on first use and kept until the program ends.
//
// Game code raises the variables through addStat and setStat:
//     AchievementSystem::getInstance()->addStat(1, false, "served_customers");
// When a variable reaches an achievement's target, the achievement is marked completed in the profile, reported
// to the store platform under its mapped name and announced with a drop-down "Achievement Unlocked" notice. The
// tablet's achievements app lists the achievements (getVisibleAchievements), counts them and claims rewards.
//
// The decoration counts come from the decoration catalogue, the five-star review from the review history of
// served pizzas; the notice is the screen's drop-down (screen_links::Slots::achievementNotice).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/TableReader.h"
#include "engine/base/Singleton.h"
#include "game/AchievementInfo.h"

class AchievementSystem : public engine::Singleton<AchievementSystem> {
public:
    // The English table; a language without its own table reads this one.
    static constexpr const char* kTableName = "achievement.csv";
    // Listed nowhere and counted nowhere: the reward-video counter is only a store statistic.
    static constexpr const char* kAdsWatchedVariable = "total_ads_watched";
    // "ALL": no category filter for the counts.
    static constexpr const char* kAllCategories = "ALL";

    // Where the table comes from: (member, header switch) -> rows. Empty: the data archive.
    void setTableSource(TableReader::Source source);

    // Reads the table `fileName` (a language's own, or the English one when that language has none), refreshing
    // each row's state and progress from the profile. Short rows are logged and skipped, rows with an unreadable
    // number or a target of 0 or less skipped; id 19 is never kept. A missing table leaves none.
    void load(const std::string& fileName);

    // A copy of the row; an empty row (all zero and empty) for an id the table does not have.
    AchievementInfo getAchievementById(int32_t id) const;
    // Every row, in id order.
    std::vector<AchievementInfo> getAchievements() const;

    // setStat(stored value + amount): the variable never goes below 0. `persistent` also writes the main storage,
    // so the value survives a discarded day.
    void addStat(int32_t amount, bool persistent, const std::string& variable);
    // Stores the variable; every open achievement on it follows (a lower value lowers its progress), and each that
    // reaches its target is completed, reported to the store and announced.
    void setStat(uint32_t value, bool persistent, const std::string& variable);
    // Completes one open achievement directly (its variable raised to the target when lower); nothing for an
    // unknown id or one not open.
    void completeAchievement(int32_t id);
    // Re-evaluates the achievements of the chapters reached whose prerequisite is done; announces those newly
    // completed (no store report) and saves the profile. True when one was announced.
    bool recheckAll();
    // Sends every store achievement's progress; completed ones reach 100 % and are unlocked (repeats what the
    // store dropped while it was not up).
    void reportAllToStore();

    // What the achievements app lists, refreshed from the profile and sorted: claimed first, open next (least
    // advanced first), completed last; ties by decreasing sort order.
    std::vector<AchievementInfo> getVisibleAchievements() const;
    std::vector<AchievementInfo> getVisibleAchievements(const std::string& category) const;
    // Counts for the app's tabs and badges; "ALL" for every category.
    int32_t countClaimable(const std::string& category) const;
    int32_t countDone(const std::string& category) const;
    int32_t countShown(const std::string& category) const;

    // A shop day begins: "served_customers" counts again from 0.
    void resetDailyVariables();
    // Recomputes "activate_cat_decor" from the cat decorations owned and in use.
    void updateCatDecorStat();
    // A computed variable's value ("current_day", "purchase_decor_items", one with a reader below,
    // "rating_stars", "special_customers_visits"), else the stored one.
    int32_t getVariableValue(const std::string& variable) const;
    // The variables counted by rules that stand above the achievements ("toppings_unlocked" by the toppings,
    // "total_upgrades_unlocked" by the upgrades; those rules raise them when they change): the reader gives
    // the value from the game state in place of the stored one. The game data's loading sets them.
    using VariableReader = std::function<int32_t()>;
    void setVariableReader(const std::string& variable, VariableReader reader) {
        variableReaders_[variable] = std::move(reader);
    }

private:
    friend class engine::Singleton<AchievementSystem>;
    AchievementSystem() = default;

    // The profile's state of the achievement: 0, 1 or 2.
    static int32_t storedState(int32_t id);
    // The row's state and progress as the profile says now.
    void refresh(AchievementInfo& row) const;
    bool isListed(const AchievementInfo& row, int chapter, bool prerequisiteMayBeUnclaimed) const;
    static void sortForList(std::vector<AchievementInfo>& rows);
    void reportToStore(const AchievementInfo& row) const;
    void announce(const AchievementInfo& row) const;

    std::map<int32_t, AchievementInfo> achievements_;
    std::map<std::string, VariableReader> variableReaders_;
    TableReader::Source source_;
};
