// Feeds arbitrary bytes to the catalogue reader as a ".mo" image: it must never read outside the data, and a
// catalogue it accepts must answer lookups.
#include <cstddef>
#include <cstdint>

#include "core/I18nMO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    I18N::MO catalogue(
        data, size, [](int) { return 0; }, 1);
    if (catalogue.isLoaded()) {
        for (const auto& [key, entry] : catalogue.getEntries()) {
            (void)catalogue.lookup(entry.getSingular(), entry.getContext());
            (void)entry.describe();
        }
        (void)catalogue.lookup("Cheese", "Name for a singlular topping");
    }
    return 0;
}
