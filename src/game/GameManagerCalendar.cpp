// The game-state manager's calendar: the seasonal switches that the remote configuration turns on and off,
// the checks built on them (night-menu tabs, seasonal art, the mother's-day and Valentine stories), the
// daily opening of Halloween nights and summer sessions, and the choice of background music.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/CalendarDates.h"
#include "core/ConditionTerm.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/visits/QuestSystem.h"

namespace gamemanager_calendar_detail {

// The three remote keys of one seasonal switch, made once so a switch asked every frame builds no text.
struct SwitchKeys {
    // The prefix "SUMMER_23" gives "SUMMER_23_ENABLED", "SUMMER_23_START_DATE" and
    // "SUMMER_23_END_DATE", so the remote keys must keep this naming.
    explicit SwitchKeys(const std::string& prefix)
        : enabled(prefix + "_ENABLED"), start(prefix + "_START_DATE"), end(prefix + "_END_DATE") {}
    std::string enabled;
    std::string start;
    std::string end;
};

bool isOn(const SwitchKeys& keys, bool utc = false) {
    const RemoteConfig* config = RemoteConfig::getInstance();
    // The flag comes first: a switch that is off needs no dates read or parsed.
    if (!config->getBool(keys.enabled)) return false;
    const std::string end = config->getString(keys.end);
    const std::string start = config->getString(keys.start);
    return utc ? isTodayInDateWindowUtc(start, end) : isTodayInDateWindow(start, end);
}

constexpr uint32_t kFirstTabDay = 3;
// Both the least length of the state lists and the bound of the day count, whose last value is 13.
constexpr int kEventDays = 14;
constexpr int32_t kMaxHalloweenKeys = 50;
constexpr int64_t kSecondsPerHour = 3600;
constexpr const char* kHalloweenCheckTimeKey = "halloween_check_time";

// Night and session states.
constexpr int32_t kLocked = 0;
constexpr int32_t kOpen = 1;
// openByDay leaves this state alone once the opening day is reached, but locks it again if the
// start date moves past today.
constexpr int32_t kMarked = 2;
// A passing mark from openByDay to its caller, which turns it into kOpen before saving, so it
// tells newly opened entries from those open before.
constexpr int32_t kJustOpened = 4;

constexpr int32_t kMothersDayDecor[] = {440, 445, 441, 444, 313, 310};
constexpr int kMothersDayWall = 42;
constexpr int kMothersDayFloor = 33;

// ---- what the calendar asks of its neighbours ----
// The in-game day number.
uint32_t currentDay() { return PlayerProfile::getInstance()->getDay(); }

// Takes a single term; conditions joined by "&&" go through parseConditionTerms instead.
bool conditionHolds(const std::string& term) {
    return QuestSystem::getInstance()->checkConditions({parseConditionTerm(term)});
}

// The states of nights or sessions for `sinceStart` days into the event: those whose opening day has come
// open (marked kJustOpened for the caller), and those whose day lies ahead again (the start date moved
// later) go back to locked.
void openByDay(std::vector<int32_t>& states, int sinceStart, int nightsPerDay) {
    // Grows a short or empty list with locked entries and never shortens one; entries past the
    // fourteenth stay as they are.
    if (states.size() < static_cast<size_t>(kEventDays)) states.resize(kEventDays, kLocked);
    for (int i = 0; i < kEventDays; ++i) {
        // With two a day, entries 0 and 1 open on day 0 and entry 13 on day 6; with one a day,
        // entry 13 opens on day 13.
        const int openingDay = i / nightsPerDay;
        int32_t& state = states[static_cast<size_t>(i)];
        if (state == kLocked && openingDay <= sinceStart) {
            state = kJustOpened;
        } else if (state != kLocked && openingDay > sinceStart) {
            state = kLocked;
        }
    }
}

int daysIntoEvent(const std::string& startKey, uint32_t now) {
    // Days before the start count as day 0 and days after the fourteenth as day 13, so a late
    // check still opens every entry.
    return std::clamp(getDaysSinceDate(getRemoteConfigString(startKey), int64_t{now}), 0, kEventDays - 1);
}

}  // namespace gamemanager_calendar_detail

// ---- the switches ----------------------------------------------------------------------------------------

#define FORNALIA_SEASON_SWITCH(function, prefix)                           \
    bool GameManager::function() const {                                   \
        static const gamemanager_calendar_detail::SwitchKeys keys(prefix); \
        return gamemanager_calendar_detail::isOn(keys);                    \
    }

// Each line defines one member function with its own static keys, built on the first call. The
// prefix is part of the remote key names, so changing it here disconnects the switch from its
// configuration.
FORNALIA_SEASON_SWITCH(isPieDay22Active, "PIE_DAY_22")
FORNALIA_SEASON_SWITCH(isSummer23Active, "SUMMER_23")
FORNALIA_SEASON_SWITCH(isGoldenSetActive, "GOLDEN_SET")
FORNALIA_SEASON_SWITCH(isWoodenSetActive, "WOODEN_SET")
FORNALIA_SEASON_SWITCH(isMarbleSetActive, "MARBLE_SET")
FORNALIA_SEASON_SWITCH(isAutumn22Active, "AUTUMN_22")
FORNALIA_SEASON_SWITCH(isWinter22Active, "WINTER_22")
FORNALIA_SEASON_SWITCH(isLunar23Active, "LUNAR_23")
FORNALIA_SEASON_SWITCH(isValentines23Active, "VALENTINES_23")
FORNALIA_SEASON_SWITCH(isCarnival23Active, "CARNIVAL_23")
FORNALIA_SEASON_SWITCH(isZuzuzPass1Active, "ZUZUZ_PASS_1")
FORNALIA_SEASON_SWITCH(isStPatricks23Active, "ST_PATRICKS_23")
FORNALIA_SEASON_SWITCH(isEaster23Active, "EASTER_23")
FORNALIA_SEASON_SWITCH(isEarth23Active, "EARTH_23")
FORNALIA_SEASON_SWITCH(isMothersDay23Active, "MOTHERS_DAY_23")
FORNALIA_SEASON_SWITCH(isChildrensDay23Active, "CHILDRENS_DAY_23")
FORNALIA_SEASON_SWITCH(isArabicEventActive, "ARABIC_EVENT")
FORNALIA_SEASON_SWITCH(isArabicTitleScreenActive, "ARABIC_TITLE_SCREEN")

#undef FORNALIA_SEASON_SWITCH

bool GameManager::isHalloween23Active() const {
    // Written out because of the language test: in Arabic the event counts as off, and the shop
    // tab and seasonal art that ask this function follow.
    static const gamemanager_calendar_detail::SwitchKeys keys("HALLOWEEN_23");
    if (!gamemanager_calendar_detail::isOn(keys)) return false;
    return normalizeLanguageCode(getGameLanguageCode(false)) != "ar";
}

bool GameManager::isRecurringEventActive() const {
    static const gamemanager_calendar_detail::SwitchKeys keys("STEAM_1_RECURRING_EVENT");
    // Judges the window in UTC, unlike the switches above, so it opens and closes at one moment
    // for players in all time zones.
    return gamemanager_calendar_detail::isOn(keys, true);
}

// The flag alone, without the window: this stays true before the start date and after the end
// date.
bool GameManager::isRecurringEventEnabled() const { return getRemoteConfigBool("STEAM_1_RECURRING_EVENT_ENABLED"); }

std::string GameManager::getRecurringEventStartDate() const {
    return getRemoteConfigString("STEAM_1_RECURRING_EVENT_START_DATE");
}

std::string GameManager::getRecurringEventEndDate() const {
    return getRemoteConfigString("STEAM_1_RECURRING_EVENT_END_DATE");
}

std::string GameManager::getSeasonalArtSuffix() const {
    // The first match wins, so the order is the priority when windows overlap: winter and autumn
    // both on give "_winter". With nothing on, the suffix is empty.
    if (isWinter22Active()) return "_winter";
    if (isAutumn22Active()) return "_autumn";
    if (isHalloween23Active()) return "_dracula";
    if (isSummer23Active()) return "_garden";
    if (isArabicTitleScreenActive()) return "_arabic";
    return std::string();
}

// ---- night-menu tabs -----------------------------------------------------------------------------------

#define FORNALIA_SEASON_TAB(function, season)                                                                      \
    bool GameManager::function() const {                                                                           \
        return season() && gamemanager_calendar_detail::currentDay() >= gamemanager_calendar_detail::kFirstTabDay; \
    }

// Each tab needs its season on and the player on in-game day 3 or later; the day is the profile's
// progress, not the calendar date.
FORNALIA_SEASON_TAB(isHalloween23ShopTabShown, isHalloween23Active)
FORNALIA_SEASON_TAB(isAutumn22ShopTabShown, isAutumn22Active)
FORNALIA_SEASON_TAB(isWinter22ShopTabShown, isWinter22Active)
FORNALIA_SEASON_TAB(isValentines23ShopTabShown, isValentines23Active)
FORNALIA_SEASON_TAB(isCarnival23ShopTabShown, isCarnival23Active)
FORNALIA_SEASON_TAB(isStPatricks23ShopTabShown, isStPatricks23Active)
FORNALIA_SEASON_TAB(isEarth23ShopTabShown, isEarth23Active)
FORNALIA_SEASON_TAB(isEaster23ShopTabShown, isEaster23Active)
FORNALIA_SEASON_TAB(isMothersDay23ShopTabShown, isMothersDay23Active)
FORNALIA_SEASON_TAB(isChildrensDay23ShopTabShown, isChildrensDay23Active)
FORNALIA_SEASON_TAB(isSummer23ShopTabShown, isSummer23Active)
FORNALIA_SEASON_TAB(isGoldenSetShopTabShown, isGoldenSetActive)
FORNALIA_SEASON_TAB(isWoodenSetShopTabShown, isWoodenSetActive)
FORNALIA_SEASON_TAB(isMarbleSetShopTabShown, isMarbleSetActive)

#undef FORNALIA_SEASON_TAB

bool GameManager::isValentinesProposalShopTabShown() const {
    // Progress 6 is the first that passes. The quest system is asked after the tab test succeeds,
    // so a closed season hides this tab whatever the progress.
    return isValentines23ShopTabShown() && gamemanager_calendar_detail::conditionHolds("valentine22_event_progress>5");
}

bool GameManager::isMothersDayRevovureShopTabShown() const {
    return isMothersDay23ShopTabShown() && gamemanager_calendar_detail::conditionHolds("mothersday22_event_progress>4");
}

// ---- mother's day and Valentine's ----------------------------------------------------------------------

bool GameManager::isMothersDayFlowerTabShown() const {
    if (!isMothersDay23Active()) return false;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // All four must hold: progress exactly 4, a current flower other than type 3, the
    // failed-flower flag set, and a plant state of at least 3.
    return profile->getEventProgress("MOTHERS_DAY_23_EVENT") == 4 &&
           profile->getFlowerCurrentType() != getFlowerTypeName(3) &&
           profile->getBool("MOTHERS_DAY_23_EVENT_FAILED_FLOWER", false) && profile->getPlantState("flower") > 2;
}

bool GameManager::isValentineProposalDue() const {
    // Every joined term must hold. Progress must be exactly 6 here, while the proposal shop tab
    // accepts anything above 5.
    return QuestSystem::getInstance()->checkConditions(
        parseConditionTerms("valentine22_event_progress=6&&proposal_set_ready&&valentine_day>0"));
}

bool GameManager::isMothersDayVaseFrozen() const {
    return PlayerProfile::getInstance()->getBool("MOTHERS_DAY_23_VASE_FREEZE", false);
}

// Counts from 0 to 8: the six decor ids, the wall and the floor, each worth one when unlocked.
int32_t GameManager::getMothersDaySetPieceCount() const {
    namespace d = gamemanager_calendar_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    int32_t count = 0;
    for (int32_t id : d::kMothersDayDecor)
        if (profile->isDecorUnlocked(id)) ++count;
    if (profile->isWallUnlocked(d::kMothersDayWall)) ++count;
    if (profile->isFloorUnlocked(d::kMothersDayFloor)) ++count;
    return count;
}

bool GameManager::isMothersDaySetReady() const {
    namespace d = gamemanager_calendar_detail;
    // Six decor ids plus 2 for the wall and floor make 8; adding a decor id adjusts this by
    // itself, but another wall or floor needs the 2 changed.
    if (getMothersDaySetPieceCount() != static_cast<int32_t>(std::size(d::kMothersDayDecor)) + 2) return false;
    for (int32_t id : d::kMothersDayDecor)
        if (isDecorRecentlyPurchased(id)) return false;
    return true;
}

bool GameManager::isDecorRecentlyPurchased(int32_t decorId) const {
    for (const auto& [kind, id] : PlayerProfile::getInstance()->getRecentlyPurchasedItems())
        if (kind == "D" && id == decorId) return true;
    return false;
}

void GameManager::resetValentineEvent() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The two visit counters go back together with the event's own keys, so a new run does not
    // start with counts from the last one.
    profile->setCharacterCounter("Valentine_Girl", 0);
    profile->setCharacterCounter("Valentine_Man", 0);
    const std::string event = "ZUZUZ_MY_HEART";
    profile->setEventProgress(event, 0);
    profile->setEventEndDay(event, 0);
    profile->setEventStarted(event, false);
    profile->setEventFails(event, 0);
    profile->setEventState(event, 0);
}

// ---- Halloween nights and summer sessions ------------------------------------------------------------------

bool GameManager::hasMarkedHalloweenNight() const {
    const std::vector<int32_t> nights = PlayerProfile::getInstance()->getHalloween23NightStatus();
    return std::find(nights.begin(), nights.end(), gamemanager_calendar_detail::kMarked) != nights.end();
}

bool GameManager::hasSummerSessionInState(int32_t state) const {
    const std::vector<int32_t> sessions = PlayerProfile::getInstance()->getSummer23SessionStatus();
    // The state is compared as stored: 0 locked, 1 open, 2 marked. An empty list holds no state,
    // not even locked.
    return std::find(sessions.begin(), sessions.end(), state) != sessions.end();
}

int32_t GameManager::updateHalloweenNights() {
    namespace d = gamemanager_calendar_detail;
    // Two jobs at different rates: keys are counted on every call, nights are opened on the first
    // call of a day. The result is the index of the last night opened, or -1.
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t now = getServerTime();

    // Has to be read before the key is overwritten below; otherwise the last check would always
    // look like today and no night would open. A missing key reads as time 0.
    const uint32_t lastCheck =
        static_cast<uint32_t>(std::strtoul(profile->getString(d::kHalloweenCheckTimeKey, "0").c_str(), nullptr, 10));
    const std::string lastCheckDay = formatMonthDay(lastCheck);
    const std::string today = formatMonthDay(now);
    profile->setUInt(d::kHalloweenCheckTimeKey, now, false);

    // One key for every full clock hour begun since the hour the keys were last counted, up to 50.
    const int32_t keys = profile->getHalloweenKeyCount();
    // At the cap the count is left alone, but the time below still moves on, so hours spent with
    // 50 keys are not paid out later.
    if (keys < d::kMaxHalloweenKeys) {
        const int64_t counted = int64_t{profile->getHalloweenKeyTime()};
        // A clock set back never takes keys away.
        const int64_t hours =
            std::max<int64_t>(0, (int64_t{now} - (counted - counted % d::kSecondsPerHour)) / d::kSecondsPerHour);
        // Added in 64 bits and capped before narrowing, so a very old or zero time fits: 48 keys
        // and 5 hours give 50.
        profile->setHalloweenKeyCount(
            static_cast<int32_t>(std::min<int64_t>(d::kMaxHalloweenKeys, int64_t{keys} + hours)));
    }
    profile->setHalloweenKeyTime(now);

    if (lastCheckDay == today) return -1;
    const int sinceStart = d::daysIntoEvent("HALLOWEEN_23_START_DATE", now);
    std::vector<int32_t> nights = profile->getHalloween23NightStatus();
    // On day 3 this opens nights 0 to 7; if all were locked before, the result is 7.
    d::openByDay(nights, sinceStart, 2);
    int32_t opened = -1;
    for (size_t i = 0; i < nights.size(); ++i) {
        if (nights[i] != d::kJustOpened) continue;
        nights[i] = d::kOpen;
        opened = static_cast<int32_t>(i);  // the last one opened
    }
    // Saved even when nothing opened, because openByDay may have locked nights again.
    profile->setHalloween23NightDone(nights, WriteMode::Active);
    return opened;
}

int32_t GameManager::updateSummerSessions(bool peek) {
    namespace d = gamemanager_calendar_detail;
    // With `peek` the answer is worked out without writing, so a later real call on the same day
    // still finds and opens the same sessions.
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t now = getServerTime();
    const std::string today = formatMonthDay(now);
    // The stored date is the once-a-day guard: after a real call, peeks and real calls alike give
    // -1 until the date text changes.
    if (profile->getSummer23SessionUnlockDate() == today) return -1;
    if (!peek) profile->setSummer23SessionUnlockDate(today);

    const int sinceStart = d::daysIntoEvent("SUMMER_23_START_DATE", now);
    std::vector<int32_t> sessions = profile->getSummer23SessionStatus();
    // One session a day: with sessions 0 and 1 already open, a call on day 4 opens 2, 3 and 4 and
    // returns 2.
    d::openByDay(sessions, sinceStart, 1);
    int32_t opened = -1;
    for (size_t i = 0; i < sessions.size(); ++i) {
        if (sessions[i] != d::kJustOpened) continue;
        sessions[i] = d::kOpen;
        if (opened < 0) opened = static_cast<int32_t>(i);  // the first one opened
    }
    if (!peek) profile->setSummer23SessionDone(sessions);
    return opened;
}

// ---- music -------------------------------------------------------------------------------------------------

std::string GameManager::getBackgroundMusic(int kind) const {
    namespace d = gamemanager_calendar_detail;
    // Kinds 1 to 3 name a fixed theme; any other value lets the day decide.
    switch (kind) {
    case 1: return "Audio/Halloween Theme";
    case 2: return "Audio/Beach Theme";
    case 3: return "Audio/Festival Theme";
    default: break;
    }
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // From here the order is the priority: a festival beats rain, and rain beats the candle set
    // and the seasonal themes.
    if (getTodaysFestival() != kNoFestival) return "Audio/Festival Theme";
    if (isRainingToday()) return "Audio/Rainy Day Theme";
    if (DecorManager::getInstance()->isCandleSetPlaced()) return "Audio/Halloween Theme";
    if (isValentines23Active()) return "Audio/Valentines Theme";
    if (isStPatricks23Active() || isEarth23Active()) return "Audio/Spring Theme";
    if (isEaster23Active()) return "Audio/EasterTheme";
    // The winter window alone, whether or not the winter event is switched on.
    const RemoteConfig* config = RemoteConfig::getInstance();
    // Gives the same theme as the default at the end, but its place matters: inside this window
    // the festival theme of the next test is not reached.
    if (isTodayInDateWindow(config->getString("WINTER_22_START_DATE"), config->getString("WINTER_22_END_DATE")))
        return "Audio/Day Theme";
    if (profile->getCh5FigStartDay() != 0) return "Audio/Festival Theme";
    return "Audio/Day Theme";
}
