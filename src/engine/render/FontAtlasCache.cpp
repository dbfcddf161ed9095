#include "engine/render/FontAtlasCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace fontatlascache_detail {

// The atlases live in a singleton like the engine's other caches, so the reset between tests starts each test
// with no atlas and no test depends on letters an earlier one made.
struct Cache : Singleton<Cache> {
    std::map<std::string, RefPtr<FontAtlas>> atlases;
    // Bitmap font files looked for and not found.
    std::set<std::string> missingFnt;
};

Cache& cache() { return *Cache::getInstance(); }

// Screens size their text in proportion to the window, so a long session meets many sizes: atlases no
// label uses any more are dropped once the cache holds this many.
constexpr size_t ROOMY = 32;

void makeRoom() {
    if (cache().atlases.size() >= ROOMY) FontAtlasCache::purgeUnused();
}

}  // namespace fontatlascache_detail

FontTTF* FontAtlasCache::getFontAtlasTTF(const FontFace& face, int pixelSize, int outlinePixels) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    outlinePixels = std::clamp(outlinePixels, 0, MAX_PIXEL_SIZE);
    std::string key = "ttf:" + face.path + "#" + std::to_string(face.index) + "@" + std::to_string(pixelSize) + "/" +
                      std::to_string(outlinePixels);
    auto& atlases = fontatlascache_detail::cache().atlases;
    auto found = atlases.find(key);
    if (found != atlases.end()) return static_cast<FontTTF*>(found->second.get());
    fontatlascache_detail::makeRoom();
    FontTTF* atlas = FontTTF::create(face, pixelSize, outlinePixels);
    if (atlas) atlases.emplace(key, atlas);
    return atlas;
}

FontFNT* FontAtlasCache::getFontAtlasFNT(const std::string& fntFile, const Vec2& imageOffset) {
    std::string key = "fnt:" + fntFile + "@" + std::to_string(imageOffset.x) + "," + std::to_string(imageOffset.y);
    auto& atlases = fontatlascache_detail::cache().atlases;
    auto found = atlases.find(key);
    if (found != atlases.end()) return static_cast<FontFNT*>(found->second.get());
    auto& missing = fontatlascache_detail::cache().missingFnt;
    if (missing.count(fntFile)) return nullptr;
    fontatlascache_detail::makeRoom();
    FontFNT* atlas = FontFNT::create(fntFile, imageOffset);
    if (atlas) atlases.emplace(key, atlas);
    else isFntFileMissing(fntFile);  // remembers a file that is not there
    return atlas;
}

bool FontAtlasCache::isFntFileMissing(const std::string& fntFile) {
    auto& missing = fontatlascache_detail::cache().missingFnt;
    if (missing.count(fntFile)) return true;
    if (FileUtils::getInstance()->isFileExist(fntFile)) return false;
    missing.insert(fntFile);
    return true;
}

void FontAtlasCache::purgeUnused() {
    auto& atlases = fontatlascache_detail::cache().atlases;
    for (auto it = atlases.begin(); it != atlases.end();) {
        // The cache's own reference is the last one (an autoreleased new atlas still counts its pool's).
        if (it->second->getReferenceCount() <= 1) it = atlases.erase(it);
        else ++it;
    }
}

void FontAtlasCache::purgeAll() {
    fontatlascache_detail::cache().atlases.clear();
    fontatlascache_detail::cache().missingFnt.clear();
}

size_t FontAtlasCache::getAtlasCount() { return fontatlascache_detail::cache().atlases.size(); }

}  // namespace engine
