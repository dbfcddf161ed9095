#pragma once
// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Node transforms compose these.
#include "engine/base/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        return AffineTransform{a, b, c, d, tx, ty};
    }
    static AffineTransform translation(float x, float y) { return make(1, 0, 0, 1, x, y); }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Size applySize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // The axis-aligned bounds of the transformed rectangle.
    Rect applyRect(const Rect& r) const;

    // this applied after `first`: result(p) = this(first(p)).
    AffineTransform concat(const AffineTransform& first) const;
    AffineTransform translate(float x, float y) const { return concat(translation(x, y)); }
    AffineTransform scale(float sx, float sy) const { return concat(make(sx, 0, 0, sy, 0, 0)); }
    AffineTransform rotate(float radians) const;
    AffineTransform inverse() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    static const AffineTransform IDENTITY;
};

}  // namespace engine
