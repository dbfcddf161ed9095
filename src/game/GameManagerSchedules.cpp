// Two schedulers: the weekly pizza festivals of chapter 2 get their days in the game's own day count, and the
// rows of the local-notification table become reminders in the notification registry when the game goes to
// the background.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParsing.h"
#include "game/GameManager.h"
#include "game/events/LocalNotificationRegistry.h"
#include "game/garden/GardenGrowth.h"
#include "game/visits/QuestSystem.h"

namespace gamemanager_schedules_detail {

// The weekly festivals of chapter 2, in the order they are given days.
constexpr int32_t kFirstWeeklyFestival = 5;
constexpr int32_t kLastWeeklyFestival = 10;
constexpr int32_t kHawaiianFestival = 10;
constexpr int32_t kDaysPerWeek = 7;
// A slot this close to today is too soon to announce; it moves a week on.
constexpr int32_t kShortestNotice = 2;

// Notifications further ahead than two weeks are left for a later time in the background.
constexpr uint32_t kNotificationHorizon = 1209600;
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kSecondsPerHour = 3600;
// A garden reminder comes a little after the first plant is ready.
constexpr uint32_t kGardenReminderDelay = 240;

// What a festival needs the player to have: its featured toppings, and for the Hawaiian one three more.
std::vector<int32_t> festivalNeeds(int32_t festival) {
    std::vector<int32_t> needs = GameManager::getFestivalToppings(festival);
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

void scheduleAt(const GameManager::LocalNotification& note, uint32_t fireTime) {
    LocalNotificationRegistry::getInstance()->scheduleAt(note.identifier, note.number, note.firstText, note.secondText,
                                                         fireTime, note.thirdText);
}

}  // namespace gamemanager_schedules_detail

uint32_t GameManager::getFestivalScheduledDay(int32_t festival) const {
    const std::string name = getFestivalZuzuzName(festival);
    if (name.empty()) return 0;
    return PlayerProfile::getInstance()->getChapter2FestValue(name);
}

void GameManager::scheduleFestivals() {
    namespace d = gamemanager_schedules_detail;
    std::set<int32_t> takenDays;
    std::vector<int32_t> unscheduled;
    for (int32_t festival = d::kFirstWeeklyFestival; festival <= d::kLastWeeklyFestival; ++festival) {
        const uint32_t day = getFestivalScheduledDay(festival);
        if (day >= 1) takenDays.insert(static_cast<int32_t>(day));
        else unscheduled.push_back(festival);
    }
    std::vector<int32_t> candidates;
    for (int32_t festival : unscheduled) {
        bool ready = true;
        for (int32_t topping : d::festivalNeeds(festival)) ready = ready && isToppingUnlockedById(topping);
        if (ready) candidates.push_back(festival);
    }
    if (candidates.empty()) return;

    PlayerProfile* profile = PlayerProfile::getInstance();
    int32_t slot = d::firstSlotDay(getDay(), getFirstFestivalDay());
    for (int32_t festival : candidates) {
        while (takenDays.count(slot)) slot += d::kDaysPerWeek;
        const std::string name = getFestivalZuzuzName(festival);
        if (name.empty()) return;
        profile->setChapter2FestValue(name, static_cast<uint32_t>(slot));
        engine::log("%s Festival scheduled to %d day", name.c_str(), slot);
        takenDays.insert(slot);
        slot += d::kDaysPerWeek;
    }
}

void GameManager::scheduleLocalNotifications() {
    namespace d = gamemanager_schedules_detail;
    const uint32_t now = getServerTime();
    const int64_t untilEndOfDay = getSecondsUntilEndOfDay();
    // "g_<group>/<name>" rows form groups, of which one row each is picked; in group order.
    std::map<int32_t, std::vector<const LocalNotification*>> groups;
    for (const LocalNotification& note : localNotifications) {
        if (note.disabled) continue;
        if (!note.identifier.empty() && note.identifier[0] == 'g') {
            const std::string rest = note.identifier.size() > 2 ? note.identifier.substr(2) : std::string();
            int32_t group = 0;
            if (!engine::parseIntegerStrict(rest.substr(0, rest.find('/')), group) || group < 0) {
                engine::log("Notification %s has no group number; skipped", note.identifier.c_str());
                continue;
            }
            groups[group].push_back(&note);
            continue;
        }
        if (note.fireTime > now && note.fireTime - now < d::kNotificationHorizon &&
            QuestSystem::getInstance()->checkConditions(parseConditionTerms(note.condition)))
            d::scheduleAt(note, note.fireTime);
        if (note.dayCount != 0) {
            // At the row's hour on the day that lies its day count after today.
            const int64_t delay = untilEndOfDay + int64_t(note.dayCount) * d::kSecondsPerDay +
                                  int64_t(note.hour) * d::kSecondsPerHour - d::kSecondsPerDay;
            LocalNotificationRegistry::getInstance()->scheduleAfter(note.identifier, note.number, note.firstText,
                                                                    note.secondText, static_cast<int32_t>(delay),
                                                                    note.thirdText);
        }
    }
    for (const auto& [group, notes] : groups) {
        const LocalNotification& note = *notes[static_cast<size_t>(randomInt(static_cast<uint32_t>(notes.size())))];
        uint32_t fireTime = note.fireTime;
        bool forced = false;
        // Group 1 reminds of the garden: it comes when the first plant is ready, whatever its conditions say.
        if (note.identifier.size() > 2 && note.identifier[2] == '1') {
            const int32_t untilReady = GardenGrowth::shortestGrowthTimer(*PlayerProfile::getInstance());
            if (untilReady >= 1) {
                fireTime = now + static_cast<uint32_t>(untilReady) + d::kGardenReminderDelay;
                forced = true;
            }
        }
        if (forced || QuestSystem::getInstance()->checkConditions(parseConditionTerms(note.condition)))
            d::scheduleAt(note, fireTime);
    }
}
