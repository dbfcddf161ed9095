// The local friends' list: fifty rows, each with its portrait drawn from the avatar parts and clipped by the
// round mask, put into a friend section (aim: at most 40 ms of this thread's CPU), and a frame of that list
// while the player scrolls it (aim: at most 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBenchSupport.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "game/social/SocialLocalManager.h"
#include "social/SocialSectionFriend.h"

namespace friends_list_bench {

constexpr int kRows = 50;

// Fifty neighbours with made-up looks, cycling through the shipped ones.
std::vector<SocialPlayerInfo> fiftyNeighbours() {
    SocialLocalManager* friends = SocialLocalManager::getInstance();
    std::vector<SocialPlayerInfo> known = friends->getSuggestedNPCs("");
    std::vector<SocialPlayerInfo> players;
    for (int i = 0; i < kRows && !known.empty(); ++i) {
        SocialPlayerInfo player = known[static_cast<size_t>(i) % known.size()];
        player.avatarString = SocialLocalManager::makeRandomAvatarString();
        players.push_back(player);
    }
    return players;
}

struct FriendsGame : bench_support::BenchGameFolder {
    FriendsGame() {
        engine::testing::Harness::reset();
        bench_support::startGameInEnglish();
        engine::testing::Harness::runScene(engine::Scene::create());
        section = SocialSectionFriend::create(engine::Size(1200, 700), "Type a name", 0.0f);
        engine::Director::getInstance()->getRunningScene()->addChild(section);
        // The sheets stay loaded, as while the hub is open.
        for (const char* sheet : {"Social", "Portraits", "AvatarComponents"}) SheetHolds::getInstance()->load(sheet);
        players = fiftyNeighbours();
    }
    ~FriendsGame() { engine::testing::Harness::reset(); }

    void fill() {
        std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
        const engine::Size size(section->getContentSize().width, section->getRowHeight());
        for (const SocialPlayerInfo& player : players) {
            engine::RefPtr<SocialFriendViewItem> row = SocialFriendViewItem::create(player, size);
            row->addButtonsForRelationship();
            rows.push_back(row);
        }
        section->setRows(std::move(rows), false, "", "nobody");
    }

    SocialSectionFriend* section = nullptr;
    std::vector<SocialPlayerInfo> players;
};

void BM_FiftyRows(benchmark::State& state) {
    FriendsGame game;
    if (!game.section || game.players.size() != kRows) {
        state.SkipWithError("no friend section or too few neighbours");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        game.fill();
        worst = std::max(worst, bench_support::threadCpuSeconds() - start);
        state.PauseTiming();
        engine::testing::Harness::stepFrames(1);
        state.ResumeTiming();
    }
    state.counters["worst_cpu_ms"] = worst * 1000;
}
BENCHMARK(BM_FiftyRows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ScrollingFrame(benchmark::State& state) {
    FriendsGame game;
    if (!game.section) {
        state.SkipWithError("no friend section");
        return;
    }
    game.fill();
    engine::testing::Harness::stepFrames(2);
    engine::ui::ScrollView* view = game.section->getScrollView();
    auto* director = engine::Director::getInstance();
    float percent = 0;
    for (auto _ : state) {
        percent = percent >= 100.0f ? 0.0f : percent + 1.0f;
        view->jumpToPercentVertical(percent);
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    }
}
BENCHMARK(BM_ScrollingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace friends_list_bench
