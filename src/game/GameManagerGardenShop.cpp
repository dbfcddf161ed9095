// The garden's shops and extras: the four offers of the seed sale drawn by weight, the regular seed stock,
// the reward a pulled weed gives, the gadgets sold at night and whether one still works, and the evening
// glow laid over the garden pictures.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/money/Wallet.h"

namespace gamemanager_garden_shop_detail {

constexpr size_t kOffers = 4;
// The generator's usual first seed; the draw then reseeds it with the second, so a sale drawn twice within
// one second comes out the same.
constexpr uint32_t kFirstSeed = 5489u;
// Below this many seed candidates (counted in fours) a seed may fill the whole sale; from it on, twice each.
constexpr int kSeedsForVariety = 8;
constexpr int kSeedRepeatsFew = 4, kSeedRepeatsMany = 2;
constexpr int kItemRepeats = 1;
// Weed reward weights are percents of 10,000 draws.
constexpr int32_t kRewardDraws = 10000;
constexpr float kWeightScale = 100.0f;
// The seeds a weed may give: eggplant only.
constexpr int32_t kRewardSeedTypes[] = {0};

bool isSeedRow(const GardenStoreItem& item) { return item.itemKind == "seed"; }

}  // namespace gamemanager_garden_shop_detail

void GameManager::refreshGardenStore() {
    namespace d = gamemanager_garden_shop_detail;
    const CSVManager* tables = CSVManager::getInstance();
    const std::vector<GardenStoreItem> items = tables->getGardenStoreItems();
    std::vector<const GardenStoreItem*> candidates;
    int others = 0;
    for (const GardenStoreItem& item : items) {
        if (item.weight <= 0 || item.storeMark == "store") continue;
        if (d::isSeedRow(item)) {
            if (!isPlantUnlocked(tables->getPlantIdByName(item.plantName), false)) continue;
        } else {
            if (item.adMark == "ad") continue;
            ++others;
        }
        candidates.push_back(&item);
    }
    if (candidates.empty()) return;

    const int seeds = static_cast<int>(candidates.size()) - others;
    const int seedRepeats = (seeds / 4) * 4 < d::kSeedsForVariety ? d::kSeedRepeatsFew : d::kSeedRepeatsMany;
    const auto repeatsOf = [seedRepeats](const GardenStoreItem& item) {
        return item.itemKind == "Item" ? d::kItemRepeats : seedRepeats;
    };
    std::vector<double> weights;
    for (const GardenStoreItem* item : candidates) weights.push_back(item->weight);

    std::mt19937 generator(d::kFirstSeed);
    generator.seed(getServerTime());
    std::map<std::string, int> taken;
    PlayerProfile::GardenStoreStock stock;
    // An offer whose key is sold out drops out of the draw; when every candidate has, the sale stays short.
    while (stock.size() < d::kOffers && std::any_of(weights.begin(), weights.end(), [](double w) { return w > 0; })) {
        std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
        const GardenStoreItem& chosen = *candidates[pick(generator)];
        stock.emplace_back(false, chosen.id);
        ++taken[chosen.name];
        for (size_t i = 0; i < candidates.size(); ++i)
            if (taken[candidates[i]->name] >= repeatsOf(*candidates[i])) weights[i] = 0;
    }
    PlayerProfile::getInstance()->setGardenStoreInventory(stock);
}

void GameManager::refreshGardenRegularStore() {
    PlayerProfile::GardenStoreStock stock;
    for (const GardenStoreItem& item : CSVManager::getInstance()->getGardenStoreItems())
        if (item.storeMark == "regular") stock.emplace_back(false, item.id);
    PlayerProfile::getInstance()->setGardenRegularStoreInventory(stock);
}

GardenStoreItem GameManager::getGardenStoreItem(int32_t id) const {
    const std::vector<GardenStoreItem> items = CSVManager::getInstance()->getGardenStoreItems();
    for (const GardenStoreItem& item : items)
        if (item.id == id) return item;
    return items.empty() ? GardenStoreItem{} : items.front();
}

GardenWeedReward GameManager::rollWeedReward() {
    namespace d = gamemanager_garden_shop_detail;
    const int32_t draw = randomInt(d::kRewardDraws);
    int32_t runningSum = 0;
    GardenWeedReward reward;
    bool drawn = false;
    for (const GardenWeedReward& row : CSVManager::getInstance()->getGardenWeedRewards()) {
        // Truncated after every row, so a weight below a hundredth of a percent adds nothing.
        runningSum = static_cast<int32_t>(static_cast<float>(runningSum) + row.chance * d::kWeightScale);
        if (runningSum > draw) {
            reward = row;
            drawn = true;
            break;
        }
    }
    if (!drawn) return GardenWeedReward{};

    PlayerProfile* profile = PlayerProfile::getInstance();
    if (reward.kind == "fund") {
        Wallet::grantFunds(Wallet::Posting::GardenFind, reward.amount, Wallet::Keep::Saved);
        reward.picture = "ui/money_icon";
    } else if (reward.kind == "gem") {
        // Saved like the money a weed turns up: a gem shown flying to the meter must not be lost.
        Wallet::grantGems(Wallet::Posting::GardenFind, reward.amount, Wallet::Keep::Saved);
        reward.picture = "ui/gem_icon";
    } else if (reward.kind == "seed") {
        const int32_t seedType = d::kRewardSeedTypes[randomInt(std::size(d::kRewardSeedTypes))];
        profile->setCounterGardenSeed(profile->getCounterGardenSeed(seedType) + reward.amount, seedType);
        reward.picture = "GardenInventory/seedbag_" + CSVManager::getInstance()->getGardenPlant(seedType).name;
    }
    return reward;
}

bool GameManager::isDrPriceItemActive(const std::string& name) {
    if (getDrPriceItem(name).name != name) return false;
    expireDrPriceItem(name);
    return PlayerProfile::getInstance()->getDrPrice(name) != -1;
}

int32_t GameManager::getFirstDrPriceItemProgress() const {
    // Without a gadget row no progress ever reaches the gadgets.
    int32_t first = INT32_MAX;
    for (const DrPriceItem& gadget : CSVManager::getInstance()->getDrPriceItems())
        first = std::min(first, gadget.number2);
    return first;
}

engine::Color3B GameManager::getGardenDaylightTint(float timeOfDay) {
    // The sun sets a little after the first third of the garden's day: a warm glow that fades to night blue.
    const float fromPeak = (1.0f - timeOfDay) * 9.0f - 6.25f;
    const float glow = std::max(0.0f, 0.8f - fromPeak * fromPeak);
    const auto channel = [glow](float dark, float light) {
        return static_cast<uint8_t>(static_cast<int>(dark + (light - dark) * glow));
    };
    return engine::Color3B(channel(0, 222), channel(0, 71), channel(20, 54));
}
