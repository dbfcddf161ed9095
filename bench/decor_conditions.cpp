// Testing the conditions of every decoration, as the night shop does when it lists its tabs: the shipped
// catalogue, and a larger one of 600 items whose lists mix every kind of named condition a catalogue may use
// (chapter gates, seasonal windows and their days before and after, owned decorations, topping counts, the
// winter set), with the seasons switched on by a remote configuration.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "game/decor/DecorManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"
#include "game/NamedConditions.h"

namespace decor_conditions_bench {

// The condition lists the larger catalogue's items cycle through.
const char* const kConditions[] = {
    "",
    "is_valentine",
    "is_valentine_pre&&!is_valentine",
    "winter_event&&current_day>3",
    "is_easter_over",
    "chapter3_progress>4",
    "chapter4_progress>11&&!chapter4_over",
    "decor_unlocked=162",
    "!decor_unlocked=175&&is_halloween",
    "golden_set_available&&show_gold_decor",
    "number_toppings_unlocked>5",
    "halloween23_schedule>7",
    "duzader_decor_all_purchased",
    "autumn_event&&autumn_day>2",
    "is_carnival_over&&!is_carnival",
};
// The fifteen condition lists go round exactly 40 times in 600 items, so each kind weighs the same
// in the figure.
constexpr int kItems = 600;

// Answers a configuration request from memory, so the run needs no network and the same seasons
// are on every time.
class SeasonsOn : public RemoteConfigTransport {
public:
    // The callback runs before this call returns, so no frame or wait is needed for the answer to
    // arrive.
    void requestConfig(int, AnswerCallback onAnswer) override {
        Answer answer;
        answer.kind = Answer::Kind::Config;
        for (const char* stem :
             {"VALENTINES_23", "WINTER_22", "EASTER_23", "HALLOWEEN_23", "GOLDEN_SET", "AUTUMN_22", "CARNIVAL_23"}) {
            answer.values[std::string(stem) + "_ENABLED"] = engine::Value(true);
            // The window runs over the year's end: it opens on 20 December and closes on 6
            // January, so the end date is the earlier one within a calendar year.
            answer.values[std::string(stem) + "_START_DATE"] = engine::Value("12/20");
            answer.values[std::string(stem) + "_END_DATE"] = engine::Value("1/6");
        }
        answer.serverTime = getServerTime();
        onAnswer(answer);
    }
};

// Both benchmarks build this first: it fixes the date, the profile's day and the configuration
// that the conditions are tested against.
struct CatalogueSetUp {
    CatalogueSetUp() {
        // A writable array, because mkdtemp puts the folder's real name over the X's in place.
        char pattern[] = "/tmp/fornalia-bench-XXXXXX";
        folder = mkdtemp(pattern);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::setLogSink([](std::string_view) {});
        // 22 December: inside the seasons' windows.
        std::tm calendar{};
        // The tm structure counts years from 1900 and months from 0, so these give 123 and 11,
        // December 2023.
        calendar.tm_year = 2023 - 1900;
        calendar.tm_mon = 11;
        calendar.tm_mday = 22;
        calendar.tm_hour = 12;
        // A negative value lets mktime work out for itself whether summer time applies.
        calendar.tm_isdst = -1;
        const int64_t now = static_cast<int64_t>(mktime(&calendar));
        // The time is captured by value, as the local variable is gone when the clock is read;
        // each reading gives the same noon.
        setLocalClock([now] { return now; });
        GameManager::getInstance()->loadToppings("toppings.csv");
        PlayerProfile::getInstance()->load();
        PlayerProfile::getInstance()->setDay(12);
        RemoteConfig* config = RemoteConfig::getInstance();
        // Set before the request below, which is to be answered by this transport.
        config->setTransport(std::make_unique<SeasonsOn>());
        config->request([](bool) {});
        // Item 16 takes list 1, as 16 % 15 is 1. Parsing here keeps its cost out of the timed
        // loop.
        for (int i = 0; i < kItems; ++i) lists.push_back(parseConditionTerms(kConditions[i % std::size(kConditions)]));
    }
    ~CatalogueSetUp() {
        setLocalClock(nullptr);
        DecorManager::destroyInstance();
        RemoteConfig::destroyInstance();
        GameManager::destroyInstance();
        PlayerProfile::destroyInstance();
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::vector<std::vector<ConditionTerm>> lists;
};

void BM_CheckEveryDecorationsConditions(benchmark::State& state) {
    CatalogueSetUp setUp;
    int holding = 0;
    for (auto _ : state) {
        // Started again on each pass, so the counter gives the items that hold in one pass and not
        // a sum over the iterations.
        holding = 0;
        for (const std::vector<ConditionTerm>& terms : setUp.lists) holding += checkConditions(terms) ? 1 : 0;
        // Keeps the compiler from dropping the checks as work whose result is not used.
        benchmark::DoNotOptimize(holding);
    }
    state.counters["items"] = kItems;
    state.counters["holding"] = holding;
}
BENCHMARK(BM_CheckEveryDecorationsConditions)->Unit(benchmark::kMillisecond);

void BM_CheckTheShippedCatalogue(benchmark::State& state) {
    CatalogueSetUp setUp;
    DecorManager* decor = DecorManager::getInstance();
    decor->loadData();
    // Fetched once ahead of the loop, so the time covers testing the conditions and not loading or
    // listing the catalogue.
    const std::vector<DecorItemInfo> items = decor->getItemsInCategories({}, true);
    int holding = 0;
    for (auto _ : state) {
        holding = 0;
        for (const DecorItemInfo& item : items) holding += checkConditions(item.conditions) ? 1 : 0;
        benchmark::DoNotOptimize(holding);
    }
    state.counters["items"] = double(items.size());
    state.counters["holding"] = holding;
}
BENCHMARK(BM_CheckTheShippedCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace decor_conditions_bench
