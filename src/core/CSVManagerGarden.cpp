// CSVManager: the garden's shop offers, plants and weeding rewards.
#include "core/CSVManager.h"
#include "core/CSVManagerParsing.h"
#include "core/CSVManagerTables.h"
#include "engine/base/Log.h"

namespace csvmanager_garden {

// The shop label is a text with one "%d" for the amount ("%d tomato seeds"). The placeholder is replaced
// by hand rather than handing a table text to printf as a format.
std::string fillLabel(const std::string& label, int32_t amount) {
    std::string text = label;
    // With an amount of 5, "%d tomato seeds" becomes "5 tomato seeds". Only the first placeholder
    // is filled, and a label without one stays as written.
    stringReplaceFirst(text, "%d", std::to_string(amount));
    return text;
}

}  // namespace csvmanager_garden

void CSVManager::loadGardenStoreItems() {
    gardenStoreItems_.clear();
    reader_.read(csvmanager_tables::kGardenStoreItems, [this](const CsvRow& row) {
        GardenStoreItem item;
        item.id = stringToInt(row[0]);
        item.name = row[1];
        // Read ahead of its column order because fillLabel on the next line needs the amount;
        // swapping the two would print the item's default amount.
        item.amount = stringToInt(row[11]);
        item.label = csvmanager_garden::fillLabel(row[2], item.amount);
        item.text3 = row[3];
        item.adMark = row[4];
        item.number5 = stringToInt(row[5]);
        item.storeMark = row[6];
        item.itemKind = row[7];
        item.plantName = row[8];
        item.weight = stringToInt(row[9]);
        item.description = row[10];
        gardenStoreItems_.push_back(std::move(item));
    });
}

void CSVManager::loadGardenPlants() {
    gardenPlants_.clear();
    reader_.read(csvmanager_tables::kGardenPlants, [this](const CsvRow& row) {
        GardenPlant plant;  // the slot state keeps its defaults
        plant.seedType = stringToInt(row[16]);
        plant.cropCode = row[1];
        plant.name = row[0];
        // A plant that is switched off is still stored, so it keeps its position in the list and
        // can be found by name. Callers that care have to test this flag themselves.
        plant.enabled = csvmanager_parse::isTrueText(row[2]);
        plant.sortOrder = stringToInt(row[3]);
        plant.refineUpgrade = row[4];
        plant.reservedA = stringToInt(row[15]);
        plant.harvestYield = stringToInt(row[7]);
        plant.growthCap = stringToInt(row[5]);
        plant.growthTime = stringToInt(row[6]);
        plant.weedTimer = stringToInt(row[8]);
        plant.weedChance = stringToInt(row[9]);
        plant.reservedB = stringToInt(row[10]);
        plant.refinedGrowthTime = stringToInt(row[11]);
        plant.refinedHarvestYield = stringToInt(row[12]);
        plant.refinedWeedInterval = stringToInt(row[13]);
        plant.refinedWeedChance = stringToInt(row[14]);
        gardenPlants_.push_back(std::move(plant));
    });
}

void CSVManager::loadGardenWeedRewards() {
    gardenWeedRewards_.clear();
    reader_.read(csvmanager_tables::kGardenWeedRewards, [this](const CsvRow& row, size_t i) {
        GardenWeedReward reward;
        reward.kind = row[0];
        reward.amount = stringToInt(row[1]);
        // A damaged amount reads as 0, but a damaged chance drops the whole row, so a typing error
        // can't pass for a real chance of 0.
        if (!csvmanager_parse::parseFraction(row[2], reward.chance)) {
            engine::log("gardenPrepWeedRewards.csv: row %zu has a chance that is not a number; skipped", i + 1);
            return;
        }
        gardenWeedRewards_.push_back(std::move(reward));
    });
}

// Takes a position in table order, not a seed type. A position outside the list gives a default
// plant, and the log key contains the index, so each bad position is reported separately.
GardenPlant CSVManager::getGardenPlant(int index) const {
    if (index < 0 || size_t(index) >= gardenPlants_.size()) {
        engine::logOnce("csv-garden-plant-" + std::to_string(index), "No garden plant at position %d", index);
        return GardenPlant();
    }
    return gardenPlants_[size_t(index)];
}

// Gives the seed type from column 16, which is not a position for getGardenPlant. Names must match
// exactly; if two plants share one, the earlier row answers.
int32_t CSVManager::getPlantIdByName(const std::string& name) const {
    for (const GardenPlant& plant : gardenPlants_)
        if (plant.name == name) return plant.seedType;
    return -1;
}
