#include "counter/DrawerLayerMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Beyond this share of the drawer's width a pulled kitchen no longer follows the finger at all.
constexpr float kMaxStretch = 0.5f;
// A fling is never faster than this many visible widths per second.
constexpr float kMaxFlingWidths = 5.0f;
// Friction inside the kitchen's range, in visible widths per second per second.
constexpr float kFrictionWidths = 2.0f;
// Up to this stretch the spring pulls in proportion; further out it eases toward its target speed.
constexpr float kLinearStretch = 0.1f;
// (1 - cos(0.2 pi)) / 2 / 0.1: the proportional pull meets the eased curve at kLinearStretch.
constexpr float kLinearPull = 0.955f;
constexpr float kEaseShare = 0.25f;

// The spring's target speed for a stretch r, as a share of its top speed.
float springTarget(float r) {
    if (r > kMaxStretch) return 1.0f;
    return (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * r)) * 0.5f;
}
}  // namespace

float DrawerLayerMotion::panDamping(float r) {
    if (r < 0.0f) return 1.0f;
    if (r > kMaxStretch) return 0.0f;
    return 1.125f * std::exp2(-12.0f * r) - 0.125f;
}

float DrawerLayerMotion::flingVelocity(const std::deque<DrawerTouchSample>& samples, float visibleWidth) {
    const size_t n = samples.size();
    if (n < 2) return 0.0f;
    float sum = 0.0f;
    for (size_t i = 1; i < n; ++i) {
        // A frame of no time (the first frame, a paused director) says nothing about speed.
        if (!(samples[i].frameTime > 0.0f)) continue;
        sum += (samples[i].x - samples[i - 1].x) / samples[i].frameTime;
    }
    const float limit = kMaxFlingWidths * visibleWidth;
    return std::clamp(sum / static_cast<float>(n), -limit, limit);
}

DrawerLayerMotion::Step DrawerLayerMotion::step(float kx, float kW, float W, float velocity, float dt,
                                                float springSpeed, float visibleWidth) {
    Step out{kx, velocity};
    if (kx > 0.0f) {
        // Past the right end: pull back to the left.
        const float r = kx / W;
        const float target = -springSpeed * springTarget(r);
        if (r > kLinearStretch && velocity < 0.0f) {
            out.velocity = velocity + (target - velocity) * kEaseShare;
        } else {
            out.velocity = -kLinearPull * springSpeed * r;
        }
        out.x = std::max(0.0f, kx + dt * out.velocity);
    } else if (kx + kW < W) {
        // Past the left end: pull back to the right.
        const float r = (W - (kx + kW)) / W;
        const float target = springSpeed * springTarget(r);
        if (r > kLinearStretch && velocity > 0.0f) {
            out.velocity = velocity + (target - velocity) * kEaseShare;
        } else {
            out.velocity = kLinearPull * springSpeed * r;
        }
        out.x = std::min(W - kW, kx + dt * out.velocity);
    } else {
        // Free range: friction slows the fling down to rest, never past it.
        const float slowdown = kFrictionWidths * visibleWidth * dt;
        if (velocity > 0.0f) out.velocity = std::max(0.0f, velocity - slowdown);
        if (velocity < 0.0f) out.velocity = std::min(0.0f, velocity + slowdown);
        out.x = kx + out.velocity * dt;
    }
    return out;
}
