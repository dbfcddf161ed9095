/*
 * Supplies the arithmetic for positions, extents and boxes, with no state beyond the fields. Vec2
 * carries the vector maths, and Rect joins a Vec2 origin to a Size and does its tests and
 * combinations through the min and max getters. Comparison comes in two strengths: operator== is
 * exact, while equals accepts a difference below 1e-5 in each component.
 */
#pragma once
// Plain 2D value types of the engine: points and vectors (Vec2), sizes and axis-aligned rectangles.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared limit.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The sign tells the turn from this to o: (1, 0) with (0, 1) gives 1, counter-clockwise when y
    // points up, and parallel vectors give 0.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Radians from -pi to pi, measured from the positive x axis.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const {
        float l = length();
        // A zero vector has no direction and stays zero, which avoids dividing by zero.
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    void normalize() { *this = getNormalized(); }
    // t is not clamped, so values outside 0..1 extrapolate: from x = 0 to 4, t = 1.5 gives 6.
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const {
        Vec2 d = *this - pivot;
        float c = std::cos(radians), s = std::sin(radians);
        // The offset from the pivot is turned, then added back: (2, 1) about (1, 1) by pi/2 has
        // offset (1, 0), which becomes (0, 1), giving about (1, 2).
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    // The tolerance is absolute. Near 1000, neighbouring floats are already about 6e-5 apart, so
    // there only identical values pass.
    bool equals(const Vec2& o) const { return std::fabs(x - o.x) < 1e-5f && std::fabs(y - o.y) < 1e-5f; }
    bool isZero() const { return x == 0 && y == 0; }

    static const Vec2 ZERO, ONE, ANCHOR_MIDDLE, ANCHOR_BOTTOM_LEFT, ANCHOR_TOP_LEFT, ANCHOR_BOTTOM_RIGHT,
        ANCHOR_TOP_RIGHT, ANCHOR_MIDDLE_LEFT, ANCHOR_MIDDLE_RIGHT, ANCHOR_MIDDLE_TOP, ANCHOR_MIDDLE_BOTTOM;
};
constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }
using Point = Vec2;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    explicit operator Vec2() const { return {width, height}; }
    bool equals(const Size& o) const {
        return std::fabs(width - o.width) < 1e-5f && std::fabs(height - o.height) < 1e-5f;
    }
    static const Size ZERO;
};

// The min getters return the origin as it is, so they are the true minimum only while the size is
// not negative; nothing here normalises a negative size.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    bool containsPoint(const Vec2& p) const {
        // All four edges count as inside, so a point on an edge shared by two rectangles is in
        // both.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Separated on either axis means no contact. The strict comparisons make touching edges
        // count: (0, 0, 10, 10) and (10, 0, 5, 5) intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // An empty rectangle still counts as a point: joining ZERO with (5, 5, 2, 2) gives (0, 0, 7,
    // 7), so start from a real rectangle.
    Rect unionWithRect(const Rect& r) const {
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // The overlap of two rectangles; a zero-sized rectangle when they do not overlap.
    Rect intersection(const Rect& r) const {
        float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
        float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
        // Mere touching ends here too, so a pair that passes intersectsRect can still yield the
        // zero rectangle at (0, 0).
        if (x1 <= x0 || y1 <= y0) return Rect();
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    bool equals(const Rect& r) const { return origin.equals(r.origin) && size.equals(r.size); }
    bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
    static const Rect ZERO;
};

}  // namespace engine
