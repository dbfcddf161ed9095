#pragma once
// The parsed form of an art recipe: one picture described as a canvas size and a stack of layers (shapes,
// gradients, outlines, emoji glyphs, captions). ArtRecipeParser makes these from the text files under
// assets/art/, ArtLibrary keeps them, and ArtCanvas draws them. Coordinates are in points with the origin at
// the top-left corner of the canvas, y growing downwards, as a painter reads a picture. A field that changes
// the pixels joins KeptArt::contentOf, so a kept drawing is never taken for a recipe that differs in it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Straight (not premultiplied) colour, components 0..1.
struct ArtColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// A flat colour, or a linear gradient from `color` to `to` across the layer's bounding box.
struct ArtPaint {
    ArtColor color;
    ArtColor to;
    bool gradient = false;
    float angleDegrees = 90;  // direction the gradient runs: 0 to the right, 90 downwards
};

enum class ArtLayerKind { Rect, RoundRect, Ellipse, Polygon, Path, Emoji, Text };

struct ArtLayer {
    ArtLayerKind kind = ArtLayerKind::Rect;
    // Bounding box of the shape, glyph or caption.
    Rect box;
    float cornerRadius = -1;   // round rectangles; below 0 means the house default (12% of the short side)
    std::vector<Vec2> points;  // polygons (closed) and paths (open)
    bool hasFill = false;
    ArtPaint fill;
    bool clears = false;  // fill=clear: the shape wipes what the layers below drew, leaving a see-through hole
    bool hasStroke = false;
    ArtColor stroke;
    float strokeWidth = 0;  // outlines lie inside the shape; paths are centred on their line
    float opacity = 1;
    std::string text;  // the emoji glyph (UTF-8) or the caption
    bool bold = false;
    float fontSize = 0;  // captions; 0 means fit the box height
    int align = 0;       // captions: -1 left, 0 centre, 1 right
};

struct ArtRecipe {
    std::string name;            // frame name, or the picture's file name
    std::string sheet;           // the sheet the frame belongs to; empty for a single picture
    std::string origin;          // "file:line", for log lines
    Size size;                   // canvas (untrimmed) size in points
    bool hasCenterRect = false;  // nine-slice: the stretchable middle, relative to the canvas
    Rect centerRect;
    bool trimmed = false;  // only `contentRect` of the canvas is stored
    Rect contentRect;
    std::vector<ArtLayer> layers;
    // Recipes read from their baked ready form leave their layers in that file, read back only to draw the
    // recipe (ArtLibrary::layersOf): `layers` is then empty and these say where they lie and what they hash to.
    uint64_t storedLayersAt = 0;
    uint32_t storedLayersBytes = 0;  // 0: the layers are in `layers`
    uint64_t layersDigest = 0;       // ArtRecipeReadyForm::digestOf of the stored layers

    bool layersStored() const { return storedLayersBytes > 0; }
    bool isPicture() const { return sheet.empty(); }
    // The part of the canvas that ends up in the texture.
    Rect storedRect() const { return trimmed ? contentRect : Rect(0, 0, size.width, size.height); }
};

}  // namespace engine
