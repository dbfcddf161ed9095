#pragma once
// Reads order texts: the order tables of the data archive, recipe codes, the house special and the made-pizza
// history all state pizzas in the code text that ZuzuzOrder::toCodeString writes ("[tms, ch|tms, ch, pe]").
// The quest rules own this reader; the game rules and the recipe book call it.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/ZuzuzOrder.h"

// The orders an order text describes, one per "[...]" (text outside brackets is ignored). The whole text
// "house_special", or a bracket holding only "house_special", stands for the profile's house special ("none"
// while there is none), marked as such. Inside a bracket: "@picture" a cook picture, "%n" a percentage (a
// "%" that is no number is ignored), a leading "-" leaves the topping or category off (it means nothing before
// a fixed pizza of the order-code table, whose toppings are all ordered), a number 0-18 the slices. Unknown
// tokens are logged ("Wrong topping -> ...") and skipped.
std::vector<ZuzuzOrder> parseOrderSpec(const std::string& text);

// Category word of the order-code table -> the toppings it stands for.
using OrderCategoryMap = std::map<std::string, std::vector<int32_t>>;

// The category map: every "CATEGORY" row of the order-code table with the toppings whose category word it
// lists, in id order. With a non-empty `allowed` set exactly those toppings are considered; otherwise the
// toppings that may be ordered now (an avocado not unlocked only when it was there when the day began). A category with fewer toppings than the row's least number is empty.
OrderCategoryMap pickToppingsForCategory(const std::set<int32_t>& allowed);

// The orders with their category words turned into toppings (and left-off toppings removed): each half's
// toppings in id order without repeats, the generic sauce dropped beside a real sauce. An empty list when any
// category cannot be served. An empty `categories` map is built from `allowed` first.
std::vector<ZuzuzOrder> expandOrderItems(const std::vector<ZuzuzOrder>& orders, const std::set<int32_t>& allowed = {},
                                         const OrderCategoryMap& categories = {});

// The text with its first bracketed count drawn anew: "greeting_[3]_a" becomes "greeting_1_a", "_2_" or "_3_"
// (each equally likely, from the shared generator). A count below 2 gives 1; a text without "[n]" (or with
// "[]") comes back unchanged.
std::string expandRandomIndex(const std::string& text);
