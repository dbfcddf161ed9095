// The topping catalogue: reading "toppings.csv", the code table and the lookups.
#include <cstdlib>

#include "core/GeneralUtils.h"
#include "game/GameManager.h"
#include "game/GameManagerTables.h"

namespace gamemanager_toppings_detail {

// Every word an order text or a table may use for a topping, a dough or a group. Ids 31 and 47 are unused.
const std::map<std::string, int32_t>& codeTable() {
    // Several words may share an id, as "ch" and "CHEESE" both give 2, so the table cannot be
    // turned round to find a topping's code; that comes from the loaded catalogue.
    static const std::map<std::string, int32_t> table = {
        {"tms", 0},      {"pes", 1},    {"ch", 2},     {"CHEESE", 2},  {"pe", 3},      {"sg", 4},       {"mu", 5},
        {"MUSHROOM", 5}, {"ol", 6},     {"on", 7},     {"bp", 8},      {"bn", 9},      {"pi", 10},      {"an", 11},
        {"hm", 12},      {"bl", 13},    {"ep", 14},    {"sh", 15},     {"co", 16},     {"ck", 17},      {"ga", 18},
        {"st", 19},      {"ja", 20},    {"dbs", 21},   {"po", 22},     {"pb", 23},     {"tf", 24},      {"ao", 25},
        {"tr", 26},      {"fg", 27},    {"zu", 28},    {"ae", 29},     {"none", 30},   {"NONE", 30},    {"wt", 32},
        {"wd", 33},      {"meats", 34}, {"MEATS", 34}, {"fruits", 35}, {"FRUITS", 35}, {"veggies", 36}, {"VEGGIES", 36},
        {"vegan", 37},   {"sa", 38},    {"SAUCE", 38}, {"do", 39},     {"DOUGH", 39},  {"seafood", 40}, {"SEAFOOD", 40},
        {"fungi", 41},   {"FUNGI", 41}, {"red", 42},   {"RED", 42},    {"green", 43},  {"GREEN", 43},   {"white", 44},
        {"WHITE", 44},   {"spicy", 45}, {"SPICY", 45}, {"stinky", 46}, {"STINKY", 46}, {"any", 48},     {"anycuts", 49},
        {"all", 50},
    };
    return table;
}

// Columns of "toppings.csv".
enum Column {
    // The numbers are the cell positions in the file, so a column inserted there shifts every
    // later entry here.
    KeyName = 0,
    Code = 1,
    Text2 = 2,
    IconFrame = 3,
    AnchorX = 4,
    AnchorY = 5,
    PriceFunds = 6,
    PriceGems = 7,
    UnlockTier = 8,
    Column9 = 9,
    Text10 = 10,
    Text11 = 11,
    HiddenUntilUnlocked = 12,
    StockLimited = 13,
    GardenStock = 14,
    FreshProduce = 15,
    Column16 = 16,
    SupplyCost = 17,
    SalePrice = 18,
    Groups = 19,
    Text20 = 20,
};

ToppingInfo parseToppingRow(const CsvRow& row, int32_t id, int32_t sequence) {
    ToppingInfo topping;
    topping.id = id;
    // The order of the words is kept, and the first known one counts most: getToppingGroup reports
    // it as the topping's group.
    for (const std::string& word : splitString(csvCell(row, Groups), ",")) {
        auto found = codeTable().find(word);
        if (found != codeTable().end()) {
            topping.groups.push_back(found->second);
        } else {
            // Reading it as id 0 would put the topping among the tomato sauce's groups.
            engine::log("toppings: group word \"%s\" of \"%s\" is unknown and left out", word.c_str(),
                        csvCell(row, KeyName).c_str());
        }
    }
    // A topping without a known group gets the kNoTopping marker, so the list is not empty after
    // parsing.
    if (topping.groups.empty()) topping.groups = {ToppingInfo::kNoTopping};
    topping.keyName = csvCell(row, KeyName);
    topping.code = csvCell(row, Code);
    topping.text2 = csvCell(row, Text2);
    topping.iconFrame = csvCell(row, IconFrame);
    topping.text10 = csvCell(row, Text10);
    topping.text11 = csvCell(row, Text11);
    topping.text20 = csvCell(row, Text20);
    // A funds cell of "0" gives a price of 0 funds, while a gems cell of "0" gives no gems price
    // at all, as does an empty cell in either column. Funds come before gems when both are
    // present.
    if (!csvCell(row, PriceFunds).empty())
        topping.purchasePrice.emplace_back(Price::kFunds, stringToInt(csvCell(row, PriceFunds)));
    const std::string& gems = csvCell(row, PriceGems);
    if (!gems.empty() && gems != "0") topping.purchasePrice.emplace_back(Price::kGems, stringToInt(gems));
    topping.unlockTier = stringToInt(csvCell(row, UnlockTier));
    topping.column9 = stringToInt(csvCell(row, Column9));
    topping.supplyCost = stringToInt(csvCell(row, SupplyCost));
    topping.salePrice = stringToInt(csvCell(row, SalePrice));
    // The flag is the reverse of the cell: "1" makes it false; anything else, an empty cell
    // included, makes it true.
    topping.column12Off = csvCell(row, HiddenUntilUnlocked) != "1";
    topping.isTruffle = topping.keyName == "TRUFFLE";
    // These four flags need the exact lower-case word; "TRUE" or "1" reads as false.
    topping.stockLimited = csvCell(row, StockLimited) == "true";
    topping.gardenStock = csvCell(row, GardenStock) == "true";
    topping.freshProduce = csvCell(row, FreshProduce) == "true";
    topping.column16Flag = csvCell(row, Column16) == "true";
    topping.iconAnchorX = std::strtof(csvCell(row, AnchorX).c_str(), nullptr);
    topping.iconAnchorY = std::strtof(csvCell(row, AnchorY).c_str(), nullptr);
    // The truffle takes 0, ahead of the others, whose numbers follow their row from 1 up.
    topping.sequence = topping.isTruffle ? 0 : sequence;
    return topping;
}

}  // namespace gamemanager_toppings_detail

// ---- catalogue ---------------------------------------------------------------------------------------------

void GameManager::loadToppings(const std::string& fileName) {
    namespace detail = gamemanager_toppings_detail;
    // A reload replaces the catalogue, so no topping from an earlier file survives in either
    // lookup.
    toppingsById_.clear();
    toppingsByCode_.clear();
    TableLayout layout = gamemanager_tables::kToppings;
    // The layout holds a plain pointer into fileName, so it must not be used once fileName is
    // gone.
    layout.member = fileName.c_str();
    int32_t sequence = 1;
    tableReader().read(layout, [&](const CsvRow& row) {
        const std::string& code = csvCell(row, detail::Code);
        auto known = detail::codeTable().find(code);
        if (known == detail::codeTable().end()) {
            // Giving it some fallback id would silently replace a real topping's record.
            engine::log("%s: row %d has the unknown topping code \"%s\" and is skipped", fileName.c_str(),
                        static_cast<int>(sequence), code.c_str());
        } else {
            auto topping = std::make_shared<ToppingInfo>(detail::parseToppingRow(row, known->second, sequence));
            // Both lookups share one record. A later row with the same id replaces the earlier one
            // here, yet if its code differs the earlier record stays reachable by its old code.
            toppingsById_[topping->id] = topping;
            toppingsByCode_[topping->code] = topping;
        }
        // Skipped rows count too, which keeps the number equal to the row's place: known, unknown,
        // known gives sequences 1 and 3.
        ++sequence;
    });
}

// An unknown id yields a default ToppingInfo, not an error; otherwise callers get a copy, so
// changing it leaves the catalogue as it was.
ToppingInfo GameManager::getToppingById(int32_t id) const {
    auto found = toppingsById_.find(id);
    return found == toppingsById_.end() ? ToppingInfo() : *found->second;
}

// The returned function keeps a pointer to this GameManager and must not outlive it. It looks
// codes up when called, so a reload in between shows in its answers.
ZuzuzOrder::ToppingCodeOf GameManager::toppingCodeOf() const {
    return [this](int32_t id) { return getToppingById(id).code; };
}

ToppingInfo GameManager::getToppingByCode(const std::string& code) const {
    auto found = toppingsByCode_.find(code);
    return found == toppingsByCode_.end() ? ToppingInfo() : *found->second;
}

std::vector<ToppingInfo> GameManager::getToppingList() const {
    std::vector<ToppingInfo> list;
    list.reserve(toppingsById_.size());
    for (const auto& entry : toppingsById_) list.push_back(*entry.second);
    return list;
}

std::vector<ToppingInfo> GameManager::getToppingsOfGroup(int32_t group) const {
    std::vector<ToppingInfo> list;
    for (const auto& entry : toppingsById_)
        if (entry.second->hasGroup(group)) list.push_back(*entry.second);
    return list;
}

int32_t GameManager::getToppingGroup(int32_t id) const {
    const ToppingInfo topping = getToppingById(id);
    if (topping.id == ToppingInfo::kNoTopping || topping.groups.empty()) return ToppingInfo::kNoneGroup;
    return topping.groups.front();
}

// Aliases and group words are included, and the result does not depend on loadToppings having run.
std::map<std::string, int32_t> GameManager::getToppingCodeMap() { return gamemanager_toppings_detail::codeTable(); }
