#pragma once
// A chapter-5 appointment: the run of rows of "ch5Appointment.csv" under one name, with the keys of its
// variants in file order.
#include <map>
#include <string>
#include <vector>

#include "core/Ch5AppointmentVariant.h"

struct Ch5AppointmentEntry {
    std::string name;
    std::vector<std::string> variantKeys;
    std::map<std::string, Ch5AppointmentVariant> variants;
};
