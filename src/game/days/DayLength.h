#pragma once
// How long a day at the counter lasts, by the day-length table and the "LongerDays" upgrade. A plain object
// over the table's seconds column and the profile; make one where needed.
#include <cstdint>
#include <vector>

class PlayerProfile;

class DayLength {
public:
    // `rows`: seconds of day 1, day 2, ... (the first column of "dayLengths.csv").
    DayLength(const std::vector<int32_t>& rows, const PlayerProfile& profile) : rows_(rows), profile_(profile) {}

    // Seconds the day lasts: the day's row (the last row for later days), plus 60 with "LongerDays" on; 180 when
    // the table has no row.
    float seconds(int32_t day) const;

private:
    const std::vector<int32_t>& rows_;
    const PlayerProfile& profile_;
};
