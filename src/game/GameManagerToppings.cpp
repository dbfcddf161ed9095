// The topping catalogue: reading "toppings.csv", the code table, lookups, availability, unlocking and skins.
#include <cstdlib>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/NumberParsing.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/GameManagerTables.h"
#include "game/decor/DecorManager.h"
#include "game/events/ZuzuzPassManager.h"
#include "core/RemoteConfig.h"
#include "game/events/SeasonCalendar.h"

namespace gamemanager_toppings_detail {

// Every word an order text or a table may use for a topping, a dough or a group. Ids 31 and 47 are unused.
const std::map<std::string, int32_t>& codeTable() {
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
    if (topping.groups.empty()) topping.groups = {ToppingInfo::kNoTopping};
    topping.keyName = csvCell(row, KeyName);
    topping.code = csvCell(row, Code);
    topping.text2 = csvCell(row, Text2);
    topping.iconFrame = csvCell(row, IconFrame);
    topping.text10 = csvCell(row, Text10);
    topping.text11 = csvCell(row, Text11);
    topping.text20 = csvCell(row, Text20);
    if (!csvCell(row, PriceFunds).empty())
        topping.purchasePrice.emplace_back(Price::kFunds, stringToInt(csvCell(row, PriceFunds)));
    const std::string& gems = csvCell(row, PriceGems);
    if (!gems.empty() && gems != "0") topping.purchasePrice.emplace_back(Price::kGems, stringToInt(gems));
    topping.unlockTier = stringToInt(csvCell(row, UnlockTier));
    topping.column9 = stringToInt(csvCell(row, Column9));
    topping.supplyCost = stringToInt(csvCell(row, SupplyCost));
    topping.salePrice = stringToInt(csvCell(row, SalePrice));
    topping.column12Off = csvCell(row, HiddenUntilUnlocked) != "1";
    topping.isTruffle = topping.keyName == "TRUFFLE";
    topping.stockLimited = csvCell(row, StockLimited) == "true";
    topping.gardenStock = csvCell(row, GardenStock) == "true";
    topping.freshProduce = csvCell(row, FreshProduce) == "true";
    topping.column16Flag = csvCell(row, Column16) == "true";
    topping.iconAnchorX = std::strtof(csvCell(row, AnchorX).c_str(), nullptr);
    topping.iconAnchorY = std::strtof(csvCell(row, AnchorY).c_str(), nullptr);
    topping.sequence = topping.isTruffle ? 0 : sequence;
    return topping;
}

// Profile flags that tell a garden topping was harvested at least once.
const char* harvestFlag(int32_t id) {
    switch (id) {
    case ToppingInfo::kGarlic: return "HAS_HARVESTED_GARLIC";
    case ToppingInfo::kSlicedTomato: return "HAS_HARVESTED_SLICED_TOMATO";
    case ToppingInfo::kJalapeno: return "HAS_HARVESTED_JALAPENO";
    case ToppingInfo::kAvocado: return "HAS_HARVESTED_AVOCADO";
    default: return nullptr;
    }
}

constexpr const char* kStackedCounter = "StackedCounter";
constexpr const char* kToppingsStat = "toppings_unlocked";

}  // namespace gamemanager_toppings_detail

// ---- catalogue ---------------------------------------------------------------------------------------------

void GameManager::loadToppings(const std::string& fileName) {
    namespace detail = gamemanager_toppings_detail;
    toppingsById_.clear();
    toppingsByCode_.clear();
    TableLayout layout = gamemanager_tables::kToppings;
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
            toppingsById_[topping->id] = topping;
            toppingsByCode_[topping->code] = topping;
        }
        ++sequence;
    });
}

ToppingInfo GameManager::getToppingById(int32_t id) const {
    auto found = toppingsById_.find(id);
    return found == toppingsById_.end() ? ToppingInfo() : *found->second;
}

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

std::map<std::string, int32_t> GameManager::getToppingCodeMap() { return gamemanager_toppings_detail::codeTable(); }

// ---- ownership and availability ----------------------------------------------------------------------------

bool GameManager::isToppingUnlocked(const std::string& keyName) const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const bool switchedOn = profile->isToppingActive(keyName);
    if (profile->hasTopping(keyName)) return switchedOn;
    return profile->isUnlockAll() && switchedOn;
}

bool GameManager::isToppingUnlockedById(int32_t id) const {
    auto found = toppingsById_.find(id);
    return found != toppingsById_.end() && isToppingUnlocked(found->second->keyName);
}

bool GameManager::isToppingOwned(int32_t id) const {
    if (id == ToppingInfo::kNoTopping || id == ToppingInfo::kSauceGroup) return true;
    return isToppingUnlockedById(id);
}

bool GameManager::isToppingAvailable(int32_t id) const {
    if (id == ToppingInfo::kNoTopping || id == ToppingInfo::kSauceGroup) return true;
    // The summer event's avocado is there all summer, whatever the stock.
    if (id == ToppingInfo::kAvocado && SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active() &&
        PlayerProfile::getInstance()->hasSummer23ReceivedAvocado())
        return true;
    const ToppingInfo topping = getToppingById(id);
    if (topping.gardenStock) {
        if (ToppingStock::amount(*PlayerProfile::getInstance(), id) > 0) return true;
        if (topping.freshProduce && topping.stockLimited)
            return PlayerProfile::getInstance()->isChapter4GardenGarlicTutorialDone() && isToppingUnlockedById(id);
    }
    if (topping.id == ToppingInfo::kNoTopping) return false;
    return isToppingUnlocked(topping.keyName);
}

bool GameManager::hasEverHadTopping(int32_t id) const {
    if (isToppingAvailable(id)) return true;
    // Garden toppings count once harvested, even with the stock used up.
    if (const char* flag = gamemanager_toppings_detail::harvestFlag(id))
        return PlayerProfile::getInstance()->getBool(flag, false);
    if (id == ToppingInfo::kTruffle)
        return ZuzuzPassManager::getInstance()->canBulkPurchaseTopping(ToppingInfo::kTruffle);
    return false;
}

// ---- unlocking ---------------------------------------------------------------------------------------------

int32_t GameManager::countOwnedToppings() const {
    // Toppings whose unlock tier reaches this are never counted as owned.
    constexpr int32_t kUncountedTier = 99;
    int32_t count = 0;
    for (const auto& entry : toppingsById_) {
        const ToppingInfo& topping = *entry.second;
        if (topping.id == ToppingInfo::kCheese || topping.id == ToppingInfo::kWheatDough ||
            topping.id == ToppingInfo::kDough)
            continue;
        if (topping.hasGroup(ToppingInfo::kSauceGroup)) continue;
        if (topping.unlockTier >= kUncountedTier) continue;
        if (hasEverHadTopping(topping.id)) ++count;
    }
    return count;
}

void GameManager::unlockTopping(int32_t id) {
    auto found = toppingsById_.find(id);
    if (found == toppingsById_.end() || isToppingUnlockedById(id)) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setHasTopping(found->second->keyName, true, WriteMode::Active);
    profile->setLastToppingBought(id);
    profile->setLastToppingBoughtDay(static_cast<int32_t>(profile->getDay()));
    // Buying chicken brings the stacked counter along.
    if (id == ToppingInfo::kChicken && !hasUpgrade(gamemanager_toppings_detail::kStackedCounter))
        buyUpgrade(WriteMode::Active, gamemanager_toppings_detail::kStackedCounter);
    applyToppingStoryStep(id);
    // Last, once the topping and the story step are stored, so the count includes this topping.
    AchievementSystem::getInstance()->setStat(countOwnedToppings(), false, gamemanager_toppings_detail::kToppingsStat);
}

// The story moves on when the player buys the topping a chapter is waiting for.
void GameManager::applyToppingStoryStep(int32_t id) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t chapter2 = profile->getChapter2Progress();
    const uint32_t chapter3 = profile->getChapter3Progress();
    auto chapter2In = [chapter2](uint32_t a, uint32_t b) { return chapter2 == a || chapter2 == b; };
    auto chapter3In = [chapter3](uint32_t a, uint32_t b) { return chapter3 == a || chapter3 == b; };
    switch (id) {
    case 1: setSauceSlot(2, ToppingInfo::kPestoSauce); break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        bool allBasics = true;
        for (int32_t basic = 3; basic <= 8; ++basic) allBasics = allBasics && isToppingUnlockedById(basic);
        if (chapter2In(2, 3) && allBasics) profile->setChapter2Progress(4);
        break;
    }
    case 9:
    case 12:
        if (isToppingUnlockedById(12) && isToppingUnlockedById(9) && chapter2In(13, 14))
            profile->setChapter2Progress(15);
        break;
    case 10:
        if (chapter2In(21, 22)) profile->setChapter2Progress(23);
        break;
    case 11:
        if (chapter2In(5, 6)) profile->setChapter2Progress(7);
        break;
    case 13:
        if (chapter2In(9, 10)) profile->setChapter2Progress(11);
        break;
    case 15:
        if (chapter3In(6, 7)) profile->setChapter3Progress(8);
        break;
    case 16:
        if (chapter3In(17, 13)) profile->setChapter3Progress(14);
        break;
    case 17:
        if (chapter3In(15, 13)) profile->setChapter3Progress(16);
        break;
    case ToppingInfo::kWheatDough:
        if (chapter2In(17, 18)) profile->setChapter2Progress(19);
        break;
    default: break;
    }
}

// ---- skins -------------------------------------------------------------------------------------------------

namespace gamemanager_toppings_detail {

// The sprite set a "TOPPING_SKIN" decoration gives its topping; empty when the catalogue has no such item.
std::string skinOfItem(int itemNumber) {
    return DecorManager::getInstance()->getItemOfSubtype("TOPPING_SKIN", itemNumber).spriteName;
}

}  // namespace gamemanager_toppings_detail

void GameManager::loadToppingSkins() {
    for (int32_t id = 3; id <= 29; ++id) {
        std::string skin = getToppingById(id).code;
        const int32_t item = getItemSkinId(id);
        if (item != 0) skin = gamemanager_toppings_detail::skinOfItem(item);
        toppingSkins[id] = skin;
    }
}

void GameManager::loadCastleToppingSkins() {
    loadToppingSkins();
    applySkinOverride(7, 1);
    applySkinOverride(5, 2);
    applySkinOverride(14, 3);
}

void GameManager::applySkinOverride(int32_t toppingId, int itemNumber) {
    const std::string skin = gamemanager_toppings_detail::skinOfItem(itemNumber);
    toppingSkins[toppingId] = skin.empty() ? getToppingById(toppingId).code : skin;
}

void GameManager::setToppingSkin(int32_t id, const std::string& name) { toppingSkins[id] = name; }

std::string GameManager::getToppingSkin(int32_t id) { return toppingSkins[id]; }

int32_t GameManager::getItemSkinId(int32_t toppingId) const {
    return PlayerProfile::getInstance()->getToppingSkinId(getToppingById(toppingId).code);
}

void GameManager::setItemSkinId(int32_t toppingId, int32_t skinId, WriteMode writeMode) {
    PlayerProfile::getInstance()->setToppingSkinId(getToppingById(toppingId).code, skinId, writeMode);
}

// ---- sauce slots -------------------------------------------------------------------------------------------

namespace gamemanager_toppings_detail {

// Stores the topping's code in the slot; a topping the catalogue does not know is not stored.
void storeSauce(const GameManager& manager, int32_t slot, int32_t toppingId) {
    const ToppingInfo topping = manager.getToppingById(toppingId);
    // The fall-back record for an unknown id has no code; storing its empty text would wipe the slot.
    if (topping.id == toppingId && !topping.code.empty())
        PlayerProfile::getInstance()->setSauceSlotCode(slot, topping.code);
}

}  // namespace gamemanager_toppings_detail

int32_t GameManager::getSauceSlot(int32_t slot) const {
    const std::string stored = PlayerProfile::getInstance()->getSauceSlotText(slot);
    const int32_t byCode = getToppingByCode(stored).id;
    if (byCode != ToppingInfo::kNoTopping) return byCode;

    // Older profiles stored the topping id itself. Anything that is neither a known code nor a number
    // means no sauce; a number that is not a sauce falls back to the second sauce, as old versions did.
    int32_t sauce = ToppingInfo::kNoTopping;
    int32_t oldId = 0;
    if (engine::parseIntegerStrict(stored, oldId)) {
        sauce = oldId;
        if (oldId != ToppingInfo::kNoTopping && !getToppingById(oldId).hasGroup(ToppingInfo::kSauceGroup))
            sauce = ToppingInfo::kPestoSauce;
    }
    gamemanager_toppings_detail::storeSauce(*this, slot, sauce);
    return sauce;
}

void GameManager::setSauceSlot(int32_t slot, int32_t toppingId) {
    gamemanager_toppings_detail::storeSauce(*this, slot, toppingId);
}
