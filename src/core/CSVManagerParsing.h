#pragma once
// Field conversions shared by the table readers of CSVManager (its area files include this; nothing else
// should). Whole numbers read leniently (0 when there is none); fractions and strict numbers report whether
// the field begins with a number that fits, so a damaged row is skipped instead of read as garbage. All of
// them are the lenient form of engine/base/NumberParsing.h: blanks and a sign first, text after ignored.
#include <string>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/Price.h"
#include "engine/base/NumberParsing.h"

namespace csvmanager_parse {

// A field that must begin with a decimal number (blanks first are allowed). False when it does not.
inline bool parseFraction(const std::string& text, float& out) {
    const auto parsed = engine::parseNumberLenient(text);
    if (parsed.ok()) out = parsed.value;
    return parsed.ok();
}

// A whole number that must begin the field (blanks and a sign first are allowed).
inline bool parseStrictInt(const std::string& text, int& out) {
    const auto parsed = engine::parseIntegerLenient(text);
    if (parsed.ok()) out = parsed.value;
    return parsed.ok();
}

// Funds from one column and gems from another, each only when its column is not empty.
inline PriceList priceFromColumns(const std::string& funds, const std::string& gems) {
    PriceList price;
    if (!funds.empty()) price.emplace_back(Price::kFunds, stringToInt(funds));
    if (!gems.empty()) price.emplace_back(Price::kGems, stringToInt(gems));
    return price;
}

inline bool isTrueText(const std::string& text) { return text == "TRUE" || text == "true"; }

// Removes every blank (space) from a text.
inline std::string withoutBlanks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t') out.push_back(c);
    return out;
}

}  // namespace csvmanager_parse
