#pragma once
// The night menu's garden shop without its pictures: what each row of the seed sale and of the regular seed
// stock shows, what a refresh costs and the usage line beside it, the once-a-day restock, the time left to
// it, and the two goals that unlock the garden upgrades. The night scene's garden tabs build their rows and
// controls from these answers; the rules read the profile and the game rules and keep nothing themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GardenStoreItem.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"

class GardenShopRules {
public:
    using Stock = PlayerProfile::GardenStoreStock;

    // The refreshes a day brings, and the count from which a refresh costs nothing.
    static constexpr int32_t kDailyRefreshes = 20;
    static constexpr int32_t kFreeRefreshesFrom = 19;
    // The tutorial step that hands out the first offer for nothing, and that offer.
    static constexpr int32_t kTutorialStep = 34;
    static constexpr int32_t kTutorialOffer = 13;
    // Harvests and organic pizzas each must reach this before the garden upgrades open.
    static constexpr int32_t kUpgradeGoal = 300;

    // One shop row: its tag (the stock slot it sells), the row of the shop table, bought or not, and its price
    // (gems for a "gem" row, else funds); `watchAd` rows are paid by watching an advertisement.
    struct Row {
        int32_t tag = 0;
        GardenStoreItem item;
        bool bought = false;
        bool watchAd = false;
        Price price;
    };

    // The garden row's own tabs: "GARDEN_SEEDS", "GARDEN_SEEDS_REGULAR", "GARDEN_UPGRADES", "GARDEN_DECOR".
    static bool isGardenTab(const std::string& key);
    // A row for the table row at slot `tag`.
    static Row rowFor(const GardenStoreItem& item, bool bought, int32_t tag);
    // The seed sale's rows in stock order; during the tutorial's step the first sells its gift for nothing.
    static std::vector<Row> offerRows(const Stock& stock, int32_t tutorialStep);
    // The regular stock's rows whose plant may be planted, each tagged with its slot in the stock.
    static std::vector<Row> regularRows(const Stock& stock);

    // What the next refresh costs with `left` refreshes left today: nothing, then one gem.
    static Price refreshPrice(int32_t left);
    // "Usage: 18/20": the refreshes left, of the day's allowance.
    static std::string usageText(int32_t left);

    // On the first look of a calendar day: the day's refreshes back, the gem question asked again, both
    // stocks drawn anew, and the profile saved. True when it restocked.
    static bool restockIfNewDay();
    // Seconds from `now` (server time) to the next local midnight, when the shop restocks.
    static int64_t secondsToRestock(int64_t now);

    // Whether both garden goals are met.
    static bool canUnlockUpgrades(int32_t harvests, int32_t organicPizzas);
    // A goal's count as the board shows it, "120/300", never above the goal.
    static std::string goalCount(int32_t value);
};
