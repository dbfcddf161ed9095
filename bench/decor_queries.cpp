// One night-shop screen's questions to the decoration catalogue: what each of the ten categories offers today,
// over the catalogue we ship, for a player who owns and uses a few things. Every query walks the whole item
// list, refreshes ownership from the profile and copies the rows; the shop asks this once per screen build and
// should stay well under 2 ms for all ten.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"

namespace decor_queries_bench {

void BM_ShopScreenAvailability(benchmark::State& state) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->useEmptyStorage();
    profile->setDay(9);
    DecorManager* decor = DecorManager::getInstance();
    try {
        decor->loadData();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (int id : {7, 30, 31, 35, 136}) profile->unlockDecor(id, WriteMode::Active);
    decor->placeShopItem(30);
    decor->placeShopItem(136);
    static const char* const kCategories[] = {
        "0_SHOP_ITEM",     "1_SHOP_WALL",   "2_SHOP_FLOOR",   "3_KITCHEN_PIZZABOX",
        "4_EXTERIOR_ITEM", "5_GARDEN_ITEM", "6_OTHER_MASCOT", "7_OTHER_DIALOGUE_BUBBLE",
        "8_SHOP_TROPHY",   "9_TOPPING_SKIN"};
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const char* category : kCategories) rows += decor->getAvailableItemsInCategory(category).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_offered"] = double(rows);
}
BENCHMARK(BM_ShopScreenAvailability)->Unit(benchmark::kMicrosecond);

}  // namespace decor_queries_bench
