#pragma once
// An ease over any curve the caller hands in: the inner action runs at curve(t) for the linear time t. The news
// scene moves its items with it. Cloning keeps the curve; reversing runs the reversed inner action on the same
// curve.
#include <functional>

#include "engine/actions/ActionEase.h"

class EaseActionLambda : public engine::ActionEase {
public:
    using Curve = std::function<float(float)>;

    // nullptr when there is no inner action or no curve.
    static EaseActionLambda* create(engine::ActionInterval* action, Curve curve);
    void update(float t) override;
    EaseActionLambda* clone() const override;
    EaseActionLambda* reverse() const override;

protected:
    EaseActionLambda() = default;

private:
    Curve curve_;
};
