#pragma once
// A texture device that also fills a texture a band of rows at a time. With it a big page reaches the graphics
// card over several frames (Texture2D::finishPendingTextures) instead of in one long copy, and a device whose new
// textures cost more at some times than at others can ask those uploads to wait for a better frame.
#include <cstdint>

namespace engine {

class TextureRowsDevice {
public:
    virtual ~TextureRowsDevice() = default;
    // Writes `rows` rows of `w` premultiplied RGBA8 pixels, from row `firstRow` on, into a texture made by the
    // device's createTexture (with null pixels) that is `w` pixels wide.
    virtual void uploadTextureRows(uint32_t name, int w, int firstRow, int rows, const uint8_t* pixels) = 0;
    // Whether a texture of w x h can be made now at no great cost. False asks a caller that can wait (pictures
    // handed over a few a frame) to come back on a later frame, when the device has made room on the side.
    virtual bool readyForTexture(int w, int h) { return true; }
};

}  // namespace engine
