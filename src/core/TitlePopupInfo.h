#pragma once
// One popup of the title screen (an offer, an event announcement): a row of "titlePopups.csv", or of
// "zuzuzPassTitlePopups.csv", whose two leading columns are skipped. Looked up by `id`.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"

struct TitlePopupInfo {
    // Column 1: "STANDARD" 0, "DECOR SET" 1, "PREMIUM SALE" 2, "STARTER_BUNDLES" 3, "BUNDLE_SET" 4,
    // "PRE_EVENT" 5, "START_EVENT" 6, "GARDEN_SET" 7, "CH5_AUTOBUDDY" 8.
    enum Kind {
        Standard = 0,
        DecorSet,
        PremiumSale,
        StarterBundles,
        BundleSet,
        PreEvent,
        StartEvent,
        GardenSet,
        Ch5Autobuddy
    };

    std::string id;
    int32_t number2 = 0;
    std::vector<ConditionTerm> conditions;
    bool flag5 = false;
    bool flag4 = false;
    int32_t kind = Standard;
    std::string text6;
    std::string text8;
    std::string text7;
    std::string text9;
    std::vector<std::string> list10;
    std::vector<std::string> list11;
    int32_t number12 = 0;
    std::string text13;
};
