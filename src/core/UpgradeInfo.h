#pragma once
// One row of "upgrades.csv": an upgrade, helper or mascot that the night menu sells. The table registry
// keeps the list; the game rules offer a row in its category when the player owns it, or when its
// conditions hold, the game day has reached `firstDay` and it is not hidden. Looked up by `name`.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/Price.h"

struct UpgradeInfo {
    int32_t id = 0;
    std::string name;  // the lookup key ("AutoSaucer", "LongerDays" ...)
    std::vector<ConditionTerm> conditions;
    int32_t firstDay = 0;
    bool hidden = false;
    std::string category;  // the night-menu tab that lists it
    PriceList price;       // funds first, then gems; empty when free
    std::string picture;   // picture of the night-menu row
    bool column9Flag = false;
    std::string firstText;   // first text of the night-menu row
    std::string secondText;  // second text of the night-menu row
};
