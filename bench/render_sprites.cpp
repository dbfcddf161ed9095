// One frame of a busy scene: 2,000 sprites cut from 3 atlases, built and submitted to the renderer.
// Measured with the null backend (scene walk, vertex building and batching alone) and with the OpenGL
// backend in a hidden window, frame presented (adds the driver's cost: with Mesa's software rasteriser that
// includes its vertex processing and binning on this thread). The "draw_calls" counter is the number of batches one
// frame needs. The 200 labels of a busy counter scene are left out until labels exist.
//
// Two layouts: sprites grouped by atlas (how scenes are built: one layer per sheet) and sprites interleaved
// across atlases (the worst case for batching).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kAtlases = 3;
constexpr int kCellsPerSide = 4;
constexpr int kCellPixels = 64;

struct Atlas {
    engine::RefPtr<engine::Texture2D> texture;
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
};

Atlas makeAtlas(int index) {
    const int side = kCellsPerSide * kCellPixels;
    engine::Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int cell = (y / kCellPixels) * kCellsPerSide + x / kCellPixels;
            image.setPixel(x, y,
                           engine::Color4B(uint8_t(40 * index + 10 * cell), uint8_t(255 - 12 * cell),
                                           uint8_t(90 * index), uint8_t(x % kCellPixels < 4 ? 0 : 255)));
        }
    Atlas atlas;
    atlas.texture = engine::Texture2D::createWithImage(image);
    for (int cell = 0; cell < kCellsPerSide * kCellsPerSide; ++cell) {
        engine::Rect rect(float(cell % kCellsPerSide * kCellPixels), float(cell / kCellsPerSide * kCellPixels),
                          kCellPixels, kCellPixels);
        atlas.frames.push_back(engine::SpriteFrame::createWithTexture(atlas.texture.get(), rect));
    }
    return atlas;
}

// The scene: grouped = one layer per atlas; otherwise sprite i comes from atlas i % 3.
engine::RefPtr<engine::Node> buildScene(const std::vector<Atlas>& atlases, bool grouped) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    std::vector<engine::Node*> layers;
    for (int a = 0; a < kAtlases; ++a) {
        layers.push_back(engine::Node::create());
        root->addChild(layers.back());
    }
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < kSprites; ++i) {
        int a = grouped ? i * kAtlases / kSprites : i % kAtlases;
        const Atlas& atlas = atlases[a];
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(atlas.frames[i % atlas.frames.size()]);
        sprite->setPosition(float(next() % 1366), float(next() % 768));
        sprite->setRotation(float(next() % 360));
        sprite->setScale(0.5f + float(next() % 100) / 100.0f);
        (grouped ? layers[a] : layers[0])->addChild(sprite);
    }
    return root;
}

void runFrames(benchmark::State& state, engine::Renderer* renderer, bool grouped) {
    std::vector<Atlas> atlases;
    for (int a = 0; a < kAtlases; ++a) atlases.push_back(makeAtlas(a));
    engine::RefPtr<engine::Node> scene = buildScene(atlases, grouped);
    engine::AutoreleasePool::current().drain();
    renderer->drawScene(scene);  // warm-up: uploads and buffer growth
    for (auto _ : state) renderer->drawScene(scene);
    bench_support::reportFrameStats(state, renderer);
}

void BM_FrameNullBackend(benchmark::State& state) {
    engine::NullRenderer renderer;
    runFrames(state, &renderer, state.range(0) != 0);
}
BENCHMARK(BM_FrameNullBackend)->Arg(1)->Arg(0)->ArgName("grouped")->Unit(benchmark::kMicrosecond);

void BM_FrameOpenGL(benchmark::State& state) {
    engine::Renderer* renderer = bench_support::openGLRendererOrSkip(state);
    if (!renderer) return;
    runFrames(state, renderer, state.range(0) != 0);
}
BENCHMARK(BM_FrameOpenGL)->Arg(1)->Arg(0)->ArgName("grouped")->Unit(benchmark::kMicrosecond);

}  // namespace
