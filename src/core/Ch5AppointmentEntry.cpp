#include "core/Ch5AppointmentEntry.h"

Ch5AppointmentVariant Ch5AppointmentEntry::getVariant(const std::string& key) const {
    // A row with an empty target is only a placeholder in the table: the default answers for it.
    const auto found = variants.find(key);
    if (found != variants.end() && !found->second.text3.empty()) return found->second;
    const auto fallback = variants.find("default");
    if (fallback != variants.end()) return fallback->second;
    return Ch5AppointmentVariant();
}
