// The named conditions on the seasons and events: during, before and after an event's window (the dates come
// with the remote configuration), schedules whose comparison picks the window, pizza-pass seasons, days since
// an event began, the event stories' progress and the winter visitor.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CalendarDates.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "game/decor/DecorManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonStories.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/conditions/QuestConditions.h"
#include "game/NamedConditions.h"

namespace questconditions_seasons_detail {

using Context = NamedConditionContext;

// The sign picks the side of the date: a negative count covers days before it, a positive count
// covers days from it on.
constexpr int kDaysBeforeStart = -3;
constexpr int kDaysAfterEnd = 7;
constexpr int kEasterDaysAfterEnd = 30;
constexpr int kCastleDaysAfterEnd = 14;
// The number of finished nights at which the castle event counts as over, whatever the end date
// says.
constexpr int kCastleNights = 14;
constexpr int kEggTask = 19;
constexpr int kBonfyreVisits = 3;
constexpr int kRoseFlowerType = 3;
constexpr int kGoldRabbitDecor = 400;
constexpr int kDuzaderFirstDay = 3;

// Handed out as const, so the tests below can read the profile through it but not change it.
const PlayerProfile& profile() { return *PlayerProfile::getInstance(); }
GameManager& rules() { return *GameManager::getInstance(); }
int day() { return rules().getDay(); }
// Compares with the term's own value and operator. A negative value passes whatever the operator,
// so such a term asks just for the other checks around this call.
bool compare(int actual, const Context& c) { return compareConditionValue(actual, c.term.value, c.term.comparison); }

// The three remote keys of an event stem ("VALENTINES_23").
bool enabled(const std::string& stem) { return getRemoteConfigBool(stem + "_ENABLED"); }
// The key is put together from the stem: "EASTER_23" reads "EASTER_23_START_DATE". A new event
// therefore needs its three keys to share one stem.
std::string startDate(const std::string& stem) { return getRemoteConfigString(stem + "_START_DATE"); }
std::string endDate(const std::string& stem) { return getRemoteConfigString(stem + "_END_DATE"); }
// The switch is tested first, so a disabled event is false whatever its dates are.
bool during(const std::string& stem) { return enabled(stem) && isTodayInDateWindow(startDate(stem), endDate(stem)); }
// The three days before the start.
bool beforeStart(const std::string& stem) {
    return enabled(stem) && isTodayWithinDaysOf(startDate(stem), kDaysBeforeStart);
}
// `days` days from the end date on.
bool afterEnd(const std::string& stem, int days) { return enabled(stem) && isTodayWithinDaysOf(endDate(stem), days); }
// Strictly later than midnight of the date this year; a missing date counts as long past.
bool isPast(const std::string& date) { return getServerTime() > static_cast<uint32_t>(getDateTimeThisYear(date)); }
// The code is normalized before the comparison, so the test relies on normalizeLanguageCode for
// the spelling "ar".
bool arabic() { return normalizeLanguageCode(getGameLanguageCode(false)) == "ar"; }

// Night states 2 and 3 are the nights played to the end.
int castleNightsDone() {
    // Counts finished nights wherever they stand in the list: states 2, 0, 3, 1 give 2. An empty
    // list gives 0.
    int done = 0;
    for (int32_t state : profile().getHalloween23NightStatus())
        if (state == 2 || state == 3) ++done;
    return done;
}

bool storyAvailable(const char* id) { return EventSystem::getInstance()->isStoryAvailable(id); }
// The progress entries' gates: the story available, started (or, where allowed, asked about progress 0) and,
// where asked, not ended.
bool eventProgress(const Context& c, const char* id, bool zeroSkipsStart, bool needsRunning) {
    // With zeroSkipsStart, a term with value 0 gets past the start check, so "=0" can hold for a
    // story the player has not begun, while "=1" is false until it starts. An end day of 0 means
    // the story is still running; needsRunning turns away any other end day. A negative value
    // passes the final comparison, leaving the gates alone to decide.
    if (!storyAvailable(id)) return false;
    if (!profile().isEventStarted(id) && !(zeroSkipsStart && c.term.value == 0)) return false;
    if (needsRunning && profile().getEventEndDay(id) != 0) return false;
    return compare(profile().getEventProgress(id), c);
}

// A schedule: ">" the value's days from the end date on, "<" the value's days before the start, "=" (and a
// bare name) the event's switch.
bool schedule(const Context& c, const std::string& stem, bool (SeasonCalendar::*running)() const) {
    // The operator chooses the question and the value is a number of days, not something to
    // compare with. ">7" asks for the 7 days from the end date on, and "<3" is passed on as -3,
    // the days before the start. Equal ignores the value and calls the SeasonCalendar method given
    // by the caller, so stem and method must belong to the same event.
    switch (c.term.comparison) {
    case ConditionTerm::Greater: return afterEnd(stem, c.term.value);
    case ConditionTerm::Less: return enabled(stem) && isTodayWithinDaysOf(startDate(stem), -c.term.value);
    case ConditionTerm::Equal: return (SeasonCalendar(*RemoteConfig::getInstance()).*running)();
    default: return false;
    }
}

// Returns a list by value; callers that keep a pointer into it must hold the list in a variable of
// their own.
std::vector<ZuzuzPassSeason> passSeasons() { return ZuzuzPassManager::getInstance()->getSeasons(); }

// Finds the season the term's value names and runs the test on it; the term's operator plays no
// part. Value 2 gives position (2 + 1) % 2 = 1, the second season, and value 1 gives position 0. A
// wrong number at that position, or a season switched off, makes the condition false.
bool passSeasonHolds(const Context& c, bool (*test)(const ZuzuzPassSeason&)) {
    // Kept in a local because findPassSeason returns a pointer into this vector, which must stay
    // alive until the test has run.
    const std::vector<ZuzuzPassSeason> seasons = passSeasons();
    const ZuzuzPassSeason* season = findPassSeason(seasons, c.term.value);
    return season != nullptr && test(*season);
}

// The golden set's two groups of the shop: decorations 178, 179, 181 and pizza box 13; decorations 180, 182,
// 183 and 246.
bool goldenGroup1Missing() {
    const PlayerProfile& p = profile();
    // True as soon as one of the four pieces is lacking. The pizza box has its own unlock list,
    // hence the separate call for 13.
    return !(p.isDecorUnlocked(178) && p.isDecorUnlocked(179) && p.isDecorUnlocked(181) && p.isZuzuzBoxUnlocked(13));
}
bool goldenGroup2Missing() {
    const PlayerProfile& p = profile();
    return !(p.isDecorUnlocked(180) && p.isDecorUnlocked(182) && p.isDecorUnlocked(183) && p.isDecorUnlocked(246));
}

bool winterItemsMissing() {
    // Garden items and the three winter prizes are left out by missingWinter22Items, so lacking
    // those does not keep this true.
    return !missingWinter22Items(DecorManager::getInstance()->getItemsBySet("WINTER_22")).empty();
}
int duzaderVisits() { return static_cast<int>(profile().getCharacterCounter("Duzader22")); }
// Lets the winter_end conditions tell a winter that is over from a configuration that is still
// empty; without it, a switch reading off before the configuration arrives could pass for the end
// of winter.
bool configLoaded() { return !RemoteConfig::getInstance()->isEmpty(); }

// Registers the conditions that hold while an event runs. The lambdas capture nothing, which is
// what lets them convert to the plain function pointers the table stores; whatever a test needs
// must come from the context or be read when it runs.
void addDuring(NamedConditionTable& t) {
    t.add("is_valentine",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isValentines23Active(); });
    t.add("is_carnival",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isCarnival23Active(); });
    t.add("is_stpatricks",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isStPatricks23Active(); });
    t.add("is_easter", [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isEaster23Active(); });
    t.add("is_earth", [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isEarth23Active(); });
    // A second name for the same test as is_earth. Terms are looked up by exact name, so both
    // spellings must stay for condition texts that use either.
    t.add("earthday22", [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isEarth23Active(); });
    // The year in the name differs from the event asked about. The name is a lookup key: changing
    // it would make a term that still uses the old one false, or true when negated with "!".
    t.add("mothersday22_event",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isMothersDay23Active(); });
    t.add("is_halloween",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isHalloween23Active(); });
    t.add("autumn_event",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isAutumn22Active(); });
    t.add("winter_event",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active(); });
    t.add("lunar_event", [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isLunar23Active(); });
    t.add("golden_set_available",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isGoldenSetActive(); });
    t.add("wooden_decor_active",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isWoodenSetActive(); });
    t.add("marble_decor_active",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isMarbleSetActive(); });
    t.add("summer_event", [](const Context&) { return during("SUMMER_21"); });
    t.add("three_day_event_active", [](const Context&) { return during("3D_EVENT_NEW"); });
    t.add("recurring_event_active",
          [](const Context&) { return SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive(); });
    // Asks whether some enabled season covers today, whatever its number, unlike is_zuzuzPass,
    // which looks at the one season named by the term's value.
    t.add("is_zuzuzPass_active", [](const Context&) {
        for (const ZuzuzPassSeason& season : passSeasons())
            if (season.enabled && isTodayInDateWindow(season.startDate, season.endDate)) return true;
        return false;
    });
    // Stops holding once both groups are complete, even while the set is still on offer.
    t.add("show_gold_decor", [](const Context&) {
        return SeasonCalendar(*RemoteConfig::getInstance()).isGoldenSetActive() &&
               (goldenGroup1Missing() || goldenGroup2Missing());
    });
}

// Registers the conditions for the days around an event. They ignore the term's value and
// operator, since the number of days comes from the constants above.
void addBeforeAndAfter(NamedConditionTable& t) {
    t.add("is_valentine_pre", [](const Context&) { return beforeStart("VALENTINES_23"); });
    t.add("is_carnival_pre", [](const Context&) { return beforeStart("CARNIVAL_23"); });
    t.add("is_stpatricks_pre", [](const Context&) { return beforeStart("ST_PATRICKS_23"); });
    t.add("is_easter_pre", [](const Context&) { return beforeStart("EASTER_23"); });
    t.add("is_earth_pre", [](const Context&) { return beforeStart("EARTH_23"); });
    t.add("autumn_pre_event", [](const Context&) { return beforeStart("AUTUMN_22"); });
    t.add("winter_pre_event", [](const Context&) { return beforeStart("WINTER_22"); });
    t.add("is_mothers_pre", [](const Context&) { return beforeStart("MOTHERS_DAY_23"); });
    t.add("halloween22_pre_event", [](const Context&) { return beforeStart("HALLOWEEN_23"); });

    // The start check limits this to players who began the story, so others do not get its
    // aftermath when the dates alone would fit.
    t.add("is_valentine_over", [](const Context&) {
        return profile().isEventStarted("VALENTINES_23_PROPOSAL") && afterEnd("VALENTINES_23", kDaysAfterEnd);
    });
    t.add("is_carnival_over", [](const Context&) { return afterEnd("CARNIVAL_23", kDaysAfterEnd); });
    t.add("is_stpatricks_over", [](const Context&) { return afterEnd("ST_PATRICKS_23", kDaysAfterEnd); });
    // Uses the longer Easter span: it can hold for 30 days from the end date, where the other
    // seasons here use 7 or, for the castle, 14.
    t.add("is_easter_over", [](const Context&) { return afterEnd("EASTER_23", kEasterDaysAfterEnd); });
    t.add("is_earth_over", [](const Context&) { return afterEnd("EARTH_23", kDaysAfterEnd); });
    t.add("pnn_autumn22_event_ended", [](const Context&) {
        return profile().isEventStarted("AUTUMN_22_EVENT") && afterEnd("AUTUMN_22", kDaysAfterEnd);
    });
    t.add("winter22_over", [](const Context&) {
        return profile().isEventStarted("WINTER_22_EVENT") && afterEnd("WINTER_22", kDaysAfterEnd);
    });
    t.add("mothersday23_event_over", [](const Context&) { return afterEnd("MOTHERS_DAY_23", kDaysAfterEnd); });
    // Over once every night is played, too, though the window has not come yet.
    t.add("dracula_castle_is_over", [](const Context&) {
        // Both checks apply to either way of finishing: a player who never started, or a disabled
        // event, gives false even with all nights played.
        if (!profile().isEventStarted("HALLOWEEN_23_EVENT") || !enabled("HALLOWEEN_23")) return false;
        // With 13 finished nights the end date decides; the 14th settles it at once.
        return castleNightsDone() == kCastleNights || afterEnd("HALLOWEEN_23", kCastleDaysAfterEnd);
    });
}

void addSchedulesAndPass(NamedConditionTable& t) {
    t.add("halloween23_schedule", [](const Context& c) {
        // Rules out Arabic before looking at the operator, so the days before, during and after
        // the event are all false in that language.
        return !arabic() && schedule(c, "HALLOWEEN_23", &SeasonCalendar::isHalloween23Active);
    });
    t.add("children23_schedule",
          [](const Context& c) { return schedule(c, "CHILDRENS_DAY_23", &SeasonCalendar::isChildrensDay23Active); });
    t.add("summer23_schedule",
          [](const Context& c) { return schedule(c, "SUMMER_23", &SeasonCalendar::isSummer23Active); });

    // The three pass conditions share one lookup and differ in the window tested: the 3 days
    // before the start, the season itself, and the 7 days from its end. "is_zuzuzPass_pre=2" asks
    // about season 2.
    t.add("is_zuzuzPass_pre", [](const Context& c) {
        return passSeasonHolds(
            c, [](const ZuzuzPassSeason& s) { return isTodayWithinDaysOf(s.startDate, kDaysBeforeStart); });
    });
    t.add("is_zuzuzPass", [](const Context& c) {
        return passSeasonHolds(c, [](const ZuzuzPassSeason& s) { return isTodayInDateWindow(s.startDate, s.endDate); });
    });
    t.add("is_zuzuzPass_over", [](const Context& c) {
        return passSeasonHolds(c,
                               [](const ZuzuzPassSeason& s) { return isTodayWithinDaysOf(s.endDate, kDaysAfterEnd); });
    });

    // The event must be running and the days since its start must fit the term: "valentine_day=2"
    // holds when the day count is 2. Outside the event it is false even for a negative value,
    // because the running check comes first.
    t.add("valentine_day", [](const Context& c) {
        return SeasonCalendar(*RemoteConfig::getInstance()).isValentines23Active() &&
               compare(getDaysSinceDate(startDate("VALENTINES_23"), getServerTime()), c);
    });
    t.add("autumn_day", [](const Context& c) {
        return SeasonCalendar(*RemoteConfig::getInstance()).isAutumn22Active() &&
               compare(getDaysSinceDate(startDate("AUTUMN_22"), getServerTime()), c);
    });
    t.add("mother_day", [](const Context& c) {
        return SeasonCalendar(*RemoteConfig::getInstance()).isMothersDay23Active() &&
               compare(getDaysSinceDate(startDate("MOTHERS_DAY_23"), getServerTime()), c);
    });
}

// Registers story availability and story progress. The two flags given to eventProgress are
// zeroSkipsStart and needsRunning, in that order, and they decide whether a story not yet begun or
// already ended can still answer.
void addEventStories(NamedConditionTable& t) {
    t.add("valentines_event", [](const Context&) { return storyAvailable("ZUZUZ_MY_HEART"); });
    t.add("mother_day_event", [](const Context&) { return storyAvailable("MOTHERS_DAY_EVENT_21"); });
    t.add("valentines_third_story", [](const Context&) { return storyAvailable("VALENTINES_23_PROPOSAL"); });
    t.add("valentines_progress", [](const Context& c) { return eventProgress(c, "ZUZUZ_MY_HEART", true, true); });
    t.add("mother_day_progress", [](const Context& c) { return eventProgress(c, "MOTHERS_DAY_EVENT_21", true, true); });
    t.add("valentine22_event_progress",
          [](const Context& c) { return eventProgress(c, "VALENTINES_23_PROPOSAL", true, true); });
    // Without zeroSkipsStart, even "=0" is false until the player has started this story.
    t.add("mothersday22_event_progress",
          [](const Context& c) { return eventProgress(c, "MOTHERS_DAY_23_EVENT", false, true); });
    // Neither flag is set: the story must have started, but its progress can still be asked after
    // it has ended, as long as it is available.
    t.add("summer_event_progress", [](const Context& c) { return eventProgress(c, "SUMMER_21_EVENT", false, false); });
    t.add("autumn_event_progress", [](const Context& c) { return eventProgress(c, "AUTUMN_22_EVENT", false, false); });
}

void addOtherEvents(NamedConditionTable& t) {
    t.add("easter_egg_amount",
          [](const Context& c) { return compare(profile().getGenericEventTaskProgress(kEggTask), c); });
    // Reads the same night count as dracula_castle_is_over, so a change to castleNightsDone
    // affects both.
    t.add("summer23_nights_completed", [](const Context& c) { return compare(castleNightsDone(), c); });
    // Failed means begun but not finished: the end date has passed, the story was started, and its
    // end day is still 0.
    t.add("valentines_event_failed", [](const Context&) {
        return getRemoteConfigBool("VALENTINES_22_ENABLED") &&
               isPast(getRemoteConfigString("VALENTINES_22_END_DATE")) && profile().isEventStarted("ZUZUZ_MY_HEART") &&
               profile().getEventEndDay("ZUZUZ_MY_HEART") == 0;
    });
    t.add("mothersday22_event_completed",
          [](const Context&) { return profile().getEventEndDay("MOTHERS_DAY_22_EVENT") > 0; });
    t.add("mothersday23_event_completed",
          [](const Context&) { return profile().getEventEndDay("MOTHERS_DAY_23_EVENT") > 0; });
    t.add("easter_completed", [](const Context&) { return profile().getBool("easter_all_items_claimed", false); });
    t.add("easter_egg_hunt_available", [](const Context&) { return profile().isEaster23EggHuntAvailable(); });
    // Either year's final visit is enough; a flag missing from the profile counts as not seen.
    t.add("halloween21_finished", [](const Context&) {
        return profile().getBool("HAS_SEEN_HALLOWEEN_21_FINAL_VISIT", false) ||
               profile().getBool("HAS_SEEN_HALLOWEEN_20_FINAL_VISIT", false);
    });
    // The event counters' own rows: the food truck and the castle pick them by tag, so no day ever does.
    t.add("bonfyre_fest", [](const Context&) { return false; });
    t.add("dracula_castle", [](const Context&) { return false; });
    // Needs exactly 3 visits, and the end date must have passed with the event still switched on.
    t.add("bonfyre_over", [](const Context&) {
        return profile().getCharacterCounter("Summer23_BonFyre") == kBonfyreVisits && enabled("SUMMER_23") &&
               isPast(endDate("SUMMER_23"));
    });
    // The value counts days after the stored gift day.
    t.add("autumn_gift_not_received", [](const Context& c) {
        // Added in 64 bits because the stored day plus the value can exceed an int. Stored day 10
        // with value 3 is due on day 13, so ">" holds from day 14.
        const long long due = static_cast<long long>(profile().getInt("autumn_gift_recieved_day", 0)) + c.term.value;
        // Limits the sum before narrowing it. A due day below 0, such as stored day 0 with value
        // -1, makes compareConditionValue true for whatever day it is, leaving the gift box and
        // empty purchase list to decide.
        const int clamped = due > INT32_MAX ? INT32_MAX : (due < INT32_MIN ? INT32_MIN : static_cast<int>(due));
        return compareConditionValue(day(), clamped, c.term.comparison) &&
               profile().getBool("HAS_AUTUMN_GIFTBOX", false) && profile().getRecentlyPurchasedItems().empty();
    });
    // Together with the next condition this splits a plant whose state is above 2 by flower type;
    // up to state 2 both are false, so neither verdict comes early.
    t.add("mothersday22_correct_flower", [](const Context&) {
        return profile().getFlowerCurrentType() == getFlowerTypeName(kRoseFlowerType) &&
               profile().getPlantState("flower") > 2;
    });
    t.add("mothersday22_incorrect_flower", [](const Context&) {
        return profile().getFlowerCurrentType() != getFlowerTypeName(kRoseFlowerType) &&
               profile().getPlantState("flower") > 2;
    });
    t.add("mothersday22_set_ready", [](const Context&) {
        return SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isMothersDaySetReady();
    });
    t.add("proposal_set_ready", [](const Context&) { return DecorManager::getInstance()->ownsZenSet(); });
    // Holds from the lunar event's start date for a player without decoration 400, and turns false
    // once that decoration is unlocked.
    t.add("gold_rabbit_unlocked",
          [](const Context&) { return !profile().isDecorUnlocked(kGoldRabbitDecor) && isPast(startDate("LUNAR_23")); });
}

// The winter visitor: W is the winter switch sampled when the evaluation began.
void addWinter(NamedConditionTable& t) {
    t.add("duzader_appear_1st", [](const Context& c) { return c.winter() && day() >= kDuzaderFirstDay; });
    // The cached winter switch is asked first, so outside winter the set's items are not fetched.
    t.add("duzader_appear_2nd", [](const Context& c) { return c.winter() && winterItemsMissing(); });
    // Needs a complete set, at least one counted visit and a visitor who has not left, which keeps
    // it from holding for a player who owned everything before the first visit.
    t.add("duzader_decor_all_purchased", [](const Context& c) {
        return c.winter() && duzaderVisits() >= 1 && !profile().hasDuzaderLeft() && !winterItemsMissing();
    });
    // An empty configuration stops this at once. After that it asks for winter to be off, an
    // earlier visit, a complete set and wintermints not yet exchanged; the exchange ends the
    // condition.
    t.add("winter_end_completed", [](const Context& c) {
        return configLoaded() && !c.winter() && duzaderVisits() >= 1 && !winterItemsMissing() &&
               !profile().hasDuzaderExchangedWintermints();
    });
    t.add("winter_end_not_completed", [](const Context& c) {
        return configLoaded() && !c.winter() && duzaderVisits() >= 1 && !profile().hasDuzaderExchangedWintermints();
    });
}

}  // namespace questconditions_seasons_detail

// Fills the table group by group. The table keeps the first test given for a name, and buildTable
// adds the story conditions before these and the shop conditions after, so a name shared between
// areas goes to whichever comes earlier.
void addSeasonConditions(NamedConditionTable& table) {
    namespace d = questconditions_seasons_detail;
    d::addDuring(table);
    d::addBeforeAndAfter(table);
    d::addSchedulesAndPass(table);
    d::addEventStories(table);
    d::addOtherEvents(table);
    d::addWinter(table);
}
