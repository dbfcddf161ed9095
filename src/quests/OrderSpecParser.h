#pragma once
// Reads order texts: the order tables of the data archive, recipe codes, the house special and the made-pizza
// history all state pizzas in the code text that ZuzuzOrder::toCodeString writes ("[tms, ch|tms, ch, pe]").
// The quest rules own this reader; the game rules and the recipe book call it.
#include <string>
#include <vector>

#include "game/ZuzuzOrder.h"

// The orders an order text describes, one per "[...]" (text outside brackets is ignored). The whole text
// "house_special" stands for the profile's house special, marked as such. Unknown tokens are logged and
// skipped.
std::vector<ZuzuzOrder> parseOrderSpec(const std::string& text);
