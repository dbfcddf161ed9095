#pragma once
// One ordered pizza: the toppings of the whole pizza (or of each of two halves), the dough, the slicing and
// the customer's little wishes. A plain value, copied freely. Orders are read from order texts by the quest
// system's order parser and made by the day's order generation; the kitchen compares the made pizza with
// it, the counter prices it (OrderPrices::orderPrice) and the house special and the made-pizza history
// keep it as its code text, "[tms, ch|tms, ch, pe]".
//
// Inside a half, topping id 30 means "no topping" and id 47 marks that the id after it is left off.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ZuzuzOrder {
    static constexpr uint8_t kDefaultSlices = 6;
    static constexpr int32_t kExcludeMarker = 47;

    ZuzuzOrder() = default;
    // The order parser's argument order.
    ZuzuzOrder(std::vector<int32_t> firstHalf, std::vector<int32_t> secondHalf, uint8_t slices, bool wellDone,
               bool wheatDough, std::string cookOption, bool anyCuts, bool houseSpecial, int32_t percent);

    // Whether the id is ordered on either half; 32 (wheat dough) also when the wheat wish is set. Group ids
    // are not expanded.
    bool hasTopping(int32_t id) const;
    // The code a topping id is written as ("pe" for 3); the game's own is GameManager::toppingCodeOf().
    using ToppingCodeOf = std::function<std::string(int32_t toppingId)>;
    // "[" codes of the first half ", "-joined, "|" and the second half's codes when there is one, ", wt" for
    // wheat dough, ", @" and the picture name, ", " and the slice count when it is not 6, "]". Id 30 is written
    // "NONE"; every other id as `codeOf` gives it.
    std::string toCodeString(const ToppingCodeOf& codeOf) const;

    std::vector<int32_t> firstHalf;   // the whole pizza, or the first half when secondHalf is not empty
    std::vector<int32_t> secondHalf;  // empty for a whole pizza
    // Category words still to be turned into toppings; an entry "-" before a word leaves it off.
    std::vector<std::string> firstHalfWords;
    std::vector<std::string> secondHalfWords;
    std::string cookOption;  // the topping picture asked for ("smile"); empty for none
    uint8_t slices = kDefaultSlices;
    bool wellDone = false;    // "wd"
    bool wheatDough = false;  // "wt"
    bool anyCuts = false;     // "anycuts": any slicing will do
    bool houseSpecial = false;
    int32_t percent = 0;              // the number of a "%" token
    int32_t requiredFreezeLevel = 0;  // how frozen the kitchen must serve it
};

// Whether every half of the order (the one half of a whole pizza) has tomato sauce (0) and cheese (2); the
// order sentences pick their "with sauce and cheese" phrasings by it.
bool orderHasSauceAndCheese(const ZuzuzOrder& order);
