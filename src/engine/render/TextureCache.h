#pragma once
// The shared textures, by key. A picture named by file is loaded once: from a real file through FileUtils's
// search paths when one is shipped, else from its art recipe, baked ahead of time or drawn (ArtBakedSheet);
// ".ccz" names stand for the ".png" art of the same name. Textures made from Images are stored under the key
// the caller gives. While a scene change defers pixels (Texture2D::DeferScope), a baked picture's texture is made
// at once and its pixels decode on the picture decoder's thread. One instance, reached through getInstance(); destroyInstance() empties it (tests reset
// between cases).
#include <functional>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

class TextureCache : public Singleton<TextureCache> {
public:
    // The texture for a picture file; nullptr when there is neither a file nor a recipe for it.
    Texture2D* addImage(const std::string& path);
    // Stores a texture made from `image` under `key` (an existing entry of that key is returned as it is).
    Texture2D* addImage(const Image& image, const std::string& key);
    // The same for pixels premultiplied before, shared with whoever else holds them.
    Texture2D* addPixels(int pixelsWide, int pixelsHigh, Texture2D::SharedPixels pixels, const std::string& key);
    // The same for pixels still on the way (see Texture2D::createPending).
    Texture2D* addPending(int pixelsWide, int pixelsHigh, std::shared_ptr<Texture2D::PendingPixels> source,
                          const std::string& key);
    // The same for pixels made only once wanted (see Texture2D::createOnDemand).
    Texture2D* addOnDemand(int pixelsWide, int pixelsHigh, std::shared_ptr<Texture2D::PendingPixels> source,
                           const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops every texture that nothing outside the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    // One line per texture (key, size, references) and a total, for the debug log.
    std::string getCachedTextureInfo() const;

    // The key a picture file is stored under (".ccz" -> ".png").
    static std::string keyForPath(const std::string& path);

private:
    friend class Singleton<TextureCache>;
    TextureCache() = default;
    // The texture under `key`, else the one `make` gives (nullptr stores nothing), stored under `key`.
    Texture2D* addMade(const std::string& key, const std::function<Texture2D*()>& make);
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
