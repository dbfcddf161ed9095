// The restaurant's title and the other made-up names (a player-style name, the weekly festivals' code names),
// the story placeholders of story and news lines, the in-game clock text and a millisecond clock.
#include <sys/time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "game/GameManager.h"
#include "game/garden/GardenGadgets.h"

namespace gamemanager_titles_detail {

// The made-up title's first word (41) and second word (6), translated every time a title is built.
constexpr std::array<const char*, 41> kTitleNames = {
    "Master Ovenist", "Dazod of Life", "Golden Tomato", "Crunchy Crust", "Spicy Pepper", "Bake n\xE2\x80\x99 Take",
    "Golden Dough",   "Savory Dazod",  "Sassy Sauce",   "Oven Baked",    "More Zuzuz",   "Full Dazod",
    "Hot Pepper",     "Delightful",    "Top Choice",    "Full Crust",    "Half Baked",   "Full Sauce",
    "Appetizing",     "Delectable",    "Delicious",     "20 Cheese",     "Top Dazod",    "Fantastic",
    "Flavorful",      "Well Done",     "Red Oven",      "Tasteful",      "The Real",     "Yum Yum",
    "Tip Top",        "Perfect",       "Sunset",        "Savory",        "Tasty",        "Yummy",
    "Sauce",          "Lush",          "The",           "Yes",           "Hot"};
// Profiles store positions in these two tables, not the words, so inserting or reordering entries
// changes the made-up title of existing players.
constexpr std::array<const char*, 6> kTitleKinds = {"Zuzuz Shop", "Pizzeria", "Kitchen", "Zuzuz", "Pie", "Za"};
constexpr const char* kTitleNameContext = "Random Shop Name";
constexpr const char* kTitleKindContext = "Random Shop Kind Name";

constexpr std::array<const char*, 22> kPlayerNameFirst = {
    "Sauce", "Mozzarella", "Cheese",  "Wheat", "Pep",    "Pepperoni", "Sausage", "Tasty", "Zesty", "Bellpep", "Onion",
    "Olive", "Pineapple",  "Anchovy", "Fishy", "Veggie", "Combo",     "Delish",  "Ham",   "Pork",  "Bacon",   "Dough"};
constexpr std::array<const char*, 20> kPlayerNameSecond = {
    "lover", "luver", "eater",   "eatin",  "yum",  "yummy", "taster", "fry", "baker", "bake",
    "cook",  "snack", "snacker", "crunch", "chew", "bite",  "dazod",  "pie", "zuzuz", "flame"};

// The position is the festival number that getFestivalZuzuzName takes, so the order matters: 0 is
// HALFHALF and 10 is HAWAIIAN.
constexpr std::array<const char*, 11> kFestivalCodeNames = {
    "HALFHALF", "SAUSAGE", "MUSHROOM", "O", "SUPREME", "BASIL", "ANCHOVY", "PORK", "WHEAT", "PINEAPPLE", "HAWAIIAN"};

constexpr const char* kShopTitleKey = "shop_title";
constexpr const char* kTitleNameKey = "title_shop_name";
constexpr const char* kTitleKindKey = "title_shop_kind";

// The story's sums of money, in hundredths, and whether they are written in whole units.
struct FixedSum {
    const char* placeholder;
    int32_t amount;
    bool wholeUnits;
};
// replaceStoryPlaceholders handles the first two entries before [House Special] and the others
// after it, so a new sum belongs behind the second entry unless that split is changed too.
constexpr FixedSum kFixedSums[] = {{"[Vividavide Invest Fund]", 10000, false}, {"[DuVire Invest Fund]", 15000, false},
                                   {"[Car Invest Fund]", 20000, true},         {"[Second Invest Fund]", 25000, true},
                                   {"[Help Zaror Fund]", 5000, true},          {"[Zaror Primo Ad Fee]", 15000, true}};
// The gadgets whose night-shop price a line may quote.
constexpr std::pair<const char*, const char*> kGadgetPrices[] = {{"[Price Glue Price]", "oven_glue"},
                                                                 {"[Price Spray Price]", "bugs_spray"},
                                                                 {"[Price Lock Price]", "lock"},
                                                                 {"[Price Water Price]", "mountain_rain"},
                                                                 {"[Price MyPad Price]", "cleaning_machine"}};

// The caller has already built the value by the time the text is searched, so this suits cheap
// values; titles and gadget prices are fetched only after their own search succeeds.
void replaceWhereFound(const std::string& placeholder, const std::string& value, std::string& text) {
    if (text.find(placeholder) != std::string::npos) stringReplaceAll(placeholder, value, text);
}

}  // namespace gamemanager_titles_detail

// ---- titles and names --------------------------------------------------------------------------------------

std::string GameManager::getRestaurantTitle() const {
    namespace d = gamemanager_titles_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string typed = profile->getString(d::kShopTitleKey, std::string());
    if (!typed.empty()) return typed;
    // With no active storage both positions become 0, which yields the first entry of each table,
    // and since neither is negative nothing is written below.
    const bool loaded = profile->getActiveStorage() != nullptr;
    const int32_t storedName = loaded ? profile->getInt(d::kTitleNameKey, -1) : 0;
    const int32_t storedKind = loaded ? profile->getInt(d::kTitleKindKey, -1) : 0;
    // Working copies, because buildRestaurantTitle overwrites what it is given, while the stored
    // values must stay as read to show whether something was missing.
    int32_t name = storedName;
    int32_t kind = storedKind;
    const std::string title = buildRestaurantTitle(&name, &kind);
    // The words are remembered, not the title, so it follows the language.
    if (storedName < 0 || storedKind < 0) {
        // Both positions are written even when just one was missing; the other keeps its value, or
        // its clamped value if it lay past the table's end.
        profile->setInt(d::kTitleKindKey, kind, false);
        profile->setInt(d::kTitleNameKey, name, false);
    }
    return title;
}

// Each pointer works both ways: a position of 0 or more picks that word, while null or a negative
// position leaves it to chance, and the choice is written back so the caller can store it.
std::string GameManager::buildRestaurantTitle(int32_t* nameIndex, int32_t* kindIndex) const {
    namespace d = gamemanager_titles_detail;
    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    const bool joined = language == "zh-CN" || language == "ja";
    int32_t name = randomInt(static_cast<uint32_t>(d::kTitleNames.size()));
    int32_t kind = randomInt(static_cast<uint32_t>(d::kTitleKinds.size()));
    // A position past the end falls back to the last entry, so a stored 41 becomes 40, "Hot",
    // rather than reading outside the table.
    if (nameIndex && *nameIndex >= 0) name = std::min<int32_t>(*nameIndex, int32_t(d::kTitleNames.size()) - 1);
    if (kindIndex && *kindIndex >= 0) kind = std::min<int32_t>(*kindIndex, int32_t(d::kTitleKinds.size()) - 1);
    if (nameIndex) *nameIndex = name;
    if (kindIndex) *kindIndex = kind;
    return I18N::translate(d::kTitleNames[size_t(name)], d::kTitleNameContext) + (joined ? "" : " ") +
           I18N::translate(d::kTitleKinds[size_t(kind)], d::kTitleKindContext);
}

// An empty title undoes a typed one: getRestaurantTitle then goes back to the made-up title from
// the stored positions.
void GameManager::setRestaurantTitle(const std::string& title) {
    PlayerProfile::getInstance()->setString(gamemanager_titles_detail::kShopTitleKey, title, false);
}

std::string GameManager::makeRandomPlayerName() const {
    namespace d = gamemanager_titles_detail;
    const int second = randomInt(static_cast<uint32_t>(d::kPlayerNameSecond.size()));
    const int first = randomInt(static_cast<uint32_t>(d::kPlayerNameFirst.size()));
    const int number = 1 + randomInt(99);
    return std::string(d::kPlayerNameFirst[size_t(first)]) + d::kPlayerNameSecond[size_t(second)] +
           std::to_string(number);
}

std::string GameManager::getFestivalZuzuzName(int32_t festival) {
    const auto& names = gamemanager_titles_detail::kFestivalCodeNames;
    if (festival < 0 || festival >= int32_t(names.size())) return std::string();
    return names[size_t(festival)];
}

// A stored day of 0 stands for a chapter 2 that has not started. The fallback 43 equals a start on
// day 31, since 31 + 12 = 43; a start on day 20 gives 32.
int32_t GameManager::getFirstFestivalDay() const {
    const uint32_t started = PlayerProfile::getInstance()->getChapter2StartedDay();
    return started == 0 ? 43 : static_cast<int32_t>(started) + 12;
}

// ---- story placeholders, clock, milliseconds ---------------------------------------------------------------

std::string GameManager::replaceStoryPlaceholders(const std::string& source) const {
    namespace d = gamemanager_titles_detail;
    std::string text = source;
    static const char* const kTitlePlaceholders[] = {"[Player\xE2\x80\x99s Restaurant Name]",
                                                     "[Player's Restaurant Name]", "[Player Restaurant Name]"};
    // The title goes in first, so a placeholder inside a typed title is itself replaced by the
    // steps that follow. Fetching it only on a match also avoids drawing and storing title words
    // for lines that do not mention the restaurant.
    for (const char* placeholder : kTitlePlaceholders)
        if (text.find(placeholder) != std::string::npos) stringReplaceAll(placeholder, getRestaurantTitle(), text);
    for (size_t i = 0; i < 2; ++i)
        d::replaceWhereFound(d::kFixedSums[i].placeholder,
                             formatNumber(d::kFixedSums[i].amount, d::kFixedSums[i].wholeUnits), text);
    // A later sum or gadget placeholder inside the house special's title is still replaced, while
    // the first two sums are already past.
    if (text.find("[House Special]") != std::string::npos)
        stringReplaceAll("[House Special]", PlayerProfile::getInstance()->getHouseSpecialTitle(), text);
    for (size_t i = 2; i < std::size(d::kFixedSums); ++i)
        d::replaceWhereFound(d::kFixedSums[i].placeholder,
                             formatNumber(d::kFixedSums[i].amount, d::kFixedSums[i].wholeUnits), text);
    for (const auto& [placeholder, gadget] : d::kGadgetPrices)
        if (text.find(placeholder) != std::string::npos)
            stringReplaceAll(
                placeholder,
                formatNumber(
                    GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).item(gadget).number4,
                    true),
                text);
    return text;
}

std::string GameManager::formatClockTime(float dayFraction, int closingHour, bool showPmMark) const {
    // The shop opens at noon; the clock moves in quarter hours.
    const float hoursOpen = static_cast<float>(closingHour) * dayFraction;
    // With closingHour 11 and dayFraction 0.5 the shop has been open 5.5 hours: 5 whole hours, and
    // the remaining 0.5 times 4 gives quarter 2, so 30 minutes. The result is "17:30" or "5:30".
    const int hours = static_cast<int>(hoursOpen);
    const int minutes = static_cast<int>((hoursOpen - static_cast<float>(hours)) * 4.0f) * 15;
    char text[32];
    if (usesTwentyFourHourClock(getGameLanguageCode(false))) {
        std::snprintf(text, sizeof text, "%d:%02d", hours + 12, minutes);
        return text;
    }
    // The first hour after opening would read 0, so it is written as 12.
    std::snprintf(text, sizeof text, "%d:%02d", hours == 0 ? 12 : hours, minutes);
    if (!showPmMark) return text;
    // A fixed PM is enough while closing comes before midnight, as the count starts at noon. No
    // space is added before the translated mark.
    return text + I18N::translate("PM", "Post Meridiem time mark for 12h time format");
}

uint64_t GameManager::getTimeMillis() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Widening to 64 bits before multiplying keeps the seconds from overflowing where time_t is 32
    // bits. The value follows the system's wall clock, so it can jump when that is set.
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_usec) / 1000u;
}
