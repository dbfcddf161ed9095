#pragma once
// One row of "ch5Appointment.csv": one variant of a chapter-5 appointment, under its key.
#include <string>

struct Ch5AppointmentVariant {
    std::string key;    // column 2
    std::string text1;  // column 1
    std::string text3;  // column 3
};
