#pragma once
// Small helpers shared by the nodes that cut pictures out of atlases (sprites, nine-slice sprites): where a
// point of a frame's rectangle lies in texture coordinates, including frames stored turned by a quarter turn.
#include "engine/base/Geometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The texture coordinate of the point (fx, fy) of a frame, fx running 0..1 from the frame's left edge and
// fy 0..1 from its top edge as the frame is shown. `rectInPixels` is the displayed size at its atlas
// position (top-left origin); a rotated frame occupies rect.height x rect.width pixels in the atlas, turned
// a quarter turn clockwise.
inline Vec2 frameTexCoord(const Texture2D* texture, const Rect& rectInPixels, bool rotated, float fx, float fy) {
    float tw = texture && texture->getPixelsWide() > 0 ? float(texture->getPixelsWide()) : 1.0f;
    float th = texture && texture->getPixelsHigh() > 0 ? float(texture->getPixelsHigh()) : 1.0f;
    if (!texture) return Vec2(fx, fy);
    const Rect& r = rectInPixels;
    if (!rotated) return Vec2((r.origin.x + fx * r.size.width) / tw, (r.origin.y + fy * r.size.height) / th);
    // Turned clockwise: the shown left edge is the atlas's top edge, the shown top edge its right edge.
    float ax = r.origin.x + (1.0f - fy) * r.size.height;
    float ay = r.origin.y + fx * r.size.width;
    return Vec2(ax / tw, ay / th);
}

}  // namespace engine
