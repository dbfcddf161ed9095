#pragma once
// The game's saved files beside the profile, each driven the way the game drives it: a number saved into it,
// and the number read back by a fresh start of its owner (-1 when it holds none). The settings file and the
// store's statistics and leaderboards live in the writable folder the engine's FileUtils points at.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MadePizzaEntry.h"
#include "core/PlayerProfile.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "platform/StoreClient.h"
#include "platform/StoreLeaderboards.h"
#include "platform/StoreUserStats.h"

namespace saved_files {

struct Kind {
    const char* file;  // relative to the writable folder
    std::function<bool(int32_t)> save;
    std::function<int32_t()> load;
    // A line the file could hold, for a file grown past its read bound with nothing but good lines.
    std::string goodLine;
};

inline std::string storeFolder() { return engine::FileUtils::getInstance()->getWritablePath() + "store/"; }

// A store client started and holding its statistics, as the game has it once the title runs.
inline std::unique_ptr<platform::StoreClient> startStore() {
    auto client = std::make_unique<platform::StoreClient>(storeFolder());
    if (!client->init()) return nullptr;
    client->userStats().requestCurrentStats();
    client->runCallbacks();
    return client;
}

inline platform::LeaderboardHandle findBoard(platform::StoreClient& client) {
    platform::LeaderboardHandle handle = 0;
    client.leaderboards().findLeaderboard("Days Open", [&](platform::LeaderboardHandle h) { handle = h; });
    client.runCallbacks();
    return handle;
}

inline std::vector<Kind> kinds() {
    return {
        {"UserDefault.txt",
         [](int32_t n) {
             engine::UserDefault::getInstance()->setIntegerForKey("counter", n);
             return engine::UserDefault::getInstance()->flush();
         },
         [] {
             engine::UserDefault::destroyInstance();
             return engine::UserDefault::getInstance()->getIntegerForKey("counter", -1);
         },
         "PREFERRED_GFX=HD\n"},
        {"store/stats.txt",
         [](int32_t n) {
             struct Stored : platform::StoreUserStats::Listener {
                 bool ok = false;
                 void onUserStatsStored(uint32_t, platform::StoreResult result) override {
                     ok = result == platform::StoreResult::Ok;
                 }
             } stored;
             auto client = startStore();
             if (!client || !client->userStats().setStat("counter", n)) return false;
             client->userStats().addListener(&stored);
             client->userStats().storeStats();
             client->runCallbacks();
             client->userStats().removeListener(&stored);
             return stored.ok;
         },
         [] {
             auto client = startStore();
             int32_t value = 0;
             if (!client || !client->userStats().getStat("counter", value) || value == 0) return -1;
             return value;
         },
         "int\tserved_customers\t12\n"},
        {"store/leaderboards.txt",
         [](int32_t n) {
             auto client = startStore();
             if (!client) return false;
             bool saved = false;
             client->leaderboards().uploadScore(findBoard(*client), platform::LeaderboardUploadMethod::ForceUpdate, n,
                                                [&](const platform::LeaderboardUploadResult& r) { saved = r.success; });
             client->runCallbacks();
             return saved;
         },
         [] {
             auto client = startStore();
             if (!client) return -1;
             int32_t score = -1;
             const uint64_t me = client->getUserId();
             client->leaderboards().downloadEntries(findBoard(*client), platform::LeaderboardRange::Global, 1, 100,
                                                    [&](const std::vector<platform::LeaderboardEntry>& entries) {
                                                        for (const auto& e : entries)
                                                            if (e.userId == me) score = e.score;
                                                    });
             client->runCallbacks();
             return score;
         },
         "entry\t77\t5\tAnn\n"},
        {"made_pizzas.dat",
         [](int32_t n) {
             PlayerProfile::getInstance()->saveMadePizzas({{"[ch]", uint32_t(n)}});
             return true;
         },
         [] {
             const std::vector<MadePizzaEntry> pizzas = PlayerProfile::getInstance()->loadMadePizzas();
             return pizzas.empty() ? -1 : int32_t(pizzas.front().count);
         },
         ""},
    };
}

}  // namespace saved_files
