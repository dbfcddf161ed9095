/*
 * Answers two questions about a seed number: whether it may be offered, and what it is called.
 * Both try a short list of particular seeds first; unlocking then falls back to the plant table
 * and the crop's topping, naming to an empty string. No answer is cached, so unlocking follows the
 * profile and tables as they are at the call.
 */
#include "game/garden/GardenSeeds.h"

#include <map>
#include <utility>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/orders/OrderWords.h"
#include "game/toppings/PlayerToppings.h"

namespace garden_seeds_detail {

constexpr int32_t kNoSeed = -1;
constexpr int32_t kGarlicSeed = 8;
constexpr int32_t kTomatoSeed = 1;
constexpr int32_t kJalapenoSeed = 9;
constexpr int32_t kAvocadoSeed = 10;

constexpr const char* kGarlicTutorialStarted = "CHAPTER4_GARLIC_TUTORIAL_STARTED";
constexpr const char* kTomatoTutorialDone = "chapter_4_garden_tomato_tutorial_done";
constexpr const char* kJalapenoTutorialDone = "chapter_4_garden_jalapeno_tutorial_done";

}  // namespace garden_seeds_detail

// The special cases can only grant: a seed that misses its own falls through to the crop rule at
// the end. With strict set, avocado (10) skips the event case but can still pass by that rule.
bool GardenSeeds::isUnlocked(int32_t seedType, bool strict) const {
    using namespace garden_seeds_detail;
    if (seedType == kNoSeed) return false;
    // Garlic opens as soon as its tutorial has started, while tomato and jalapeno wait until
    // theirs is done.
    if (seedType == kGarlicSeed &&
        (profile_.isChapter4GardenGarlicTutorialDone() || profile_.getBool(kGarlicTutorialStarted, false)))
        return true;
    if (seedType == kTomatoSeed && profile_.getBool(kTomatoTutorialDone, false)) return true;
    if (seedType == kJalapenoSeed && profile_.getBool(kJalapenoTutorialDone, false)) return true;
    if (seedType == kAvocadoSeed && !strict && SeasonCalendar(config_).isSummer23Active() &&
        profile_.hasSummer23ReceivedAvocado())
        return true;
    const GardenPlant plant = tables_.getGardenPlant(seedType);
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
    const auto crop = codes.find(plant.cropCode);
    // The order matters: crop->second may be read only after the code was found. A disabled row is
    // refused even when its topping is unlocked.
    return plant.enabled && crop != codes.end() &&
           PlayerToppings(toppings_, *PlayerProfile::getInstance()).isUnlockedById(crop->second);
}

// Seed 2, for example, takes the name of topping 7. A number in neither table, such as 6, gives
// the empty string.
std::string GardenSeeds::name(int32_t seedType) const {
    using namespace garden_seeds_detail;
    // Seeds named after their crop share the topping's name; the others have names of their own.
    static constexpr std::pair<int32_t, int32_t> kToppingNamed[] = {{2, 7},   {3, 6},   {4, 8},
                                                                    {11, 27}, {12, 28}, {13, 29}};
    for (const auto& [seed, topping] : kToppingNamed)
        if (seed == seedType) return OrderWords::toppingName(topping, false, true, false);
    static constexpr std::pair<int32_t, const char*> kOwnNames[] = {{0, "Eggplant"}, {1, "Tomato"},   {5, "Basil"},
                                                                    {8, "Garlic"},   {9, "Jalapeno"}, {10, "Avocado"}};
    for (const auto& [seed, name] : kOwnNames)
        if (seed == seedType) return I18N::translate(name, "Name of garden plant");
    return "";
}
