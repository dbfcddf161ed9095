/*
 * Produces the shop title and random player-style names from fixed word lists. A title typed by
 * the player wins; otherwise get reads two word indexes from the profile, lets build fill in
 * whichever is missing, and saves both so that later calls give the same words. Since indexes are
 * saved and the words are translated on each call, the order of the title lists is part of the
 * saved data. The player names are neither translated nor saved here.
 */
#include "game/RestaurantTitle.h"

#include <algorithm>
#include <array>

#include "core/GeneralUtils.h"
#include "core/I18nMarks.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"

namespace restaurant_title_detail {

// The made-up title's first word (41) and second word (6), translated every time a title is built (marked for the
// translation template with the contexts below).
constexpr std::array<const char*, 41> kTitleNames = {I18N::marked("Master Ovenist", "Random Shop Name").text,
                                                     I18N::marked("Dazod of Life", "Random Shop Name").text,
                                                     I18N::marked("Golden Tomato", "Random Shop Name").text,
                                                     I18N::marked("Crunchy Crust", "Random Shop Name").text,
                                                     I18N::marked("Spicy Pepper", "Random Shop Name").text,
                                                     I18N::marked("Bake n\xE2\x80\x99 Take", "Random Shop Name").text,
                                                     I18N::marked("Golden Dough", "Random Shop Name").text,
                                                     I18N::marked("Savory Dazod", "Random Shop Name").text,
                                                     I18N::marked("Sassy Sauce", "Random Shop Name").text,
                                                     I18N::marked("Oven Baked", "Random Shop Name").text,
                                                     I18N::marked("More Zuzuz", "Random Shop Name").text,
                                                     I18N::marked("Full Dazod", "Random Shop Name").text,
                                                     I18N::marked("Hot Pepper", "Random Shop Name").text,
                                                     I18N::marked("Delightful", "Random Shop Name").text,
                                                     I18N::marked("Top Choice", "Random Shop Name").text,
                                                     I18N::marked("Full Crust", "Random Shop Name").text,
                                                     I18N::marked("Half Baked", "Random Shop Name").text,
                                                     I18N::marked("Full Sauce", "Random Shop Name").text,
                                                     I18N::marked("Appetizing", "Random Shop Name").text,
                                                     I18N::marked("Delectable", "Random Shop Name").text,
                                                     I18N::marked("Delicious", "Random Shop Name").text,
                                                     I18N::marked("20 Cheese", "Random Shop Name").text,
                                                     I18N::marked("Top Dazod", "Random Shop Name").text,
                                                     I18N::marked("Fantastic", "Random Shop Name").text,
                                                     I18N::marked("Flavorful", "Random Shop Name").text,
                                                     I18N::marked("Well Done", "Random Shop Name").text,
                                                     I18N::marked("Red Oven", "Random Shop Name").text,
                                                     I18N::marked("Tasteful", "Random Shop Name").text,
                                                     I18N::marked("The Real", "Random Shop Name").text,
                                                     I18N::marked("Yum Yum", "Random Shop Name").text,
                                                     I18N::marked("Tip Top", "Random Shop Name").text,
                                                     I18N::marked("Perfect", "Random Shop Name").text,
                                                     I18N::marked("Sunset", "Random Shop Name").text,
                                                     I18N::marked("Savory", "Random Shop Name").text,
                                                     I18N::marked("Tasty", "Random Shop Name").text,
                                                     I18N::marked("Yummy", "Random Shop Name").text,
                                                     I18N::marked("Sauce", "Random Shop Name").text,
                                                     I18N::marked("Lush", "Random Shop Name").text,
                                                     I18N::marked("The", "Random Shop Name").text,
                                                     I18N::marked("Yes", "Random Shop Name").text,
                                                     I18N::marked("Hot", "Random Shop Name").text};
// Profiles store positions in this list and in kTitleNames. Inserting, removing or reordering
// entries would change the made-up title of existing players, while appending at the end leaves it
// as it was.
constexpr std::array<const char*, 6> kTitleKinds = {
    I18N::marked("Zuzuz Shop", "Random Shop Kind Name").text, I18N::marked("Pizzeria", "Random Shop Kind Name").text,
    I18N::marked("Kitchen", "Random Shop Kind Name").text,    I18N::marked("Zuzuz", "Random Shop Kind Name").text,
    I18N::marked("Pie", "Random Shop Kind Name").text,        I18N::marked("Za", "Random Shop Kind Name").text};
// These must equal the contexts in the marked() calls above, because a translation is looked up by
// its text and context together.
constexpr const char* kTitleNameContext = "Random Shop Name";
constexpr const char* kTitleKindContext = "Random Shop Kind Name";

// First words start with a capital and second words do not, which keeps the joined name readable.
// No position in these two lists is stored, so they can be reordered freely.
constexpr std::array<const char*, 22> kPlayerNameFirst = {
    "Sauce", "Mozzarella", "Cheese",  "Wheat", "Pep",    "Pepperoni", "Sausage", "Tasty", "Zesty", "Bellpep", "Onion",
    "Olive", "Pineapple",  "Anchovy", "Fishy", "Veggie", "Combo",     "Delish",  "Ham",   "Pork",  "Bacon",   "Dough"};
constexpr std::array<const char*, 20> kPlayerNameSecond = {
    "lover", "luver", "eater",   "eatin",  "yum",  "yummy", "taster", "fry", "baker", "bake",
    "cook",  "snack", "snacker", "crunch", "chew", "bite",  "dazod",  "pie", "zuzuz", "flame"};

// Keys of the saved values. With a changed key, a title the player typed would no longer be found,
// or a new pair of words would be drawn.
constexpr const char* kShopTitleKey = "shop_title";
constexpr const char* kTitleNameKey = "title_shop_name";
constexpr const char* kTitleKindKey = "title_shop_kind";

}  // namespace restaurant_title_detail

std::string RestaurantTitle::get() const {
    namespace d = restaurant_title_detail;
    const std::string typed = profile_.getString(d::kShopTitleKey, std::string());
    // An empty stored title counts as none typed.
    if (!typed.empty()) return typed;
    const bool loaded = profile_.getActiveStorage() != nullptr;
    // With storage active, -1 marks a word that was not drawn yet. Without it both indexes are 0,
    // so build returns the first entries, "Master Ovenist" and "Zuzuz Shop", and the write below
    // is skipped because neither index is negative.
    const int32_t storedName = loaded ? profile_.getInt(d::kTitleNameKey, -1) : 0;
    const int32_t storedKind = loaded ? profile_.getInt(d::kTitleKindKey, -1) : 0;
    int32_t name = storedName;
    int32_t kind = storedKind;
    // build overwrites its arguments with the indexes it used. It gets copies, so storedName and
    // storedKind still tell what the profile held.
    const std::string title = build(&name, &kind);
    // The words are remembered, not the title, so it follows the language.
    if (storedName < 0 || storedKind < 0) {
        // Both are written even if only one was missing: a stored name 5 with kind -1 keeps name 5
        // and saves it again beside the newly drawn kind. If both were present nothing is written,
        // even when build had to cap one.
        profile_.setInt(d::kTitleKindKey, kind, false);
        profile_.setInt(d::kTitleNameKey, name, false);
    }
    return title;
}

// Stores the text as given. The remembered word indexes are not touched, so setting an empty title
// brings the same made-up one back.
void RestaurantTitle::set(const std::string& title) {
    profile_.setString(restaurant_title_detail::kShopTitleKey, title, false);
}

std::string RestaurantTitle::build(int32_t* nameIndex, int32_t* kindIndex) {
    namespace d = restaurant_title_detail;
    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    // Chinese and Japanese put no spaces between words, so for these two codes the halves are
    // joined directly. Otherwise name 2 and kind 1 give, in English, "Golden Tomato Pizzeria".
    const bool joined = language == "zh-CN" || language == "ja";
    // Both words are drawn first, even if the caller supplies an index, and stay in use where the
    // pointer is null or its value negative.
    int32_t name = randomInt(static_cast<uint32_t>(d::kTitleNames.size()));
    int32_t kind = randomInt(static_cast<uint32_t>(d::kTitleKinds.size()));
    // The cap keeps an index saved with a longer list from reading past the array: 50 becomes 40,
    // the last of the 41 names.
    if (nameIndex && *nameIndex >= 0) name = std::min<int32_t>(*nameIndex, int32_t(d::kTitleNames.size()) - 1);
    if (kindIndex && *kindIndex >= 0) kind = std::min<int32_t>(*kindIndex, int32_t(d::kTitleKinds.size()) - 1);
    // Written back after the cap, so the caller receives the index really used, 40 and not 50 in
    // that case.
    if (nameIndex) *nameIndex = name;
    if (kindIndex) *kindIndex = kind;
    return I18N::translate(d::kTitleNames[size_t(name)], d::kTitleNameContext) + (joined ? "" : " ") +
           I18N::translate(d::kTitleKinds[size_t(kind)], d::kTitleKindContext);
}

std::string RestaurantTitle::makeRandomPlayerName() {
    namespace d = restaurant_title_detail;
    const int second = randomInt(static_cast<uint32_t>(d::kPlayerNameSecond.size()));
    const int first = randomInt(static_cast<uint32_t>(d::kPlayerNameFirst.size()));
    // randomInt(99) gives 0 to 98, hence the added 1. First word 2, second word 4 and a draw of 41
    // make "Cheeseyum42". There are 22 * 20 * 99 = 43,560 possible names, and nothing here
    // prevents a repeat.
    const int number = 1 + randomInt(99);
    return std::string(d::kPlayerNameFirst[size_t(first)]) + d::kPlayerNameSecond[size_t(second)] +
           std::to_string(number);
}
