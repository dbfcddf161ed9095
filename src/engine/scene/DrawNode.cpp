/*
 * Collects simple shapes as coloured triangles and lines in node space and sends them to the
 * renderer in one call. The filled shapes end in addTriangle, mostly by way of addFan, and the
 * outlines end in drawLine, so triangles_ and lines_ are the shared store that clear() empties.
 * draw() rebuilds the world vertices from both lists on each call, applying the transform and the
 * displayed opacity there, so moving or fading the node leaves the stored shapes untouched.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace drawnode_detail {
constexpr float kTwoPi = 6.28318530717958647692f;

// Enough segments that a disc of this radius looks round without wasting triangles on small dots.
unsigned int segmentsForRadius(float radius) {
    // A radius of 40 gives 30 segments; a radius of 10 would give 7 and is raised to 12, and from
    // 96 upwards the count stays at 72.
    return static_cast<unsigned int>(std::clamp(radius * 0.75f, 12.0f, 72.0f));
}

// Turns the vector a quarter turn counterclockwise with y pointing up: (1, 0) becomes (0, 1).
Vec2 perpendicular(const Vec2& v) { return Vec2(-v.y, v.x); }

Color4B scaled(const Color4B& c, uint8_t opacity) {
    if (opacity == 255) return c;
    // Adding 127 rounds the division to the nearest value: 200 at opacity 128 is 25727 / 255,
    // which gives 100. Alpha is scaled with the colour channels because the stored colours are
    // premultiplied.
    auto mul = [opacity](uint8_t v) { return static_cast<uint8_t>((v * opacity + 127) / 255); };
    return Color4B(mul(c.r), mul(c.g), mul(c.b), mul(c.a));
}
}  // namespace drawnode_detail

DrawNode* DrawNode::create() { return createAndInit<DrawNode>(); }

bool DrawNode::init() { return Node::init(); }

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    triangles_.push_back({a, Vec2(), color});
    triangles_.push_back({b, Vec2(), color});
    triangles_.push_back({c, Vec2(), color});
}

// Joins the first point to each later edge, so n points give n - 2 triangles. The outline must be
// convex, or triangles would spill outside it. Writing the test as i + 1 < size keeps an empty
// outline from wrapping the unsigned size.
void DrawNode::addFan(const std::vector<Vec2>& outline, const Color4B& color) {
    for (size_t i = 1; i + 1 < outline.size(); ++i) addTriangle(outline[0], outline[i], outline[i + 1], color);
}

std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle, unsigned int segments,
                                         float scaleX, float scaleY) {
    // Fewer than three points enclose no area, and this also keeps the step below from dividing by
    // zero.
    segments = std::max(3u, segments);
    std::vector<Vec2> points;
    points.reserve(segments);
    const float step = drawnode_detail::kTwoPi / float(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        // The last point stops one step short of the first, so the start is not repeated; closing
        // the ring is left to whoever uses the points.
        float a = angle + step * float(i);
        points.emplace_back(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
    }
    return points;
}

// --- filled shapes ---------------------------------------------------------------------------------------

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    if (radius <= 0) return;
    addFan(circlePoints(position, radius, 0, drawnode_detail::segmentsForRadius(radius), 1, 1),
           premultipliedColor(color));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const Vec2 along = to - from;
    // Ends that practically coincide give no direction to build the caps from, so the segment
    // becomes a disc.
    if (along.lengthSquared() <= 1e-12f) {
        drawDot(from, radius, color);
        return;
    }
    // A capsule: half a disc round each end, joined into one convex outline so nothing is drawn twice.
    const float direction = std::atan2(along.y, along.x);
    // A radius of 40 gives 15 steps for each end, which is 16 points per cap since both ends of
    // the half circle are included.
    const unsigned int half = std::max(6u, drawnode_detail::segmentsForRadius(radius) / 2);
    const float pi = drawnode_detail::kTwoPi / 2;
    std::vector<Vec2> outline;
    outline.reserve(2 * (half + 1));
    for (unsigned int i = 0; i <= half; ++i) {
        // This cap sweeps from -90 to +90 degrees about the segment's direction round `to`, and
        // the next one from +90 to +270 round `from`. The points therefore run once round the
        // capsule, and the straight sides are simply the gaps between the two caps.
        float a = direction - pi / 2 + pi * float(i) / float(half);
        outline.emplace_back(to.x + radius * std::cos(a), to.y + radius * std::sin(a));
    }
    for (unsigned int i = 0; i <= half; ++i) {
        float a = direction + pi / 2 + pi * float(i) / float(half);
        outline.emplace_back(from.x + radius * std::cos(a), from.y + radius * std::sin(a));
    }
    addFan(outline, premultipliedColor(color));
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 2) return;
    if (count >= 3 && fillColor.a > 0)
        addFan(std::vector<Vec2>(vertices, vertices + count), premultipliedColor(fillColor));
    if (borderWidth <= 0 || borderColor.a <= 0) return;

    // A mitred band of 2 x borderWidth centred on the edges, so corners join without overlapping.
    const Color4B border = premultipliedColor(borderColor);
    std::vector<Vec2> offsets(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Adding count before the modulo keeps the index from going negative at i = 0, where the
        // previous vertex is the last one.
        const Vec2& v0 = vertices[(i - 1 + count) % count];
        const Vec2& v1 = vertices[i];
        const Vec2& v2 = vertices[(i + 1) % count];
        Vec2 n1 = drawnode_detail::perpendicular(v1 - v0).getNormalized();
        Vec2 n2 = drawnode_detail::perpendicular(v2 - v1).getNormalized();
        // Dividing the summed normals by 1 + cos of the turn makes the offset just long enough to
        // keep both edges at full width. At a square corner with normals (1, 0) and (0, 1), d is 1
        // and the offset is (1, 1). When the path nearly doubles back, d nears zero and the mitre
        // would shoot off, so one edge's normal is used instead.
        float d = n1.dot(n2) + 1.0f;
        offsets[size_t(i)] = d > 1e-3f ? (n1 + n2) * (1.0f / d) : n2;
    }
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        Vec2 inner0 = vertices[i] - offsets[size_t(i)] * borderWidth;
        Vec2 inner1 = vertices[j] - offsets[size_t(j)] * borderWidth;
        Vec2 outer0 = vertices[i] + offsets[size_t(i)] * borderWidth;
        Vec2 outer1 = vertices[j] + offsets[size_t(j)] * borderWidth;
        // Each edge's band is a quad split along inner0 to outer1. Neighbouring quads share the
        // mitred corner points, which leaves neither gaps nor overlaps at ordinary corners.
        addTriangle(inner0, inner1, outer1, border);
        addTriangle(inner0, outer0, outer1, border);
    }
}

void DrawNode::drawSolidPoly(const Vec2* vertices, unsigned int count, const Color4F& color) {
    // A border width of 0 makes drawPolygon stop after the fill.
    drawPolygon(vertices, int(count), color, 0, Color4F());
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, color, 0, Color4F());
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
    if (radius <= 0) return;
    addFan(circlePoints(center, radius, angle, segments, scaleX, scaleY), premultipliedColor(color));
}

// --- lines -----------------------------------------------------------------------------------------------

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    // Premultiplied once here, so draw() has only the opacity left to apply.
    lines_.push_back({from, to, premultipliedColor(color)});
}

void DrawNode::drawPoly(const Vec2* vertices, unsigned int count, bool closePolygon, const Color4F& color) {
    if (!vertices || count < 2) return;
    for (unsigned int i = 0; i + 1 < count; ++i) drawLine(vertices[i], vertices[i + 1], color);
    // With two points the closing line would lie on top of the first and show twice as strong when
    // translucent.
    if (closePolygon && count > 2) drawLine(vertices[count - 1], vertices[0], color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(corners, 4, true, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
    std::vector<Vec2> points = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    drawPoly(points.data(), unsigned(points.size()), true, color);
    // front() is valid because circlePoints returns at least three points.
    if (drawLineToCenter) drawLine(points.front(), center, color);
}

void DrawNode::clear() {
    triangles_.clear();
    lines_.clear();
}

// --- drawing ---------------------------------------------------------------------------------------------

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if ((triangles_.empty() && lines_.empty()) || displayedOpacity_ == 0) return;
    // The two world buffers are members so that their memory is reused from one draw to the next.
    worldVertices_.clear();
    worldIndices_.clear();
    worldVertices_.reserve(triangles_.size() + lines_.size() * 4);
    for (const Vertex& v : triangles_) {
        worldIndices_.push_back(uint32_t(worldVertices_.size()));
        worldVertices_.push_back(
            {transform.apply(v.position), v.texCoord, drawnode_detail::scaled(v.color, displayedOpacity_)});
    }
    // Lines keep their width on screen: widened here, after the transform, with square ends so the
    // corners of rectangles close.
    const float half = std::max(0.0f, lineWidth_) / 2;
    for (const Line& line : lines_) {
        Vec2 a = transform.apply(line.from), b = transform.apply(line.to);
        Vec2 dir = (b - a).getNormalized();
        // A line whose ends meet on screen has no direction; the x axis stands in, and the line
        // shows as a square of the line width.
        if (dir.isZero()) dir = Vec2(1, 0);
        Vec2 side = drawnode_detail::perpendicular(dir) * half;
        // Both ends are pushed out by half the width: a line from (0, 0) to (10, 0) with width 2
        // covers x from -1 to 11 and y from -1 to 1.
        a -= dir * half;
        b += dir * half;
        Color4B c = drawnode_detail::scaled(line.color, displayedOpacity_);
        auto base = uint32_t(worldVertices_.size());
        worldVertices_.push_back({a - side, Vec2(), c});
        worldVertices_.push_back({b - side, Vec2(), c});
        worldVertices_.push_back({a + side, Vec2(), c});
        worldVertices_.push_back({b + side, Vec2(), c});
        // Two triangles from four corners, sharing the edge between corners 1 and 2.
        for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) worldIndices_.push_back(base + k);
    }
    // The triangles come first in the index list, so lines lie over filled shapes whatever order
    // they were added in.
    renderer->drawTriangles(nullptr, blendFunc_, worldVertices_.data(), worldVertices_.size(), worldIndices_.data(),
                            worldIndices_.size());
}

}  // namespace engine
