// The server messages and the statistics client: building and reading a 300 KB message through its envelope
// (deflate and cipher both ways; budget 20 ms of CPU), reading a 2,000-message statistics batch (3 ms), writing
// that batch's cache file (30 ms), and the per-frame updates of the server door and the statistics client with
// nothing due (1 us for both).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/DataBuffer.h"
#include "core/MessageEnvelope.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace {

// About 300 KB of save entries, varied enough that deflate does real work.
std::unique_ptr<SaveUserDataMessage> largeSave() {
    std::map<std::string, std::string> entries;
    for (int i = 0; entries.size() < 6000; ++i)
        entries["KEY_" + std::to_string(i * 7919 % 100003)] =
            "value " + std::to_string(i) + " of the long-played shop " + std::to_string(i * 31 % 977);
    return std::make_unique<SaveUserDataMessage>("session", 42, std::move(entries));
}

void BM_Build300KBMessageAndReadItBack(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    const std::unique_ptr<SaveUserDataMessage> save = largeSave();
    size_t plainBytes = 0;
    for (auto _ : state) {
        std::unique_ptr<DataBuffer> plain = save->serialize();
        plainBytes = plain->length;
        MessageEnvelope out;
        std::unique_ptr<DataBuffer> sealed = out.build(*plain);
        MessageEnvelope in;
        in.parse(sealed.get());
        std::unique_ptr<ServerMessage> read = ServerMessage::createFromBuffer(*in.payload, in.version);
        benchmark::DoNotOptimize(read);
    }
    state.counters["plain_bytes"] = double(plainBytes);
}
BENCHMARK(BM_Build300KBMessageAndReadItBack)->Unit(benchmark::kMillisecond);

// A batch of 2,000 events as the statistics client sends and caches it.
std::unique_ptr<AdvConsolidatedAnalyticsMessage> fullBatch() {
    auto batch = std::make_unique<AdvConsolidatedAnalyticsMessage>();
    batch->restamp(777, "win32", "1.0.0 (1)");
    for (int i = 0; i < 2000; ++i) {
        auto event = std::make_unique<GenericEvent>();
        event->setText(0, "PLAYERS_DURING_WINTER_EVENT_" + std::to_string(i));
        event->setText(1, "win32");
        event->setText(2, "1.0.0 (1)");
        batch->addMessage(std::move(event));
    }
    return batch;
}

void BM_Read2000MessageBatch(benchmark::State& state) {
    const std::unique_ptr<DataBuffer> bytes = fullBatch()->serialize();
    for (auto _ : state) {
        bytes->position = 0;
        std::unique_ptr<ServerMessage> read = ServerMessage::createFromBuffer(*bytes, ServerMessage::kProtocolVersion);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_Read2000MessageBatch)->Unit(benchmark::kMillisecond);

// A writable folder of its own and a player who shares data with a statistics server that is never reached.
struct StatisticsFolder {
    StatisticsFolder() {
        char pattern[] = "/tmp/fornalia-bench-XXXXXX";
        folder = mkdtemp(pattern);
        engine::setLogSink([](std::string_view) {});
        engine::FileUtils::getInstance()->setWritablePath(folder);
        setenv("FORNALIA_SECONDARY_SERVER_URL", "http://127.0.0.1:9/analytics", 1);
        platform::GameSettings::getInstance().load();
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->load();
        profile->setInt("player_age", 30, true);
        profile->setAnalyticsId(777);
        profile->setAnalyticsLastApiVersion(Analytics::kDataVersion);
    }
    ~StatisticsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

StatisticsFolder& sharedFolder() {
    static StatisticsFolder folder;
    return folder;
}

void BM_Write2000MessageCache(benchmark::State& state) {
    sharedFolder();
    Analytics* analytics = Analytics::getInstance();
    // The benchmark's function runs more than once: the batch is filled once.
    for (int i = int(analytics->getQueuedCount()); i < 2000; ++i)
        analytics->logGenericEvent("EVENT_" + std::to_string(i));
    for (auto _ : state) analytics->saveCache();
    state.counters["queued"] = double(analytics->getQueuedCount());
}
BENCHMARK(BM_Write2000MessageCache)->Unit(benchmark::kMillisecond);

void BM_ServerAndStatisticsUpdateNothingDue(benchmark::State& state) {
    sharedFolder();
    Analytics* analytics = Analytics::getInstance();
    ServerAPI* server = ServerAPI::getInstance();
    for (auto _ : state) {
        // A frame that brings neither timer to its end.
        server->update(0.0f);
        analytics->update(0.0f);
    }
}
BENCHMARK(BM_ServerAndStatisticsUpdateNothingDue);

}  // namespace
