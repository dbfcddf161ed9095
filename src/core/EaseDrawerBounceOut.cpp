#include "core/EaseDrawerBounceOut.h"

#include "engine/base/RefPtr.h"

namespace easedrawer_detail {
// Where the first two bounces end, as shares of the time left after the landing.
constexpr float kFirstBounceShare = 0.571f;
constexpr float kSecondBounceShare = 0.287f;
// Each bounce is this much of the one before (the first of the time left after the landing).
constexpr float kDepthRatio = 0.25f;
}  // namespace easedrawer_detail

EaseDrawerBounceOut* EaseDrawerBounceOut::create(engine::ActionInterval* action, float p) {
    return engine::autoreleaseIfInit(new EaseDrawerBounceOut(),
                                     [&](EaseDrawerBounceOut* ease) { return ease->initWithLanding(action, p); });
}

bool EaseDrawerBounceOut::initWithLanding(engine::ActionInterval* action, float p) {
    namespace d = easedrawer_detail;
    // p = 0 divides by zero in the fall, p = 1 leaves no room for the bounces.
    if (!(p > 0.0f && p < 1.0f)) return false;
    p_ = p;
    h1_ = (1 - p) * d::kDepthRatio;
    c_ = p + (1 - p) * d::kFirstBounceShare;
    d_ = c_ + (1 - p) * d::kSecondBounceShare;
    m1_ = (c_ + p) * 0.5f;
    k1_ = h1_ / ((m1_ - c_) * (m1_ - p));
    h2_ = h1_ * d::kDepthRatio;
    m2_ = (d_ + c_) * 0.5f;
    k2_ = h2_ / ((m2_ - c_) * (m2_ - d_));
    h3_ = h2_ * d::kDepthRatio;
    m3_ = (d_ + 1) * 0.5f;
    k3_ = h3_ / ((m3_ - d_) * (m3_ - 1));
    return initWithAction(action);
}

float EaseDrawerBounceOut::curve(float t) const {
    if (t < p_) return t * t / (p_ * p_);
    if (t < c_) return 1 - (t - p_) * k1_ * (t - c_);
    if (t < d_) return 1 - (t - c_) * k2_ * (t - d_);
    return 1 - (t - d_) * k3_ * (t - 1);
}

void EaseDrawerBounceOut::update(float t) { inner_->update(curve(t)); }

EaseDrawerBounceOut* EaseDrawerBounceOut::clone() const {
    engine::RefPtr<engine::ActionInterval> inner(inner_->clone());
    return inner ? create(inner.get(), p_) : nullptr;
}
