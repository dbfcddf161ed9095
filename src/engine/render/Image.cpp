/*
 * Turns PNG data into a tightly packed RGBA8 buffer and back through libpng's simplified API, and
 * gives clipped access to the pixels. Both loaders go through one decoder that writes the size and
 * pixels only on success, so a failed load leaves the earlier picture as it was. The size and the
 * buffer must change together, because pixel access checks coordinates against the size alone.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace image_detail {

// Larger than any picture the game draws or a graphics card takes; a file claiming more is not read.
constexpr png_uint_32 kLargestSide = 16384;

// Decodes a PNG held in memory into straight-alpha RGBA8 rows; on failure says why in `why`.
bool decodePng(const uint8_t* data, size_t length, int& width, int& height, std::vector<uint8_t>& pixels,
               std::string& why) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, length)) {
        why = png.message;
        return false;
    }
    // Checked before the buffer is allocated, since the header alone decides its size. At the
    // limit, 16384 x 16384 x 4 bytes is 1 GiB, which still fits 32-bit arithmetic.
    if (png.width == 0 || png.height == 0 || png.width > kLargestSide || png.height > kLargestSide) {
        why = "picture too large";
        png_image_free(&png);
        return false;
    }
    // Setting the format between the two read calls makes libpng convert palette, grey or 16-bit
    // pictures to four 8-bit channels. The row stride of 0 below means rows without padding.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rows(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rows.data(), 0, nullptr)) {
        why = png.message;
        png_image_free(&png);
        return false;
    }
    width = int(png.width);
    height = int(png.height);
    pixels.swap(rows);
    return true;
}

}  // namespace image_detail

Image::Image(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

bool Image::initWithImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stays as the reason only when no bytes were read; a failing decode replaces it.
    std::string why = "no such file";
    if (!bytes.empty() && image_detail::decodePng(bytes.data(), bytes.size(), width_, height_, pixels_, why))
        return true;
    log("Image: cannot read %s: %s", path.c_str(), why.c_str());
    return false;
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    if (!data || length == 0) return false;
    std::string why;
    if (image_detail::decodePng(data, length, width_, height_, pixels_, why)) return true;
    log("Image: cannot decode %zu bytes: %s", length, why.c_str());
    return false;
}

bool Image::saveToFile(const std::string& path) const {
    if (empty()) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width_);
    png.height = png_uint_32(height_);
    png.format = PNG_FORMAT_RGBA;
    // Encoded in memory, then written to a new file beside the target and renamed over it: a link planted at
    // the picture's name is replaced, never written through, and a cut-off write leaves no half picture.
    png_alloc_size_t size = 0;
    std::vector<uint8_t> encoded;
    // The first call has no buffer and only works out the encoded size; the second fills the
    // buffer. The last resize keeps just the bytes reported as written.
    bool ok = png_image_write_to_memory(&png, nullptr, &size, 0, pixels_.data(), 0, nullptr) != 0;
    if (ok) {
        encoded.resize(size);
        ok = png_image_write_to_memory(&png, encoded.data(), &size, 0, pixels_.data(), 0, nullptr) != 0;
        encoded.resize(size);
    }
    if (!ok) log("Image: cannot encode %s: %s", path.c_str(), png.message);
    png_image_free(&png);
    if (ok && !FileUtils::getInstance()->writeDataToFileAtomically(encoded, path)) {
        log("Image: cannot write %s", path.c_str());
        ok = false;
    }
    return ok;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B();
    // Four bytes a pixel, row after row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

// Overwrites all four channels without blending. The rows go through memcpy, so the source must be
// a different image.
void Image::blit(const Image& source, int x, int y) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // The overlap in this image's coordinates. A source 4 wide at x = -1 gives x0 = 0 and x1 = 3,
    // so 12 bytes a row are copied, starting at source column x0 - x = 1.
    int x1 = std::min(width_, x + source.width_), y1 = std::min(height_, y + source.height_);
    if (x1 <= x0 || y1 <= y0) return;
    size_t rowBytes = static_cast<size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row) {
        const uint8_t* from = source.pixels_.data() + (static_cast<size_t>(row - y) * source.width_ + (x0 - x)) * 4;
        uint8_t* to = pixels_.data() + (static_cast<size_t>(row) * width_ + x0) * 4;
        std::memcpy(to, from, rowBytes);
    }
}

std::vector<uint8_t> Image::releasePixels() {
    std::vector<uint8_t> pixels;
    pixels.swap(pixels_);
    // With the size at 0, getPixel and setPixel turn down every coordinate and never touch the
    // emptied buffer.
    width_ = height_ = 0;
    return pixels;
}

}  // namespace engine
