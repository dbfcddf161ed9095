// DecorManager: reading the category table "itemCategories.csv" and the item table "items.csv". Both come per
// language out of the data archive through the one table reader, under the archive password the settings
// hold. A row shorter than its table is skipped with one log line, so no field is ever read past a row's end.
#include <utility>

#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "core/TableReader.h"
#include "game/decor/DecorManager.h"
#include "engine/base/NumberParsing.h"

namespace decormanager_loading_detail {

// minFields follows from the loaders: loadCategories reads fields 0 to 9, so a row needs ten;
// loadItems reads up to field 23, so its table needs 24. Reading a further field means raising the
// number with it, or a short row would be read past its end.
constexpr TableLayout kCategoryTable{.member = "itemCategories.csv", .minFields = 10, .perLanguage = true};
constexpr TableLayout kItemTable{.member = "items.csv", .minFields = 24, .perLanguage = true};

// Rows whose price or visibility the game sets whatever the table says. Every one of them is shown to
// everybody (the hidden flag is cleared); those with a price get exactly that one price.
struct PriceOverride {
    const char* category;
    std::vector<int32_t> ids;
    // When false, the costs read from the table stay as they are, and currency and amount are not
    // looked at.
    bool setsCost;
    // The same number as the first half of a DecorItemInfo cost: 0 goes with field 12 of the item
    // table, 1 with field 13.
    int32_t currency;
    int32_t amount;
};

const std::vector<PriceOverride>& priceOverrides() {
    static const std::vector<PriceOverride> overrides = {
        {"0_SHOP_ITEM", {172, 174}, true, 0, 128800},
        {"0_SHOP_ITEM", {100, 196, 283, 399, 400}, true, 0, 88800},
        {"0_SHOP_ITEM", {308}, true, 0, 142200},
        {"0_SHOP_ITEM", {335}, true, 0, 30000},
        {"0_SHOP_ITEM", {336}, true, 0, 20000},
        {"0_SHOP_ITEM", {118}, true, 1, 30},
        {"0_SHOP_ITEM", {299, 408, 409, 417, 427, 431, 469, 478}, false, 0, 0},
        {"5_GARDEN_ITEM", {149}, false, 0, 0},
    };
    return overrides;
}

// Category and id must both match, since the same id may stand in another category. Shop item 118
// ends with the single cost {1, 30} whatever fields 12 and 13 said; shop item 299 keeps its table
// price and only loses the hidden flag. The walk does not stop at a match, so if two lines named
// one item, the later line with a price would win.
void applyOverrides(DecorItemInfo& item) {
    for (const PriceOverride& line : priceOverrides()) {
        if (item.category != line.category) continue;
        bool listed = false;
        for (int32_t id : line.ids) listed = listed || id == item.id;
        if (!listed) continue;
        // Assigns the whole list instead of appending, so a price in the other currency goes too.
        if (line.setsCost) item.costs = {{line.currency, line.amount}};
        item.hiddenUnlessOwned = false;
    }
}

// An empty or unknown word gives 0, which is also the result for an item without an animation
// field.
int32_t placementFromWord(const std::string& word) {
    if (word == "FR") return 1;
    if (word == "BK") return 2;
    if (word == "BC") return 3;
    if (word == "BF") return 4;
    if (word == "BB") return 5;
    return 0;
}

// An empty or unknown word counts as 1, the same as SMALL; only the word NONE gives 0.
int32_t sizeFromWord(const std::string& word) {
    if (word == "BIG") return 2;
    if (word == "SMALL") return 1;
    if (word == "NONE") return 0;
    return 1;
}

float readFloat(const std::string& text) { return engine::parseNumberLenient(text).value; }

// Field 7, "frames:delay:pause:value:placement"; missing parts keep their defaults.
void readAnimation(const std::string& field, DecorItemInfo& item, std::string& placementWord) {
    // Leaves before anything is written, so the item keeps its defaults and the placement word
    // stays empty.
    if (field.empty()) return;
    const std::vector<std::string> parts = splitString(field, ":");
    // Each part is read only if the split gave that many. "4:0.1:2:3:BK" gives frameCount 4,
    // frameDelay 0.1, animValueA 2, animValueB 3 and the word BK, which placementFromWord turns
    // into 2; "4:0.1" sets the first two only.
    if (parts.size() > 4) placementWord = parts[4];
    if (parts.size() > 3) item.animValueB = static_cast<int32_t>(readFloat(parts[3]));
    if (parts.size() > 2) item.animValueA = readFloat(parts[2]);
    if (parts.size() > 1) item.frameDelay = readFloat(parts[1]);
    if (!parts.empty()) item.frameCount = stringToInt(parts[0]);
}

// Whole names are compared, so a new Halloween set has to be added here as well as to the list in
// DecorThemes::available.
bool isHalloweenSet(const std::string& setName) {
    static const char* const kSets[] = {"HALLOWEEN_OLD", "HALLOWEEN",    "HALLOWEEN_20",
                                        "HALLOWEEN_21",  "HALLOWEEN_22", "HALLOWEEN_23"};
    for (const char* name : kSets)
        if (setName == name) return true;
    return false;
}

// The unlock test of a category as the language filter asks it.
bool ownsForLanguageFilter(const DecorItemInfo& item) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string& category = item.category;
    const int id = item.id;
    // The profile keeps a separate unlock list for each of these categories, so the id has to be
    // asked of the right one; whatever is not named here, shop items included, falls through to
    // the decor list.
    if (category == "5_GARDEN_ITEM") return profile->isGardenDecorUnlocked(id);
    if (category == "3_KITCHEN_PIZZABOX") return profile->isZuzuzBoxUnlocked(id);
    if (category == "2_SHOP_FLOOR") return profile->isFloorUnlocked(id);
    if (category == "1_SHOP_WALL") return profile->isWallUnlocked(id);
    if (category == "4_EXTERIOR_ITEM") return profile->isExteriorUnlocked(id);
    if (category == "7_OTHER_DIALOGUE_BUBBLE") return profile->isDialogueBubbleUnlocked(id);
    if (category == "8_SHOP_TROPHY") return profile->isEmblemUnlocked(id);
    if (category == "9_TOPPING_SKIN") return profile->isToppingSkinUnlocked(id);
    return profile->isDecorUnlocked(id);
}

// Arabic players are not offered the Halloween decorations and two further items; what they already own stays.
bool hiddenForLanguage(const DecorItemInfo& item) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // True means that loadItems drops the row. The two single items are decided before the set
    // name is looked at.
    if (item.category == "0_SHOP_ITEM" && item.id == 226) return !profile->isDecorUnlocked(226);
    if (item.category == "3_KITCHEN_PIZZABOX" && item.id == 21) return !profile->isZuzuzBoxUnlocked(21);
    if (isHalloweenSet(item.setName)) return !ownsForLanguageFilter(item);
    return false;
}

const char* eventCakeSprite() {
    return PlayerProfile::getInstance()->isVday22StoryFinished() ? "special_event_cake_with_card"
                                                                 : "special_event_cake";
}

}  // namespace decormanager_loading_detail

namespace dl = decormanager_loading_detail;

void DecorManager::setTableSource(TableSource source) { tableSource_ = std::move(source); }

// If loadCategories throws, loadItems is not reached and the items loaded earlier stay.
void DecorManager::loadData() {
    loadCategories();
    loadItems();
}

void DecorManager::loadCategories() {
    TableReader reader;
    reader.setSource(tableSource_);
    reader.setLanguageCodeSource([] { return getGameLanguageCode(false); });
    // Read first: a table that cannot be read throws and leaves the categories as they were.
    const CsvRows rows = reader.rows(dl::kCategoryTable);
    subCategories_.clear();
    categories_.clear();
    std::set<std::string> seen;
    std::string current;
    // A row carries a category in fields 0 to 4 and one of its sub-categories in fields 5 to 9, so
    // the category part repeats. Rows A/x, A/y, B/z give categories A (order 0) and B (order 1),
    // with x and y filed under A and z under B.
    forEachRecord(rows, dl::kCategoryTable, [&](const CsvRow& row) {
        // True only the first time a name turns up. Since current changes only here, the rows of
        // one category must stand together in the table.
        if (seen.insert(row[0]).second) {
            DecorCategory category(row[0], row[1], row[2]);
            category.conditions = parseConditionTerms(row[3]);
            category.enabled = row[4] == "1";
            // Taken before the push, so the order is the category's own index in categories_.
            category.order = static_cast<int32_t>(categories_.size());
            categories_.push_back(std::move(category));
            current = row[0];
        }
        DecorCategory sub(row[5], row[6], row[7]);
        sub.conditions = parseConditionTerms(row[8]);
        sub.enabled = row[9] == "1";
        sub.parentName = current;
        subCategories_[current].push_back(std::move(sub));
    });
}

void DecorManager::loadItems() {
    // Cleared first: a table that cannot be read leaves the catalogue empty.
    items_.clear();
    TableReader reader;
    reader.setSource(tableSource_);
    reader.setLanguageCodeSource([] { return getGameLanguageCode(false); });
    const bool arabic = normalizeLanguageCode(getGameLanguageCode(false)) == "ar";
    reader.read(dl::kItemTable, [&](const CsvRow& row) {
        DecorItemInfo item;
        std::string placementWord;
        // Read before the placement is set below, because the placement word is the last part of
        // the animation field.
        dl::readAnimation(row[7], item, placementWord);
        item.id = stringToInt(row[0]);
        item.category = row[1];
        item.label = row[2];
        item.type = row[3];
        item.subType = row[4];
        item.setName = row[5];
        item.slot = row[6];
        item.placement = dl::placementFromWord(placementWord);
        item.zOrder = stringToInt(row[8]);
        // In this and the next lines an empty field leaves the default of DecorItemInfo in place.
        if (!row[9].empty()) item.minDay = stringToInt(row[9]);
        if (!row[10].empty()) item.hiddenUnlessOwned = row[10] != "0";
        // Currency 0 goes in ahead of currency 1. With both fields filled the item has two costs,
        // with both empty none; a written 0 still adds a cost of 0.
        if (!row[12].empty()) item.costs.emplace_back(0, stringToInt(row[12]));
        if (!row[13].empty()) item.costs.emplace_back(1, stringToInt(row[13]));
        item.spriteName = row[15];
        item.extraSheet = row[16];
        item.spriteSheets = row[18];
        item.size = dl::sizeFromWord(row[19]);
        // Must follow the price and hidden fields: run earlier, its price would get the table's
        // appended to it and its cleared flag could be set again.
        dl::applyOverrides(item);
        // Needs category, id and set name filled in. The return ends this row only, and the item
        // never enters items_. Ownership is asked now, so the profile has to be ready before the
        // items are loaded.
        if (arabic && dl::hiddenForLanguage(item)) return;
        item.extraText = row[20];
        item.extraNumber = stringToInt(row[21]);
        item.conditions = parseConditionTerms(row[22]);
        item.extraText2 = row[23];
        // Replaces the sprite of field 15, chosen by the story's state at loading time;
        // updateEventCakeSprite renews the choice later.
        if (item.category == "0_SHOP_ITEM" && item.id == 290) item.spriteName = dl::eventCakeSprite();
        items_.push_back(std::move(item));
    });
}

// Picks the cake's sprite again in the loaded catalogue, so that a finished story shows without
// reading the table anew.
void DecorManager::updateEventCakeSprite() {
    const char* sprite = dl::eventCakeSprite();
    for (DecorItemInfo& item : items_)
        if (item.id == 290) item.spriteName = sprite;
}

// Looks through the sub-categories, not categories_, and takes the first one of that name. A name
// that is not found counts as enabled.
bool DecorManager::isCategoryEnabled(const std::string& name) const {
    for (const auto& entry : subCategories_)
        for (const DecorCategory& sub : entry.second)
            if (sub.name == name) return sub.enabled;
    return true;
}

std::vector<DecorCategory> DecorManager::getCategories() const { return categories_; }

// The lookup adds an empty list for a name it does not know, which is why the method is not const;
// the caller then gets an empty copy.
std::vector<DecorCategory> DecorManager::getSubCategories(const DecorCategory& category) {
    return subCategories_[category.name];
}
