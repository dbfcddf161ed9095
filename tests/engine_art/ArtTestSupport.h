#pragma once
// Helpers shared by the art tests: log capture and a fresh art library, frame cache and texture cache.
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"

namespace art_test {

// Collects log lines while alive, with the once-only lines allowed again.
struct LogCapture : test_support::CapturedLog {
    LogCapture() {
        engine::resetLogOnce();
        start();
    }
};

// Every singleton (the art ones among them) made afresh, and what they released freed.
inline void resetArt() {
    test_support::resetSingletons();
    engine::AutoreleasePool::current().drain();
}

// Straight-alpha colour of an Image pixel, for readable expectations.
inline engine::Color4B at(const engine::Image& image, int x, int y) { return image.getPixel(x, y); }

}  // namespace art_test
