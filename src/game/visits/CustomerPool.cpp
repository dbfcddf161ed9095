// The day's generic customers: the pool of customer figures and who of them comes next.
#include "game/visits/CustomerPool.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/CsvReader.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/visits/QuestSystem.h"

namespace customer_pool_detail {

// Outfit suffixes of the seasonal sheets, in the order the seasons take precedence.
constexpr char kCarnival = 'c';
constexpr char kHalloween = 'h';
constexpr char kWinter = 'w';
constexpr char kChildrensDay = 'y';

bool endsWith(const std::string& text, const char* tail) {
    // The size test has to come first: for a text shorter than the tail the unsigned subtraction
    // would wrap round and compare() would throw.
    const std::string end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "f", "m" or "b" followed by a digit.
bool isGenericCustomerSheet(const std::string& name) {
    // Checking for two characters first keeps name[1] in range, and the cast is needed because
    // isdigit() is undefined for negative char values.
    return name.size() >= 2 && (name[0] == 'f' || name[0] == 'm' || name[0] == 'b') &&
           std::isdigit(static_cast<unsigned char>(name[1]));
}

}  // namespace customer_pool_detail

CustomerTraits CustomerTraits::fromId(const std::string& customerId) {
    CustomerTraits traits;
    // Searching anywhere in the id lets an outfit variant such as "f034w" keep the traits of
    // "f034".
    traits.refusesMeat = customerId.find("f034") != std::string::npos || customerId.find("f041") != std::string::npos;
    traits.usesWheelchair = customerId.find("f040") != std::string::npos;
    traits.isChild = !customerId.empty() && customerId[0] == 'b';
    return traits;
}

// ---- the pool ----------------------------------------------------------------------------------------------

void CustomerPool::build(const GameManager& game, const RemoteConfig& config, const PlayerProfile& profile) {
    namespace d = customer_pool_detail;
    // Only the list is emptied; cursor_ runs on from the last pool. That is harmless, since next()
    // takes it modulo the new size and the list is shuffled afresh.
    customers_.clear();
    std::map<char, std::vector<std::string>> outfits;
    for (const CsvRow& row : game.spriteSheetCounts()) {
        const std::string& name = csvCell(row, 0);
        if (!d::isGenericCustomerSheet(name)) continue;
        // Pyjamas and the like never queue up.
        if (d::endsWith(name, "pj") || d::endsWith(name, "pa")) continue;
        const char last = name.back();
        if (last == d::kCarnival || last == d::kHalloween || last == d::kWinter || last == d::kChildrensDay)
            outfits[last].push_back(name);
        else customers_.push_back(name);
    }
    // Zero matches no suffix, so out of season outfits[season] is an empty list and nothing is
    // swapped.
    char season = 0;
    const SeasonCalendar seasons(config);
    if (seasons.isCarnival23Active()) season = d::kCarnival;
    else if (seasons.isHalloween23Active()) season = d::kHalloween;
    else if (seasons.isWinter22Active()) season = d::kWinter;
    else if (seasons.isChildrensDay23Active()) season = d::kChildrensDay;
    for (const std::string& outfit : outfits[season]) {
        // Dropping the last letter gives the everyday figure: "f012w" replaces "f012". An outfit
        // whose everyday figure is not in the pool is left out, so the swap never changes the
        // pool's size, and figures without an outfit stay as they are.
        const auto base = std::find(customers_.begin(), customers_.end(), outfit.substr(0, outfit.size() - 1));
        if (base == customers_.end()) continue;
        customers_.erase(base);
        customers_.push_back(outfit);
    }
    // Added before the shuffle, so he gets a random place like the others; the counter has to
    // reach 3.
    if (profile.getCharacterCounter("Dad_Jamison") > 2) customers_.push_back("DadJamison");
    std::mt19937 generator(static_cast<uint32_t>(randomInt(2147483647u)));
    std::shuffle(customers_.begin(), customers_.end(), generator);
}

std::string CustomerPool::next(QuestSystem& visits) {
    if (customers_.empty()) {
        engine::log("Customers: the day's pool is empty");
        return std::string();
    }
    // One round of the pool at most: when nobody may come now, nobody comes.
    for (size_t tried = 0; tried < customers_.size(); ++tried) {
        // The remainder wraps the cursor round: with 40 customers, 39 takes the last and 40 the
        // first again. It moves past busy customers as well, so the following call starts behind
        // the one returned here. The empty pool was turned away above, which keeps the division
        // valid.
        const std::string& candidate = customers_[cursor_ % customers_.size()];
        ++cursor_;
        if (visits.isCharacterFree(candidate)) return candidate;
    }
    engine::log("Customers: nobody of the day's pool may come now");
    return std::string();
}

void CustomerPool::setCustomers(std::vector<std::string> customers, uint32_t cursor) {
    // The order given is kept without a shuffle, and a cursor beyond the end is fine because
    // next() wraps it.
    customers_ = std::move(customers);
    cursor_ = cursor;
}
