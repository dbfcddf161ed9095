/*
 * Answers the night menu's questions about seasonal tabs from constant tables, the remote
 * configuration, the current day and the player's profile. The tables are joined by plain strings:
 * a tab's key links its row to its event switch and to the list of panels that mark themselves
 * seen, and a set's name links it to an offer end date. A badge depends on the tab being on and
 * its seen key being unset, and showing the panel sets that key, which ends the badge. Apart from
 * the tab list, built once, answers are worked out anew on each call, so they follow changes in
 * the configuration and profile.
 */
#include "game/seasons/SeasonCalendar.h"
#include "night/SeasonalTabRules.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "core/CalendarDates.h"
#include "core/ConditionTerm.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/net/ServerAPI.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace seasonal_tab_rules_detail {

using Switch = bool (SeasonCalendar::*)() const;

// One row of a tab table: its sets are written space-separated.
struct TabRow {
    // Must be spelled the same in kSwitches, and in kSeenOnShow if showing the panel is to clear
    // the badge. A mismatch compiles and simply finds no row.
    const char* key;
    bool pink;
    const char* title;
    bool translated;
    const char* icon;
    // toTab splits this at white space, so a set name cannot contain a space.
    const char* sets;
    // Two rows may share a seen key. WINTER and WINTER_GARDEN do, so showing the WINTER panel
    // clears the badge of both.
    const char* seenKey;
};

// The decorations row, in the column's order.
const TabRow kDecorationTabs[] = {
    {"AUTUMN", false, "Autumn", true, "nightbuttonicon_autumn", "AUTUMN_21 AUTUMN_22", "HAS_SEEN_AUTUMN_2021_TAB"},
    {"WINTER", false, "Winter", true, "nightbuttonicon_winter", "CHRISTMAS CHRISTMAS_20 WINTER_21 WINTER_22",
     "HAS_SEEN_WINTER_2022_TAB"},
    {"VALENTINES", false, "holiday_name_valentines", false, "nightbuttonicon_valentines",
     "VALENTINE VALENTINE_20 VALENTINE_21 VALENTINES_23", "HAS_SEEN_VALENTINES_2023_TAB"},
    {"VALENTINES_PROPOSAL", false, "night_menu_category_valentines_proposal", false, "nightbuttonicon_proposal",
     "VALENTINES_22", "HAS_SEEN_VALENTINES_PROPOSAL_2023_TAB"},
    {"CARNIVAL", false, "holiday_name_carnival", false, "nightbuttonicon_valentines", "CARNIVAL_23",
     "HAS_SEEN_CARNIVAL_2023_TAB"},
    {"ST_PATRICKS", false, "holiday_name_stpatricks", false, "nightbuttonicon_stpatricks",
     "STPATRICKS_21 STPATRICKS_22 STPATRICKS_23", "HAS_SEEN_ST_PATRICKS_2023_TAB"},
    {"EASTER", false, "holiday_name_easter", false, "nightbuttonicon_easter", "EASTER_23", "HAS_SEEN_EASTER_2023_TAB"},
    {"EARTH_DAY", false, "holiday_name_earth", false, "nightbuttonicon_earth_day", "EARTH_21 EARTH_22 EARTH_23",
     "HAS_SEEN_EARTH_DAY_2023_TAB"},
    {"MOTHERS_DAY", false, "holiday_name_mothers_day", false, "nightbuttonicon_mothers_day",
     "MOTHER_DAY MOTHERS_DAY_21 MOTHERS_DAY_22 MOTHERS_DAY_23", "HAS_SEEN_MOTHERS_DAY_2022_TAB"},
    {"MOTHERS_DAY_REVOVURE", false, "night_menu_category_mothers_day_revovure", false, "nightbuttonicon_revovure", "",
     "HAS_SEEN_MOTHERS_DAY_2022_REVOVURE_TAB"},
    {"WOODEN", false, "night_menu_category_wooden", false, "nightbuttonicon_wooden", "WOODEN_SET",
     "HAS_SEEN_WOODEN_TAB"},
    {"EARLY_ACCESS", true, "early_access", false, "nightbuttonicon_early_access", "", ""},
    {"GOLDEN", true, "night_menu_category_gold", false, "nightbuttonicon_golden", "GOLDEN_SET GOLDEN_ANIMAL",
     "HAS_SEEN_GOLDEN_TAB"},
    {"CHILDRENS_DAY", true, "holiday_name_childrens_day", false, "nightbuttonicon_children", "CHILDRENS_DAY_23",
     "HAS_SEEN_CHILDRENS_DAY_23_TAB"},
    {"SUMMER", true, "holiday_name_summer", false, "nightbuttonicon_summer", "SUMMER_SET SUMMER_21 SUMMER_22 SUMMER_23",
     "HAS_SEEN_SUMMER_23_TAB"},
    {"HALLOWEEN", true, "holiday_name_halloween", false, "nightbuttonicon_halloween",
     "HALLOWEEN_OLD HALLOWEEN HALLOWEEN_20 HALLOWEEN_21 HALLOWEEN_22 HALLOWEEN_23", "HAS_SEEN_HALLOWEEN_23_TAB"},
    {"MARBLE", true, "night_menu_category_marble", false, "nightbuttonicon_marble", "MARBLE_SET",
     "HAS_SEEN_MARBLE_TAB"},
};

// The garden row, after the decorations row.
const TabRow kGardenTabs[] = {
    {"WINTER_GARDEN", false, "Winter", true, "nightbuttonicon_winter", "WINTER_22 WINTER_21",
     "HAS_SEEN_WINTER_2022_TAB"},
    {"ST_PATRICKS_GARDEN", false, "holiday_name_stpatricks", false, "nightbuttonicon_stpatricks", "STPATRICKS_23",
     "HAS_SEEN_ST_PATRICKS_2023_TAB"},
    {"EARTH_DAY_GARDEN", false, "holiday_name_earth", false, "nightbuttonicon_earth_day", "EARTH_23 EARTH_22",
     "HAS_SEEN_EARTH_DAY_2023_TAB"},
    {"MOTHERS_DAY_GARDEN", false, "holiday_name_mothers_day", false, "nightbuttonicon_mothers_day",
     "MOTHERS_DAY_22 MOTHERS_DAY_23", "HAS_SEEN_MOTHERS_DAY_2022_TAB"},
    {"CHILDRENS_DAY_GARDEN", true, "holiday_name_childrens_day", false, "nightbuttonicon_children", "CHILDRENS_DAY_23",
     "HAS_SEEN_CHILDRENS_DAY_GARDEN_23_TAB"},
    {"SUMMER_GARDEN", true, "holiday_name_summer", false, "nightbuttonicon_summer", "SUMMER_23 SUMMER_22",
     "HAS_SEEN_SUMMER_GARDEN_23_TAB"},
};

// Ties a tab's key to the SeasonCalendar method that tells whether its event runs. Several keys
// may point at one method, as WINTER and WINTER_GARDEN do.
struct TabSwitch {
    const char* key;
    Switch on;  // the event's switch
};

// The tabs whose event switch is the same as another tab's share it by key below.
const TabSwitch kSwitches[] = {
    {"AUTUMN", &SeasonCalendar::isAutumn22Active},
    {"WINTER", &SeasonCalendar::isWinter22Active},
    {"VALENTINES", &SeasonCalendar::isValentines23Active},
    {"VALENTINES_PROPOSAL", &SeasonCalendar::isValentines23Active},
    {"CARNIVAL", &SeasonCalendar::isCarnival23Active},
    {"ST_PATRICKS", &SeasonCalendar::isStPatricks23Active},
    {"EASTER", &SeasonCalendar::isEaster23Active},
    {"EARTH_DAY", &SeasonCalendar::isEarth23Active},
    {"MOTHERS_DAY", &SeasonCalendar::isMothersDay23Active},
    {"MOTHERS_DAY_REVOVURE", &SeasonCalendar::isMothersDay23Active},
    {"WOODEN", &SeasonCalendar::isWoodenSetActive},
    {"GOLDEN", &SeasonCalendar::isGoldenSetActive},
    {"CHILDRENS_DAY", &SeasonCalendar::isChildrensDay23Active},
    {"SUMMER", &SeasonCalendar::isSummer23Active},
    {"HALLOWEEN", &SeasonCalendar::isHalloween23Active},
    {"MARBLE", &SeasonCalendar::isMarbleSetActive},
    {"WINTER_GARDEN", &SeasonCalendar::isWinter22Active},
    {"ST_PATRICKS_GARDEN", &SeasonCalendar::isStPatricks23Active},
    {"EARTH_DAY_GARDEN", &SeasonCalendar::isEarth23Active},
    {"MOTHERS_DAY_GARDEN", &SeasonCalendar::isMothersDay23Active},
    {"CHILDRENS_DAY_GARDEN", &SeasonCalendar::isChildrensDay23Active},
    {"SUMMER_GARDEN", &SeasonCalendar::isSummer23Active},
};

// Compared with "less than", so day 2 hides the tabs and day 3 is the first that can show them.
constexpr int32_t kFirstTabDay = 3;

// The keys whose panel marks its tab seen when shown.
const char* const kSeenOnShow[] = {"HALLOWEEN",     "WINTER",
                                   "VALENTINES",    "VALENTINES_PROPOSAL",
                                   "CARNIVAL",      "ST_PATRICKS",
                                   "EASTER",        "EARTH_DAY",
                                   "MOTHERS_DAY",   "MOTHERS_DAY_REVOVURE",
                                   "CHILDRENS_DAY", "CHILDRENS_DAY_GARDEN",
                                   "SUMMER",        "SUMMER_GARDEN",
                                   "GOLDEN",        "WOODEN",
                                   "MARBLE",        "AUTUMN"};

// Each season's sets share the end date of the season's latest offer.
const std::map<std::string, const char*> kOfferEndDateKeys = {
    {"VALENTINE", "VALENTINES_23_END_DATE"},
    {"VALENTINE_20", "VALENTINES_23_END_DATE"},
    {"VALENTINE_21", "VALENTINES_23_END_DATE"},
    {"VALENTINES_22", "VALENTINES_23_END_DATE"},
    {"VALENTINES_23", "VALENTINES_23_END_DATE"},
    {"HALLOWEEN_OLD", "HALLOWEEN_22_END_DATE"},
    {"HALLOWEEN", "HALLOWEEN_22_END_DATE"},
    {"HALLOWEEN_20", "HALLOWEEN_22_END_DATE"},
    {"HALLOWEEN_21", "HALLOWEEN_22_END_DATE"},
    {"HALLOWEEN_22", "HALLOWEEN_22_END_DATE"},
    {"HALLOWEEN_23", "HALLOWEEN_22_END_DATE"},
    {"CHRISTMAS", "WINTER_22_END_DATE"},
    {"CHRISTMAS_20", "WINTER_22_END_DATE"},
    {"WINTER_21", "WINTER_22_END_DATE"},
    {"WINTER_22", "WINTER_22_END_DATE"},
    {"GOLDEN_ANIMAL", "LUNAR_23_END_DATE"},
    {"GOLDEN_SET", "GOLDEN_SET_END_DATE"},
    {"CARNIVAL_23", "CARNIVAL_23_END_DATE"},
    {"STPATRICKS_21", "ST_PATRICKS_23_END_DATE"},
    {"STPATRICKS_22", "ST_PATRICKS_23_END_DATE"},
    {"STPATRICKS_23", "ST_PATRICKS_23_END_DATE"},
    {"EARTH_21", "EARTH_23_END_DATE"},
    {"EARTH_22", "EARTH_23_END_DATE"},
    {"EARTH_23", "EARTH_23_END_DATE"},
    {"MOTHER_DAY", "MOTHERS_DAY_23_END_DATE"},
    {"MOTHERS_DAY_21", "MOTHERS_DAY_23_END_DATE"},
    {"MOTHERS_DAY_22", "MOTHERS_DAY_23_END_DATE"},
    {"MOTHERS_DAY_23", "MOTHERS_DAY_23_END_DATE"},
    {"CHILDRENS_DAY_23", "CHILDRENS_DAY_23_END_DATE"},
    {"SUMMER_SET", "SUMMER_23_END_DATE"},
    {"SUMMER_21", "SUMMER_23_END_DATE"},
    {"SUMMER_22", "SUMMER_23_END_DATE"},
    {"SUMMER_23", "SUMMER_23_END_DATE"},
    {"AUTUMN_21", "AUTUMN_22_END_DATE"},
    {"AUTUMN_22", "AUTUMN_22_END_DATE"},
    {"WOODEN_SET", "WOODEN_SET_END_DATE"},
    {"EASTER_23", "EASTER_23_END_DATE"},
};

// Turns a constant row into the public Tab. The row does not say which table it came from, so the
// caller passes the garden flag.
SeasonalTabRules::Tab toTab(const TabRow& row, bool garden) {
    SeasonalTabRules::Tab tab;
    tab.key = row.key;
    tab.garden = garden;
    tab.pink = row.pink;
    tab.title = row.title;
    tab.translated = row.translated;
    tab.icon = row.icon;
    std::istringstream sets(row.sets);
    // Extraction skips white space and stops at the end of the text: "AUTUMN_21 AUTUMN_22" gives
    // two entries in that order, and a row that names no sets gives an empty list.
    for (std::string set; sets >> set;) tab.sets.push_back(set);
    tab.seenKey = row.seenKey;
    return tab;
}

}  // namespace seasonal_tab_rules_detail

namespace str = seasonal_tab_rules_detail;

// The list is built on the first call and not changed afterwards, so references and pointers into
// it stay valid for the rest of the run. Row order in the two tables is the order of the result,
// which makes moving a row a visible change.
const std::vector<SeasonalTabRules::Tab>& SeasonalTabRules::tabs() {
    static const std::vector<Tab> all = [] {
        std::vector<Tab> list;
        for (const str::TabRow& row : str::kDecorationTabs) list.push_back(str::toTab(row, false));
        for (const str::TabRow& row : str::kGardenTabs) list.push_back(str::toTab(row, true));
        return list;
    }();
    return all;
}

// Searches from the front and returns a pointer into the shared list, which the caller must not
// delete. Keys must stay unique across both tables, since a second row with the same key would not
// be found; this is why the garden rows carry a suffix.
const SeasonalTabRules::Tab* SeasonalTabRules::findTab(const std::string& key) {
    for (const Tab& tab : tabs())
        if (tab.key == key) return &tab;
    return nullptr;
}

// A tab has to pass the day test, its event's switch and, for two keys, a progress condition. The
// first test that fails settles the answer.
bool SeasonalTabRules::isTabOn(const std::string& key) {
    GameManager* manager = GameManager::getInstance();
    // Answered before the day test and without a row in kSwitches, because this tab depends on the
    // session and not on the calendar.
    if (key == "EARLY_ACCESS") return ServerAPI::getInstance()->isEarlyAccess();
    if (manager->getDay() < str::kFirstTabDay) return false;
    for (const str::TabSwitch& tab : str::kSwitches) {
        if (key != tab.key) continue;
        // The row's member pointer chooses which switch to ask, on a calendar made for this one
        // call from the current remote configuration.
        if (!(SeasonCalendar(*RemoteConfig::getInstance()).*tab.on)()) return false;
        DecorManager* decor = DecorManager::getInstance();
        // The proposal tab shares its switch with VALENTINES, so the running event alone is not
        // enough. Progress must also be above 5: a player at 5 does not see the tab, one at 6
        // does.
        if (key == "VALENTINES_PROPOSAL")
            return decor->areConditionsMet(parseConditionTerms("valentine22_event_progress>5"));
        // Likewise on top of the Mother's Day switch, with progress above 4, so 5 is the first
        // value that passes.
        if (key == "MOTHERS_DAY_REVOVURE")
            return decor->areConditionsMet(parseConditionTerms("mothersday22_event_progress>4"));
        return true;
    }
    // A key without a row in kSwitches is off, so a new tab needs a row there as well as in its
    // tab table.
    return false;
}

// The tests run from left to right, and the null check has to come first because an unknown key
// has no seen key to read. A mark missing from the profile reads as false, so a new player counts
// as not having seen the tab.
bool SeasonalTabRules::hasBadge(const std::string& key) {
    const Tab* tab = findTab(key);
    return tab && !tab->seenKey.empty() && isTabOn(key) && !PlayerProfile::getInstance()->getBool(tab->seenKey, false);
}

// Collects set names event by event in a fixed order. With only the winter and Easter events on,
// the result is WINTER_22, WINTER_21, CHRISTMAS_20, CHRISTMAS, EASTER_23. The day is not tested
// here, so sets can be listed before day 3, while their tabs are still hidden.
std::vector<std::string> SeasonalTabRules::activeEventSets() {
    std::vector<std::string> sets;
    // Appends the names in the order given when the event is on and leaves the list alone
    // otherwise.
    auto add = [&sets](bool on, std::initializer_list<const char*> names) {
        if (on) sets.insert(sets.end(), names.begin(), names.end());
    };
    add(SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active(),
        {"WINTER_22", "WINTER_21", "CHRISTMAS_20", "CHRISTMAS"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isGoldenSetActive(), {"GOLDEN_SET"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isWoodenSetActive(), {"WOODEN_SET"});
    // This set follows the lunar event here, although its tab, GOLDEN, is switched by the golden
    // set's event.
    add(SeasonCalendar(*RemoteConfig::getInstance()).isLunar23Active(), {"GOLDEN_ANIMAL"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isValentines23Active(),
        {"VALENTINES_23", "VALENTINES_22", "VALENTINE_21", "VALENTINE_20", "VALENTINE"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isCarnival23Active(), {"CARNIVAL_23"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isStPatricks23Active(),
        {"STPATRICKS_21", "STPATRICKS_22", "STPATRICKS_23"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isEaster23Active(), {"EASTER_23"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isEarth23Active(), {"EARTH_23", "EARTH_21", "EARTH_22"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isMothersDay23Active(),
        {"MOTHERS_DAY_23", "MOTHERS_DAY_22", "MOTHERS_DAY_21", "MOTHER_DAY"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isChildrensDay23Active(), {"CHILDRENS_DAY_23"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active(),
        {"SUMMER_23", "SUMMER_22", "SUMMER_21", "SUMMER_SET"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isHalloween23Active(),
        {"HALLOWEEN_23", "HALLOWEEN_22", "HALLOWEEN_21", "HALLOWEEN_20", "HALLOWEEN", "HALLOWEEN_OLD"});
    add(SeasonCalendar(*RemoteConfig::getInstance()).isAutumn22Active(), {"AUTUMN_22", "AUTUMN_21"});
    // The recurring event features the wooden set too. When both switches are on, the name appears
    // twice, so callers must accept duplicates; the search in newMarkText is not affected by them.
    add(SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive(), {"WOODEN_SET"});
    // This set belongs to no tab in the tables above. Its event shows through the ceiling panel,
    // handled in markPanelSeen and isEidLanternsNew.
    add(SeasonCalendar(*RemoteConfig::getInstance()).isArabicEventActive(), {"ARABIC_SET"});
    return sets;
}

// Takes the key of a seasonal tab or of an ordinary panel. Keys in kSeenOnShow are finished inside
// the loop; the others reach the special cases below, and a key that matches nothing changes
// nothing.
void SeasonalTabRules::markPanelSeen(const std::string& key) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const char* seen : str::kSeenOnShow) {
        if (key != seen) continue;
        for (const Tab& tab : tabs())
            if (tab.key == key && !tab.seenKey.empty()) profile->setBool(tab.seenKey, true, true);
        // A seasonal key ends here even when its tab has no seen key to write.
        return;
    }
    // Pots and vases share one mark, written once the player has the "Vase" upgrade. A visit
    // before that leaves the mark unset, so the first visit after the upgrade is the one that
    // counts.
    if ((key == "PLANT_POTS" || key == "VASES") && PlayerUpgrades(*CSVManager::getInstance(), *profile).has("Vase"))
        profile->setBool("HAS_SEEN_POT_OR_VASE_TAB", true, true);
    // Written only while the event runs. Otherwise an ordinary look at the ceiling beforehand
    // would use up the mark, and isEidLanternsNew would stay false when the lanterns arrive.
    if (key == "CEILING" && SeasonCalendar(*RemoteConfig::getInstance()).isArabicEventActive())
        profile->setBool("HAS_SEEN_EID_LANTERNS", true, true);
}

// Goes from set to configuration key to date: "HALLOWEEN_21" leads to "HALLOWEEN_22_END_DATE", and
// the date stored under that key gives the time.
int64_t SeasonalTabRules::setOfferEndTime(const std::string& setKey) {
    const auto found = str::kOfferEndDateKeys.find(setKey);
    // Sets without a row, such as MARBLE_SET and ARABIC_SET, give 0. Callers must read that as no
    // end and not as a time already past.
    if (found == str::kOfferEndDateKeys.end()) return 0;
    return getNextOccurrenceTime(getRemoteConfigString(found->second));
}

// An empty result means no mark. The caller passes the active sets in, so one call of
// activeEventSets can serve a whole list of items. Set names are compared exactly, and an owned
// item gets no mark even while its event runs.
std::string SeasonalTabRules::newMarkText(const DecorItemInfo& item, const std::vector<std::string>& activeSets) {
    if (item.owned) return "";
    if (std::find(activeSets.begin(), activeSets.end(), item.setName) == activeSets.end()) return "";
    return I18N::translate("New!", "mark on newly unlocked character");
}

// The reading side of the ceiling case in markPanelSeen; both must use the same profile key. The
// key is compared first, so other sub-tabs do not consult the calendar or the profile. Once the
// ceiling panel has been shown during the event, this turns false.
bool SeasonalTabRules::isEidLanternsNew(const std::string& subCategoryKey) {
    return subCategoryKey == "CEILING" && SeasonCalendar(*RemoteConfig::getInstance()).isArabicEventActive() &&
           !PlayerProfile::getInstance()->getBool("HAS_SEEN_EID_LANTERNS", false);
}
