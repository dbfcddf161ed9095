#pragma once
// A CPU-side RGBA8 picture (straight, not premultiplied alpha; row 0 is the top row). Used to load and save
// PNG files, to rasterise the art recipes and to read back screenshots.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height);  // transparent black

    bool initWithImageFile(const std::string& path);             // PNG
    bool initWithImageData(const uint8_t* data, size_t length);  // the same from memory
    bool saveToFile(const std::string& path) const;              // PNG

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    // Copies `source` with its top-left corner at (x, y), clipped to this image.
    void blit(const Image& source, int x, int y);
    // Hands the pixels over (width x height x 4 bytes) and leaves the image empty.
    std::vector<uint8_t> releasePixels();

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
