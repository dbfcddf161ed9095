#pragma once
// A chapter-5 appointment: the run of rows of "ch5Appointment.csv" under one name, with the keys of its
// variants in file order.
#include <map>
#include <string>
#include <vector>

#include "core/Ch5AppointmentVariant.h"

struct Ch5AppointmentEntry {
    // The variant for a story step: the one under `key` when its target is not empty, else the "default"
    // one, else a variant of empty strings (the app then shows a call that stores an empty appointment).
    Ch5AppointmentVariant getVariant(const std::string& key) const;

    std::string name;
    std::vector<std::string> variantKeys;
    std::map<std::string, Ch5AppointmentVariant> variants;
};
