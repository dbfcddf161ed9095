/*
 * Easing curves that turn a linear progress t, normally 0 to 1, into a shaped one. They keep no
 * state, so they can be called in any order. Many in-out curves double t and join two half-size
 * pieces at 0.5. The back and elastic curves leave the 0 to 1 range on the way, so callers must
 * accept such values.
 */
#include "engine/actions/TweenFunctions.h"

#include <cmath>

namespace engine {
namespace tweenfunc {

namespace tween_detail {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
}  // namespace tween_detail

float linear(float t) { return t; }

// t must not be negative, as pow gives NaN for a negative base with a fractional rate.
float easeIn(float t, float rate) { return std::pow(t, rate); }

// The inverse power of easeIn: with rate 2, t = 0.25 gives 0.5. The rate must not be 0.
float easeOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float easeInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    // With rate 2, t = 0.75 is doubled to 1.5 and gives 1 - 0.5 * 0.25 = 0.875. Both pieces give
    // 0.5 in the middle.
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineEaseIn(float t) { return 1.0f - std::cos(t * tween_detail::kHalfPi); }
float sineEaseOut(float t) { return std::sin(t * tween_detail::kHalfPi); }
float sineEaseInOut(float t) { return -0.5f * (std::cos(tween_detail::kPi * t) - 1.0f); }

float quadEaseIn(float t) { return t * t; }
float quadEaseOut(float t) { return -t * (t - 2); }
float quadEaseInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    t -= 1;
    // t now runs from 0 to 1 again, taking the result from 0.5 to 1.
    return -0.5f * (t * (t - 2) - 1);
}

float cubicEaseIn(float t) { return t * t * t; }
float cubicEaseOut(float t) {
    t -= 1;
    return t * t * t + 1;
}
float cubicEaseInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

float quartEaseIn(float t) { return t * t * t * t; }
float quartEaseOut(float t) {
    t -= 1;
    return -(t * t * t * t - 1);
}
float quartEaseInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t;
    t -= 2;
    return -0.5f * (t * t * t * t - 2);
}

float quintEaseIn(float t) { return t * t * t * t * t; }
float quintEaseOut(float t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
float quintEaseInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t * t * t + 2);
}

// The power is still about 0.001 at t = 0, so the start is set to 0 outright; expoEaseOut does the
// same for its end.
float expoEaseIn(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1)); }
float expoEaseOut(float t) { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10 * t); }
float expoEaseInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2.0f - std::pow(2.0f, -10 * (t - 1)));
}

// Negative while t is below overshoot / (overshoot + 1): with overshoot 1, t = 0.25 gives
// -0.03125.
float backEaseIn(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
float backEaseOut(float t, float overshoot) {
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}
float backEaseInOut(float t, float overshoot) {
    // The in-out curve stretches the overshoot so each half bulges as far as the one-sided curves.
    const float o = overshoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((o + 1) * t - o));
    t -= 2;
    return 0.5f * (t * t * ((o + 1) * t + o)) + 1;
}

float elasticEaseIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // The quarter-period shift puts the sine at its extreme where the swing is widest, so the
    // formula meets 1 at t = 1. The period must not be 0, as it is a divisor.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * tween_detail::kPi / period);
}
float elasticEaseOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * tween_detail::kPi / period) + 1;
}
float elasticEaseInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    const float s = period / 4;
    // t now runs from -1 to 1. At 0 the wave is -1, and both branches below give 0.5, so the
    // halves join.
    t = t * 2 - 1;
    const float wave = std::sin((t - s) * 2 * tween_detail::kPi / period);
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * wave;
    return 0.5f * std::pow(2.0f, -10 * t) * wave + 1;
}

float bounceEaseOut(float t) {
    // Four parabolic arcs, each a quarter as high as the one before.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        // Centres t on the arc's lowest point, where the value is 0.75. At the arc's edges, 0.5 /
        // 2.75 away, the square adds 0.25 and the value touches 1.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// The same bounces turned round in both time and value, so the small ones come first.
float bounceEaseIn(float t) { return 1 - bounceEaseOut(1 - t); }
float bounceEaseInOut(float t) {
    // The first half is the ease-in at half size and the second the ease-out raised by 0.5; both
    // give 0.5 at t = 0.5.
    if (t < 0.5f) return 0.5f * (1 - bounceEaseOut(1 - 2 * t));
    return 0.5f * bounceEaseOut(2 * t - 1) + 0.5f;
}

}  // namespace tweenfunc
}  // namespace engine
