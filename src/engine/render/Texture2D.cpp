/*
 * Carries a picture's pixels from their source to the graphics card and lets them go when they can
 * be made again. A texture made on demand starts asleep; wake() starts its source and queues it,
 * and finishPendingTextures takes queued pixels in and uploads them within a time budget. Drawing
 * or reading sooner goes through resolvePending, which takes the pixels at once. The device, the
 * queue and the single band upload are shared by all textures, so whatever ends a texture's wait
 * or its life must clear its entries there. A texture name counts only while the device's
 * generation matches the one it was made in.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/Image.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/TextureRows.h"
#include "engine/services/Director.h"

namespace engine {

namespace texture_detail {
// Null until setDevice is called. Until then textures keep their pixels in memory, and
// ensureUploaded answers 0.
TextureDevice* g_device = nullptr;
bool g_keepPixelData = false;
// A depth rather than a flag, so nested DeferScopes work: deferring ends when the outermost one
// closes.
int g_deferDepth = 0;
// The textures whose pixels are still on the way, oldest first (main thread only).
std::vector<Texture2D*>& pendingTextures() {
    // The list holds plain pointers and no references, so a texture must leave it before it is
    // destroyed. Sleeping textures are not in it.
    static std::vector<Texture2D*> pending;
    return pending;
}
void forgetPending(const Texture2D* texture) {
    auto& pending = pendingTextures();
    // Does nothing for a texture that is not queued, so callers need not check first.
    pending.erase(std::remove(pending.begin(), pending.end(), texture), pending.end());
}

// A page bigger than this reaches the graphics card a band of rows at a time, a few bands a frame.
constexpr size_t kBandBytes = 256 * 1024;

// The one texture being filled band by band: its texture name (not yet the texture's own), the rows written
// so far and the context it was made in.
struct BandUpload {
    Texture2D* texture = nullptr;
    // Becomes the texture's name_ only after the last row. Until then it has to be deleted
    // separately from name_ wherever the upload is given up.
    uint32_t name = 0;
    int rowsDone = 0;
    uint64_t generation = 0;
};
BandUpload g_band;

// The limit itself still goes whole: 256x256 is exactly 262144 bytes and not band sized, while
// 512x512 takes 1 MB and is.
bool isBandSized(int pixelsWide, int pixelsHigh) { return size_t(pixelsWide) * size_t(pixelsHigh) * 4 > kBandBytes; }

// A page 1024 wide has 4096 bytes a row and so 64 rows a band. A row larger than a band still
// gives 1, so every band makes progress, and a width of 0 does not divide by zero.
int rowsPerBand(int pixelsWide) { return std::max(1, int(kBandBytes / (size_t(std::max(1, pixelsWide)) * 4))); }

float contentScaleFactor() {
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}
}  // namespace texture_detail

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    // A texture is in the queue only while it has a pending source and is awake.
    if (pending_ && !asleep_) texture_detail::forgetPending(this);
    TextureDevice* device = texture_detail::g_device;
    if (texture_detail::g_band.texture == this) {
        // After the context changes, an old name means nothing or may stand for another texture,
        // so it is deleted only in the generation it came from.
        if (device && device->generation() == texture_detail::g_band.generation)
            device->deleteTexture(texture_detail::g_band.name);
        texture_detail::g_band = {};
    }
    if (name_ != 0 && device && device->generation() == generation_) device->deleteTexture(name_);
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        // The texture is not in the autorelease pool yet, so a failed one is deleted directly. A
        // good one is autoreleased, and the caller must retain it to keep it.
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPixels(int pixelsWide, int pixelsHigh, SharedPixels pixels) {
    auto* texture = new Texture2D();
    if (!texture->initWithPixels(pixelsWide, pixelsHigh, std::move(pixels))) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

// Queues the texture straight away and leaves source_ empty, so sleep() refuses it once its pixels
// are in. It does not call start() on the source.
Texture2D* Texture2D::createPending(int pixelsWide, int pixelsHigh, std::shared_ptr<PendingPixels> source) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || !source) return nullptr;
    auto* texture = new Texture2D();
    texture->pixelsWide_ = pixelsWide;
    texture->pixelsHigh_ = pixelsHigh;
    texture->pending_ = std::move(source);
    texture_detail::pendingTextures().push_back(texture);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createOnDemand(int pixelsWide, int pixelsHigh, std::shared_ptr<PendingPixels> source) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || !source) return nullptr;
    auto* texture = new Texture2D();
    texture->pixelsWide_ = pixelsWide;
    texture->pixelsHigh_ = pixelsHigh;
    // Copied before the next line moves the pointer away. A source that works only once is not
    // remembered, and its texture cannot go back to sleep.
    if (source->canMakeAgain()) texture->source_ = source;
    texture->pending_ = std::move(source);
    // Asleep means that pending_ is set but not started and that the texture is not queued; wake()
    // relies on this when it uses pending_ without a check.
    texture->asleep_ = true;
    texture->autorelease();
    return texture;
}

void Texture2D::wake() {
    if (!asleep_) return;
    asleep_ = false;
    pending_->start();
    texture_detail::pendingTextures().push_back(this);
}

// Answers whether the texture is asleep afterwards, which includes one that already was. Callers
// adding up freed bytes have to leave those out themselves.
bool Texture2D::sleep() {
    namespace d = texture_detail;
    if (asleep_) return true;
    // Render targets hold drawn content that no source can give back, and without a repeatable
    // source the picture would be lost.
    if (!source_ || renderTarget_ || !source_->canMakeAgain()) return false;
    if (pending_) {
        // Woken and not yet taken in: what was started on the side is dropped.
        if (pending_ != source_) return false;
        // pending_ stays set to the same source, so a later wake() can start it again.
        source_->stop();
        d::forgetPending(this);
        asleep_ = true;
        return true;
    }
    TextureDevice* device = d::g_device;
    // A page caught part-way has its unfinished texture in g_band and not in name_, so both places
    // are cleared.
    if (d::g_band.texture == this) {
        if (device && device->generation() == d::g_band.generation) device->deleteTexture(d::g_band.name);
        d::g_band = {};
    }
    if (name_ != 0 && device && device->generation() == generation_) device->deleteTexture(name_);
    name_ = 0;
    pixels_.reset();
    // With the source back in pending_, the texture is as createOnDemand left it, and its size
    // stays known all along.
    pending_ = source_;
    asleep_ = true;
    return true;
}

Texture2D::DeferScope::DeferScope() { ++texture_detail::g_deferDepth; }
Texture2D::DeferScope::~DeferScope() { --texture_detail::g_deferDepth; }
bool Texture2D::isDeferring() { return texture_detail::g_deferDepth > 0; }

void Texture2D::resolvePending() const {
    if (!pending_) return;
    // pending_ is emptied before the pixels are taken, so a later call returns at once and the
    // source is released at the end of this one.
    std::shared_ptr<PendingPixels> source = std::move(pending_);
    pending_.reset();
    // A sleeping texture never entered the queue; its source is asked for the pixels directly,
    // without start().
    if (asleep_) asleep_ = false;
    else texture_detail::forgetPending(this);
    SharedPixels pixels = source->take();
    // Four bytes a pixel, so a 64x32 texture needs exactly 8192. Anything else is dropped, which
    // keeps uploads and pixel reads from running past the end of the buffer.
    if (pixels && pixels->size() == size_t(pixelsWide_) * size_t(pixelsHigh_) * 4) pixels_ = std::move(pixels);
    else
        logOnce("texture.pending", "Texture2D: the pixels of a %dx%d texture could not be made", pixelsWide_,
                pixelsHigh_);
}

// Takes at least one step if one is ready, even with a budget of zero, so repeated calls get
// through the queue. Each step is one band or one new page, and the time is checked only between
// steps. Answers true while pages are still on the way.
bool Texture2D::finishPendingTextures(double budgetSeconds) {
    namespace d = texture_detail;
    // The next band of the page part-way to the graphics card; false when no page is.
    const auto uploadNextBand = [] {
        d::BandUpload& band = d::g_band;
        Texture2D* texture = band.texture;
        if (!texture) return false;
        TextureDevice* device = d::g_device;
        auto* rowsDevice = dynamic_cast<TextureRowsDevice*>(device);
        if (!rowsDevice || band.generation != device->generation() || !texture->pixels_) {
            // The context went (or the pixels did): the texture uploads whole when it is next drawn.
            band = {};
            return true;
        }
        // The last band takes what is left: a page of 1024x1000 goes in 15 bands of 64 rows and
        // one of 40.
        const int rows = std::min(d::rowsPerBand(texture->pixelsWide_), texture->pixelsHigh_ - band.rowsDone);
        rowsDevice->uploadTextureRows(band.name, texture->pixelsWide_, band.rowsDone, rows,
                                      texture->pixels_->data() + size_t(band.rowsDone) * texture->pixelsWide_ * 4);
        band.rowsDone += rows;
        // Only a complete page gets its name, so nothing draws a half-filled one. The copy in
        // memory is needed for each band and can go only now.
        if (band.rowsDone >= texture->pixelsHigh_) {
            texture->name_ = band.name;
            texture->generation_ = band.generation;
            band = {};
            texture->dropCpuCopyIfUploaded();
        }
        return true;
    };
    // Starts a big page band by band (its first band goes on the next call); false when it goes whole.
    const auto startBandUpload = [](Texture2D* texture) {
        TextureDevice* device = d::g_device;
        // Refuses while another page is under way, since g_band has room for one. A render target,
        // a texture without pixels or one already uploaded also falls back to ensureUploaded.
        if (d::g_band.texture || !dynamic_cast<TextureRowsDevice*>(device) || texture->renderTarget_ ||
            !texture->pixels_ || texture->name_ != 0)
            return false;
        if (!d::isBandSized(texture->pixelsWide_, texture->pixelsHigh_)) return false;
        const uint32_t name =
            device->createTexture(texture->pixelsWide_, texture->pixelsHigh_, nullptr, texture->antiAlias_);
        if (name == 0) return false;
        d::g_band = d::BandUpload{texture, name, 0, device->generation()};
        return true;
    };
    const double start = work_budget::now();
    bool tookOne = false;
    for (;;) {
        if (tookOne && work_budget::now() - start >= budgetSeconds) break;
        // A page part-way to the graphics card goes on first, a band at a time.
        if (uploadNextBand()) {
            tookOne = true;
            continue;
        }
        // Under a test the oldest is waited for, so the frames this takes do not hang on the decoder's pace.
        const bool waitForOldest = work_budget::waitsForSideWork();
        Texture2D* ready = nullptr;
        // Normally the oldest ready page is taken, so a slow one does not hold up finished ones
        // behind it.
        for (Texture2D* texture : d::pendingTextures())
            if (waitForOldest || texture->pending_->isReady()) {
                ready = texture;
                break;
            }
        if (!ready) break;
        // A big page waits for a frame where the device can make its texture cheaply.
        auto* rowsDevice = dynamic_cast<TextureRowsDevice*>(d::g_device);
        if (rowsDevice && d::isBandSized(ready->pixelsWide_, ready->pixelsHigh_)) {
            // A warm-up it starts need not outgrow the pages still to come.
            size_t comingBytes = 0;
            // Sums all queued pages, including this one: two of 1024x1024 make 8 MB.
            for (const Texture2D* texture : d::pendingTextures())
                comingBytes += size_t(texture->pixelsWide_) * size_t(texture->pixelsHigh_) * 4;
            picture_memory::expectPictures(comingBytes);
        }
        // Stops before resolvePending, so the page stays queued with its source untouched and is
        // tried again on a later call.
        if (rowsDevice && d::isBandSized(ready->pixelsWide_, ready->pixelsHigh_) &&
            !rowsDevice->readyForTexture(ready->pixelsWide_, ready->pixelsHigh_))
            break;
        // This also takes the page out of the queue, which is what moves the loop on to the next
        // one.
        ready->resolvePending();
        // Without a device the pixels simply stay in memory. Once a band upload has started, the
        // next turn of the loop sends its first band if time remains.
        if (d::g_device && !startBandUpload(ready)) ready->ensureUploaded();
        tookOne = true;
    }
    return pendingTextureCount() > 0;
}

size_t Texture2D::pendingTextureCount() {
    // The page being sent in bands has already left the queue, so it is added here.
    return texture_detail::pendingTextures().size() + (texture_detail::g_band.texture ? 1 : 0);
}

namespace texture_detail {
// Straight alpha to premultiplied, `count` pixels from `src` to `dst` (which may be the same memory).
void premultiplyPixels(const uint8_t* src, uint8_t* dst, size_t count) {
    for (size_t i = 0; i < count; ++i, src += 4, dst += 4) {
        // Alpha is read before anything is written, and each channel is written where it was read,
        // so working in place is fine.
        unsigned a = src[3];
        if (a == 255) {
            dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
        } else {
            // Adding 127 rounds to the nearest value: 100 at alpha 127 gives 12827 / 255 = 50,
            // where plain division would give 49.
            dst[0] = uint8_t((src[0] * a + 127) / 255);
            dst[1] = uint8_t((src[1] * a + 127) / 255);
            dst[2] = uint8_t((src[2] * a + 127) / 255);
        }
        dst[3] = uint8_t(a);
    }
}
}  // namespace texture_detail

Texture2D::SharedPixels Texture2D::premultiply(const Image& image) {
    // Negative sizes count as 0 and give an empty buffer.
    size_t count = size_t(std::max(0, image.getWidth())) * size_t(std::max(0, image.getHeight()));
    auto pixels = std::make_shared<std::vector<uint8_t>>(count * 4);
    texture_detail::premultiplyPixels(image.data(), pixels->data(), count);
    return pixels;
}

Texture2D::SharedPixels Texture2D::premultiply(Image&& image) {
    // Takes over the image's own buffer and converts it in place, so the picture is not held
    // twice; the image gives up its pixels.
    auto pixels = std::make_shared<std::vector<uint8_t>>(image.releasePixels());
    texture_detail::premultiplyPixels(pixels->data(), pixels->data(), pixels->size() / 4);
    return pixels;
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.empty()) return false;
    return initWithPixels(image.getWidth(), image.getHeight(), premultiply(image));
}

bool Texture2D::initWithPixels(int pixelsWide, int pixelsHigh, SharedPixels pixels) {
    // Checked before any member changes, so a refused call leaves the texture as it was. A 64x64
    // picture must bring exactly 16384 bytes.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || !pixels || pixels->size() != size_t(pixelsWide) * size_t(pixelsHigh) * 4)
        return false;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    renderTarget_ = false;
    if (pending_ && !asleep_) texture_detail::forgetPending(this);
    pending_.reset();
    // Pixels given directly replace any source, so the texture can no longer sleep or be read
    // again from the old one.
    source_.reset();
    asleep_ = false;
    pixels_ = std::move(pixels);
    if (name_ != 0 && texture_detail::g_device && texture_detail::g_device->generation() == generation_)
        texture_detail::g_device->deleteTexture(name_);
    // Cleared so that ensureUploaded makes a new texture instead of answering with the old
    // picture's name.
    name_ = 0;
    if (texture_detail::g_device) ensureUploaded();
    return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    // Marks the texture as one without pixels of its own, so ensureUploaded creates it empty and
    // sleep() refuses it.
    renderTarget_ = true;
    if (pending_ && !asleep_) texture_detail::forgetPending(this);
    pending_.reset();
    source_.reset();
    asleep_ = false;
    pixels_.reset();
    if (texture_detail::g_device) ensureUploaded();
    return true;
}

Size Texture2D::getContentSize() const { return getContentSizeInPixels() / texture_detail::contentScaleFactor(); }

void Texture2D::setAntiAliasTexParameters() {
    // Only a real change is marked, and it reaches the device at the next ensureUploaded.
    if (!antiAlias_) filteringDirty_ = true;
    antiAlias_ = true;
}

void Texture2D::setAliasTexParameters() {
    if (antiAlias_) filteringDirty_ = true;
    antiAlias_ = false;
}

const std::vector<uint8_t>& Texture2D::getPixelData() const {
    resolvePending();
    // Stands in when there are no pixels, as after an upload that dropped the copy, so the caller
    // always gets a valid reference.
    static const std::vector<uint8_t> none;
    return pixels_ ? *pixels_ : none;
}

uint32_t Texture2D::getPixelRGBA(int x, int y) const {
    resolvePending();
    if (!pixels_ || x < 0 || y < 0 || x >= pixelsWide_ || y >= pixelsHigh_) return 0;
    // Rows follow each other without gaps: in a texture 4 wide, pixel (2, 1) starts at byte (1 * 4
    // + 2) * 4 = 24. The result has red in the top byte and alpha in the lowest.
    const uint8_t* p = pixels_->data() + (size_t(y) * pixelsWide_ + x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Answers a name valid in the current context, or 0. It takes in pending pixels, ends a part-way
// band upload, keeps a name that is still good, and otherwise uploads again from memory or from
// the source.
uint32_t Texture2D::ensureUploaded() {
    TextureDevice* device = texture_detail::g_device;
    if (!device || pixelsWide_ <= 0) return 0;
    resolvePending();
    if (texture_detail::g_band.texture == this) {
        // Drawn before its last band is in: it goes whole, now.
        if (texture_detail::g_band.generation == device->generation())
            device->deleteTexture(texture_detail::g_band.name);
        texture_detail::g_band = {};
    }
    if (name_ != 0 && generation_ == device->generation()) {
        if (filteringDirty_) {
            device->setTextureFiltering(name_, antiAlias_);
            filteringDirty_ = false;
        }
        return name_;
    }
    name_ = 0;
    if (!renderTarget_ && !pixels_ && source_ && source_->canMakeAgain()) {
        // A page made on demand is read again for a new context.
        pending_ = source_;
        // The earlier call has already cleared asleep_ and left the queue, so this one just takes
        // the pixels.
        resolvePending();
    }
    if (!renderTarget_ && !pixels_) {
        logOnce("texture.lost", "Texture2D: a %dx%d texture lost its pixels with an old graphics context", pixelsWide_,
                pixelsHigh_);
        return 0;
    }
    // The current filtering goes in with the new texture, so no separate change is due afterwards.
    name_ = device->createTexture(pixelsWide_, pixelsHigh_, renderTarget_ ? nullptr : pixels_->data(), antiAlias_);
    generation_ = device->generation();
    filteringDirty_ = false;
    if (name_ != 0) dropCpuCopyIfUploaded();
    return name_;
}

void Texture2D::dropCpuCopyIfUploaded() {
    // Without a name the copy in memory may be all there is of the picture, so it stays.
    if (texture_detail::g_keepPixelData || name_ == 0 || !pixels_) return;
    // Pixels the program wrote and no one else holds go back to the heap warm: the next picture finds them.
    const bool last = pixels_.use_count() == 1;
    const size_t bytes = pixels_->size();
    pixels_.reset();
    if (last) picture_memory::gaveBack(bytes);
}

// Existing textures are not touched here; each finds out about a new context by comparing
// generations when it is next used.
void Texture2D::setDevice(TextureDevice* device) { texture_detail::g_device = device; }
TextureDevice* Texture2D::getDevice() { return texture_detail::g_device; }
void Texture2D::setKeepPixelData(bool keep) { texture_detail::g_keepPixelData = keep; }

}  // namespace engine
