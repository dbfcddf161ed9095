/*
 * Works out the longer matrix results for 2D transforms: mapped bounds, composition and inversion.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

Rect AffineTransform::applyRect(const Rect& r) const {
    // Rotation or a negative scale can make any corner an extreme, so all four are mapped.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::concat(const AffineTransform& f) const {
    return make(a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d, a * f.tx + c * f.ty + tx,
                b * f.tx + d * f.ty + ty);
}

AffineTransform AffineTransform::rotate(float radians) const {
    float s = std::sin(radians), co = std::cos(radians);
    // The rotation acts on a point first, then this transform does.
    return concat(make(co, s, -s, co, 0, 0));
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A flattening transform such as scale(0, 1) cannot be undone; IDENTITY is returned instead of
    // dividing by zero.
    if (det == 0) return IDENTITY;
    float inv = 1.0f / det;
    // Scale 2 with tx = 10 gives det 4, so a becomes 0.5 and tx becomes -20 * 0.25 = -5.
    return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
}

}  // namespace engine
