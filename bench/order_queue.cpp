// Drawing the day's order queue while a promotional ad runs, as buying an ad does in the middle of a frame: 200
// order dialogs (one, two and three pizzas, halves, category words, the house special) on day 12, every topping
// owned, each dialog's orders resolved and checked, weighed and drawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"
#include "game/orders/OrderQueue.h"

namespace order_queue_bench {

// The order texts the 200 rows cycle through.
const char* const kOrders[] = {
    "[tms, ch, pe]",
    "[sa, ch, mu, ol]",
    "[tms, ch, ga]",
    "[sa, ch, pe|sa, ch, bp]",
    "[tms, ch, sh][sa, ch]",
    "[sa, ch, any_veggie]",
    "[tms, ch, hm, pi]",
    "[house_special]",
    "[sa, ch, ao]",
    "[tms, ch, ck][tms, ch, co][sa, ch, ep]",
    "[sa, ch, any_meat, -bn]",
    "[tms, ch, st, ja]",
    "[pes, ch, bl]",
    "[tms, ch, tr|tms, ch, fg]",
    "[dbs, ch, po, tf]",
    "[sa, ch, zu, ae, wt]",
};

// Prepares the process-wide objects the benchmark reads, in dependency order: tables and toppings
// first, then the profile that owns those toppings, then the dialogs. The library may call a
// benchmark function several times while it settles the iteration count, so the destructor drops
// these instances and the next call sets up new ones.
struct QueueSetUp {
    QueueSetUp() {
        // An array rather than a pointer to a literal, because mkdtemp writes the final name over
        // the X's.
        char pattern[] = "/tmp/fornalia-bench-XXXXXX";
        folder = mkdtemp(pattern);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::setLogSink([](std::string_view) {});
        CSVManager* tables = CSVManager::getInstance();
        tables->loadZuzuzOrderCodes();
        tables->loadPromoAds();
        tables->loadPromoAdChances();
        GameManager* manager = GameManager::getInstance();
        manager->loadToppings("toppings.csv");
        std::string dialogs = "header\n";
        // Fields are split on "#" because the order texts hold commas. Row i = 199 takes text 199
        // % 16 = 7 and becomes "say#plainly#0#[house_special]##49#4#200####". As 4 divides 16, a
        // given text gets the same 1 + i % 4 value in all its rows.
        for (int i = 0; i < 200; ++i)
            dialogs += "say#plainly#0#" + std::string(kOrders[i % std::size(kOrders)]) + "##" +
                       std::to_string(10 + i % 40) + "#" + std::to_string(1 + i % 4) + "#" + std::to_string(i + 1) +
                       "####\n";
        // The lambda keeps its own copy of the rows, since the local string ends with this
        // constructor. It has to be installed before loadDialogs takes the table reader below;
        // other tables still come from loadGameTable.
        manager->setTableSource([dialogs](const std::string& member, bool hasHeader) {
            if (member == "dialog.csv") return splitCsvText(dialogs, "#", hasHeader);
            return loadGameTable(member, hasHeader);
        });
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (const ToppingInfo& topping : manager->getToppingList())
            profile->setHasTopping(topping.keyName, true, WriteMode::Active);
        for (int32_t stocked : {18, 19, 20, 25, 26})
            ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), stocked, 500);
        profile->setBool("HAS_SEEN_HOUSE_SPECIAL_TUTORIAL", true, false);
        profile->setDay(12);
        OrderQueue::getInstance()->loadDialogs(manager->tableReader());
        // "Smells good", Blue tier, bought today.
        PromoAdInfo ad = tables->getPromoAds().at(1);
        // `ad` is a copy, so these edits leave the loaded ad table as it was.
        ad.week = 1;
        ad.tier = 1;
        profile->setCurrentPromoAd(ad);
        profile->setPromoCurrentDuration(12);
    }
    ~QueueSetUp() {
        OrderQueue::destroyInstance();
        GameManager::destroyInstance();
        CSVManager::destroyInstance();
        PlayerProfile::destroyInstance();
        // The error_code overload reports failure without throwing, which would end the program if
        // it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

void BM_GenerateOrderWithAdRunning(benchmark::State& state) {
    // Declared first so that it is destroyed last: the pointers below stay valid until the
    // counters have been read.
    QueueSetUp setUp;
    GameManager* manager = GameManager::getInstance();
    OrderQueue* queue = OrderQueue::getInstance();
    for (auto _ : state) {
        queue->generate(*manager, *PlayerProfile::getInstance(), 12);
        benchmark::DoNotOptimize(queue->dayQueue().data());
    }
    state.counters["dialogs"] = double(queue->dialogs().size());
    state.counters["queued"] = double(queue->dayQueue().size());
}
BENCHMARK(BM_GenerateOrderWithAdRunning)->Unit(benchmark::kMillisecond);

}  // namespace order_queue_bench
