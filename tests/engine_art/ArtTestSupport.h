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

namespace art_test {

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    engine::LogSink previous;
    LogCapture() {
        engine::resetLogOnce();
        previous = engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous); }
    bool contains(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

inline void resetArt() {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::ArtLibrary::destroyInstance();
    engine::AutoreleasePool::current().drain();
}

// Straight-alpha colour of an Image pixel, for readable expectations.
inline engine::Color4B at(const engine::Image& image, int x, int y) { return image.getPixel(x, y); }

}  // namespace art_test
