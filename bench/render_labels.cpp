// One frame of a busy counter scene's text: 200 labels (order tickets, prices, names) submitted to the
// renderer, measured with the null backend (scene walk, letter quads and batching alone) and with the
// OpenGL backend in a hidden window, frame presented. The "draw_calls" counter is the number of batches one
// frame needs.
//
// Three cases: every label in one font and size (one atlas: the labels batch together), labels in four
// sizes with a shadow on every fourth (four atlases, interleaved), and the first case with every label
// given a new string each frame (the cost of laying text out again, as counters and timers do).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"

namespace {

constexpr int kLabels = 200;

enum Mode { ONE_FONT = 0, MIXED = 1, NEW_STRINGS = 2 };

std::string ticket(int i, int frame) {
    static const char* const names[] = {"Margherita", "Funghi", "Quattro formaggi", "Diavola", "Marinara"};
    return std::to_string(i + 1) + ". " + names[(i + frame) % 5] + " x" + std::to_string(1 + (i + frame) % 3) + "  $" +
           std::to_string(8 + (i * 7 + frame) % 20) + ".50";
}

engine::RefPtr<engine::Node> buildScene(int mode, std::vector<engine::Label*>& labels) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    static const float sizes[] = {18, 24, 30, 40};
    for (int i = 0; i < kLabels; ++i) {
        float size = mode == MIXED ? sizes[i % 4] : 20;
        engine::Label* label = engine::Label::createWithBMFont("ChalkboardSE-Regular.fnt", ticket(i, 0));
        label->setBMFontSize(size);
        label->setTextColor(engine::Color4B(79, 23, 29, 255));
        if (mode == MIXED && i % 4 == 0) label->enableShadow(engine::Color4B(92, 24, 56, 255), engine::Size(0, -2));
        label->setPosition(float(40 + (i % 4) * 330), float(20 + (i / 4) * 15));
        label->setAnchorPoint(engine::Vec2(0, 0));
        root->addChild(label);
        labels.push_back(label);
    }
    return root;
}

void runFrames(benchmark::State& state, engine::Renderer* renderer) {
    engine::Director::getInstance();  // the game has its Director before any label; so does the benchmark
    int mode = int(state.range(0));
    std::vector<engine::Label*> labels;
    engine::RefPtr<engine::Node> scene = buildScene(mode, labels);
    engine::AutoreleasePool::current().drain();
    renderer->drawScene(scene);  // warm-up: letters made, pages uploaded
    int frame = 0;
    for (auto _ : state) {
        if (mode == NEW_STRINGS) {
            ++frame;
            for (int i = 0; i < kLabels; ++i) labels[size_t(i)]->setString(ticket(i, frame));
        }
        renderer->drawScene(scene);
    }
    bench_support::reportFrameStats(state, renderer);
}

void BM_LabelsNullBackend(benchmark::State& state) {
    engine::NullRenderer renderer;
    runFrames(state, &renderer);
}
BENCHMARK(BM_LabelsNullBackend)
    ->Arg(ONE_FONT)
    ->Arg(MIXED)
    ->Arg(NEW_STRINGS)
    ->ArgName("mode")
    ->Unit(benchmark::kMicrosecond);

void BM_LabelsOpenGL(benchmark::State& state) {
    engine::Renderer* renderer = bench_support::openGLRendererOrSkip(state);
    if (!renderer) return;
    runFrames(state, renderer);
}
BENCHMARK(BM_LabelsOpenGL)->Arg(ONE_FONT)->Arg(MIXED)->Arg(NEW_STRINGS)->ArgName("mode")->Unit(benchmark::kMicrosecond);

}  // namespace
