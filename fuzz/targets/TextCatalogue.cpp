// Any bytes as a translation catalogue (".mo" image): the reader must never read outside the data, and a
// catalogue it accepts must answer lookups.
#include "core/I18nMO.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz_targets {

void readTextCatalogue(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    I18N::MO catalogue(
        data, size, [](int) { return 0; }, 1);
    if (!catalogue.isLoaded()) return;
    for (const auto& [key, entry] : catalogue.getEntries()) {
        (void)catalogue.lookup(entry.getSingular(), entry.getContext());
        (void)entry.describe();
    }
    (void)catalogue.lookup("Cheese", "Name for a singlular topping");
}

}  // namespace fuzz_targets
