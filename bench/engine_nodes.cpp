// One frame of a busy scene: 5,000 nodes, each with a running action, stepped through the Director (scheduler
// and actions) and then visited with no renderer. The frame budget at 90 frames a second is 11 ms; the
// scene graph's share should stay under 1 ms.
#include <benchmark/benchmark.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"

namespace {

constexpr int kLayers = 50;
constexpr int kNodesPerLayer = 100;  // 5,000 nodes in all

enum class Busy { Actions, Updates };

struct Spinner : engine::Node {
    void update(float dt) override { setRotation(getRotation() + 90.0f * dt); }
};

engine::Scene* buildScene(Busy busy) {
    auto* scene = engine::Scene::create();
    for (int l = 0; l < kLayers; ++l) {
        auto* layer = engine::Layer::create();
        scene->addChild(layer, l % 4);
        for (int i = 0; i < kNodesPerLayer; ++i) {
            engine::Node* node;
            if (busy == Busy::Updates) {
                node = new Spinner();
                node->autorelease();
            } else {
                node = engine::Node::create();
            }
            node->setContentSize(engine::Size(40, 40));
            node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            node->setPosition(float(i * 13 % 1366), float(l * 15 % 768));
            layer->addChild(node, i % 3 - 1);
            if (busy == Busy::Updates) {
                node->scheduleUpdate();
            } else if (i % 2 == 0) {
                node->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
            } else {
                auto* move = engine::MoveBy::create(1.0f, engine::Vec2(30, 10));
                node->runAction(
                    engine::RepeatForever::create(engine::Sequence::create(move, move->reverse(), nullptr)));
            }
        }
    }
    return scene;
}

void runFrames(benchmark::State& state, Busy busy) {
    engine::testing::Harness::reset();
    auto* director = engine::Director::getInstance();
    director->setRenderer(nullptr);
    auto* scene = buildScene(busy);
    director->runWithScene(scene);
    director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    for (auto _ : state) {
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        scene->visit(nullptr, engine::AffineTransform::IDENTITY, 0);
    }
    state.counters["nodes"] = kLayers * kNodesPerLayer;
    engine::testing::Harness::reset();
}

void BM_FrameWith5000Actions(benchmark::State& state) { runFrames(state, Busy::Actions); }
BENCHMARK(BM_FrameWith5000Actions)->Unit(benchmark::kMicrosecond);

void BM_FrameWith5000Updates(benchmark::State& state) { runFrames(state, Busy::Updates); }
BENCHMARK(BM_FrameWith5000Updates)->Unit(benchmark::kMicrosecond);

// Building the scene and tearing it down again (scene changes in the game build a few hundred nodes).
void BM_Build5000NodesAndTearDown(benchmark::State& state) {
    engine::testing::Harness::reset();
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene(buildScene(Busy::Actions));
        scene->cleanup();
        scene = nullptr;
        engine::AutoreleasePool::current().drain();
    }
    engine::testing::Harness::reset();
}
BENCHMARK(BM_Build5000NodesAndTearDown)->Unit(benchmark::kMillisecond);

}  // namespace
