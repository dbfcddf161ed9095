/*
 * Bends time through a stored curve before the inner action sees it; copies and reversals are
 * rebuilt through create with that same curve.
 */
#include "core/EaseActionLambda.h"

#include <utility>

#include "engine/base/RefPtr.h"

EaseActionLambda* EaseActionLambda::create(engine::ActionInterval* action, Curve curve) {
    if (!curve) return nullptr;
    return engine::autoreleaseIfInit(new EaseActionLambda(), [&](EaseActionLambda* ease) {
        ease->curve_ = std::move(curve);
        return ease->initWithAction(action);
    });
}

void EaseActionLambda::update(float t) { inner_->update(curve_(t)); }

EaseActionLambda* EaseActionLambda::clone() const {
    // The local reference holds the new inner action until create has finished with it.
    engine::RefPtr<engine::ActionInterval> inner(inner_->clone());
    return inner ? create(inner.get(), curve_) : nullptr;
}

EaseActionLambda* EaseActionLambda::reverse() const {
    engine::RefPtr<engine::ActionInterval> inner(inner_->reverse());
    return inner ? create(inner.get(), curve_) : nullptr;
}
