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
    int32_t order = 0;                      // the start-up queue shows lower orders first
    std::vector<ConditionTerm> conditions;  // all must hold for the start-up queue to show the row
    bool skipInQueue = false;               // the start-up queue leaves the row out
    bool enabled = false;                   // the start-up queue considers the row only when set
    int32_t kind = Standard;
    std::string titleKey;                // popup line of the title
    std::string descriptionKey;          // popup line of the description
    std::string ribbonDecoration;        // seasonal decoration on the title ribbon
    std::string image;                   // picture, or the bundle icon of an offer
    std::vector<std::string> timerKeys;  // event dates in the remote configuration, or an offer's timer
    std::vector<std::string> items;      // decoration sets, item references, a store item or a product
    int32_t maxShows = 0;                // -1: no limit
    std::string action;                  // what the button does
};
