#pragma once
// The art rasteriser: draws recipe layers into a premultiplied float buffer and hands the result over as a
// straight-alpha Image. Shapes are anti-aliased from their signed distance to the edge (a pixel is covered
// by how far its centre lies inside), outlines lie inside the shape, gradients run across the shape's
// bounding box, and layers are composited with the "over" operator. ArtLibrary makes one canvas per frame
// or picture; the canvas lives only while that picture is drawn.
#include <vector>

#include "engine/render/ArtGlyphs.h"
#include "engine/render/ArtRecipe.h"
#include "engine/render/Image.h"

namespace engine {

class ArtCanvas {
public:
    // A canvas of widthPx x heightPx pixels. Layer coordinates (points) map to pixels as
    // point * scale - originPx, so a trimmed frame can draw only its stored part.
    ArtCanvas(int widthPx, int heightPx, float scale, Vec2 originPx = Vec2());

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    // Draws the layers, bottom first, and writes the picture as straight alpha into `image` with its top-left
    // corner at (x, y). Large pictures are drawn a band of rows at a time so the working buffer stays small.
    void paint(const std::vector<ArtLayer>& layers, Image& image, int x, int y);
    Image paint(const std::vector<ArtLayer>& layers);

    // `bitmap` resampled to `width` x `height` (area averaging when shrinking, bilinear when growing).
    static ArtBitmap resample(const ArtBitmap& bitmap, int width, int height);

private:
    // An emoji or caption turned into pixels once, before the bands are drawn.
    struct Placed {
        ArtBitmap bitmap;
        int x = 0, y = 0;
        float opacity = 1;
    };
    template <class Distance>
    void fillShape(const ArtLayer& layer, const Rect& boundsPx, Distance distance);
    void drawShape(const ArtLayer& layer);
    void composite(const Placed& placed);
    bool placeEmoji(const ArtLayer& layer, Placed& out) const;
    bool placeText(const ArtLayer& layer, Placed& out) const;
    void writeBand(Image& image, int x, int y) const;
    Rect toPixels(const Rect& r) const;
    Vec2 toPixels(const Vec2& p) const;

    int width_, height_;
    float scale_;
    Vec2 originPx_;
    int bandTop_ = 0, bandRows_ = 0;  // the rows of the canvas the buffer holds now
    std::vector<float> rgba_;         // premultiplied, bandRows_ x width_
};

}  // namespace engine
