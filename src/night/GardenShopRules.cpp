/*
 * Turns the garden shop's stock, held in the profile as pairs of a bought flag and a shop item,
 * into rows to show, and decides when that stock is drawn anew. Both row lists look each item up
 * through a shop object built for the call and pass it to rowFor, which sets the price. A row's
 * tag is its slot in the stock, which ties the row back to the profile's entry. Only the daily
 * restock writes to the profile; the other answers are worked out from their arguments and the
 * game's tables.
 */
#include "core/PlayerProfile.h"
#include "game/garden/GardenSeeds.h"
#include "game/garden/GardenShop.h"
#include "night/GardenShopRules.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"

namespace {
// The garden shop over the running game's tables and profile.
GardenShop rulesGardenShop() {
    return GardenShop(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                      *PlayerProfile::getInstance());
}
}  // namespace

namespace garden_shop_rules_detail {

constexpr int64_t kDaySeconds = 86400;

}  // namespace garden_shop_rules_detail

bool GardenShopRules::isGardenTab(const std::string& key) {
    return key == "GARDEN_SEEDS" || key == "GARDEN_SEEDS_REGULAR" || key == "GARDEN_UPGRADES" || key == "GARDEN_DECOR";
}

GardenShopRules::Row GardenShopRules::rowFor(const GardenStoreItem& item, bool bought, int32_t tag) {
    Row row;
    row.tag = tag;
    row.item = item;
    row.bought = bought;
    // An "ad" row still gets a price in funds below, so only `watchAd` tells it from a row sold
    // for funds.
    row.watchAd = item.adMark == "ad";
    row.price = Price{{item.adMark == "gem" ? Price::kGems : Price::kFunds, item.number5}};
    return row;
}

std::vector<GardenShopRules::Row> GardenShopRules::offerRows(const Stock& stock, int32_t tutorialStep) {
    std::vector<Row> rows;
    for (size_t i = 0; i < stock.size(); ++i) {
        const int32_t tag = static_cast<int32_t>(i);
        // The gift replaces slot 0 even if that slot is already bought. An empty stock yields no
        // gift.
        if (i == 0 && tutorialStep == kTutorialStep) {
            // The tutorial's gift: whatever the sale holds, the first row gives it for nothing.
            GardenStoreItem gift = rulesGardenShop().item(kTutorialOffer);
            // With the mark cleared, rowFor makes this neither an ad nor a gem row, and its price
            // is 0 funds. Only the local copy changes.
            gift.adMark.clear();
            gift.number5 = 0;
            rows.push_back(rowFor(gift, false, tag));
            continue;
        }
        rows.push_back(rowFor(rulesGardenShop().item(stock[i].second), stock[i].first, tag));
    }
    return rows;
}

std::vector<GardenShopRules::Row> GardenShopRules::regularRows(const Stock& stock) {
    const GameManager* manager = GameManager::getInstance();
    const CSVManager* tables = CSVManager::getInstance();
    std::vector<Row> rows;
    for (size_t i = 0; i < stock.size(); ++i) {
        const GardenStoreItem item = rulesGardenShop().item(stock[i].second);
        if (!GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(),
                         *PlayerProfile::getInstance())
                 .isUnlocked(tables->getPlantIdByName(item.plantName), false))
            continue;
        // The tag is the slot, not the place in the result: if slot 1 of three is locked, the rows
        // carry tags 0 and 2.
        rows.push_back(rowFor(item, stock[i].first, static_cast<int32_t>(i)));
    }
    return rows;
}

Price GardenShopRules::refreshPrice(int32_t left) {
    // Counts of 20 and 19 are free; from 18 down it is one gem. Zero left also answers one gem, so
    // this does not tell whether a refresh is allowed.
    if (left >= kFreeRefreshesFrom) return Price{{Price::kFunds, 0}};
    return Price{{Price::kGems, 1}};
}

std::string GardenShopRules::usageText(int32_t left) {
    return formatLocalized(I18N::translate("Usage: %d1/%d2",
                                           "Label for how many times left for refreshing garden store, %d1 is how "
                                           "many times used, %d2 is how many times in total"),
                           left, kDailyRefreshes);
}

bool GardenShopRules::restockIfNewDay() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The mark carries the year, so a return on the same date a year later restocks. Older saves wrote the
    // month and day alone: such a mark of today's date still counts as today's restock.
    const int64_t now = getServerTime();
    const std::string today = formatYearMonthDay(now);
    const std::string last = profile->getGardenStoreRefreshRestockTime();
    // An empty mark restocks. Dates are compared for equality only, so a clock set back to another
    // day restocks too.
    if (!last.empty() && (last == today || last == formatMonthDay(now))) return false;
    profile->setGardenStoreRestockCount(kDailyRefreshes);
    profile->setGardenStoreRefreshRestockTime(today);
    profile->setGardenStoreRefreshShowPopup(true);
    rulesGardenShop().refreshSale();
    rulesGardenShop().refreshRegularStock();
    // Saved last, so the new mark, the count and both stocks are stored together.
    profile->save();
    return true;
}

int64_t GardenShopRules::secondsToRestock(int64_t now) {
    const int64_t midnight = getDateTimeThisYear(formatMonthDay(now));
    // At 15:00, 54000 seconds into the day, this gives 86400 - 54000 = 32400, nine hours.
    return std::max<int64_t>(0, midnight + garden_shop_rules_detail::kDaySeconds - now);
}

bool GardenShopRules::canUnlockUpgrades(int32_t harvests, int32_t organicPizzas) {
    return harvests >= kUpgradeGoal && organicPizzas >= kUpgradeGoal;
}

std::string GardenShopRules::goalCount(int32_t value) {
    // 350 shows as "300/300" and a negative count as "0/300".
    return std::to_string(std::clamp(value, 0, kUpgradeGoal)) + "/" + std::to_string(kUpgradeGoal);
}
