/*
 * Folds a typed promo code to lower case, checks its characters, and turns the server's reward
 * text into a list, dropping whatever breaks the format or the limits.
 */
#include "game/net/PromoCodeRules.h"

#include <cctype>

namespace promo_code {

namespace {

// Reads a value of at most six digits (the largest accepted is 999999); anything else is no value.
bool readSmallNumber(const std::string& text, int& value) {
    // The length cap also keeps the int from overflowing. Leading zeros count towards it: "000050"
    // reads as 50, "0000050" is refused.
    if (text.empty() || text.size() > 6) return false;
    value = 0;
    for (unsigned char c : text) {
        if (!std::isdigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string normalise(const std::string& typed) {
    std::string code = typed;
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return code;
}

bool hasOnlyCodeCharacters(const std::string& code) {
    // Unsigned, because isalnum is undefined for negative values, which bytes above 127 can be in
    // a plain char.
    for (unsigned char c : code)
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == ' ')) return false;
    return true;
}

std::vector<Reward> parseRewards(const std::string& text) {
    struct Rule {
        const char* key;
        Reward::Kind kind;
        int lowest, highest;
    };
    static const Rule kRules[] = {{"gems", Reward::Kind::Gems, 1, 4999},
                                  {"funds", Reward::Kind::Funds, 1, 999999},
                                  {"DECOR", Reward::Kind::Decor, 0, 9999}};
    std::vector<Reward> rewards;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(start, end - start);
        // Moved on before the checks below, since their continue would otherwise repeat the same
        // entry forever.
        start = end + 1;
        const size_t colon = entry.find(':');
        if (colon == std::string::npos || colon == 0 || entry.find(':', colon + 1) != std::string::npos) continue;
        const std::string key = entry.substr(0, colon);
        int value = 0;
        if (!readSmallNumber(entry.substr(colon + 1), value)) continue;
        // Keys match by exact case, and a value out of range is dropped, not clamped:
        // "gems:5000;DECOR:0" gives only decor 0.
        for (const Rule& rule : kRules)
            if (key == rule.key && value >= rule.lowest && value <= rule.highest) rewards.push_back({rule.kind, value});
    }
    return rewards;
}

}  // namespace promo_code
