/*
 * Paints a list of layers into an Image, one band of rows at a time. paint first turns emoji and
 * text layers into bitmaps, then for each band clears the buffer, runs through the layers in order
 * and lets writeBand convert the result to bytes. Shapes go through drawShape, which picks a
 * distance function, to fillShape, which turns distance into coverage; ready bitmaps go through
 * composite. These steps share rgba_, bandTop_ and bandRows_: paint must set the band before
 * calling them, because they clip to it and index the buffer relative to its first row.
 */
#include "engine/render/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace art_canvas_detail {

// A colour already multiplied by its alpha, so that blending and gradient steps work alike on all
// four channels.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// White with alpha 0.5 at opacity 0.5 becomes 0.25 in all four channels.
Premul premultiply(const ArtColor& c, float opacity) {
    float a = std::clamp(c.a * opacity, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

// A ramp one pixel wide centred on the edge: distance -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
inline float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The weights that resample one axis of `srcN` pixels to `dstN`: each output pixel reads `count[o]`
// source pixels from `start[o]`, with weights stored one after another.
struct AxisTaps {
    std::vector<int> start, count;
    std::vector<float> weights;
    // Index in weights of each output pixel's first weight, needed because the counts differ from
    // pixel to pixel.
    std::vector<int> offset;
};

// Both sizes must be positive, which resample checks first. The weights of one output pixel add up
// to 1, so flat areas keep their value.
AxisTaps makeTaps(int srcN, int dstN) {
    AxisTaps taps;
    taps.start.resize(dstN);
    taps.count.resize(dstN);
    taps.offset.resize(dstN);
    double scale = static_cast<double>(srcN) / dstN;
    for (int o = 0; o < dstN; ++o) {
        taps.offset[o] = static_cast<int>(taps.weights.size());
        if (scale > 1.0) {
            // Shrinking: average the source pixels under the output pixel, weighted by overlap.
            double lo = o * scale, hi = lo + scale;
            // From 5 pixels to 2 the scale is 2.5; output 1 covers 2.5 to 5 and reads pixels 2, 3
            // and 4 with weights 0.2, 0.4 and 0.4. The cap at srcN stops rounding from reading
            // past the end.
            int i0 = static_cast<int>(std::floor(lo)), i1 = std::min(srcN, static_cast<int>(std::ceil(hi)));
            taps.start[o] = i0;
            taps.count[o] = i1 - i0;
            for (int i = i0; i < i1; ++i) {
                double w = std::min(hi, i + 1.0) - std::max(lo, static_cast<double>(i));
                taps.weights.push_back(static_cast<float>(w / scale));
            }
        } else {
            // Growing: bilinear between the two nearest source pixels.
            double x = (o + 0.5) * scale - 0.5;
            // From 2 pixels to 4, output 1 lies at x = 0.25 and mixes pixels 0 and 1 by 0.75 and
            // 0.25. Output 0 lies at -0.25, where both neighbours clamp to pixel 0 and a single
            // weight of 1 is enough.
            int i0 = static_cast<int>(std::floor(x));
            float f = static_cast<float>(x - i0);
            int a = std::clamp(i0, 0, srcN - 1), b = std::clamp(i0 + 1, 0, srcN - 1);
            if (a == b) {
                taps.start[o] = a;
                taps.count[o] = 1;
                taps.weights.push_back(1.0f);
            } else {
                taps.start[o] = a;
                taps.count[o] = 2;
                taps.weights.push_back(1.0f - f);
                taps.weights.push_back(f);
            }
        }
    }
    return taps;
}

// Signed distance to a box, negative inside. The box is shrunk by the radius and the radius then
// taken off the distance, which rounds the corners; radius 0 leaves them square. The centre of a
// box with half sizes 10 and 5 gives -5.
float sdBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    float qx = std::fabs(p.x - centre.x) - half.x + radius;
    float qy = std::fabs(p.y - centre.y) - half.y + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sdEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
    float px = (p.x - centre.x), py = (p.y - centre.y);
    // For a circle the plain distance is exact, so the estimate below is skipped.
    if (std::fabs(radii.x - radii.y) < 1e-4f) return std::sqrt(px * px + py * py) - radii.x;
    // Distance estimate from the implicit function divided by its gradient: exact enough for a 1-pixel edge.
    float ux = px / radii.x, uy = py / radii.y;
    // k0 is 1 on the edge, less inside and more outside. With radii 4 and 2, the point (2, 0)
    // gives k0 = 0.5 and k1 = 0.125, so the result is -2.
    float k0 = std::sqrt(ux * ux + uy * uy);
    float vx = px / (radii.x * radii.x), vy = py / (radii.y * radii.y);
    float k1 = std::sqrt(vx * vx + vy * vy);
    // Near the centre the gradient vanishes and would divide by almost zero; the shorter radius is
    // the depth there.
    if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

// Projects p onto the segment and clamps to its ends; a segment of zero length counts as a point.
// The result stays squared so that callers take one root after finding the minimum.
float segmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a, w = p - a;
    float ee = e.dot(e);
    float t = ee > 0 ? std::clamp(w.dot(e) / ee, 0.0f, 1.0f) : 0.0f;
    Vec2 d = w - e * t;
    return d.dot(d);
}

// Signed distance to a closed polygon (even-odd inside test), negative inside.
float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = (p - v[0]).dot(p - v[0]);
    float sign = 1.0f;
    // j trails i and starts at the last point, which adds the closing edge.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        d = std::min(d, segmentDistanceSquared(p, v[i], v[j]));
        Vec2 e = v[j] - v[i], w = p - v[i];
        // Flips the sign for each edge that a horizontal ray from p crosses. One end of the y
        // range is included and the other is not, so a corner shared by two edges is not counted
        // twice and level edges never count.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Unsigned distance to an open line. With fewer than two points it stays huge, so nothing gets
// covered.
float polylineDistance(Vec2 p, const std::vector<Vec2>& v) {
    float d = 1e30f;
    for (size_t i = 1; i < v.size(); ++i) d = std::min(d, segmentDistanceSquared(p, v[i - 1], v[i]));
    return std::sqrt(d);
}

}  // namespace art_canvas_detail

// Negative sizes become 0, and paint then returns without drawing.
ArtCanvas::ArtCanvas(int widthPx, int heightPx, float scale, Vec2 originPx)
    : width_(std::max(0, widthPx)), height_(std::max(0, heightPx)), scale_(scale), originPx_(originPx) {}

// Only the corner is shifted by the origin; the size is just scaled.
Rect ArtCanvas::toPixels(const Rect& r) const {
    return Rect(r.origin.x * scale_ - originPx_.x, r.origin.y * scale_ - originPx_.y, r.size.width * scale_,
                r.size.height * scale_);
}

// At scale 2 with origin (10, 0), the point (20, 5) lands on pixel (30, 10).
Vec2 ArtCanvas::toPixels(const Vec2& p) const { return Vec2(p.x * scale_ - originPx_.x, p.y * scale_ - originPx_.y); }

// Draws one shape into the current band. distance is asked at pixel centres and must answer in
// pixels, negative inside for filled shapes and unsigned for a path.
template <class Distance>
void ArtCanvas::fillShape(const ArtLayer& layer, const Rect& boundsPx, Distance distance) {
    using art_canvas_detail::coverage;
    // A path spreads half its stroke beyond its points, while other outlines stay inside the box;
    // the extra pixel leaves room for the soft edge. A stroke of 3 at scale 2 reaches 6 / 2 + 1 =
    // 4 pixels.
    float reach = layer.kind == ArtLayerKind::Path ? layer.strokeWidth * scale_ / 2 + 1 : 1;
    int x0 = std::max(0, static_cast<int>(std::floor(boundsPx.getMinX() - reach)));
    int y0 = std::max(bandTop_, static_cast<int>(std::floor(boundsPx.getMinY() - reach)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(boundsPx.getMaxX() + reach)));
    int y1 = std::min(bandTop_ + bandRows_, static_cast<int>(std::ceil(boundsPx.getMaxY() + reach)));
    // A shape that misses this band or the canvas costs nothing more.
    if (x0 >= x1 || y0 >= y1) return;

    const art_canvas_detail::Premul stroke = art_canvas_detail::premultiply(layer.stroke, layer.opacity);
    const art_canvas_detail::Premul from = art_canvas_detail::premultiply(layer.fill.color, layer.opacity);
    const art_canvas_detail::Premul to = art_canvas_detail::premultiply(layer.fill.to, layer.opacity);
    const float strokePx = layer.strokeWidth * scale_;
    const bool isPath = layer.kind == ArtLayerKind::Path;
    const bool hasFill = layer.hasFill && !isPath, hasStroke = layer.hasStroke && strokePx > 0;
    const bool gradient = hasFill && layer.fill.gradient;

    // A gradient runs from the shape's first corner along its direction to the last one.
    float dirX = 0, dirY = 0, tMin = 0, tSpan = 1;
    // Projects the four corners onto the direction, so that the colours span the whole box at any
    // angle. At angle 0 a box from x = 10 to 30 gives tMin 10 and tSpan 20, and x = 20 gets the
    // halfway colour. The box is that of the whole shape, not the clipped part, so bands join
    // without a step.
    if (gradient) {
        float angle = layer.fill.angleDegrees * 3.14159265f / 180.0f;
        dirX = std::cos(angle), dirY = std::sin(angle);
        float xs[2] = {boundsPx.getMinX(), boundsPx.getMaxX()}, ys[2] = {boundsPx.getMinY(), boundsPx.getMaxY()};
        float lo = 1e30f, hi = -1e30f;
        for (float x : xs) {
            for (float y : ys) {
                float t = x * dirX + y * dirY;
                lo = std::min(lo, t), hi = std::max(hi, t);
            }
        }
        tMin = lo;
        // Keeps the division below valid for a box without extent.
        tSpan = std::max(hi - lo, 1e-4f);
    }

    for (int y = y0; y < y1; ++y) {
        float* row = rgba_.data() + static_cast<size_t>(y - bandTop_) * width_ * 4;
        for (int x = x0; x < x1; ++x) {
            Vec2 p(x + 0.5f, y + 0.5f);
            float d = distance(p);
            float sr = 0, sg = 0, sb = 0, sa = 0;
            if (isPath) {
                // The stroke is centred on the line, so its edge lies half a width away.
                float c = coverage(d - strokePx / 2);
                if (c <= 0) continue;
                sr = stroke.r * c, sg = stroke.g * c, sb = stroke.b * c, sa = stroke.a * c;
            } else {
                float outer = coverage(d);
                if (outer <= 0) continue;
                // Coverage of the shape shrunk by the stroke width; outer minus inner is the
                // outline ring. With a stroke of 2, d = -1 gives outer 1 and inner 0, pure
                // outline, while d = -3 gives 1 and 1, pure fill.
                float inner = hasStroke ? coverage(d + strokePx) : outer;
                if (layer.clears && inner > 0) {
                    // The hole takes back what lies under it; an outline is then laid round its edge.
                    float keep = 1.0f - std::clamp(inner * layer.opacity, 0.0f, 1.0f);
                    float* px = row + 4 * x;
                    // All four channels shrink together, because the colour is premultiplied; this
                    // fades the pixel without changing its hue.
                    for (int k = 0; k < 4; ++k) px[k] *= keep;
                } else if (hasFill && inner > 0) {
                    art_canvas_detail::Premul f = from;
                    if (gradient) {
                        float t = std::clamp((p.x * dirX + p.y * dirY - tMin) / tSpan, 0.0f, 1.0f);
                        f = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                             from.a + (to.a - from.a) * t};
                    }
                    sr = f.r * inner, sg = f.g * inner, sb = f.b * inner, sa = f.a * inner;
                }
                if (hasStroke) {
                    float c = outer - inner;
                    // Fill and ring share the pixel by inner and outer - inner, which add up to
                    // outer, so no gap shows between them.
                    sr += stroke.r * c, sg += stroke.g * c, sb += stroke.b * c, sa += stroke.a * c;
                }
            }
            float* px = row + 4 * x;
            // What lies under the source keeps the share that the source's alpha leaves.
            float keep = 1.0f - sa;
            px[0] = sr + px[0] * keep;
            px[1] = sg + px[1] * keep;
            px[2] = sb + px[2] * keep;
            px[3] = sa + px[3] * keep;
        }
    }
}

void ArtCanvas::drawShape(const ArtLayer& layer) {
    // This box also limits the drawn area and spans the gradient, so points of a polygon or path
    // well outside it are cut off.
    Rect box = toPixels(layer.box);
    Vec2 centre(box.getMidX(), box.getMidY());
    Vec2 half(box.size.width / 2, box.size.height / 2);
    switch (layer.kind) {
    case ArtLayerKind::Rect:
        fillShape(layer, box, [&](Vec2 p) { return art_canvas_detail::sdBox(p, centre, half, 0); });
        break;
    case ArtLayerKind::RoundRect: {
        // A negative cornerRadius selects the default of 12% of the shorter side: 6 pixels for a
        // box of 100 by 50.
        float radius =
            layer.cornerRadius >= 0 ? layer.cornerRadius * scale_ : 0.12f * std::min(box.size.width, box.size.height);
        // A radius above half the shorter side would no longer fit the box.
        radius = std::min(radius, std::min(half.x, half.y));
        fillShape(layer, box, [&](Vec2 p) { return art_canvas_detail::sdBox(p, centre, half, radius); });
        break;
    }
    case ArtLayerKind::Ellipse:
        fillShape(layer, box, [&](Vec2 p) { return art_canvas_detail::sdEllipse(p, centre, half); });
        break;
    case ArtLayerKind::Polygon:
    case ArtLayerKind::Path: {
        std::vector<Vec2> points;
        points.reserve(layer.points.size());
        for (const Vec2& p : layer.points) points.push_back(toPixels(p));
        if (layer.kind == ArtLayerKind::Polygon)
            fillShape(layer, box, [&](Vec2 p) { return art_canvas_detail::sdPolygon(p, points); });
        else fillShape(layer, box, [&](Vec2 p) { return art_canvas_detail::polylineDistance(p, points); });
        break;
    }
    // paint sends these kinds here only when placing them failed, and they are then left out of
    // the picture.
    case ArtLayerKind::Emoji:
    case ArtLayerKind::Text: break;
    }
}

// Scales the glyph to fit the box with its proportions kept, and centres it. A glyph of 100 by 50
// in a box of 40 by 40 becomes 40 by 20, with 10 pixels free above and below. Returns false when
// there is no glyph.
bool ArtCanvas::placeEmoji(const ArtLayer& layer, Placed& out) const {
    const ArtBitmap* glyph = ArtGlyphs::getInstance()->emoji(layer.text);
    if (!glyph) return false;
    Rect box = toPixels(layer.box);
    float fit = std::min(box.size.width / glyph->width, box.size.height / glyph->height);
    // At least one pixel each way, since resample returns an empty bitmap for size 0.
    int w = std::max(1, static_cast<int>(std::lround(glyph->width * fit)));
    int h = std::max(1, static_cast<int>(std::lround(glyph->height * fit)));
    out.bitmap = resample(*glyph, w, h);
    out.x = static_cast<int>(std::lround(box.getMidX() - w / 2.0f));
    out.y = static_cast<int>(std::lround(box.getMidY() - h / 2.0f));
    out.opacity = layer.opacity;
    return true;
}

bool ArtCanvas::placeText(const ArtLayer& layer, Placed& out) const {
    ArtGlyphs* glyphs = ArtGlyphs::getInstance();
    Rect box = toPixels(layer.box);
    // Without a font size the caption takes 70% of the box height, so a box 20 pixels high gives
    // size 14.
    int size = static_cast<int>(std::lround(layer.fontSize > 0 ? layer.fontSize * scale_ : box.size.height * 0.7f));
    size = std::max(size, 1);
    int width = glyphs->captionWidth(layer.text, layer.bold, size);
    // A caption 150 wide at size 20 in a box 100 wide drops to size 13. A width of 0 means it
    // could not be measured, and the size stays.
    if (width > box.size.width && width > 0) {
        // Too long for its box: shrink rather than spill over the frame's edge.
        size = std::max(1, static_cast<int>(std::floor(size * box.size.width / width)));
    }
    if (!glyphs->caption(layer.text, layer.bold, size, layer.stroke, out.bitmap)) return false;
    // Negative align means left, positive right and zero centred, measured on the rendered bitmap
    // rather than on the estimated width.
    float x = layer.align < 0   ? box.getMinX()
              : layer.align > 0 ? box.getMaxX() - out.bitmap.width
                                : box.getMidX() - out.bitmap.width / 2.0f;
    out.x = static_cast<int>(std::lround(x));
    out.y = static_cast<int>(std::lround(box.getMidY() - out.bitmap.height / 2.0f));
    out.opacity = layer.opacity;
    return true;
}

// Works on premultiplied pixels, so the colour of transparent ones does not bleed into the edges.
// An empty bitmap or a target size that is not positive gives an empty result.
ArtBitmap ArtCanvas::resample(const ArtBitmap& bitmap, int width, int height) {
    ArtBitmap out;
    if (bitmap.empty() || width <= 0 || height <= 0) return out;
    if (width == bitmap.width && height == bitmap.height) return bitmap;
    // The axes are independent, so each gets its weights once and the passes run one after the
    // other, instead of reading a whole block for each output pixel.
    art_canvas_detail::AxisTaps across = art_canvas_detail::makeTaps(bitmap.width, width);
    art_canvas_detail::AxisTaps down = art_canvas_detail::makeTaps(bitmap.height, height);
    // Horizontal pass: every source row to the target width; then the vertical pass.
    std::vector<float> wide(static_cast<size_t>(bitmap.height) * width * 4, 0.0f);
    for (int y = 0; y < bitmap.height; ++y) {
        const float* src = bitmap.rgba.data() + static_cast<size_t>(y) * bitmap.width * 4;
        float* dst = wide.data() + static_cast<size_t>(y) * width * 4;
        for (int o = 0; o < width; ++o) {
            const float* w = across.weights.data() + across.offset[o];
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < across.count[o]; ++k) {
                const float* s = src + (across.start[o] + k) * 4;
                acc[0] += s[0] * w[k], acc[1] += s[1] * w[k], acc[2] += s[2] * w[k], acc[3] += s[3] * w[k];
            }
            std::copy_n(acc, 4, dst + o * 4);
        }
    }
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0.0f);
    for (int o = 0; o < height; ++o) {
        const float* w = down.weights.data() + down.offset[o];
        float* dst = out.rgba.data() + static_cast<size_t>(o) * width * 4;
        // Adds whole weighted rows, which reads the intermediate buffer in memory order.
        for (int k = 0; k < down.count[o]; ++k) {
            const float* src = wide.data() + static_cast<size_t>(down.start[o] + k) * width * 4;
            for (int i = 0; i < width * 4; ++i) dst[i] += src[i] * w[k];
        }
    }
    return out;
}

void ArtCanvas::composite(const Placed& placed) {
    const ArtBitmap& b = placed.bitmap;
    int y0 = std::max(bandTop_, placed.y), y1 = std::min(bandTop_ + bandRows_, placed.y + b.height);
    int x0 = std::max(0, placed.x), x1 = std::min(width_, placed.x + b.width);
    for (int y = y0; y < y1; ++y) {
        // Starts at the clipped corner: a bitmap placed at x = -3 is read from its column 3.
        const float* src = b.rgba.data() + (static_cast<size_t>(y - placed.y) * b.width + (x0 - placed.x)) * 4;
        float* px = rgba_.data() + (static_cast<size_t>(y - bandTop_) * width_ + x0) * 4;
        for (int x = x0; x < x1; ++x, src += 4, px += 4) {
            float a = std::clamp(src[3] * placed.opacity, 0.0f, 1.0f);
            if (a <= 0) continue;
            float keep = 1.0f - a;
            // The bitmap's colours already contain its alpha, so they are multiplied by the
            // opacity alone.
            px[0] = src[0] * placed.opacity + px[0] * keep;
            px[1] = src[1] * placed.opacity + px[1] * keep;
            px[2] = src[2] * placed.opacity + px[2] * keep;
            px[3] = a + px[3] * keep;
        }
    }
}

void ArtCanvas::paint(const std::vector<ArtLayer>& layers, Image& image, int x, int y) {
    if (width_ <= 0 || height_ <= 0) return;
    // Glyphs and captions are made once; only their rows are composited band by band.
    std::vector<Placed> placed(layers.size());
    // Stays false for shapes and for glyphs that could not be placed; both then go to drawShape.
    std::vector<bool> hasPlaced(layers.size(), false);
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].kind == ArtLayerKind::Emoji) hasPlaced[i] = placeEmoji(layers[i], placed[i]);
        else if (layers[i].kind == ArtLayerKind::Text) hasPlaced[i] = placeText(layers[i], placed[i]);
    }
    // About 256 KB of working rows: a small frame is one band, a screen-sized picture a few dozen.
    constexpr size_t kBandFloats = 64 * 1024;
    // A width of 256 gives 65536 / 1024 = 64 rows per band. The clamp allows at least one row for
    // very wide canvases and no more than the height for small ones.
    int rowsPerBand = std::clamp(static_cast<int>(kBandFloats / (static_cast<size_t>(width_) * 4)), 1, height_);
    rgba_.assign(static_cast<size_t>(rowsPerBand) * width_ * 4, 0.0f);
    for (bandTop_ = 0; bandTop_ < height_; bandTop_ += rowsPerBand) {
        bandRows_ = std::min(rowsPerBand, height_ - bandTop_);
        // Each band starts transparent; without this the rows of the previous band would show
        // through.
        std::fill(rgba_.begin(), rgba_.end(), 0.0f);
        for (size_t i = 0; i < layers.size(); ++i) {
            if (hasPlaced[i]) composite(placed[i]);
            else drawShape(layers[i]);
        }
        writeBand(image, x, y);
    }
    // Leaves an empty band behind, matching the state before painting.
    bandTop_ = bandRows_ = 0;
}

Image ArtCanvas::paint(const std::vector<ArtLayer>& layers) {
    Image image(width_, height_);
    paint(layers, image, 0, 0);
    return image;
}

// Replaces the image's pixels instead of blending with them, and skips what falls outside the
// image.
void ArtCanvas::writeBand(Image& image, int x, int y) const {
    int x0 = std::max(0, x), x1 = std::min(image.getWidth(), x + width_);
    int y0 = std::max(0, y + bandTop_), y1 = std::min(image.getHeight(), y + bandTop_ + bandRows_);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int iy = y0; iy < y1; ++iy) {
        const float* src = rgba_.data() + (static_cast<size_t>(iy - y - bandTop_) * width_ + (x0 - x)) * 4;
        uint8_t* dst = image.data() + (static_cast<size_t>(iy) * image.getWidth() + x0) * 4;
        for (int ix = x0; ix < x1; ++ix, src += 4, dst += 4) {
            float a = src[3];
            // Alpha that would round to byte 0 becomes fully clear, which also avoids dividing by
            // zero below.
            if (a <= 0.5f / 255.0f) {
                dst[0] = dst[1] = dst[2] = dst[3] = 0;
                continue;
            }
            // Undoes the premultiplication: a stored 0.25 with alpha 0.5 is colour 0.5, written as
            // 128.
            float inv = 1.0f / a;
            dst[0] = byte(src[0] * inv);
            dst[1] = byte(src[1] * inv);
            dst[2] = byte(src[2] * inv);
            dst[3] = byte(a);
        }
    }
}

}  // namespace engine
