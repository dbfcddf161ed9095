#pragma once
// One level of one track of a pizza-pass season: the token count at which it is reached and what it gives.
// A plain value; the pass's claiming grants it by kind.
#include <cstdint>
#include <string>

struct ZuzuzPassLevel {
    int32_t threshold = 0;  // cumulative tokens at which the level is reached
    std::string kind;       // "CONTENT", "TOPPING", "DECOR", "OTHER", "AVATAR" or "UPGRADE"
    std::string id;         // what the kind gives: a content key, a topping, an item, "FUNDS"/"GEMS" ...
    int32_t amount = 0;     // the amount or the item number, by kind
};
