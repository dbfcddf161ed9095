#pragma once
// The counter drawer's slide: it falls, accelerating, onto its end at `p` of the time (0 < p < 1), then bounces
// three times, each bounce a parabola a quarter as deep as the one before, the first (1 - p) / 4 deep. The
// counter uses p = 0.75.
#include "engine/actions/ActionEase.h"

class EaseDrawerBounceOut : public engine::EaseBounceOut {
public:
    // nullptr when there is no inner action or p is not strictly between 0 and 1.
    static EaseDrawerBounceOut* create(engine::ActionInterval* action, float p);
    void update(float t) override;
    // The eased value at t, as update passes it on.
    float curve(float t) const;
    // Keeps p (the engine's bounce would lose it).
    EaseDrawerBounceOut* clone() const override;

protected:
    EaseDrawerBounceOut() = default;

private:
    bool initWithLanding(engine::ActionInterval* action, float p);

    float p_ = 0;
    float h1_ = 0, c_ = 0, d_ = 0;  // first bounce depth; ends of the first and second bounces
    float m1_ = 0, k1_ = 0;
    float h2_ = 0, m2_ = 0, k2_ = 0;
    float h3_ = 0, m3_ = 0, k3_ = 0;
};
