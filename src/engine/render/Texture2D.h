#pragma once
// A picture the renderer can draw from: RGBA8 with premultiplied alpha (converted when uploaded), its size in
// pixels, and the filtering it is sampled with. Textures are shared by reference count: the TextureCache keeps
// the loaded ones, sprite frames and sprites retain what they show.
//
// Upload goes through the TextureDevice the OpenGL renderer installs while its context lives. A texture made
// with no device (unit tests with the null renderer, or before the window exists) keeps its pixels on the CPU
// and is uploaded the first time the OpenGL renderer binds it; after upload the CPU copy is dropped unless
// setKeepPixelData(true) asked to keep it (tests that inspect pixels). The CPU copy is never written once made,
// so textures made from the same premultiplied pixels (the art a test program keeps, see KeptArt) share it.
//
// A texture may also start with its pixels still on the way (PendingPixels: a baked page decoding on the
// picture decoder's thread). Its size is known at once, so sprites and frames are made from it as usual; the
// pixels are waited for the first time anything needs them (drawing, reading them back), so a texture is never
// shown empty. Textures made inside a DeferScope start this way where their loader can; a scene change opens
// one while it builds the next scene and then hands the pending pixels over a few at a time
// (finishPendingTextures) before the new scene shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

// The GPU side of textures, provided by the OpenGL renderer.
class TextureDevice {
public:
    virtual ~TextureDevice() = default;
    // A new texture of w x h premultiplied RGBA8 pixels (null pixels: uninitialised); 0 on failure.
    virtual uint32_t createTexture(int w, int h, const uint8_t* pixels, bool antiAlias) = 0;
    virtual void setTextureFiltering(uint32_t name, bool antiAlias) = 0;
    virtual void deleteTexture(uint32_t name) = 0;
    // Changes whenever a new context is made, so names from an old one are never used.
    virtual uint64_t generation() const = 0;
};

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // Premultiplied RGBA8 pixels, row 0 at the top, shared by every texture made from them; never written.
    using SharedPixels = std::shared_ptr<const std::vector<uint8_t>>;

    // Pixels still being made for a texture of a known size.
    class PendingPixels {
    public:
        virtual ~PendingPixels() = default;
        // Whether take() answers without waiting.
        virtual bool isReady() const = 0;
        // The premultiplied pixels (waiting for them when needed); null when they could not be made.
        virtual SharedPixels take() = 0;
        // Begins making the pixels on the side, for a source that waits to be asked (see createOnDemand).
        virtual void start() {}
        // Whether take() may be asked again once the pixels it gave are let go (see sleep()).
        virtual bool canMakeAgain() const { return false; }
        // Lets go of the pixels start() began making and nobody took yet, for a source that makes them again.
        virtual void stop() {}
    };

    // While one lives, loaders that can make textures whose pixels arrive later do so (see the class comment).
    class DeferScope {
    public:
        DeferScope();
        ~DeferScope();
        DeferScope(const DeferScope&) = delete;
        DeferScope& operator=(const DeferScope&) = delete;
    };
    static bool isDeferring();

    // A texture holding `image` (straight alpha, premultiplied here); nullptr for an empty image.
    static Texture2D* createWithImage(const Image& image);
    // A texture showing pixels premultiplied before (w x h, see premultiply); nullptr when they do not fit.
    static Texture2D* createWithPixels(int pixelsWide, int pixelsHigh, SharedPixels pixels);
    // The premultiplied copy of an image's straight-alpha pixels, as a texture holds them.
    static SharedPixels premultiply(const Image& image);
    // The same made in the image's own memory (a big sheet needs no second buffer); the image is left empty.
    static SharedPixels premultiply(Image&& image);

    bool initWithImage(const Image& image);
    bool initWithPixels(int pixelsWide, int pixelsHigh, SharedPixels pixels);
    // An uninitialised texture of the given size (the colour buffer of a render target).
    bool initWithSize(int pixelsWide, int pixelsHigh);
    // A texture of this size whose pixels `source` delivers later.
    static Texture2D* createPending(int pixelsWide, int pixelsHigh, std::shared_ptr<PendingPixels> source);
    bool isPending() const { return pending_ != nullptr; }

    // A texture of this size whose pixels `source` makes only once they are wanted: when the texture is woken
    // (wake(): the pixels are started on the side and, like any pending texture's, taken in by
    // finishPendingTextures) or else when it is first drawn or read. Pages of a sheet are made so, and woken
    // when a frame of theirs is asked for by name, so a page the scene never uses takes no memory.
    static Texture2D* createOnDemand(int pixelsWide, int pixelsHigh, std::shared_ptr<PendingPixels> source);
    // Whether the pixels are still unasked for.
    bool isAsleep() const { return asleep_; }
    void wake();
    // Lets the pixels go (the graphics card's copy and any other, or those woken and still on the way) when they
    // can be made again, so the texture is asleep once more; true when it was. Only for a texture nothing draws
    // from now: the pixels are made again the next time it is woken or drawn.
    bool sleep();
    // Whether it was woken and its pixels are still on the way (not yet taken in).
    bool isComing() const { return pending_ != nullptr && !asleep_; }

    // Takes in the pixels of pending textures whose pixels are ready, uploading each while a device is
    // installed, until `budgetSeconds` of work are spent (at least one texture when one is ready). Never waits
    // for pixels still being made. True while any texture is still pending.
    static bool finishPendingTextures(double budgetSeconds);
    static size_t pendingTextureCount();

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const { return Size(float(pixelsWide_), float(pixelsHigh_)); }
    // The size in points: pixels divided by the Director's content scale factor.
    Size getContentSize() const;
    bool hasPremultipliedAlpha() const { return true; }

    // Smooth (linear) or crisp (nearest) sampling.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAliased() const { return antiAlias_; }

    // The premultiplied pixels while a CPU copy is kept (empty otherwise), row 0 at the top.
    const std::vector<uint8_t>& getPixelData() const;
    // The premultiplied colour of one pixel of the CPU copy (transparent when there is none).
    uint32_t getPixelRGBA(int x, int y) const;
    // Rough memory held on the GPU and the CPU, in bytes (for the cache's report).
    size_t getMemoryBytes() const { return size_t(pixelsWide_) * size_t(pixelsHigh_) * 4; }

    // --- backend ---------------------------------------------------------------------------------------
    // The device name, uploading first when needed; 0 when there is no device or the pixels were lost.
    uint32_t ensureUploaded();
    uint32_t getName() const { return name_; }

    static void setDevice(TextureDevice* device);
    static TextureDevice* getDevice();
    static void setKeepPixelData(bool keep);

private:
    void dropCpuCopyIfUploaded();
    // Waits for pending pixels and takes them in; nothing for a texture that is not pending.
    void resolvePending() const;

    int pixelsWide_ = 0, pixelsHigh_ = 0;
    bool antiAlias_ = true;
    bool filteringDirty_ = false;
    bool renderTarget_ = false;
    mutable SharedPixels pixels_;  // the CPU copy; null when there is none
    mutable std::shared_ptr<PendingPixels> pending_;
    std::shared_ptr<PendingPixels> source_;  // what makes the pixels again after sleep(); null when nothing can
    mutable bool asleep_ = false;
    uint32_t name_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace engine
