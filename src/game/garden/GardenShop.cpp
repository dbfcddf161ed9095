#include "game/garden/GardenShop.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/RemoteConfig.h"
#include "game/garden/GardenSeeds.h"
#include "game/money/Wallet.h"

namespace garden_shop_detail {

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

}  // namespace garden_shop_detail

void GardenShop::refreshSale() const {
    using namespace garden_shop_detail;
    const std::vector<GardenStoreItem> items = tables_.getGardenStoreItems();
    const GardenSeeds seeds(tables_, toppings_, config_, profile_);
    std::vector<const GardenStoreItem*> candidates;
    int others = 0;
    for (const GardenStoreItem& item : items) {
        if (item.weight <= 0 || item.storeMark == "store") continue;
        if (isSeedRow(item)) {
            if (!seeds.isUnlocked(tables_.getPlantIdByName(item.plantName), false)) continue;
        } else {
            if (item.adMark == "ad") continue;
            ++others;
        }
        candidates.push_back(&item);
    }
    if (candidates.empty()) return;

    const int seedCount = static_cast<int>(candidates.size()) - others;
    const int seedRepeats = (seedCount / 4) * 4 < kSeedsForVariety ? kSeedRepeatsFew : kSeedRepeatsMany;
    const auto repeatsOf = [seedRepeats](const GardenStoreItem& item) {
        return item.itemKind == "Item" ? kItemRepeats : seedRepeats;
    };
    std::vector<double> weights;
    for (const GardenStoreItem* item : candidates) weights.push_back(item->weight);

    std::mt19937 generator(kFirstSeed);
    generator.seed(getServerTime());
    std::map<std::string, int> taken;
    PlayerProfile::GardenStoreStock stock;
    // An offer whose key is sold out drops out of the draw; when every candidate has, the sale stays short.
    while (stock.size() < kOffers && std::any_of(weights.begin(), weights.end(), [](double w) { return w > 0; })) {
        std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
        const GardenStoreItem& chosen = *candidates[pick(generator)];
        stock.emplace_back(false, chosen.id);
        ++taken[chosen.name];
        for (size_t i = 0; i < candidates.size(); ++i)
            if (taken[candidates[i]->name] >= repeatsOf(*candidates[i])) weights[i] = 0;
    }
    profile_.setGardenStoreInventory(stock);
}

void GardenShop::refreshRegularStock() const {
    using namespace garden_shop_detail;
    PlayerProfile::GardenStoreStock stock;
    for (const GardenStoreItem& item : tables_.getGardenStoreItems())
        if (item.storeMark == "regular") stock.emplace_back(false, item.id);
    profile_.setGardenRegularStoreInventory(stock);
}

GardenStoreItem GardenShop::item(int32_t id) const {
    using namespace garden_shop_detail;
    const std::vector<GardenStoreItem> items = tables_.getGardenStoreItems();
    for (const GardenStoreItem& row : items)
        if (row.id == id) return row;
    return items.empty() ? GardenStoreItem{} : items.front();
}

// A store without a stock it can show draws one first, and the draw is saved at once.
PlayerProfile::GardenStoreStock GardenShop::saleStock() const {
    using namespace garden_shop_detail;
    if (!profile_.hasGardenStoreStock()) {
        refreshSale();
        profile_.save();
    }
    return profile_.getGardenStoreInventory();
}

PlayerProfile::GardenStoreStock GardenShop::regularStock() const {
    using namespace garden_shop_detail;
    if (!profile_.hasGardenRegularStoreStock()) {
        refreshRegularStock();
        profile_.save();
    }
    return profile_.getGardenRegularStoreInventory();
}

GardenWeedReward GardenShop::rollWeedReward() const {
    using namespace garden_shop_detail;
    const int32_t draw = randomInt(kRewardDraws);
    int32_t runningSum = 0;
    GardenWeedReward reward;
    bool drawn = false;
    for (const GardenWeedReward& row : tables_.getGardenWeedRewards()) {
        // Truncated after every row, so a weight below a hundredth of a percent adds nothing.
        runningSum = static_cast<int32_t>(static_cast<float>(runningSum) + row.chance * kWeightScale);
        if (runningSum > draw) {
            reward = row;
            drawn = true;
            break;
        }
    }
    if (!drawn) return GardenWeedReward{};

    if (reward.kind == "fund") {
        Wallet::grantFunds(Wallet::Posting::GardenFind, reward.amount, Wallet::Keep::Saved);
        reward.picture = "ui/money_icon";
    } else if (reward.kind == "gem") {
        // Saved like the money a weed turns up: a gem shown flying to the meter must not be lost.
        Wallet::grantGems(Wallet::Posting::GardenFind, reward.amount, Wallet::Keep::Saved);
        reward.picture = "ui/gem_icon";
    } else if (reward.kind == "seed") {
        const int32_t seedType = kRewardSeedTypes[randomInt(std::size(kRewardSeedTypes))];
        profile_.setCounterGardenSeed(profile_.getCounterGardenSeed(seedType) + reward.amount, seedType);
        reward.picture = "GardenInventory/seedbag_" + tables_.getGardenPlant(seedType).name;
    }
    return reward;
}
