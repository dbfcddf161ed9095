#include "game/days/DayLength.h"

#include <cstddef>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"

namespace day_length_detail {

// What a day lasts when the day-length table holds no row at all: the length of the first days.
constexpr float kFallbackDayLength = 180.0f;
constexpr float kLongerDaysBonus = 60.0f;

}  // namespace day_length_detail

float DayLength::seconds(int32_t day) const {
    namespace d = day_length_detail;
    float length = d::kFallbackDayLength;
    if (rows_.empty()) {
        engine::logOnce("orders-no-day-lengths", "The day-length table is empty; days last %.0f seconds",
                        static_cast<double>(d::kFallbackDayLength));
    } else {
        // Day 1 is the first row; days past the table keep the last row's length.
        size_t index = day > 1 ? static_cast<size_t>(day - 1) : 0;
        if (index >= rows_.size()) index = rows_.size() - 1;
        length = static_cast<float>(rows_[index]);
    }
    if (profile_.isUpgradeActivated("LongerDays")) length += d::kLongerDaysBonus;
    return length;
}
