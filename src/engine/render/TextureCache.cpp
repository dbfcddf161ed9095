/*
 * Finds or makes textures by key and holds one reference to each in a map ordered by key. A path
 * is first turned into its key and looked up; on a miss, addImage tries a picture file, then a
 * baked page whose pixels arrive later, then the recipe's finished pixels. Whichever source
 * answers, the new texture is stored through addMade, which looks the key up again and leaves an
 * existing entry in place. The removal methods drop only the map's reference, so a texture
 * retained elsewhere outlives its entry.
 */
#include "engine/render/TextureCache.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ArtBakedSheet.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/KeptArt.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace texturecache_detail {
// The size test must come first: with a text shorter than the tail the unsigned subtraction would
// wrap round and compare would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A real picture file for `key`, through the search paths.
bool loadPictureFile(const std::string& key, Image& out) {
    // A file that is not found fails silently, since a recipe may still supply the picture; one
    // that is found but cannot be read is logged once per key. Either way the caller goes on to
    // the recipe.
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (full.empty()) return false;
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(full);
    if (data.empty() || !out.initWithImageData(data.data(), data.size())) {
        logOnce("texturecache.bad." + key, "TextureCache: cannot read picture \"%s\"", full.c_str());
        return false;
    }
    return true;
}

// The picture's recipe baked ahead of time (see ArtBakedSheet) or drawn, or kept from an earlier drawing (see
// KeptArt); empty when no recipe defines it.
std::vector<KeptArt::Picture> drawPictureRecipe(const std::string& key) {
    ArtLibrary* art = ArtLibrary::getInstance();
    const ArtRecipe* recipe = art->findPicture(key);
    if (!recipe) return {};
    // The scale is part of the key, so pages kept for one art scale are not looked up under
    // another.
    return KeptArt::picturesFor(KeptArt::keyOf("picture", recipe->name, art->getScale()), KeptArt::contentOf({recipe}),
                                [&] { return ArtBakedSheet::picturePages(*art, *recipe); });
}
}  // namespace texturecache_detail

std::string TextureCache::keyForPath(const std::string& path) {
    if (texturecache_detail::endsWith(path, ".ccz")) {
        // "Sheet.pvr.ccz" and "Sheet.ccz" both stand for "Sheet.png".
        std::string stem = path.substr(0, path.size() - 4);
        // Both endings are tried in turn: "Sheet.pvr.ccz" is cut to "Sheet.pvr", then "Sheet", and
        // becomes "Sheet.png". Without the second test "Sheet.png.ccz" would end as
        // "Sheet.png.png".
        if (texturecache_detail::endsWith(stem, ".pvr")) stem.resize(stem.size() - 4);
        if (texturecache_detail::endsWith(stem, ".png")) stem.resize(stem.size() - 4);
        return stem + ".png";
    }
    return path;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string key = keyForPath(path);
    if (Texture2D* cached = getTextureForKey(key)) return cached;

    Image image;
    if (texturecache_detail::loadPictureFile(key, image)) return addImage(image, key);
    // Taken only inside a DeferScope and while KeptArt is not keeping pictures. No pending pages
    // means falling through to the recipe path below, which has the pixels in hand before the
    // texture is made.
    if (Texture2D::isDeferring() && !KeptArt::isKeeping()) {
        ArtLibrary* art = ArtLibrary::getInstance();
        if (const ArtRecipe* recipe = art->findPicture(key)) {
            ArtBakedSheet::PendingPages pending = ArtBakedSheet::pendingPicturePages(*art, *recipe);
            const ArtBakedSheet::Layout layout = ArtBakedSheet::layoutOfPicture(*art, *recipe);
            if (!pending.empty())
                return addPending(layout.pageSizes[0].first, layout.pageSizes[0].second, pending[0], key);
        }
    }
    std::vector<KeptArt::Picture> drawn = texturecache_detail::drawPictureRecipe(key);
    if (drawn.empty()) {
        logOnce("texturecache.missing." + key, "TextureCache: no picture or recipe for \"%s\"", path.c_str());
        return nullptr;
    }
    // Only the first page becomes the texture.
    return addPixels(drawn[0].pixelsWide, drawn[0].pixelsHigh, drawn[0].pixels, key);
}

Texture2D* TextureCache::addPixels(int pixelsWide, int pixelsHigh, Texture2D::SharedPixels pixels,
                                   const std::string& key) {
    // The lambda moves from the captured argument, so it may run once at most; addMade keeps to
    // that.
    return addMade(key, [&] { return Texture2D::createWithPixels(pixelsWide, pixelsHigh, std::move(pixels)); });
}

Texture2D* TextureCache::addPending(int pixelsWide, int pixelsHigh, std::shared_ptr<Texture2D::PendingPixels> source,
                                    const std::string& key) {
    return addMade(key, [&] { return Texture2D::createPending(pixelsWide, pixelsHigh, std::move(source)); });
}

Texture2D* TextureCache::addOnDemand(int pixelsWide, int pixelsHigh, std::shared_ptr<Texture2D::PendingPixels> source,
                                     const std::string& key) {
    return addMade(key, [&] { return Texture2D::createOnDemand(pixelsWide, pixelsHigh, std::move(source)); });
}

// On a hit `make` is not called, so the size and pixels offered are ignored. The lookup also tries
// the ".png" form, yet a new texture is stored under the key exactly as given.
Texture2D* TextureCache::addMade(const std::string& key, const std::function<Texture2D*()>& make) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = make();
    if (texture) textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    // Looked up before premultiplying, so a hit costs no pixel conversion.
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    if (image.empty()) return nullptr;
    return addPixels(image.getWidth(), image.getHeight(), Texture2D::premultiply(image), key);
}

// The exact key wins over its ".png" form. The pointer returned carries no reference of its own: a
// caller that keeps it past a removal must retain it.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyForPath(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyForPath(key));
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // The scan runs to the end, so the texture goes from every key that holds it. The pointer is
    // only compared, as the first erase may already have destroyed the texture.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->getReferenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

// Textures still retained elsewhere live on, but the next addImage for their path makes a second
// texture.
void TextureCache::removeAllTextures() { textures_.clear(); }

std::string TextureCache::getCachedTextureInfo() const {
    std::string text;
    // Sizes come from the dimensions even when no pixels are held, so sleeping textures are summed
    // apart. A 1024x1024 texture counts 4194304 bytes: 4096 KB on its line, 4.00 MB in the sum.
    size_t total = 0, asleep = 0;
    for (const auto& [key, texture] : textures_) {
        text += stringFormat("\"%s\" rc=%u %dx%d %zu KB%s\n", key.c_str(), texture->getReferenceCount(),
                             texture->getPixelsWide(), texture->getPixelsHigh(), texture->getMemoryBytes() / 1024,
                             texture->isAsleep() ? " (asleep)" : "");
        (texture->isAsleep() ? asleep : total) += texture->getMemoryBytes();
    }
    text += stringFormat("TextureCache: %zu textures, %.2f MB in memory, %.2f MB asleep\n", textures_.size(),
                         total / (1024.0 * 1024.0), asleep / (1024.0 * 1024.0));
    return text;
}

}  // namespace engine
