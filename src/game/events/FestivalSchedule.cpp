#include "game/events/FestivalSchedule.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "game/toppings/PlayerToppings.h"

namespace festival_schedule_detail {

// The weekly festivals of chapter 2, in the order they are given days.
constexpr int32_t kFirstWeeklyFestival = 5;
constexpr int32_t kLastWeeklyFestival = 10;
constexpr int32_t kHawaiianFestival = 10;
constexpr int32_t kDaysPerWeek = 7;
// A slot this close to today is too soon to announce; it moves a week on.
constexpr int32_t kShortestNotice = 2;
// The first weekly festival's day when chapter 2 has no start day yet, and its distance from that start.
constexpr int32_t kDefaultFirstFestivalDay = 43;
constexpr int32_t kFirstFestivalAfterStart = 12;

constexpr std::array<const char*, 11> kFestivalCodeNames = {
    "HALFHALF", "SAUSAGE", "MUSHROOM", "O", "SUPREME", "BASIL", "ANCHOVY", "PORK", "WHEAT", "PINEAPPLE", "HAWAIIAN"};

// What a festival needs the player to have: its featured toppings, and for the Hawaiian one three more.
std::vector<int32_t> festivalNeeds(int32_t festival) {
    std::vector<int32_t> needs = DayRules::getFestivalToppings(festival);
    if (festival == kHawaiianFestival) needs.insert(needs.end(), {11, 32, 13});
    return needs;
}

// The first festival slot day (first + a whole number of weeks) that is today or later, at least three days
// ahead.
int32_t firstSlotDay(int32_t today, int32_t firstFestivalDay) {
    int32_t slot = firstFestivalDay;
    if (today >= firstFestivalDay) {
        const int32_t weeks = (today - firstFestivalDay) / kDaysPerWeek;
        slot = firstFestivalDay + weeks * kDaysPerWeek;
        if (slot < today) slot += kDaysPerWeek;
    }
    if (slot - today <= kShortestNotice) slot += kDaysPerWeek;
    return slot;
}

}  // namespace festival_schedule_detail

std::string FestivalSchedule::codeName(int32_t festival) {
    const auto& names = festival_schedule_detail::kFestivalCodeNames;
    if (festival < 0 || festival >= int32_t(names.size())) return std::string();
    return names[size_t(festival)];
}

int32_t FestivalSchedule::firstFestivalDay() const {
    namespace d = festival_schedule_detail;
    const uint32_t started = profile_.getChapter2StartedDay();
    return started == 0 ? d::kDefaultFirstFestivalDay : static_cast<int32_t>(started) + d::kFirstFestivalAfterStart;
}

uint32_t FestivalSchedule::scheduledDay(int32_t festival) const {
    using namespace festival_schedule_detail;
    const std::string name = codeName(festival);
    if (name.empty()) return 0;
    return profile_.getChapter2FestValue(name);
}

void FestivalSchedule::scheduleFestivals() const {
    using namespace festival_schedule_detail;
    std::set<int32_t> takenDays;
    std::vector<int32_t> unscheduled;
    for (int32_t festival = kFirstWeeklyFestival; festival <= kLastWeeklyFestival; ++festival) {
        const uint32_t day = scheduledDay(festival);
        if (day >= 1) takenDays.insert(static_cast<int32_t>(day));
        else unscheduled.push_back(festival);
    }
    std::vector<int32_t> candidates;
    for (int32_t festival : unscheduled) {
        bool ready = true;
        for (int32_t topping : festivalNeeds(festival))
            ready = ready && PlayerToppings(rules_, profile_).isUnlockedById(topping);
        if (ready) candidates.push_back(festival);
    }
    if (candidates.empty()) return;

    int32_t slot = firstSlotDay(static_cast<int32_t>(profile_.getDay()), firstFestivalDay());
    for (int32_t festival : candidates) {
        while (takenDays.count(slot)) slot += kDaysPerWeek;
        const std::string name = codeName(festival);
        if (name.empty()) return;
        profile_.setChapter2FestValue(name, static_cast<uint32_t>(slot));
        engine::log("%s Festival scheduled to %d day", name.c_str(), slot);
        takenDays.insert(slot);
        slot += kDaysPerWeek;
    }
}
