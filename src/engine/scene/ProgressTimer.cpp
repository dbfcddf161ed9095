/*
 * Draws part of a sprite, as a pie slice or a bar, according to a percentage. The shape is first
 * worked out in a unit square, with (0, 0) at the bottom left of the picture, by radialFan or
 * barRectangles. The draw method then maps those points onto the sprite's own quad, interpolating
 * positions and texture coordinates alike, and sends the triangles with the sprite's texture and
 * blend function. Geometry is rebuilt on each draw, so the setters only store values and may be
 * called in any order.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

namespace progress_detail {
constexpr float kTwoPi = 6.28318530717958647692f;

// Clockwise angle from straight up, in 0..2pi.
float clockwiseFromUp(const Vec2& d) {
    // Passing x before y measures from the up axis, clockwise: (1, 0) gives a quarter turn and
    // (-1, 0) gives -pi/2, which wraps to three quarters.
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + kTwoPi : a;
}

// Where a ray from `from` (inside the unit square) in direction `dir` leaves the square.
Vec2 exitPoint(const Vec2& from, const Vec2& dir) {
    // Skips sides the ray runs parallel to, which would divide by nearly zero. The smallest t is
    // the first side reached: from (0.5, 0.5) towards (1, 0), t is 0.5 and the exit is (1, 0.5).
    constexpr float eps = 1e-6f;
    float t = 1e9f;
    if (dir.x > eps) t = std::min(t, (1 - from.x) / dir.x);
    if (dir.x < -eps) t = std::min(t, -from.x / dir.x);
    if (dir.y > eps) t = std::min(t, (1 - from.y) / dir.y);
    if (dir.y < -eps) t = std::min(t, -from.y / dir.y);
    Vec2 p = from + dir * std::max(0.0f, t);
    return Vec2(std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f));
}

Vec2 clamp01(const Vec2& v) { return Vec2(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)); }

// Weights are 1 at the matching corner and 0 at the other three, so u = 1, v = 0 returns br
// exactly.
template <class T>
T bilinear(const T& bl, const T& br, const T& tl, const T& tr, float u, float v) {
    return bl * ((1 - u) * (1 - v)) + br * (u * (1 - v)) + tl * ((1 - u) * v) + tr * (u * v);
}
}  // namespace progress_detail

ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAndInit<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is copied at this moment; without a sprite the node's size becomes that of a
    // default Size.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN needs its own test because clamp would let it through, its comparisons all being false.
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = progress_detail::clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { barChangeRate_ = progress_detail::clamp01(rate); }

// Returns the midpoint, then the outline points in sweep order. With a centred midpoint at 25
// percent the sweep is 90 degrees: it passes the corner (1, 1) at 45 degrees, stops before (1, 0)
// at 135, and ends at (1, 0.5).
std::vector<Vec2> ProgressTimer::radialFan() const {
    const float alpha = percentage_ / 100.0f;
    if (alpha <= 0) return {};
    // Work in a mirrored space when sweeping counter-clockwise, so one clockwise walk serves both.
    const bool mirror = reverseDirection_;
    auto flip = [mirror](const Vec2& p) { return mirror ? Vec2(1 - p.x, p.y) : p; };
    const Vec2 mid = flip(midpoint_);

    std::vector<Vec2> fan{mid, Vec2(mid.x, 1)};
    struct Corner {
        float angle;
        Vec2 point;
    };
    Corner corners[4];
    const Vec2 square[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    // The order of the corners depends on the midpoint, hence the sort: (0, 1) comes last at 315
    // degrees from the centre, but first at 0 from a midpoint on the left edge.
    for (int i = 0; i < 4; ++i) corners[i] = {progress_detail::clockwiseFromUp(square[i] - mid), square[i]};
    std::sort(std::begin(corners), std::end(corners),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    // A full sweep ends exactly on its starting point, without depending on the rounding of sine
    // and cosine.
    if (alpha >= 1) {
        for (const Corner& c : corners) fan.push_back(c.point);
        fan.push_back(Vec2(mid.x, 1));
    } else {
        const float sweep = alpha * progress_detail::kTwoPi;
        for (const Corner& c : corners)
            if (c.angle < sweep) fan.push_back(c.point);
        fan.push_back(progress_detail::exitPoint(mid, Vec2(std::sin(sweep), std::cos(sweep))));
    }
    // The mirror is its own inverse, so the same flip brings the points back.
    for (Vec2& p : fan) p = flip(p);
    return fan;
}

// Returns pairs of lower-left and upper-right corners. With midpoint (0, 0.5), rate (1, 0) and 40
// percent, the half-extent is (0.2, 0.5); x runs from -0.2 to 0.2, then slides to 0..0.4, the left
// 40 percent at full height.
std::vector<Vec2> ProgressTimer::barRectangles() const {
    const float alpha = percentage_ / 100.0f;
    // The bar's half-extent: the part that does not change is always whole.
    Vec2 offset =
        Vec2((1 - barChangeRate_.x) + alpha * barChangeRate_.x, (1 - barChangeRate_.y) + alpha * barChangeRate_.y) *
        0.5f;
    Vec2 lo = midpoint_ - offset, hi = midpoint_ + offset;
    // A bar that would stick out of the picture slides back in (a midpoint on an edge grows one way).
    if (lo.x < 0) {
        hi.x -= lo.x;
        lo.x = 0;
    }
    if (hi.x > 1) {
        lo.x -= hi.x - 1;
        hi.x = 1;
    }
    if (lo.y < 0) {
        hi.y -= lo.y;
        lo.y = 0;
    }
    if (hi.y > 1) {
        lo.y -= hi.y - 1;
        hi.y = 1;
    }
    lo = progress_detail::clamp01(lo);
    hi = progress_detail::clamp01(hi);

    std::vector<Vec2> rects;
    auto add = [&rects](const Vec2& a, const Vec2& b) {
        // Drops empty slivers, such as the pieces above and below a full-height bar.
        if (b.x - a.x > 1e-6f && b.y - a.y > 1e-6f) {
            rects.push_back(a);
            rects.push_back(b);
        }
    };
    if (!reverseDirection_) {
        add(lo, hi);
    } else {
        // Everything outside the bar: full-height strips left and right, then the pieces above and below.
        add(Vec2(0, 0), Vec2(lo.x, 1));
        add(Vec2(hi.x, 0), Vec2(1, 1));
        add(Vec2(lo.x, 0), Vec2(hi.x, lo.y));
        add(Vec2(lo.x, hi.y), Vec2(hi.x, 1));
    }
    return rects;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    // A reversed bar is still drawn at 0 percent, since it shows what lies outside the bar, which
    // is then largest.
    if (!sprite_ || (percentage_ <= 0 && !(type_ == Type::BAR && reverseDirection_))) return;
    Vertex quad[4];  // bottom-left, bottom-right, top-left, top-right
    sprite_->buildQuad(transform, quad);

    // The sprite's own tint and the timer's multiply.
    const Color3B& sc = sprite_->getDisplayedColor();
    const Color3B& tc = displayedColor_;
    // Adding 127 rounds to nearest, and 255 leaves the other factor unchanged.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const uint8_t opacity = mul(sprite_->getDisplayedOpacity(), displayedOpacity_);
    // A fully transparent timer still goes on to the draw call when the renderer is collecting
    // textures.
    if (opacity == 0 && !renderer->collectsTextures()) return;
    const Color4B color = premultipliedColor(Color3B(mul(sc.r, tc.r), mul(sc.g, tc.g), mul(sc.b, tc.b)), opacity);

    // Cuts position and texture coordinate with the same weights, so the visible part stays where
    // it sits in the whole picture instead of being squeezed.
    auto vertexAt = [&](const Vec2& p) {
        Vertex v;
        v.position =
            progress_detail::bilinear(quad[0].position, quad[1].position, quad[2].position, quad[3].position, p.x, p.y);
        v.texCoord =
            progress_detail::bilinear(quad[0].texCoord, quad[1].texCoord, quad[2].texCoord, quad[3].texCoord, p.x, p.y);
        v.color = color;
        return v;
    };

    vertices_.clear();
    indices_.clear();
    if (type_ == Type::RADIAL) {
        std::vector<Vec2> fan = radialFan();
        for (const Vec2& p : fan) vertices_.push_back(vertexAt(p));
        // Each triangle joins the midpoint at index 0 to two neighbouring outline points; four
        // points make two triangles.
        for (uint32_t i = 1; i + 1 < fan.size(); ++i) indices_.insert(indices_.end(), {0u, i, i + 1});
    } else {
        std::vector<Vec2> rects = barRectangles();
        // Steps by two because each rectangle takes two entries, and its four vertices follow the
        // corner order of the sprite's quad.
        for (size_t i = 0; i + 1 < rects.size(); i += 2) {
            const Vec2 &lo = rects[i], &hi = rects[i + 1];
            auto base = uint32_t(vertices_.size());
            vertices_.push_back(vertexAt(lo));
            vertices_.push_back(vertexAt(Vec2(hi.x, lo.y)));
            vertices_.push_back(vertexAt(Vec2(lo.x, hi.y)));
            vertices_.push_back(vertexAt(hi));
            for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices_.push_back(base + k);
        }
    }
    // Nothing is submitted when no piece survived, for instance a bar at 100 percent reversed.
    if (indices_.empty()) return;
    renderer->drawTriangles(sprite_->getTexture(), sprite_->getBlendFunc(), vertices_.data(), vertices_.size(),
                            indices_.data(), indices_.size());
}

}  // namespace engine
