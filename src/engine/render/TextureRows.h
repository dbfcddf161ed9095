#pragma once
// A texture device that also fills a texture a band of rows at a time. With it a big page reaches the graphics
// card over several frames (Texture2D::finishPendingTextures) instead of in one long copy.
#include <cstdint>

namespace engine {

class TextureRowsDevice {
public:
    virtual ~TextureRowsDevice() = default;
    // Writes `rows` rows of `w` premultiplied RGBA8 pixels, from row `firstRow` on, into a texture made by the
    // device's createTexture (with null pixels) that is `w` pixels wide.
    virtual void uploadTextureRows(uint32_t name, int w, int firstRow, int rows, const uint8_t* pixels) = 0;
};

}  // namespace engine
