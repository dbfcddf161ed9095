// The social hub: building it with forty friends on its friends page, the local friends, the discover lists
// and the avatar editor (aim: at most 80 ms of this thread's CPU), and showing its avatar section, which puts
// the saved look back on the figure and every grid (aim: at most 60 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "GameBenchSupport.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/net/ServerAPI.h"
#include "game/social/SocialLocalManager.h"
#include "social/SocialLayer.h"

namespace social_hub_bench {

constexpr int kFriends = 40;

struct HubGame : bench_support::BenchGameFolder {
    HubGame() {
        engine::testing::Harness::reset();
        bench_support::startGameInEnglish();
        engine::testing::Harness::runScene(engine::Scene::create());
        ServerAPI* server = ServerAPI::getInstance();
        server->setSession("bench-session");
        for (int i = 0; i < kFriends; ++i) {
            SocialPlayerInfo player;
            player.playerId = 100 + static_cast<uint32_t>(i);
            player.username = "Friend" + std::to_string(i);
            player.relationship = SocialPlayerInfo::kFriend;
            player.avatarString = SocialLocalManager::makeRandomAvatarString();
            server->addFriendToCache(player);
        }
    }
    ~HubGame() { engine::testing::Harness::reset(); }
};

void BM_HubWithFortyFriends(benchmark::State& state) {
    HubGame game;
    // A first hub draws the pictures of its sheets once; the game keeps them for every later visit.
    engine::testing::Harness::runScene(SocialLayer::createScene("12:00", false));
    engine::testing::Harness::runScene(engine::Scene::create());
    double worst = 0;
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::Scene* scene = SocialLayer::createScene("12:00", false);
        worst = std::max(worst, bench_support::threadCpuSeconds() - start);
        state.PauseTiming();
        if (!scene) {
            state.SkipWithError("no hub");
            return;
        }
        engine::testing::Harness::runScene(scene);
        engine::testing::Harness::runScene(engine::Scene::create());
        state.ResumeTiming();
    }
    state.counters["worst_cpu_ms"] = worst * 1000;
}
BENCHMARK(BM_HubWithFortyFriends)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AvatarSection(benchmark::State& state) {
    HubGame game;
    engine::Scene* scene = SocialLayer::createScene("12:00", false);
    if (!scene) {
        state.SkipWithError("no hub");
        return;
    }
    engine::testing::Harness::runScene(scene);
    auto* hub = dynamic_cast<SocialLayer*>(engine::testing::Harness::findByName("social_hub"));
    double worst = 0;
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        hub->showSection(SocialLayer::kAvatarSection);
        worst = std::max(worst, bench_support::threadCpuSeconds() - start);
        state.PauseTiming();
        hub->showSection(SocialLayer::kFriendsSection);
        engine::testing::Harness::stepFrames(1);
        state.ResumeTiming();
    }
    state.counters["worst_cpu_ms"] = worst * 1000;
}
BENCHMARK(BM_AvatarSection)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace social_hub_bench
