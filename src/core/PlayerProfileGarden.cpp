// Profile keys of the counter garden: the 24 bed slots, the seed and fertiliser stock, the visit counters,
// the unlocked beds and the two garden-store stocks.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "core/GardenPlant.h"
#include "core/PlayerProfile.h"
#include "core/ProfileTextCodec.h"

namespace playerprofilegarden_detail {

using namespace profile_keys;

// Slot keys: "%s" takes the bed and the slot written one after the other, bed first ("25" for bed 2,
// slot 5), as the saved garden has always spelt them.
constexpr IntKey kBedSeedType{"garden_bed_%s_seedType", -1, Storage::Active};
// The key's own text holds one "%s", so a single part string must carry both bed and slot. The
// same holds for the seven keys that follow.
constexpr IntKey kBedGrowthTimer{"garden_bed_%s_growthTimer", 0, Storage::Active};
// The 0 given here is not what an unset slot gets: getGardenBed asks the storage directly and
// passes the plant's growthCap as the fallback.
constexpr IntKey kBedMaxGrowth{"garden_bed_%s_maxGrowth", 0, Storage::Active};  // read with the row's cap
constexpr IntKey kBedWeedTimer{"garden_bed_%s_weedTimer", 0, Storage::Active};
constexpr IntKey kBedWeedCount{"garden_bed_%s_weedCount", 0, Storage::Active};
constexpr IntKey kBedGrowthStage{"garden_bed_%s_growthStage", 0, Storage::Active};
constexpr IntKey kBedPlantState{"garden_bed_%s_plantState", 0, Storage::Active};
constexpr BoolKey kBedRefined{"garden_bed_%s_refined", false, Storage::Active};

constexpr IntKey kPrevDay{"counter_garden_prevDay", 0, Storage::Active};
// Filled with the seed type as a number, one entry for each type, unlike the slot keys, which take
// text.
constexpr IntKey kSeed{"counter_garden_seed%d", 0, Storage::Active};
constexpr IntKey kFertilizer{"counter_garden_fertilizerCount", 0, Storage::Active};
constexpr IntKey kHarvests{"counter_garden_harvests", 0, Storage::Active};  // written by the garden itself
constexpr IntKey kGreenthumb{"garden_greenthumb", 0, Storage::Active};      // written by the garden itself
constexpr BoolKey kVisited{"counter_garden_visited", false, Storage::Active};
constexpr IntKey kVisitedDays{"counter_garden_visited_days", 0, Storage::Active};
constexpr IntKey kNotVisitedDays{"counter_garden_not_visited_days", 0, Storage::Active};
constexpr BoolKey kBedUnlocked{"counter_garden_bed_unlocked_%d", false, Storage::Active};

constexpr BoolKey kStoreShowPopup{"garden_store_refresh_show_popup", true, Storage::Active};
// A profile that has not stored a restock count reads 20, not 0.
constexpr IntKey kStoreRestockCount{"garden_store_restock_count", 20, Storage::Active};
constexpr TextKey kStoreRestockTime{"garden_store_refresh_restock_time", "", Storage::Active};
constexpr IntKey kStoreSize{"garden_store_inventory_size", 0, Storage::Active};
constexpr TextKey kStoreItem{"garden_store_item%d", "", Storage::Active};
constexpr IntKey kRegularStoreSize{"garden_regular_store_inventory_size", 0, Storage::Active};
constexpr TextKey kRegularStoreItem{"garden_regular_store_item%d", "", Storage::Active};

// The special store never shows more than four offers; a larger stored size is a stock to draw again.
constexpr int32_t kSpecialStoreMaxOffers = 4;

// There is no separator, so the text is unique only while bed and slot are single digits. Bed 1
// slot 12 and bed 11 slot 2 would both give "112" and share their entries.
std::string slotPart(int row, int column) { return std::to_string(row) + std::to_string(column); }

// A stored offer is "<item id>,<sold 0/1>". Anything else is no offer at all.
bool parseOffer(const std::string& text, std::pair<bool, int32_t>& offer) {
    // The first comma splits the text. In "12,1" it is at position 2, so the item id comes from
    // "12" and the sold mark from "1".
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    // Both numbers are parsed into locals first, so a text that fails halfway leaves the caller's
    // offer as it was.
    int32_t itemId = 0;
    int32_t sold = 0;
    // If the comma is the last character, the second substr starts exactly at the end of the text.
    // That is allowed and gives an empty view rather than an exception.
    if (!profile_text::parseInt(std::string_view(text).substr(0, comma), itemId) ||
        !profile_text::parseInt(std::string_view(text).substr(comma + 1), sold))
        return false;
    // The order turns round here: the text has the id first, the pair has the sold mark first.
    // "12,1" becomes {true, 12}, and a sold number other than 0 counts as sold.
    offer = {sold != 0, itemId};
    return true;
}

}  // namespace playerprofilegarden_detail

// ---- bed slots --------------------------------------------------------------------------------------------

void PlayerProfile::setGardenBed(int row, int column, const GardenPlant& plant) {
    namespace d = playerprofilegarden_detail;
    // Built once and shared by the eight writes below. getGardenBed must build it in the same way,
    // or a saved plant would not be found again.
    const std::string part = d::slotPart(row, column);
    // The seed type is written unchecked, -1 for an empty slot included; the range is checked on
    // reading. growthCap is not written, as getGardenBed takes it from the plant table.
    writeKey(d::kBedSeedType, plant.seedType, part);
    writeKey(d::kBedGrowthTimer, plant.growthTimer, part);
    writeKey(d::kBedMaxGrowth, plant.maxGrowth, part);
    writeKey(d::kBedWeedTimer, plant.weedTimer, part);
    writeKey(d::kBedWeedCount, plant.weedCount, part);
    writeKey(d::kBedGrowthStage, plant.growthStage, part);
    writeKey(d::kBedPlantState, plant.plantState, part);
    writeKey(d::kBedRefined, plant.refined, part);
}

// Begins with the table row of the slot's plant and lays the eight saved values over it. Fields
// that setGardenBed does not save therefore follow the table, even for a plant saved long ago.
GardenPlant PlayerProfile::getGardenBed(int row, int column) const {
    namespace d = playerprofilegarden_detail;
    const std::string part = d::slotPart(row, column);
    int32_t seedType = readKey(d::kBedSeedType, part);
    // The seed type is used as a table row below, so a value outside -1 to kSeedTypes - 1 is
    // turned into an empty slot before the lookup.
    if (seedType < -1 || seedType >= GardenBeds::kSeedTypes) seedType = -1;

    // The slot carries its plant's current table values; an empty slot those of the first row.
    GardenPlant plant = CSVManager::getInstance()->getGardenPlant(seedType < 0 ? 0 : seedType);
    // Puts the checked type back over the one from the table row. An empty slot borrowed row 0,
    // and without this line it could pass for a slot planted with that row's seed.
    plant.seedType = seedType;
    plant.growthTimer = readKey(d::kBedGrowthTimer, part);
    // The fallback differs from plant to plant, so the fixed one in the key cannot serve. As this
    // goes round readKey, active_ has to be tested here before it is used.
    plant.maxGrowth = active_ ? active_->getLong(d::kBedMaxGrowth.text(part), plant.growthCap) : plant.growthCap;
    plant.weedTimer = readKey(d::kBedWeedTimer, part);
    plant.weedCount = readKey(d::kBedWeedCount, part);
    plant.growthStage = readKey(d::kBedGrowthStage, part);
    plant.plantState = readKey(d::kBedPlantState, part);
    plant.refined = readKey(d::kBedRefined, part);
    return plant;
}

// ---- the whole garden -------------------------------------------------------------------------------------

void PlayerProfile::saveCounterGarden(const GardenBeds& garden) {
    // Writes the time, the seeds and the slots. Fertiliser, harvests and the visit counters are
    // not touched and have their own entries.
    writeKey(playerprofilegarden_detail::kPrevDay, garden.lastUpdateTime);
    // The pair holds type then count, but the setter takes count then type. Both are integers, so
    // the compiler would not notice a swap.
    for (const auto& [seedType, count] : garden.seeds) setCounterGardenSeed(count, seedType);
    // Slots beyond the garden's size are ignored, so no keys appear for beds that do not exist. A
    // shorter list leaves the entries of the remaining slots as they were.
    const size_t slots = std::min(garden.slots.size(), size_t(GardenBeds::kBeds * GardenBeds::kSlotsPerBed));
    // Slots lie bed after bed. With 6 slots to a bed, for example, index 17 would go to bed 17 / 6
    // = 2 and slot 17 % 6 = 5.
    for (size_t i = 0; i < slots; ++i)
        setGardenBed(int(i) / GardenBeds::kSlotsPerBed, int(i) % GardenBeds::kSlotsPerBed, garden.slots[i]);
}

// The counterpart of saveCounterGarden. The result has a full set of slots whatever was stored,
// since a slot without a stored seed type comes back as an empty one.
GardenBeds PlayerProfile::loadCounterGarden() const {
    GardenBeds garden;
    garden.lastUpdateTime = readKey(playerprofilegarden_detail::kPrevDay);
    garden.seeds = getCounterGardenSeeds();
    garden.slots.reserve(GardenBeds::kBeds * GardenBeds::kSlotsPerBed);
    // Beds outside, slots inside: this gives back the order that saveCounterGarden splits up, so a
    // slot keeps its index through saving and loading.
    for (int row = 0; row < GardenBeds::kBeds; ++row)
        for (int column = 0; column < GardenBeds::kSlotsPerBed; ++column)
            garden.slots.push_back(getGardenBed(row, column));
    return garden;
}

// Gives one pair for each seed type, those with a count of 0 included, in rising order, so the
// position in the list equals the seed type.
std::vector<std::pair<int32_t, int32_t>> PlayerProfile::getCounterGardenSeeds() const {
    std::vector<std::pair<int32_t, int32_t>> seeds;
    seeds.reserve(GardenBeds::kSeedTypes);
    for (int32_t seedType = 0; seedType < GardenBeds::kSeedTypes; ++seedType)
        seeds.emplace_back(seedType, getCounterGardenSeed(seedType));
    return seeds;
}

// Replaces the count rather than adding to it. Mind the order of the arguments: count first, then
// seed type.
void PlayerProfile::setCounterGardenSeed(int32_t count, int seedType) {
    writeKey(playerprofilegarden_detail::kSeed, count, seedType);
}
int32_t PlayerProfile::getCounterGardenSeed(int seedType) const {
    return readKey(playerprofilegarden_detail::kSeed, seedType);
}

// ---- garden-wide counters ---------------------------------------------------------------------------------

void PlayerProfile::setCounterGardenFertilizerCount(int32_t count) {
    writeKey(playerprofilegarden_detail::kFertilizer, count);
}
int32_t PlayerProfile::getCounterGardenFertilizerCount() const {
    return readKey(playerprofilegarden_detail::kFertilizer);
}
int32_t PlayerProfile::getCounterGardenHarvests() const { return readKey(playerprofilegarden_detail::kHarvests); }
int32_t PlayerProfile::getGardenGreenthumb() const { return readKey(playerprofilegarden_detail::kGreenthumb); }
void PlayerProfile::setCounterGardenVisited(bool visited) { writeKey(playerprofilegarden_detail::kVisited, visited); }
void PlayerProfile::setCounterGardenVisitedDays(int32_t days) {
    writeKey(playerprofilegarden_detail::kVisitedDays, days);
}
int32_t PlayerProfile::getCounterGardenVisitedDays() const { return readKey(playerprofilegarden_detail::kVisitedDays); }
void PlayerProfile::setCounterGardenNotVisitedDays(int32_t days) {
    writeKey(playerprofilegarden_detail::kNotVisitedDays, days);
}
int32_t PlayerProfile::getCounterGardenNotVisitedDays() const {
    return readKey(playerprofilegarden_detail::kNotVisitedDays);
}
// Writes true and has no way to lock a bed again; a second call changes nothing. The number goes
// into the key as given, so isCounterGardenBedUnlocked must be asked with the same numbering.
void PlayerProfile::unlockCounterGardenBed(int number) {
    writeKey(playerprofilegarden_detail::kBedUnlocked, true, number);
}
bool PlayerProfile::isCounterGardenBedUnlocked(int number) const {
    return readKey(playerprofilegarden_detail::kBedUnlocked, number);
}

// ---- garden store -----------------------------------------------------------------------------------------

void PlayerProfile::setGardenStoreRefreshShowPopup(bool show) {
    writeKey(playerprofilegarden_detail::kStoreShowPopup, show);
}
bool PlayerProfile::getGardenStoreRefreshShowPopup() const {
    return readKey(playerprofilegarden_detail::kStoreShowPopup);
}
void PlayerProfile::setGardenStoreRestockCount(int32_t count) {
    writeKey(playerprofilegarden_detail::kStoreRestockCount, count);
}
int32_t PlayerProfile::getGardenStoreRestockCount() const {
    return readKey(playerprofilegarden_detail::kStoreRestockCount);
}
void PlayerProfile::setGardenStoreRefreshRestockTime(const std::string& timeText) {
    writeKey(playerprofilegarden_detail::kStoreRestockTime, timeText);
}
std::string PlayerProfile::getGardenStoreRefreshRestockTime() const {
    return readKey(playerprofilegarden_detail::kStoreRestockTime);
}

// A stock is its size and one key per offer. A longer earlier stock leaves its extra keys behind; the size
// hides them.
void PlayerProfile::setGardenStoreInventory(const GardenStoreStock& stock) {
    namespace d = playerprofilegarden_detail;
    // For a stock of one unsold item 7 this stores size 1 and the text "7,0", which parseOffer
    // reads back as {false, 7}. An empty stock stores size 0 and writes no offers.
    writeKey(d::kStoreSize, int32_t(stock.size()));
    for (size_t i = 0; i < stock.size(); ++i)
        writeKey(d::kStoreItem, std::to_string(stock[i].second) + "," + (stock[i].first ? "1" : "0"), int(i));
}

void PlayerProfile::setGardenRegularStoreInventory(const GardenStoreStock& stock) {
    namespace d = playerprofilegarden_detail;
    // Same layout as the special store but under its own keys, so the two stocks can be replaced
    // independently.
    writeKey(d::kRegularStoreSize, int32_t(stock.size()));
    for (size_t i = 0; i < stock.size(); ++i)
        writeKey(d::kRegularStoreItem, std::to_string(stock[i].second) + "," + (stock[i].first ? "1" : "0"), int(i));
}

bool PlayerProfile::hasGardenStoreStock() const {
    namespace d = playerprofilegarden_detail;
    const int32_t storedSize = readKey(d::kStoreSize);
    // Sizes 1 to 4 count as a stock. With a stored 5 this says no, although
    // getGardenStoreInventory would still return up to four offers, so ask here first when
    // deciding whether to draw again.
    return storedSize > 0 && storedSize <= d::kSpecialStoreMaxOffers;
}

bool PlayerProfile::hasGardenRegularStoreStock() const {
    // No upper limit applies here, unlike the special store. A size that is too large is dealt
    // with while loading.
    return readKey(playerprofilegarden_detail::kRegularStoreSize) != 0;
}

PlayerProfile::GardenStoreStock PlayerProfile::getGardenStoreInventory() const {
    namespace d = playerprofilegarden_detail;
    GardenStoreStock stock;
    const int32_t size = readKey(d::kStoreSize);
    // Stops at whichever comes first, the stored size or the limit of four, so a huge or negative
    // size does no harm to the loop.
    for (int32_t i = 0; i < size && i < d::kSpecialStoreMaxOffers; ++i) {
        std::pair<bool, int32_t> offer;
        // An unreadable offer is left out and the rest move up. If the second of three is damaged,
        // the first and third come back at positions 0 and 1, so a position in the result need not
        // match the key's number.
        if (d::parseOffer(readKey(d::kStoreItem, i), offer)) stock.push_back(offer);
    }
    return stock;
}

PlayerProfile::GardenStoreStock PlayerProfile::getGardenRegularStoreInventory() const {
    namespace d = playerprofilegarden_detail;
    GardenStoreStock stock;
    const int32_t size = readKey(d::kRegularStoreSize);
    for (int32_t i = 0; i < size; ++i) {
        // A damaged size can promise more offers than were ever written: stop at the first missing one.
        if (!active_ || !active_->hasKey(d::kRegularStoreItem.text(i))) break;
        std::pair<bool, int32_t> offer;
        // A damaged text is skipped and the loop goes on, whereas a key that does not exist ends
        // it above.
        if (d::parseOffer(readKey(d::kRegularStoreItem, i), offer)) stock.push_back(offer);
    }
    return stock;
}
