/*
 * Turns bracketed order text into ZuzuzOrder values, then turns the category words in them into
 * topping ids. parseOrderSpec cuts the text into brackets, each bracket into halves at the bar,
 * and each half into comma-separated tokens; readToken files a token either under its half or as a
 * setting of the whole order. Category words stay unresolved until expandOrderItems looks them up
 * in the map that pickToppingsForCategory builds. Both stages share one convention: a mark for
 * leaving off stands directly before the one entry it applies to, so the entries of a half must
 * keep their order until they are expanded.
 */
#include "game/days/DayRunState.h"
#include "game/orders/OrderSpecParser.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <map>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"

namespace orderspec_detail {

// The largest slice count that is accepted; a larger number such as "19" leaves the order's slices
// as they were and is not logged.
constexpr int kMaxSlices = 18;
// Codes of the topping code map that are wishes, not toppings.
constexpr int32_t kWellDoneId = 33;
constexpr int32_t kAnyCutsId = 49;

// The two lists of one half, held by reference: the builder itself is passed by value, yet what is
// pushed lands in the order, which must outlive it.
struct HalfBuilder {
    std::vector<int32_t>& ids;
    std::vector<std::string>& words;
};

// Digits only (at most nine, so the value fits), optionally after a minus sign when `signedValue`.
bool isDecimal(const std::string& text, bool signedValue = false) {
    // With a sign allowed, "-5" starts checking at position 1; a bare "-" has nothing beyond that
    // position and is refused.
    const size_t first = signedValue && !text.empty() && text[0] == '-' ? 1 : 0;
    // The limit counts digits without the sign: 999999999 still fits in an int, which the later
    // atoi calls depend on.
    if (text.size() <= first || text.size() - first > 9) return false;
    for (size_t i = first; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// One token of a half: a cook picture, a percentage, a fixed pizza, a category word, a wish, a topping code
// or the slice count.
void readToken(std::string token, ZuzuzOrder& order, HalfBuilder half,
               const std::map<std::string, ZuzuzOrderCode>& orderCodes, const std::map<std::string, int32_t>& codes) {
    // Only leading blanks go, which covers the space after the comma in "tms, ch".
    size_t start = 0;
    while (start < token.size() && std::isspace(static_cast<unsigned char>(token[start]))) ++start;
    token.erase(0, start);
    // Empty tokens, as between two commas or in "[]", add nothing; "[]" still yields an order,
    // with both halves empty.
    if (token.empty()) return;
    // The picture and percentage forms are recognised before any table lookup, so their text is
    // never taken for a code.
    if (token[0] == '@') {
        order.cookOption = token.substr(1);
        return;
    }
    if (token[0] == '%') {
        // "%" with no number after it is a slip of the table, not a percentage of 0.
        if (isDecimal(token.substr(1), true)) order.percent = std::atoi(token.c_str() + 1);
        return;
    }
    // The minus is stripped before the lookups because both tables are searched by the bare code;
    // the flag carries it on to the branches that use it.
    const bool negated = token[0] == '-';
    if (negated) token.erase(0, 1);

    // The order-code table is asked first, so a name found in both tables is read as a fixed pizza
    // or category.
    const auto named = orderCodes.find(token);
    if (named != orderCodes.end()) {
        if (named->second.type == "ZUZUZ") {
            // A fixed pizza is ordered whole: a "-" before its name leaves nothing off.
            for (const std::string& member : named->second.members) {
                // A member without a topping code is passed over without a log line.
                const auto code = codes.find(member);
                if (code != codes.end()) half.ids.push_back(code->second);
            }
        } else {
            // The mark becomes an entry of its own: "-" and then the word, the pair that
            // expandOrderItems reads back.
            if (negated) half.words.push_back("-");
            half.words.push_back(token);
        }
        return;
    }
    if (const auto code = codes.find(token); code != codes.end()) {
        // Wishes set flags on the whole order, whichever half they are written in; they never
        // enter the topping list.
        switch (code->second) {
        case kWellDoneId: order.wellDone = true; break;
        case ToppingInfo::kWheatDough: order.wheatDough = true; break;
        case kAnyCutsId: order.anyCuts = true; break;
        default:
            // The mark goes right before the id it leaves off, so it never stands alone at the end of a half.
            if (negated) half.ids.push_back(ZuzuzOrder::kExcludeMarker);
            half.ids.push_back(code->second);
            break;
        }
    } else if (isDecimal(token)) {
        // Numbers are tried last, so a topping code made of digits would win over a slice count.
        const int slices = std::atoi(token.c_str());
        // The bound also keeps the value within uint8_t.
        if (slices <= kMaxSlices) order.slices = static_cast<uint8_t>(slices);
    } else {
        engine::log("Wrong topping -> %s", token.c_str());
    }
}

void readHalf(const std::string& text, ZuzuzOrder& order, HalfBuilder half,
              const std::map<std::string, ZuzuzOrderCode>& orderCodes, const std::map<std::string, int32_t>& codes) {
    size_t from = 0;
    // The "<=" lets an empty half or a trailing comma produce one last empty token. For "a,b" the
    // start goes 0, 2, 4 and stops, as 4 is past the size of 3.
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        readToken(text.substr(from, comma - from), order, half, orderCodes, codes);
        from = comma + 1;
    }
}

}  // namespace orderspec_detail

// Calls itself for a bracket holding "house_special", so the orders of the house special take that
// bracket's place in the result, in sequence with the others.
std::vector<ZuzuzOrder> parseOrderSpec(const std::string& text) {
    namespace d = orderspec_detail;
    std::string spec = text;
    bool houseSpecial = false;
    if (spec == "house_special") {
        houseSpecial = true;
        spec = PlayerProfile::getInstance()->getHouseSpecialOrder();
        // No house special yet: an order of nothing.
        if (spec.empty()) spec = "none";
        // The scan below sees only bracketed text, so a stored code without brackets has to be
        // wrapped or it would give no orders.
        if (spec.find('[') == std::string::npos) spec = "[" + spec + "]";
    }
    const std::map<std::string, ZuzuzOrderCode> orderCodes = CSVManager::getInstance()->getZuzuzOrderCodes();
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();

    std::vector<ZuzuzOrder> orders;
    size_t open = spec.find('[');
    while (open != std::string::npos) {
        const size_t close = spec.find(']', open + 1);
        // A bracket that is never closed ends the reading; the orders before it are kept.
        if (close == std::string::npos) break;
        const std::string body = spec.substr(open + 1, close - open - 1);
        // The flag test stops the recursion at one level: inside the house special's own text the
        // same word is read as an ordinary token, so a profile text naming itself cannot loop.
        if (!houseSpecial && body == "house_special") {
            for (ZuzuzOrder& special : parseOrderSpec("house_special")) orders.push_back(std::move(special));
            open = spec.find('[', close + 1);
            continue;
        }
        ZuzuzOrder order;
        order.houseSpecial = houseSpecial;
        // Only the first bar divides the halves. Without one the second half stays empty, which
        // stands for a pizza that is the same all over.
        const size_t bar = body.find('|');
        d::readHalf(body.substr(0, bar), order, {order.firstHalf, order.firstHalfWords}, orderCodes, codes);
        if (bar != std::string::npos)
            d::readHalf(body.substr(bar + 1), order, {order.secondHalf, order.secondHalfWords}, orderCodes, codes);
        orders.push_back(std::move(order));
        open = spec.find('[', close + 1);
    }
    return orders;
}

// With an empty set the result depends on what is available at the moment of the call, so a map
// kept for later can go out of date.
OrderCategoryMap pickToppingsForCategory(const std::set<int32_t>& allowed) {
    const GameManager* manager = GameManager::getInstance();
    std::vector<ToppingInfo> toppings;
    for (const ToppingInfo& topping : manager->getToppingList()) {
        // A given set replaces the availability checks altogether: a topping in it counts even if
        // it could not be ordered now.
        if (!allowed.empty()) {
            if (allowed.count(topping.id)) toppings.push_back(topping);
            continue;
        }
        if (!manager->isToppingAvailable(topping.id)) continue;
        // Avocados the player has not unlocked (a gift, a harvest) are asked for only when they were there at
        // opening, so none turns up in an order in the middle of the day.
        if (topping.id == ToppingInfo::kAvocado && !manager->isToppingUnlockedById(topping.id) &&
            !DayRunState::getInstance().avocadoAvailableAtDayStart)
            continue;
        toppings.push_back(topping);
    }
    OrderCategoryMap categories;
    const std::map<std::string, ZuzuzOrderCode> codes = CSVManager::getInstance()->getZuzuzOrderCodes();
    for (const auto& [name, code] : codes) {
        if (code.type != "CATEGORY") continue;
        // Creates the entry even when no topping matches, so a category that cannot be served is
        // present with an empty list.
        std::vector<int32_t>& ids = categories[name];
        for (const ToppingInfo& topping : toppings)
            for (const std::string& word : code.members)
                if (word == topping.text2) {
                    ids.push_back(topping.id);
                    // One matching word is enough; going on could add the same topping twice.
                    break;
                }
        // With a least number of 3 and two matching toppings the list is emptied, and
        // expandOrderItems then refuses any order that names the category.
        if (static_cast<int32_t>(ids.size()) < code.number) ids.clear();
    }
    return categories;
}

std::vector<ZuzuzOrder> expandOrderItems(const std::vector<ZuzuzOrder>& orders, const std::set<int32_t>& allowed,
                                         const OrderCategoryMap& categories) {
    // Built once for all the orders of the call. The reference below points either at this map or
    // at the caller's, so neither is copied.
    const OrderCategoryMap built = categories.empty() ? pickToppingsForCategory(allowed) : OrderCategoryMap();
    const OrderCategoryMap& map = categories.empty() ? built : categories;
    std::vector<ZuzuzOrder> expanded;
    expanded.reserve(orders.size());
    for (const ZuzuzOrder& order : orders) {
        // The copy carries over slices, wishes and the other settings; only the toppings and words
        // are replaced.
        ZuzuzOrder item = order;
        item.firstHalfWords.clear();
        item.secondHalfWords.clear();
        const std::pair<const std::vector<int32_t>*, const std::vector<std::string>*> halves[2] = {
            {&order.firstHalf, &order.firstHalfWords}, {&order.secondHalf, &order.secondHalfWords}};
        std::vector<int32_t>* targets[2] = {&item.firstHalf, &item.secondHalf};
        for (int h = 0; h < 2; ++h) {
            // Sets give the id order and drop repeats, such as a topping named both directly and
            // through a category.
            std::set<int32_t> included;
            std::set<int32_t> excluded;
            bool leaveOff = false;
            for (int32_t id : *halves[h].first) {
                if (id == ZuzuzOrder::kExcludeMarker) {
                    leaveOff = true;
                    continue;
                }
                (leaveOff ? excluded : included).insert(id);
                // A mark covers a single id: marker, 3, 5 leaves off 3 and includes 5.
                leaveOff = false;
            }
            leaveOff = false;
            for (const std::string& word : *halves[h].second) {
                if (word == "-") {
                    leaveOff = true;
                    continue;
                }
                const auto found = map.find(word);
                // One unservable category discards the whole list, including orders already
                // expanded, and this holds for a category that was to be left off as well.
                if (found == map.end() || found->second.empty()) return {};
                (leaveOff ? excluded : included).insert(found->second.begin(), found->second.end());
                leaveOff = false;
            }
            // Leaving off wins wherever it was written: included 0, 2, 5 with 5 excluded gives 0,
            // 2.
            std::vector<int32_t> ids;
            for (int32_t id : included)
                if (!excluded.count(id)) ids.push_back(id);
            // A named sauce makes the generic one redundant.
            const auto has = [&ids](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
            if (has(ToppingInfo::kTomatoSauce) || has(ToppingInfo::kPestoSauce))
                ids.erase(std::remove(ids.begin(), ids.end(), ToppingInfo::kSauceGroup), ids.end());
            *targets[h] = std::move(ids);
        }
        expanded.push_back(std::move(item));
    }
    return expanded;
}

std::string expandRandomIndex(const std::string& text) {
    const size_t open = text.find('[');
    const size_t close = text.find(']');
    // The last test covers both "[]" and a closing bracket that stands before the opening one.
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return text;
    const int count = stringToInt(text.substr(open + 1, close - open - 1));
    // A count below 2 has one choice; a negative one must not become a huge unsigned range.
    const int drawn = count < 2 ? 0 : randomInt(static_cast<uint32_t>(count));
    // The draw counts from 0, so a count of 3 draws 0 to 2 and writes 1 to 3. Later bracket pairs
    // stay as they are.
    return text.substr(0, open) + std::to_string(drawn + 1) + text.substr(close + 1);
}
