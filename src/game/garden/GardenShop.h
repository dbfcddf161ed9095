#pragma once
// The garden's shops: the seed sale's four offers drawn by weight, the regular seed stock, the shop rows by id,
// and the reward a pulled weed gives. A plain object over the shop and reward tables, the topping catalogue, the
// remote configuration (which seeds may be offered) and the profile that keeps the stocks; the night shop and the
// garden make one where they need it.
#include <cstdint>

#include "core/GardenStoreItem.h"
#include "core/GardenWeedReward.h"
#include "core/PlayerProfile.h"

class CSVManager;
class GameManager;
class RemoteConfig;

class GardenShop {
public:
    GardenShop(const CSVManager& tables, const GameManager& toppings, const RemoteConfig& config,
               PlayerProfile& profile)
        : tables_(tables), toppings_(toppings), config_(config), profile_(profile) {}

    // Draws the seed sale's four offers (fewer when the candidates' repeat limits run out first) by weight,
    // the same within one second, and stores them; nothing is stored without a candidate.
    void refreshSale() const;
    // Stores every "regular" row of the shop table, in table order, unsold.
    void refreshRegularStock() const;
    // The shop row with that id; the table's first row when none has it.
    GardenStoreItem item(int32_t id) const;
    // The stores' stocks, (sold, item id) per offer; an empty stock, or a special stock of more than four
    // offers, is first drawn anew and the profile saved.
    PlayerProfile::GardenStoreStock saleStock() const;
    PlayerProfile::GardenStoreStock regularStock() const;
    // Draws the reward of a pulled weed and credits it through the wallet, saved at once; an empty reward when
    // the draw lands past every row.
    GardenWeedReward rollWeedReward() const;

private:
    const CSVManager& tables_;
    const GameManager& toppings_;
    const RemoteConfig& config_;
    PlayerProfile& profile_;
};
