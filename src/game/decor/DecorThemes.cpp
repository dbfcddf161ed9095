/*
 * Works out which decoration sets may be offered at the moment and turns colour words into
 * numbers. The set of names is built afresh at each call: it starts from DEFAULT, then a season
 * calendar made from the remote configuration adds the sets of the running events, and the
 * profile's day and story progress add the rest. Nothing is kept between calls, so a change in the
 * profile shows in the next answer.
 */
#include "game/decor/DecorThemes.h"

#include <initializer_list>
#include <map>

#include "core/ConditionTerm.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/NamedConditions.h"

std::set<std::string> DecorThemes::available() const {
    const int32_t day = static_cast<int32_t>(profile_.getDay());
    const SeasonCalendar seasons(config_);
    std::set<std::string> themes = {"DEFAULT"};
    // Inserting a name twice is harmless: WOODEN_SET can come from two events and still stands in
    // the set once.
    const auto add = [&themes](std::initializer_list<const char*> names) { themes.insert(names.begin(), names.end()); };
    if (seasons.isRecurringEventActive()) add({"WOODEN_SET"});
    if (seasons.isValentines23Active()) {
        add({"VALENTINE", "VALENTINE_20", "VALENTINE_21"});
        // Needs day 3 or later and a progress of at least 6; the other Valentine sets come with
        // the event alone.
        if (day > 2 && checkConditions({parseConditionTerm("valentine22_event_progress>5")})) add({"VALENTINES_22"});
        add({"VALENTINES_23"});
    }
    if (seasons.isHalloween23Active())
        add({"HALLOWEEN_OLD", "HALLOWEEN", "HALLOWEEN_20", "HALLOWEEN_21", "HALLOWEEN_22", "HALLOWEEN_23"});
    if (seasons.isLunar23Active()) add({"GOLDEN_ANIMAL"});
    if (seasons.isAutumn22Active()) add({"AUTUMN_21", "AUTUMN_22"});
    if (seasons.isWinter22Active()) add({"CHRISTMAS", "CHRISTMAS_20", "WINTER_21", "WINTER_22"});
    if (seasons.isGoldenSetActive()) add({"GOLDEN_SET"});
    if (seasons.isWoodenSetActive()) add({"WOODEN_SET"});
    if (seasons.isCarnival23Active()) add({"CARNIVAL_23"});
    if (seasons.isStPatricks23Active()) add({"STPATRICKS_21", "STPATRICKS_22", "STPATRICKS_23"});
    if (seasons.isEaster23Active()) add({"EASTER_23"});
    if (seasons.isEarth23Active()) add({"EARTH_21", "EARTH_22", "EARTH_23"});
    if (seasons.isMothersDay23Active()) add({"MOTHER_DAY", "MOTHERS_DAY_21", "MOTHERS_DAY_22", "MOTHERS_DAY_23"});
    if (seasons.isChildrensDay23Active()) add({"CHILDRENS_DAY_23"});
    if (seasons.isSummer23Active()) add({"SUMMER_SET", "SUMMER_21", "SUMMER_22", "SUMMER_23"});
    if (seasons.isArabicEventActive()) add({"ARABIC_SET"});
    // Offered whatever the season, day or story.
    add({"CATS", "BOX_SET", "CACTI", "MISC_SET1", "POSTER_SET"});
    if (profile_.getChapter4Progress() > 0) add({"CHAPTER_4"});
    if (day > 2) add({"ROMAN_SET"});
    if (profile_.getStoryProgress("Ch5") == "completed") add({"DETECTIVE_SET"});
    return themes;
}

int32_t DecorThemes::colorCode(const std::string& word) {
    static const std::map<std::string, int32_t> codes = {{"WHITE", 1}, {"BLACK", 2},   {"BROWN", 3},  {"GOLD", 4},
                                                         {"RED", 5},   {"ORANGE", 6},  {"YELLOW", 7}, {"GREEN", 8},
                                                         {"BLUE", 9},  {"PURPLE", 10}, {"PINK", 11}};
    // Uses find, so an unknown word is not added to the shared table. Case counts: "white" gives
    // 0.
    const auto found = codes.find(word);
    return found == codes.end() ? 0 : found->second;
}
