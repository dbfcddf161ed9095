#pragma once
// The player's upgrades over the shop's upgrade and repair tables: owning, switching on and buying upgrades,
// looking rows up, what a night-shop tab lists, the helpers and their fixed price. A plain object over the
// tables and the profile that keeps what the player has; make one where needed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ProfileWriteMode.h"
#include "core/RepairItem.h"
#include "core/UpgradeInfo.h"

class CSVManager;
class PlayerProfile;

class PlayerUpgrades {
public:
    PlayerUpgrades(const CSVManager& tables, PlayerProfile& profile) : tables_(tables), profile_(profile) {}

    // Owned: the upgrade's own key, and for the mascot and more-tables upgrades also a mascot other than the
    // first, or any table, from the decoration shop (only while the upgrade is still sold).
    bool owns(const std::string& name) const;
    // Owned, or everything unlocked.
    bool has(const std::string& name) const;
    // Switched on in the shop; the decoration shop's mascot or table switches its upgrade on as well.
    bool isActive(const std::string& name) const;
    // Stores ownership (where the write mode says) and updates the upgrades achievement, persistent with it.
    void buy(WriteMode writeMode, const std::string& name) const;
    // Owned upgrades; every upgrade with "unlock_all".
    int32_t countOwned() const;
    // The first row of "upgrades.csv" with that name, at the helpers' fixed price; an empty row when none.
    UpgradeInfo byName(const std::string& name) const;
    // The first row with that id, price as written; an empty row (id 0) when none.
    UpgradeInfo byId(int32_t id) const;
    // What one night-shop tab lists, in table order: rows on offer (conditions hold, the day has come, not
    // hidden) or already owned, never the four mascots the shop does not sell, the truffle helper only when
    // owned and its conditions hold.
    std::vector<UpgradeInfo> ofCategory(const std::string& category) const;
    RepairItem repairByName(const std::string& name) const;
    // Topping id -> the helper upgrade that serves it (all 25; only the owned; only the switched-on).
    static std::map<int32_t, std::string> helpers();
    std::map<int32_t, std::string> ownedHelpers() const;
    std::map<int32_t, std::string> activeHelpers() const;

private:
    bool isSold(const std::string& name) const;

    const CSVManager& tables_;
    PlayerProfile& profile_;
};

// Replaces the price of a helper's or the Auto Cutter's row by the helpers' fixed 500.00 in funds.
void applyHelperPrice(UpgradeInfo& row);
