#pragma once
// The gadgets the night shop sells for the garden and the shop (the rain maker, the cleaning machine, the bug
// spray ...): their rows, whether a bought one still works, and from which chapter-4 progress any is offered.
// A plain object over the gadget table and the profile that keeps when each was bought.
#include <cstdint>
#include <string>

#include "core/DrPriceItem.h"

class CSVManager;
class PlayerProfile;

class GardenGadgets {
public:
    GardenGadgets(const CSVManager& tables, PlayerProfile& profile) : tables_(tables), profile_(profile) {}

    // The gadget's row of "drPriceItems.csv"; a row named "notItem" when there is none.
    DrPriceItem item(const std::string& name) const;
    // Whether a bought gadget still works; a gadget whose time is over is let go first.
    bool isActive(const std::string& name) const;
    // Ends a gadget whose time is up ("mountain_rain" after a day of real time, "cleaning_machine" and
    // "bugs_spray" after two game days); other names are left alone.
    void expire(const std::string& name) const;
    // The lowest chapter-4 progress any gadget is offered from; INT32_MAX without gadgets.
    int32_t firstProgress() const;

private:
    const CSVManager& tables_;
    PlayerProfile& profile_;
};
