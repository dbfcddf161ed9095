// A title entry that finds 200 commands waiting for the player: gifts, unlocks, progress and a day, applied as
// the title applies them, with the one save at the end (aim: at most 10 ms of CPU for the list and its save).
// And one answer of 100,000 gifts, as a faulty or hostile server might send: taken up to its bound and saved
// once, within one frame (aim: at most 16 ms of CPU).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBenchSupport.h"
#include "game/title/ServerCommandRules.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/net/ServerCommandTable.h"

namespace server_commands_bench {

std::vector<ServerCommandRules::Command> waitingCommands(const ServerCommandTable& table) {
    const char* kinds[] = {"gift_funds",      "gift_gems",       "unlock_decoration",
                           "add_pass_tokens", "unlock_topping",  "add_event_task_progress",
                           "unlock_emblem",   "add_garden_seeds"};
    std::vector<ServerCommandRules::Command> commands;
    for (int i = 0; i < 200; ++i) {
        const char* kind = kinds[i % 8];
        const int32_t value = std::string(kind) == "unlock_topping" ? 3 + i % 10 : 1 + i % 50;
        commands.push_back({table.nameOf(kind), value});
    }
    return commands;
}

void BM_ApplyTwoHundredCommands(benchmark::State& state) {
    bench_support::BenchGameFolder folder;
    engine::testing::Harness::reset();
    bench_support::startGameInEnglish();
    const ServerCommandTable& table = ServerCommandTable::shared();
    const std::vector<ServerCommandRules::Command> commands = waitingCommands(table);
    ServerCommandRules rules(*GameManager::getInstance(), *PlayerProfile::getInstance(), table,
                             ServerCommandRules::Hooks{});
    double worst = 0;
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        benchmark::DoNotOptimize(rules.applyServerCommands(commands));
        worst = std::max(worst, bench_support::threadCpuSeconds() - start);
    }
    state.counters["worst_cpu_ms"] = worst * 1000;
    engine::testing::Harness::reset();
}
BENCHMARK(BM_ApplyTwoHundredCommands)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ApplyAnAnswerOfOneHundredThousandGifts(benchmark::State& state) {
    bench_support::BenchGameFolder folder;
    engine::testing::Harness::reset();
    bench_support::startGameInEnglish();
    const ServerCommandTable& table = ServerCommandTable::shared();
    const std::vector<ServerCommandRules::Command> gifts(100000, {table.nameOf("gift_gems"), 1});
    ServerCommandRules rules(*GameManager::getInstance(), *PlayerProfile::getInstance(), table,
                             ServerCommandRules::Hooks{});
    double worst = 0;
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        benchmark::DoNotOptimize(rules.applyServerCommands(gifts));
        worst = std::max(worst, bench_support::threadCpuSeconds() - start);
    }
    state.counters["worst_cpu_ms"] = worst * 1000;
    engine::testing::Harness::reset();
}
BENCHMARK(BM_ApplyAnAnswerOfOneHundredThousandGifts)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace server_commands_bench
