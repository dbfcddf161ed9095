#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace image_detail {

// SDL_image decodes PNG on its own; asking for the PNG loader up front only makes the first load cheaper.
void ensureImageLoaders() {
    static bool done = false;
    if (!done) {
        done = true;
        IMG_Init(IMG_INIT_PNG);
    }
}

// Copies any SDL surface into straight-alpha RGBA8 rows.
bool copySurface(SDL_Surface* loaded, int& width, int& height, std::vector<uint8_t>& pixels) {
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace image_detail

Image::Image(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

bool Image::initWithImageFile(const std::string& path) {
    image_detail::ensureImageLoaders();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("Image: cannot read %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return image_detail::copySurface(loaded, width_, height_, pixels_);
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    if (!data || length == 0) return false;
    image_detail::ensureImageLoaders();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        log("Image: cannot decode %zu bytes: %s", length, IMG_GetError());
        return false;
    }
    return image_detail::copySurface(loaded, width_, height_, pixels_);
}

bool Image::saveToFile(const std::string& path) const {
    if (empty()) return false;
    image_detail::ensureImageLoaders();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) log("Image: cannot write %s: %s", path.c_str(), IMG_GetError());
    return ok;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B();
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

void Image::blit(const Image& source, int x, int y) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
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
    width_ = height_ = 0;
    return pixels;
}

}  // namespace engine
