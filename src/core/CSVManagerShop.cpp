// CSVManager: the night shop's catalogue (upgrades, repairs, gadgets, flowers, automatic orders) and the
// in-game store, title popups and chapter-4 promo ads.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/CSVManagerParsing.h"
#include "core/CSVManagerTables.h"
#include "engine/base/Log.h"

namespace csvmanager_shop {

// The comparison is exact and case-sensitive, so "de" or an unlisted prefix gives Other.
// appendIapStoreItems relies on that answer to decide whether the digits behind the prefix are an
// item number.
int32_t storeKindFromPrefix(const std::string& prefix) {
    if (prefix == "DE") return IapStoreItem::Decoration;
    if (prefix == "GA") return IapStoreItem::GardenItem;
    if (prefix == "MA") return IapStoreItem::Mascot;
    if (prefix == "FL") return IapStoreItem::Flower;
    return IapStoreItem::Other;
}

// An unknown or empty name counts as Still, so a misspelt animation shows up as a motionless item
// and not as a load error.
int32_t storeAnimationFromName(const std::string& name) {
    if (name == "ANIMATED") return IapStoreItem::Animated;
    if (name == "INTERACTABLE") return IapStoreItem::Interactable;
    if (name == "MUSICAL") return IapStoreItem::Musical;
    return IapStoreItem::Still;
}

// The position in kNames is the number returned: "PREMIUM SALE" gives 2. The list therefore has to
// keep the order of the kinds in TitlePopupInfo, and a new name inserted in the middle would
// renumber those behind it.
int32_t titlePopupKindFromName(const std::string& name) {
    static const char* const kNames[] = {"STANDARD",  "DECOR SET",   "PREMIUM SALE", "STARTER_BUNDLES", "BUNDLE_SET",
                                         "PRE_EVENT", "START_EVENT", "GARDEN_SET",   "CH5_AUTOBUDDY"};
    for (int32_t kind = 0; kind < int32_t(sizeof kNames / sizeof kNames[0]); ++kind)
        if (name == kNames[kind]) return kind;
    // A name outside the list falls back to the plain popup without a log line.
    return TitlePopupInfo::Standard;
}

// Column 5 of a store item, "n:a:b": the whole number and up to two fractions.
void readPlacement(const std::string& text, IapStoreItem& item, const std::string& table) {
    // An empty column leaves the item's placement fields at their defaults. With "2:0.5" the
    // number and fraction A are set and fraction B keeps its default.
    if (text.empty()) return;
    std::vector<std::string> pieces = splitString(text, ":");
    if (!pieces.empty()) item.placementNumber = stringToInt(pieces[0]);
    // The parsed value goes through this local and is copied on success only, so a bad fraction is
    // logged and the item's field keeps what it had.
    float value = 0;
    if (pieces.size() >= 2) {
        if (csvmanager_parse::parseFraction(pieces[1], value)) item.placementFractionA = value;
        else engine::log("%s: item %s has a placement that is not a number", table.c_str(), item.id.c_str());
    }
    if (pieces.size() >= 3) {
        if (csvmanager_parse::parseFraction(pieces[2], value)) item.placementFractionB = value;
        else engine::log("%s: item %s has a placement that is not a number", table.c_str(), item.id.c_str());
    }
}

}  // namespace csvmanager_shop

// The colour words are matched exactly, capital letter included; another spelling gives NoTier,
// and the choice itself is still kept.
int32_t promoTierFromColor(const std::string& color) {
    if (color == "Green") return Chapter4PromoAdChoice::Green;
    if (color == "Blue") return Chapter4PromoAdChoice::Blue;
    if (color == "Purple") return Chapter4PromoAdChoice::Purple;
    if (color == "Yellow") return Chapter4PromoAdChoice::Yellow;
    return Chapter4PromoAdChoice::NoTier;
}

// --- night shop ---------------------------------------------------------------------------------------

void CSVManager::loadUpgrades() {
    // Emptied before reading, so that loading again replaces the upgrades and does not double
    // them.
    upgrades_.clear();
    reader_.read(csvmanager_tables::kUpgrades, [this](const CsvRow& row) {
        UpgradeInfo upgrade;
        upgrade.id = stringToInt(row[0]);
        upgrade.name = row[1];
        upgrade.conditions = parseConditionTerms(row[2]);
        upgrade.firstDay = stringToInt(row[3]);
        upgrade.hidden = row[4] == "1";
        upgrade.category = row[5];
        upgrade.price = csvmanager_parse::priceFromColumns(row[6], row[7]);
        upgrade.picture = row[8];
        upgrade.column9Flag = row[9] == "1";
        upgrade.firstText = row[10];
        // The second text sits in column 12, past column 11, which is not read here. This highest
        // index is why kUpgrades asks for 13 fields; reading a later column means raising
        // minFields with it.
        upgrade.secondText = row[12];
        upgrades_.push_back(std::move(upgrade));
    });
}

void CSVManager::loadRepairs() {
    repairs_.clear();
    reader_.read(csvmanager_tables::kRepairs, [this](const CsvRow& row) {
        RepairItem repair;
        repair.id = stringToInt(row[0]);
        repair.name = row[1];
        repair.conditions = parseConditionTerms(row[2]);
        // Two neighbouring columns make one price, through the same helper as the upgrades, though
        // here they are columns 3 and 4 and there 6 and 7.
        repair.price = csvmanager_parse::priceFromColumns(row[3], row[4]);
        repair.picture = row[5];
        repair.firstText = row[6];
        repair.secondText = row[7];
        repairs_.push_back(std::move(repair));
    });
}

void CSVManager::loadDrPriceItems() {
    drPriceItems_.clear();
    reader_.read(csvmanager_tables::kDrPriceItems, [this](const CsvRow& row) {
        DrPriceItem item;
        item.name = row[0];
        item.text1 = row[1];
        item.text3 = row[3];
        // The digit in each field name is its column, so number2 comes from column 2 and text3
        // from column 3; the order of these assignments does not matter.
        item.number2 = stringToInt(row[2]);
        item.number4 = stringToInt(row[4]);
        item.text5 = row[5];
        drPriceItems_.push_back(std::move(item));
    });
}

void CSVManager::loadFlowerItems() {
    flowerItems_.clear();
    reader_.read(csvmanager_tables::kFlowerItems, [this](const CsvRow& row) {
        FlowerItem flower;
        flower.name = row[0];
        flower.text1 = row[1];
        // Column 2 is passed over here: the fields go from text1 straight to number3.
        flower.number3 = stringToInt(row[3]);
        flower.text4 = row[4];
        flowerItems_.push_back(std::move(flower));
    });
}

// Searches from the top of the table and returns a copy, so with duplicate names the first row
// wins. An unknown name yields a default FlowerItem, which the caller has to tell apart by its
// contents.
FlowerItem CSVManager::getFlowerItem(const std::string& name) const {
    for (const FlowerItem& flower : flowerItems_)
        if (flower.name == name) return flower;
    return FlowerItem();
}

void CSVManager::loadAutoOrderBalance() {
    autoOrderBalances_.clear();
    reader_.read(csvmanager_tables::kAutoOrderBalance, [this](const CsvRow& row) {
        AutoOrderBalance balance;
        balance.column0 = stringToInt(row[0]);
        balance.column2 = stringToInt(row[2]);
        balance.column1 = stringToInt(row[1]);
        balance.column3 = stringToInt(row[3]);
        balance.column4 = stringToInt(row[4]);
        autoOrderBalances_.push_back(balance);
    });
}

// --- promo ads ----------------------------------------------------------------------------------------

void CSVManager::loadPromoAds() {
    promoAds_.clear();
    reader_.read(csvmanager_tables::kPromoAds, [this](const CsvRow& row) {
        PromoAdInfo ad;
        ad.title = row[0];
        ad.text = row[1];
        ad.effect = row[2];
        // Columns 3 to 6 give four values in column order, with "na" stored as -1 so that the
        // later ones keep their places. For example "5", "na", "0", "2" becomes 5, -1, 0, 2, and
        // column c is found at values[c - 3].
        for (int column = 3; column <= 6; ++column)
            ad.values.push_back(row[column] == "na" ? -1 : stringToInt(row[column]));
        // This number has to equal the ad's position in the table, counted from 0.
        // getPromoAdIdByName hands it out, while getPromoAd uses the number it is given as a
        // position.
        ad.index = stringToInt(row[7]);
        ad.key = row[8];
        promoAds_.push_back(std::move(ad));
    });
}

void CSVManager::loadPromoAdChances() {
    promoAdChances_.clear();
    reader_.read(csvmanager_tables::kPromoAdChances, [this](const CsvRow& row) {
        PromoAdChance chance;
        chance.frameName = row[0];
        chance.unused = stringToInt(row[1]);
        chance.price = stringToInt(row[2]);
        chance.duration = stringToInt(row[3]);
        promoAdChances_.push_back(std::move(chance));
    });
}

void CSVManager::loadChapter4PromoAds() {
    // The promo ads must be loaded before this runs, because the ad keys are turned into numbers
    // at once by searching promoAds_. With that list still empty, the choices would all get index
    // -1.
    chapter4PromoAds_.clear();
    // Three choices of (ad key, colour word, text) in columns 1-3, 5-7 and 9-11; columns 0, 4 and 8 are labels
    // for whoever edits the table.
    reader_.read(csvmanager_tables::kChapter4PromoAds, [this](const CsvRow& row) {
        std::vector<Chapter4PromoAdChoice> choices;
        // The loop starts the three groups at columns 1, 5 and 9; the last one reads up to column
        // 11, which is why the layout asks for 12 fields.
        for (int first = 1; first <= 9; first += 4) {
            Chapter4PromoAdChoice choice;
            // A key that no ad carries gives -1. The choice stays in the list, so the row still
            // has three entries, and getPromoAd(-1) answers with an empty ad.
            choice.index = getPromoAdIdByName(row[first]);
            choice.tier = promoTierFromColor(row[first + 1]);
            choice.text = row[first + 2];
            choices.push_back(std::move(choice));
        }
        // One row is one week, in table order: the first row is what getChapter4PromoAdChoices
        // returns for week 1.
        chapter4PromoAds_.push_back(std::move(choices));
    });
}

PromoAdInfo CSVManager::getPromoAd(int32_t index) const {
    // The ads are numbered by their position; a number past the table is no ad.
    if (index < 0 || static_cast<size_t>(index) >= promoAds_.size()) return PromoAdInfo();
    // The sign was tested before the cast, since a negative number turned into size_t would become
    // a huge position.
    return promoAds_[static_cast<size_t>(index)];
}

// Weeks count from 1, so week 1 reads entry 0 and the last valid week equals the size of the
// table. A week outside that range gets three default choices, the same count as a loaded row, so
// a caller can use entries 0 to 2 either way.
std::vector<Chapter4PromoAdChoice> CSVManager::getChapter4PromoAdChoices(int32_t week) const {
    if (week < 1 || static_cast<size_t>(week) > chapter4PromoAds_.size()) return std::vector<Chapter4PromoAdChoice>(3);
    return chapter4PromoAds_[static_cast<size_t>(week - 1)];
}

// Compares the key from column 8, not the title, and returns the number from column 7 of the first
// match, or -1 when there is none.
int32_t CSVManager::getPromoAdIdByName(const std::string& name) const {
    for (const PromoAdInfo& ad : promoAds_)
        if (ad.key == name) return ad.index;
    return -1;
}

// --- store --------------------------------------------------------------------------------------------

void CSVManager::appendIapStoreItems(const TableLayout& layout, bool bundles) {
    // Rows are added behind what iapStoreItems_ already holds. Ordinary items and bundles share
    // that list, so clearing it here would make the second table wipe out the first.
    const std::string table = layout.member;
    // The callback captures the locals and parameters by reference, so it must have finished with
    // the rows before this function returns.
    reader_.read(layout, [&](const CsvRow& row) {
        IapStoreItem item;
        // A bundle row begins with an extra bundle id, which moves the id, group, conditions,
        // leading flag and sort order one column to the right of their place in an ordinary row.
        if (bundles) {
            item.bundleId = row[0];
            item.id = row[1];
            item.group = row[2];
            item.conditions = parseConditionTerms(row[3]);
            item.leadsGroup = row[4] == "true";
            item.sortOrder = stringToInt(row[5]);
            item.kind = IapStoreItem::Bundle;
            item.text6 = row[6];
            item.text7 = row[7];
            item.number = stringToInt(row[8]);
            item.text9 = row[9];
            // The rewards are a comma list of name-amount pairs: "gold-50,pen-2" becomes ("gold",
            // 50) and ("pen", 2). The cut is made at the first dash, so a reward name cannot
            // contain one itself.
            for (const std::string& entry : splitString(row[10], ",")) {
                size_t dash = entry.find('-');
                if (dash == std::string::npos) {
                    engine::log("%s: bundle %s has a reward without an amount (%s); left out", table.c_str(),
                                item.id.c_str(), entry.c_str());
                    // Drops this one reward; the bundle and its other rewards are still stored.
                    continue;
                }
                item.rewards.emplace_back(entry.substr(0, dash), stringToInt(entry.substr(dash + 1)));
            }
        } else {
            item.id = row[0];
            item.group = row[1];
            item.conditions = parseConditionTerms(row[2]);
            item.leadsGroup = row[3] == "true";
            item.sortOrder = stringToInt(row[4]);
            item.number = stringToInt(row[6]);
            item.text9 = row[9];
            csvmanager_shop::readPlacement(row[5], item, table);
            item.animation = csvmanager_shop::storeAnimationFromName(row[8]);
            // Four characters are the shortest usable code: two letters, a separator and one
            // digit. "DE-12" gives Decoration and item number 12; the separator is skipped
            // unchecked. A shorter text leaves kind and number at their defaults and keeps substr
            // within the text.
            if (row[7].size() >= 4) {
                item.kind = csvmanager_shop::storeKindFromPrefix(row[7].substr(0, 2));
                // With an unknown prefix the rest of the text is not taken for a number, and
                // itemNumber keeps its default.
                if (item.kind != IapStoreItem::Other) item.itemNumber = stringToInt(row[7].substr(3));
            }
        }
        iapStoreItems_.push_back(std::move(item));
    });
}

void CSVManager::loadIapStoreItems() { appendIapStoreItems(csvmanager_tables::kIapStoreItems, false); }

void CSVManager::loadIapStoreBundleItems() { appendIapStoreItems(csvmanager_tables::kIapStoreBundleItems, true); }

// Reads the groups and then builds iapStoreItemsByGroup_ from the items loaded so far. Both item
// loaders therefore have to run first; an item appended later is missing from the map until this
// runs again.
void CSVManager::loadIapStoreGroups() {
    iapStoreGroups_.clear();
    iapStoreItemsByGroup_.clear();
    reader_.read(csvmanager_tables::kIapStoreGroups, [this](const CsvRow& row) {
        IapStoreGroup group;
        group.id = row[0];
        group.order = stringToInt(row[1]);
        group.flag = row[2] == "true";
        group.text3 = row[3];
        group.text4 = row[4];
        group.conditions = parseConditionTerms(row[5]);
        // Merely naming the key creates an empty list, so a group without items can still be found
        // in the map. It has to happen before the group is moved away on the next line, which
        // takes its id along.
        iapStoreItemsByGroup_[group.id];
        iapStoreGroups_.push_back(std::move(group));
    });
    // Highest order first; the stable sort leaves groups of equal order as they stand in the
    // table.
    std::stable_sort(iapStoreGroups_.begin(), iapStoreGroups_.end(),
                     [](const IapStoreGroup& a, const IapStoreGroup& b) { return a.order > b.order; });

    // Leading offers first, then the rest; each part from the highest sort order down.
    std::map<std::string, std::vector<IapStoreItem>> leading, others;
    // Picks one of the two maps by the flag and files a copy under the item's group, so
    // iapStoreItems_ stays complete for getIapStoreItem.
    for (const IapStoreItem& item : iapStoreItems_) (item.leadsGroup ? leading : others)[item.group].push_back(item);
    // The order of this pair puts the leading offers in front, as each pass appends to the group's
    // list. Leaders with sort orders 2 and 5 and another item with 9 come out as 5, 2, 9.
    for (auto* bag : {&leading, &others}) {
        for (auto& [groupId, items] : *bag) {
            std::stable_sort(items.begin(), items.end(),
                             [](const IapStoreItem& a, const IapStoreItem& b) { return a.sortOrder > b.sortOrder; });
            // Also creates the list for a group that items name but the group table lacks; such
            // items are in the map without a matching entry in iapStoreGroups_.
            std::vector<IapStoreItem>& entry = iapStoreItemsByGroup_[groupId];
            entry.insert(entry.end(), items.begin(), items.end());
        }
    }
}

// Covers ordinary items and bundles alike. On a shared id the one loaded earlier is returned, and
// an unknown id gives a default item.
IapStoreItem CSVManager::getIapStoreItem(const std::string& id) const {
    for (const IapStoreItem& item : iapStoreItems_)
        if (item.id == id) return item;
    return IapStoreItem();
}

// --- title popups -------------------------------------------------------------------------------------

TitlePopupInfo CSVManager::parseTitlePopup(const CsvRow& row, size_t first) const {
    // Shifts the column numbers by `first`, so one parser serves both popup tables. The highest
    // column read is first + 13, hence 14 fields for the plain table and 16 for the pass table,
    // which starts at 2.
    auto at = [&](size_t column) -> const std::string& { return row[first + column]; };
    TitlePopupInfo popup;
    popup.id = at(0);
    popup.order = stringToInt(at(2));
    popup.conditions = parseConditionTerms(at(3));
    popup.skipInQueue = at(5) == "true";
    popup.enabled = at(4) == "true";
    popup.kind = csvmanager_shop::titlePopupKindFromName(at(1));
    popup.titleKey = at(6);
    popup.descriptionKey = at(8);
    popup.ribbonDecoration = at(7);
    popup.image = at(9);
    popup.timerKeys = splitString(at(10), ",");
    popup.items = splitString(at(11), ",");
    popup.maxShows = stringToInt(at(12));
    popup.action = at(13);
    return popup;
}

void CSVManager::loadTitlePopups() {
    // This also drops the pass popups appended to the list, so loadZuzuzPassTitlePopups has to run
    // after this function and again after each reload.
    titlePopups_.clear();
    reader_.read(csvmanager_tables::kTitlePopups,
                 [this](const CsvRow& row) { titlePopups_.push_back(parseTitlePopup(row, 0)); });
}

void CSVManager::loadZuzuzPassTitlePopups() {
    // Clears the pass list alone. The entries in titlePopups_ are left to loadTitlePopups, and
    // without that call in between a second run would append the pass popups twice.
    passTitlePopups_.clear();
    reader_.read(csvmanager_tables::kPassTitlePopups, [this](const CsvRow& row) {
        TitlePopupInfo popup = parseTitlePopup(row, 2);
        // The copy must come before the move below; the other way round this list would receive an
        // emptied popup.
        passTitlePopups_.push_back(popup);
        titlePopups_.push_back(std::move(popup));
    });
}

TitlePopupInfo CSVManager::getTitlePopup(const std::string& id) const {
    // The pass popups are appended to the title popups, so one search finds both, plain popups first.
    for (const TitlePopupInfo& popup : titlePopups_)
        if (popup.id == id) return popup;
    // An unknown id gives a default popup, not an error.
    return TitlePopupInfo();
}
