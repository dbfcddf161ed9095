#pragma once
// Set-up shared by the render benchmarks: the OpenGL renderer of one hidden window per program (made on first
// use and kept for the rest of the run), and the frame figures every render benchmark reports.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/services/GLView.h"

namespace bench_support {

// The hidden window's OpenGL renderer; nullptr (with the benchmark marked skipped) when this machine gives no
// OpenGL 3.3 context.
inline engine::Renderer* openGLRendererOrSkip(benchmark::State& state) {
    setenv("FORNALIA_HEADLESS", "1", 0);
    static engine::GLView* view = [] {
        engine::GLView* v = engine::GLView::createWithScreenSize("bench");
        if (v) v->retain();
        return v;
    }();
    if (!view || !view->isDrawingPixels()) {
        state.SkipWithError("no OpenGL 3.3 context");
        return nullptr;
    }
    return view->getRenderer();
}

// The last frame's batches ("draw_calls") and vertices as benchmark counters.
inline void reportFrameStats(benchmark::State& state, engine::Renderer* renderer) {
    state.counters["draw_calls"] = renderer->getLastFrameStats().drawCalls;
    state.counters["vertices"] = renderer->getLastFrameStats().vertices;
}

}  // namespace bench_support
