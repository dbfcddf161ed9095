/*
 * Builds a gift value from a story key and books it into the player's profile. forKey compares the
 * key with the known ones and fills the value itself or through a builder, setting both the data
 * grant() reads and the icons and sheets meant for display. grant() never looks at the icons, so
 * the two sides agree only because they are filled together.
 */
#include "counter/CounterStoryGift.h"

#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"

namespace counterstorygift_detail {

constexpr const char* kNightSheet = "Night Sprites";
// The counter garden's seed types.
constexpr int kTomatoSeed = 1;
constexpr int kGarlicSeed = 8;
constexpr int kJalapenoSeed = 9;
constexpr const char* kGarlicIcon = "icons/garden_garlic";
constexpr const char* kTomatoIcon = "icons/garden_tomato";
constexpr const char* kJalapenoIcon = "icons/garden_jalapeno";
constexpr const char* kZarorBoxIcon = "icons/pizzabox_zaror";
constexpr int kRecordPlayer = 229;
constexpr int kZivPlaque = 244;

// Zaror's seeds: the three counter-garden seeds, `amount` each, after his box when he gives one.
CounterStoryGift zarorGift(int amount, bool box) {
    CounterStoryGift gift;
    gift.seedAmount = amount;
    gift.seeds = {kGarlicSeed, kTomatoSeed, kJalapenoSeed};
    gift.zarorBox = box;
    gift.sheets = {kNightSheet};
    // The box goes in ahead of the seeds: zaror_100 gives the row box 1, garlic 1, tomato 1,
    // jalapeno 1, while zaror_50 has just the three seeds at 3 each.
    if (box) gift.icons.emplace_back(kZarorBoxIcon, 1);
    for (const char* icon : {kGarlicIcon, kTomatoIcon, kJalapenoIcon}) gift.icons.emplace_back(icon, amount);
    return gift;
}

CounterStoryGift decorationGift(int decoration, const char* icon) {
    CounterStoryGift gift;
    gift.decoration = decoration;
    const DecorItemInfo item = DecorManager::getInstance()->getShopItem(decoration);
    // An item without an extra sheet leaves the list empty, so no empty name is handed on for
    // loading.
    if (!item.extraSheet.empty()) gift.sheets.push_back(item.extraSheet);
    gift.icons.emplace_back(icon, 1);
    return gift;
}

}  // namespace counterstorygift_detail

CounterStoryGift CounterStoryGift::forKey(const std::string& key) {
    namespace d = counterstorygift_detail;
    if (key == "plantlady_dust") {
        CounterStoryGift gift;
        // The amount is written twice here, once for the profile and once for the icon below;
        // change both together.
        gift.seedAmount = 5;
        gift.seeds = {d::kGarlicSeed};
        gift.sheets = {d::kNightSheet};
        gift.icons.emplace_back(d::kGarlicIcon, 5);
        return gift;
    }
    if (key == "zaror_50") return d::zarorGift(3, false);
    if (key == "zaror_100") return d::zarorGift(1, true);
    if (key == "zaror_150") return d::zarorGift(3, true);
    if (key == "zaror_200" || key == "zaror_250") return d::zarorGift(5, true);
    if (key == "zuvoruve") return d::decorationGift(d::kRecordPlayer, "icons/record_player");
    if (key == "vozar") return d::decorationGift(d::kZivPlaque, "icons/ziv_plaque");
    return CounterStoryGift();
}

bool CounterStoryGift::grant() const {
    PlayerProfile* profile = PlayerProfile::getInstance();
    bool lookChanged = false;
    if (zarorBox) {
        profile->unlockZuzuzBox(kZarorBox, WriteMode::Active);
        profile->setCurrentZuzuzBox(static_cast<uint32_t>(kZarorBox), WriteMode::Active);
        lookChanged = true;
    }
    // Seeds are added to the present count, so 4 garlic seeds become 9 with a gift of 5. A second
    // grant of the same gift would add them again. Seeds alone leave the result false.
    for (int seed : seeds) profile->setCounterGardenSeed(profile->getCounterGardenSeed(seed) + seedAmount, seed);
    if (decoration != 0) {
        DecorManager::getInstance()->equipItem(decoration);
        lookChanged = true;
    }
    return lookChanged;
}
