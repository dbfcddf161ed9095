#pragma once
// One topping of the kitchen: a row of "toppings.csv" as the game-state manager reads it. Toppings, sauces,
// the doughs and the topping groups all share one small id space (see GameManager's code table); a record
// is handed out by value, so callers may keep and change their copy freely. A record whose `id` is
// kNoTopping is the "none" record that every lookup answers for an id or code the table does not know.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Price.h"

struct ToppingInfo {
    // Ids with a meaning of their own in the rules.
    static constexpr int32_t kTomatoSauce = 0;
    static constexpr int32_t kPestoSauce = 1;
    static constexpr int32_t kCheese = 2;
    static constexpr int32_t kChicken = 17;
    static constexpr int32_t kGarlic = 18;
    static constexpr int32_t kSlicedTomato = 19;
    static constexpr int32_t kJalapeno = 20;
    static constexpr int32_t kAvocado = 25;
    static constexpr int32_t kTruffle = 26;
    static constexpr int32_t kNoTopping = 30;  // "none": no topping, and the fall-back record
    static constexpr int32_t kWheatDough = 32;
    static constexpr int32_t kMeats = 34;
    static constexpr int32_t kSauceGroup = 38;  // also the generic sauce of an order
    static constexpr int32_t kDough = 39;       // the plain dough every pizza is priced on
    static constexpr int32_t kNoneGroup = 51;   // the group reported for the "none" record

    int32_t id = kNoTopping;
    // Main group first; {kNoTopping} when the row names none.
    std::vector<int32_t> groups;
    std::string keyName;  // "TOMATO_SAUCE", "TRUFFLE": completes the profile keys of the topping
    std::string code;     // "tms", "tr": the code in order texts, and the default skin name
    std::string text2;    // the category word that the order-code table's category rows list
    std::string iconFrame;
    std::string text10;  // permit topping: both permit columns are filled
    std::string text11;
    std::string text20;        // the English name, for whoever reads the table; the game names toppings by id
    PriceList purchasePrice;   // unlocking it in the night shop
    int32_t unlockTier = 0;    // 0 basic (handed out by the story), 1 shown with the big counter, 99+ not counted
    int32_t column9 = 0;       // the price of one unit of a topping bought by the batch
    int32_t supplyCost = 0;    // what one portion costs the shop
    int32_t salePrice = 0;     // what it adds to an order's price
    bool column12Off = false;  // read from the table: false when the topping stays hidden in the shop until unlocked
    bool isTruffle = false;
    bool stockLimited = false;  // orders are checked against the stock (18 units a pizza, 9 a half)
    bool gardenStock = false;   // bought or grown into a counted stock rather than unlocked for good
    bool freshProduce = false;
    bool column16Flag = false;
    float iconAnchorX = 0.0f;
    float iconAnchorY = 0.0f;
    int32_t sequence = 0;  // 1-based row of the table; the truffle is 0

    bool hasGroup(int32_t group) const { return std::find(groups.begin(), groups.end(), group) != groups.end(); }
};
