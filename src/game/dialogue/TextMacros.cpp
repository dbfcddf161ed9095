// The macros and form tokens every shown line passes through.
#include "game/dialogue/TextMacros.h"

#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "game/GameManager.h"
#include "game/days/ClockText.h"
#include "game/days/DayRules.h"
#include "game/StoryPlaceholders.h"
#include "game/orders/OrderWords.h"
#include "game/toppings/PlayerToppings.h"

namespace text_macros_detail {

// ---- form tokens ----

bool isWholeNumber(const std::string& text) {
    // For an empty text, text[0] is the terminating zero, so start is 0 and equals the size: the
    // answer is false. A lone "-" fails the same way with start 1.
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Whether the key of an amount token fits the amount n (its text `amountText`).
bool amountKeyMatches(const std::string& key, int n, const std::string& amountText) {
    // The search starts at 1 so that a leading minus counts as a sign. "2-4" fits 2, 3 and 4;
    // "-3--1" is cut at its second dash and fits -3 to -1.
    const size_t dash = key.find('-', 1);
    if (dash != std::string::npos)
        return stringToInt(key.substr(0, dash)) <= n && n <= stringToInt(key.substr(dash + 1));
    // "5+" fits 5 and everything above. Reading back() needs a key that is not empty, which
    // resolveFormToken makes sure of.
    if (key.back() == '+') return n >= stringToInt(key.substr(0, key.size() - 1));
    // Only the last characters are compared: "*1" fits 1, 21 and also 11.
    if (key[0] == '*') return !amountText.empty() && amountText.back() == key.back();
    // The whole-number check comes before the conversion, so a word key such as "any" is never
    // compared as a number.
    return isWholeNumber(key) && stringToInt(key) == n;
}

// The text a token stands for; false when the token stays as it is.
bool resolveFormToken(const std::string& inside, bool female, std::string& replacement) {
    // Brackets without a colon are not form tokens and stay in the text.
    if (inside.find(':') == std::string::npos) return false;
    const std::map<std::string, std::string> pairs = parseFormToken(inside);
    if (pairs.count("color")) return false;
    const auto amount = pairs.find("amount");
    if (amount != pairs.end()) {
        const int n = stringToInt(amount->second);
        // The map goes through the keys in text order, not in the order written. Where several
        // keys fit, the first in that order wins: "*1" comes before "11", because '*' sorts before
        // the digits.
        for (const auto& [key, value] : pairs) {
            if (key.empty() || key == "amount") continue;
            if (amountKeyMatches(key, n, amount->second)) {
                replacement = value;
                return true;
            }
        }
        // With no fitting key and no "any", the token is replaced by nothing.
        const auto fallback = pairs.find("any");
        replacement = fallback == pairs.end() ? std::string() : fallback->second;
        return true;
    }
    // Any other token with a colon is taken as a gender token. If the wanted form is not in it,
    // the token disappears from the line.
    const auto form = pairs.find(female ? "f" : "m");
    replacement = form == pairs.end() ? std::string() : form->second;
    return true;
}

}  // namespace text_macros_detail

// ---- macros --------------------------------------------------------------------------------

std::string TextMacros::fill(const std::string& source, bool female) const {
    // The placeholders go first, so macros in the text they bring in are still replaced below.
    std::string text = StoryPlaceholders(tables_, profile_).fill(source);
    const std::string pause(1, '\x07');
    // A pause is one character of code 7 and the silent pause is two in a row, so "[pause][pause]"
    // gives the same text as one "[pause_no_sfx]".
    stringReplaceAll("[pause_no_sfx]", pause + pause, text);
    stringReplaceAll("[pause]", pause, text);
    stringReplaceAll("[newline]", "\n", text);
    // This is a backslash followed by the letter n, as typed in a table, not a real line break.
    stringReplaceAll("\\n", "\n", text);
    // The test comes first because the topping name is worked out before stringReplaceAll runs;
    // lines without the macro skip that work.
    if (text.find("[sauce1]") != std::string::npos)
        stringReplaceAll("[sauce1]",
                         OrderWords::toppingName(PlayerToppings(game_, profile_).sauceSlot(1), false, false, false),
                         text);
    if (text.find("[sauce2]") != std::string::npos)
        stringReplaceAll("[sauce2]",
                         OrderWords::toppingName(PlayerToppings(game_, profile_).sauceSlot(2), false, false, false),
                         text);
    if (text.find("[missing ch1 toppings]") != std::string::npos) {
        // The basic toppings the story hands out that the player still lacks (not the pesto, not the eggplant).
        std::vector<int32_t> missing;
        for (const ToppingInfo& topping : game_.getToppingList())
            if (topping.unlockTier == 0 && topping.id != 1 && topping.id != 14 &&
                !PlayerToppings(game_, profile_).isAvailable(topping.id))
                missing.push_back(topping.id);
        stringReplaceAll("[missing ch1 toppings]", OrderWords::toppingListPhrase(missing, false), text);
    }
    if (text.find("[duvire_time]") != std::string::npos) {
        // When the delivery order the player took on is due, on the shop's clock.
        const std::optional<DeliveryOrder>& running = runningDelivery_;
        // With no delivery running, the macro is replaced by nothing.
        stringReplaceAll(
            "[duvire_time]",
            running ? ClockText::format(running->dueTime, DayRules(game_, profile_).getClosingHour(), true) : "", text);
    }
    // Form tokens come last because a token ends at the first "]". A macro such as "[sauce1]"
    // inside a form would otherwise cut its token short.
    return applyFormTokens(text, female);
}

std::map<std::string, std::string> parseFormToken(const std::string& text) {
    const std::vector<std::string> parts = splitString(text, ":");
    std::map<std::string, std::string> pairs;
    // Keys are at the even positions and values at the odd ones. A repeated key keeps its last
    // value.
    for (size_t i = 0; i < parts.size(); i += 2) pairs[parts[i]] = i + 1 < parts.size() ? parts[i + 1] : "";
    return pairs;
}

std::string applyFormTokens(const std::string& source, bool female) {
    std::string text = source;
    size_t open = text.find('[');
    while (open != std::string::npos) {
        const size_t close = text.find(']', open + 1);
        if (close == std::string::npos) break;
        std::string replacement;
        if (text_macros_detail::resolveFormToken(text.substr(open + 1, close - open - 1), female, replacement)) {
            text.replace(open, close - open + 1, replacement);
            // Goes on behind the inserted text, so brackets inside a replacement are not resolved
            // again and the loop cannot circle on its own output.
            open = text.find('[', open + replacement.size());
        } else {
            // The bracket stays as it is; moving one past its "[" keeps the loop from finding it
            // again.
            open = text.find('[', open + 1);
        }
    }
    return text;
}
