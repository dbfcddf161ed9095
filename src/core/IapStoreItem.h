#pragma once
// One offer of the in-game store: a row of "iapStoreItems.csv" (a single item) or of
// "iapStoreBundleItems.csv" (a bundle, kind 4). The table registry files them by store group.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ConditionTerm.h"

struct IapStoreItem {
    // What an item is: 1 decoration, 2 garden item, 3 mascot, 4 bundle, 5 flower; 0 anything else.
    enum Kind { Other = 0, Decoration = 1, GardenItem = 2, Mascot = 3, Bundle = 4, Flower = 5 };
    // How an item moves in the preview: 1 animated, 2 interactable, 3 musical.
    enum Animation { Still = 0, Animated = 1, Interactable = 2, Musical = 3 };

    std::string id;
    std::string group;
    std::vector<ConditionTerm> conditions;
    bool leadsGroup = false;  // listed before the group's other offers
    int32_t sortOrder = 0;    // higher first within a group
    int32_t kind = Other;
    int32_t number = 0;  // column 6 of an item, column 8 of a bundle
    std::string text9;
    int32_t placementNumber = 0;  // column 5 of an item, "n:a:b"
    float placementFractionA = 1.0f;
    float placementFractionB = 0.0f;
    int32_t animation = Still;
    int32_t itemNumber = 0;  // the decoration, garden item, mascot or flower the offer sells
    std::string spareText;
    std::string text7;                                     // bundles only
    std::string text6;                                     // bundles only
    std::vector<std::pair<std::string, int32_t>> rewards;  // bundles: (reward kind, amount)
    std::string bundleId;                                  // bundles: column 0
};
