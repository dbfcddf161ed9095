#pragma once
// How the shop's equipment wears with the days: the customers' patience, the oven, the warmer, the locks and
// the bug defences, and the gadgets whose time runs out. A plain object over the gadget table and the profile
// that keeps the repairs; make one where needed.
#include <cstdint>
#include <string>

class CSVManager;
class PlayerProfile;

class ShopEquipment {
public:
    ShopEquipment(const CSVManager& tables, PlayerProfile& profile) : tables_(tables), profile_(profile) {}

    // Seconds a customer waits: 120, 138 with "HappyFolks".
    float customerPatience() const;
    // Percent: 100 up to two days after the last repair, then 10 less a day, down to 10.
    int32_t ovenCondition(int32_t day) const;
    // What the kitchen scales its baking speed by: 2 when boosted, less than 1 for an oven below 60 percent.
    float ovenSpeedFactor(int32_t day, bool boosted, bool ignoreWear) const;
    // Pizzas the warmer holds: 4, wearing down by one every two days after a repair when "ZuzuzWarmer" is owned.
    int32_t warmerCapacity(int32_t day) const;
    // 0, or the chance of bugs while a seven-day wave (one in every fourteen days from two days after chapter 2
    // began) runs and no spray keeps them off.
    float bugLevel(int32_t day) const;
    // The chance of a night break-in, growing from day 11 (day 17 after one lock repair; never after two).
    float breakInChance(int32_t day) const;
    // Ends a gadget whose time is up ("mountain_rain" after a day of real time, "cleaning_machine" and
    // "bugs_spray" after two game days); other names are left alone.
    void expireGadget(const std::string& name) const;

private:
    const CSVManager& tables_;
    PlayerProfile& profile_;
};
