// The registry of named conditions and the quest system's evaluation of a term through it.
#include "core/RemoteConfig.h"
#include "game/conditions/QuestConditions.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/NamedConditions.h"

namespace questconditions_detail {

constexpr int kWinterPrizeFirst = 275;
constexpr int kWinterPrizeLast = 277;
constexpr const char* kGardenCategory = "5_GARDEN_ITEM";
constexpr int kPassSlots = 2;

NamedConditionTable buildTable() {
    NamedConditionTable table;
    addStoryConditions(table);
    addSeasonConditions(table);
    addShopConditions(table);
    return table;
}

}  // namespace questconditions_detail

void NamedConditionTable::add(const std::string& name, NamedConditionTest test) {
    if (!tests_.emplace(name, test).second) {
        duplicates_.push_back(name);
        return;
    }
    order_.push_back(name);
}

NamedConditionTest NamedConditionTable::find(const std::string& name) const {
    const auto found = tests_.find(name);
    return found == tests_.end() ? nullptr : found->second;
}

// The tests hold no state of their own, so one table serves every evaluation.
const NamedConditionTable& namedConditionTable() {
    static const NamedConditionTable table = questconditions_detail::buildTable();
    return table;
}

bool compareConditionValue(int actual, int value, int comparison) {
    if (value < 0) return true;
    switch (comparison) {
    case ConditionTerm::Greater: return actual > value;
    case ConditionTerm::Equal: return actual == value;
    case ConditionTerm::Less: return actual < value;
    default: return false;
    }
}

std::vector<DecorItemInfo> missingWinter22Items(const std::vector<DecorItemInfo>& setItems) {
    namespace d = questconditions_detail;
    std::vector<DecorItemInfo> missing;
    for (const DecorItemInfo& item : setItems) {
        if (item.owned || item.category == d::kGardenCategory) continue;
        if (item.id >= d::kWinterPrizeFirst && item.id <= d::kWinterPrizeLast) continue;
        missing.push_back(item);
    }
    return missing;
}

const ZuzuzPassSeason* findPassSeason(const std::vector<ZuzuzPassSeason>& seasons, int number) {
    // Season 1 sits first in the list and season 2 second; C++'s remainder keeps the sign, so a number
    // below -1 points before the list and selects nothing.
    const long long position = (static_cast<long long>(number) + 1) % questconditions_detail::kPassSlots;
    if (position < 0 || position >= static_cast<long long>(seasons.size())) return nullptr;
    const ZuzuzPassSeason& season = seasons[static_cast<size_t>(position)];
    if (season.number != number || !season.enabled) return nullptr;
    return &season;
}

bool NamedConditionContext::winter() const {
    if (winter_ < 0) winter_ = SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active() ? 1 : 0;
    return winter_ == 1;
}

// ---- asking: one term, and a list of terms (NamedConditions.h) ------------------------------------------

bool checkConditions(const std::vector<ConditionTerm>& terms, const std::vector<std::string>& assumedTrue) {
    for (const ConditionTerm& term : terms)
        if (!evaluateCondition(assumedTrue, term)) return false;
    return true;
}

bool evaluateCondition(const std::vector<std::string>& assumedTrue, const ConditionTerm& term) {
    if (term.name.empty()) return true;
    // Only the first "!" negates: "!!is_steam" asks for a name "!is_steam", which no entry has.
    const bool negated = term.name[0] == '!';
    const std::string name = negated ? term.name.substr(1) : term.name;
    const bool assumed = std::find(assumedTrue.begin(), assumedTrue.end(), name) != assumedTrue.end();
    const NamedConditionContext context(term);
    bool result = assumed;
    if (!assumed) {
        const NamedConditionTest test = namedConditionTable().find(name);
        result = test != nullptr && test(context);
    }
    return negated ? !result : result;
}
