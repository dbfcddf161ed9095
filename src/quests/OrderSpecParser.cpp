/*
 * Turns an order text into orders by cutting it in three steps: brackets give orders, a bar gives
 * the two halves, and commas give tokens. A token either sets a property of the whole order or
 * adds to the lists of the half being read. Both code tables are fetched once per call and handed
 * down, so all the orders of one text are read against the same tables.
 */
#include "quests/OrderSpecParser.h"

#include <cctype>
#include <map>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"

namespace orderspec_detail {

constexpr int kMaxSlices = 18;

// Holds references into the order being read, so a copy still writes to that order and must not
// outlive it.
struct HalfBuilder {
    std::vector<int32_t>& ids;
    std::vector<std::string>& words;
};

bool isDecimal(const std::string& text) {
    // Nine digits at most, so the later atoi cannot overflow a 32-bit int.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// One token of a half: a cook picture, a percentage, a fixed pizza, a category word, a wish, a topping code
// or the slice count.
void readToken(std::string token, ZuzuzOrder& order, HalfBuilder half,
               const std::map<std::string, ZuzuzOrderCode>& orderCodes, const std::map<std::string, int32_t>& codes) {
    size_t start = 0;
    while (start < token.size() && std::isspace(static_cast<unsigned char>(token[start]))) ++start;
    token.erase(0, start);
    if (token.empty()) return;
    if (token[0] == '@') {
        order.cookOption = token.substr(1);
        return;
    }
    if (token[0] == '%') {
        order.percent = std::atoi(token.c_str() + 1);
        return;
    }
    const bool negated = token[0] == '-';
    if (negated) token.erase(0, 1);

    // The marker goes before each id, not once per token: a negated group of three known members
    // adds six entries.
    auto addId = [&](int32_t id) {
        if (negated) half.ids.push_back(ZuzuzOrder::kExcludeMarker);
        half.ids.push_back(id);
    };
    // Order codes are looked up before topping codes, so a name in both tables is read as an order
    // code. Type "ZUZUZ" expands into its members' ids; other types stay as words.
    const auto named = orderCodes.find(token);
    if (named != orderCodes.end()) {
        if (named->second.type == "ZUZUZ") {
            for (const std::string& member : named->second.members) {
                const auto code = codes.find(member);
                if (code != codes.end()) addId(code->second);
            }
        } else {
            if (negated) half.words.push_back("-");
            half.words.push_back(token);
        }
        return;
    }
    if (token == "wd") {
        order.wellDone = true;
    } else if (token == "wt") {
        order.wheatDough = true;
    } else if (token == "anycuts") {
        order.anyCuts = true;
    } else if (const auto code = codes.find(token); code != codes.end()) {
        addId(code->second);
    } else if (isDecimal(token)) {
        const int slices = std::atoi(token.c_str());
        // A larger number is dropped and the order keeps the slice count it had.
        if (slices <= kMaxSlices) order.slices = static_cast<uint8_t>(slices);
    } else {
        engine::log("Wrong topping -> %s", token.c_str());
    }
}

void readHalf(const std::string& text, ZuzuzOrder& order, HalfBuilder half,
              const std::map<std::string, ZuzuzOrderCode>& orderCodes, const std::map<std::string, int32_t>& codes) {
    size_t from = 0;
    // The last token has no comma after it, so the text's end stands in. For "a,b" from goes 0, 2,
    // 4 and the loop stops past the length of 3.
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        readToken(text.substr(from, comma - from), order, half, orderCodes, codes);
        from = comma + 1;
    }
}

}  // namespace orderspec_detail

std::vector<ZuzuzOrder> parseOrderSpec(const std::string& text) {
    namespace d = orderspec_detail;
    std::string spec = text;
    bool houseSpecial = false;
    if (spec == "house_special") {
        houseSpecial = true;
        spec = PlayerProfile::getInstance()->getHouseSpecialOrder();
        // No house special yet: an order of nothing.
        if (spec.empty()) spec = "[none]";
    }
    const std::map<std::string, ZuzuzOrderCode> orderCodes = CSVManager::getInstance()->getZuzuzOrderCodes();
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();

    std::vector<ZuzuzOrder> orders;
    size_t open = spec.find('[');
    while (open != std::string::npos) {
        const size_t close = spec.find(']', open + 1);
        // An unclosed bracket ends the reading, but orders already read are kept.
        if (close == std::string::npos) break;
        const std::string body = spec.substr(open + 1, close - open - 1);
        ZuzuzOrder order;
        order.houseSpecial = houseSpecial;
        // Without a bar the second half's lists stay empty.
        const size_t bar = body.find('|');
        d::readHalf(body.substr(0, bar), order, {order.firstHalf, order.firstHalfWords}, orderCodes, codes);
        if (bar != std::string::npos)
            d::readHalf(body.substr(bar + 1), order, {order.secondHalf, order.secondHalfWords}, orderCodes, codes);
        orders.push_back(std::move(order));
        open = spec.find('[', close + 1);
    }
    return orders;
}
