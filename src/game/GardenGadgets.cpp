#include "game/GardenGadgets.h"

#include <algorithm>
#include <climits>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"

namespace garden_gadgets_detail {
constexpr const char* kMissingGadget = "notItem";
constexpr uint32_t kRainSeconds = 86399;  // "mountain_rain" lasts one day of real time
constexpr uint32_t kGadgetDays = 2;
}  // namespace garden_gadgets_detail

DrPriceItem GardenGadgets::item(const std::string& name) const {
    using namespace garden_gadgets_detail;
    for (const DrPriceItem& row : tables_.getDrPriceItems())
        if (row.name == name) return row;
    DrPriceItem missing;
    missing.name = kMissingGadget;
    return missing;
}

bool GardenGadgets::isActive(const std::string& name) const {
    using namespace garden_gadgets_detail;
    if (item(name).name != name) return false;
    expire(name);
    return profile_.getDrPrice(name) != -1;
}

void GardenGadgets::expire(const std::string& name) const {
    using namespace garden_gadgets_detail;
    const uint32_t started = static_cast<uint32_t>(profile_.getDrPrice(name));
    // Unsigned on purpose: no gadget (-1) and a start in the future both read as long over.
    bool expired = false;
    if (name == "mountain_rain") expired = getServerTime() - started > kRainSeconds;
    else if (name == "cleaning_machine" || name == "bugs_spray")
        expired = static_cast<uint32_t>(profile_.getDay()) - started > kGadgetDays;
    if (expired) profile_.setDrPrice(name, -1);
}

int32_t GardenGadgets::firstProgress() const {
    using namespace garden_gadgets_detail;
    // Without a gadget row no progress ever reaches the gadgets.
    int32_t first = INT32_MAX;
    for (const DrPriceItem& gadget : tables_.getDrPriceItems()) first = std::min(first, gadget.number2);
    return first;
}
