/*
 * Implements the eases as a chain of two actions: the ease is started, timed and stopped like any
 * interval action, and its update bends the progress through a curve before handing it to the
 * wrapped action. The wrapped action therefore gets its time only through update. Cloning and
 * reversing first copy or reverse the wrapped action and then build a new ease round the result,
 * giving nullptr when the wrapped action cannot do it. The named curves are generated by two
 * macros, one for fixed curves and one for curves with a parameter.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

// --- ActionEase -------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    // Every create in this file ends up here, so wrapping a null action makes the initialisation
    // fail before anything reads its duration.
    if (!action) return false;
    inner_ = action;
    // The duration is read once, when the ease is made; changing the wrapped action's duration
    // later does not change the ease's.
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The wrapped action needs the same target, and must record its starting state before the
    // first update reaches it.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Mirrors startWithTarget in the opposite order: the wrapped action lets go of the target
    // first, then the ease.
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(t); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    // The rate is stored as given and read again at each update, so setRate also affects an ease
    // that is already running.
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

namespace ease_detail {
// The reversed inner action, kept alive while the reversed ease is built (nullptr when it has none).
inline RefPtr<ActionInterval> reversedInner(const ActionEase* ease) {
    // The RefPtr holds its own reference until the new ease has taken one in inner_. It is empty
    // when the action has no reverse, which the callers test for.
    return RefPtr<ActionInterval>(ease->getInnerAction()->reverse());
}
inline RefPtr<ActionInterval> clonedInner(const ActionEase* ease) {
    // A copy is needed because a wrapped action keeps its own target and starting state, which two
    // eases could not share.
    return RefPtr<ActionInterval>(ease->getInnerAction()->clone());
}
}  // namespace ease_detail

// --- EaseIn / EaseOut / EaseInOut -------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return autoreleaseIfInit(new EaseIn(), [&](EaseIn* ease) { return ease->initWithAction(action, rate); });
}
void EaseIn::update(float t) { inner_->update(tweenfunc::easeIn(t, rate_)); }
EaseIn* EaseIn::clone() const {
    auto inner = ease_detail::clonedInner(this);
    return inner ? create(inner.get(), rate_) : nullptr;
}
EaseIn* EaseIn::reverse() const {
    auto inner = ease_detail::reversedInner(this);
    // The reverse stays an EaseIn but takes the reciprocal rate: 2 becomes 0.5, turning t^2 into
    // t^0.5, so progress 0.25 maps to 0.5 instead of 0.0625.
    return inner ? create(inner.get(), 1 / rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return autoreleaseIfInit(new EaseOut(), [&](EaseOut* ease) { return ease->initWithAction(action, rate); });
}
void EaseOut::update(float t) { inner_->update(tweenfunc::easeOut(t, rate_)); }
EaseOut* EaseOut::clone() const {
    auto inner = ease_detail::clonedInner(this);
    return inner ? create(inner.get(), rate_) : nullptr;
}
EaseOut* EaseOut::reverse() const {
    auto inner = ease_detail::reversedInner(this);
    // As with EaseIn, the class stays and the rate is inverted: 2 becomes 0.5, which turns t^(1/2)
    // into t^2.
    return inner ? create(inner.get(), 1 / rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return autoreleaseIfInit(new EaseInOut(), [&](EaseInOut* ease) { return ease->initWithAction(action, rate); });
}
void EaseInOut::update(float t) { inner_->update(tweenfunc::easeInOut(t, rate_)); }
EaseInOut* EaseInOut::clone() const {
    auto inner = ease_detail::clonedInner(this);
    return inner ? create(inner.get(), rate_) : nullptr;
}
EaseInOut* EaseInOut::reverse() const {
    auto inner = ease_detail::reversedInner(this);
    // The rate is kept as it is, because the second half of this curve already mirrors the first
    // and so reads the same backwards.
    return inner ? create(inner.get(), rate_) : nullptr;
}

// --- fixed-curve eases ------------------------------------------------------------------------------

#define ENGINE_DEFINE_FIXED_EASE(Name, curve, Mirror)                                                   \
    Name* Name::create(ActionInterval* action) {                                                        \
        return autoreleaseIfInit(new Name(), [&](Name* ease) { return ease->initWithAction(action); }); \
    }                                                                                                   \
    void Name::update(float t) { inner_->update(tweenfunc::curve(t)); }                                 \
    Name* Name::clone() const {                                                                         \
        auto inner = ease_detail::clonedInner(this);                                                    \
        return inner ? create(inner.get()) : nullptr;                                                   \
    }                                                                                                   \
    ActionEase* Name::reverse() const {                                                                 \
        auto inner = ease_detail::reversedInner(this);                                                  \
        return inner ? static_cast<ActionEase*>(Mirror::create(inner.get())) : nullptr;                 \
    }

// The arguments are the class, its curve and the class that reverse() builds. A reversed action at
// progress u stands where the original stood at 1 - u, so its curve has to be 1 - f(1 - t), which
// swaps In with Out and leaves InOut unchanged. With the quadratic pair, In at 0.75 gives 0.5625,
// and Out at 0.25 gives 0.4375, which is the same spot seen from the other end.
ENGINE_DEFINE_FIXED_EASE(EaseSineIn, sineEaseIn, EaseSineOut)
ENGINE_DEFINE_FIXED_EASE(EaseSineOut, sineEaseOut, EaseSineIn)
ENGINE_DEFINE_FIXED_EASE(EaseSineInOut, sineEaseInOut, EaseSineInOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuadraticActionIn, quadEaseIn, EaseQuadraticActionOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuadraticActionOut, quadEaseOut, EaseQuadraticActionIn)
ENGINE_DEFINE_FIXED_EASE(EaseQuadraticActionInOut, quadEaseInOut, EaseQuadraticActionInOut)
ENGINE_DEFINE_FIXED_EASE(EaseCubicActionIn, cubicEaseIn, EaseCubicActionOut)
ENGINE_DEFINE_FIXED_EASE(EaseCubicActionOut, cubicEaseOut, EaseCubicActionIn)
ENGINE_DEFINE_FIXED_EASE(EaseCubicActionInOut, cubicEaseInOut, EaseCubicActionInOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuarticActionIn, quartEaseIn, EaseQuarticActionOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuarticActionOut, quartEaseOut, EaseQuarticActionIn)
ENGINE_DEFINE_FIXED_EASE(EaseQuarticActionInOut, quartEaseInOut, EaseQuarticActionInOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuinticActionIn, quintEaseIn, EaseQuinticActionOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuinticActionOut, quintEaseOut, EaseQuinticActionIn)
ENGINE_DEFINE_FIXED_EASE(EaseQuinticActionInOut, quintEaseInOut, EaseQuinticActionInOut)
ENGINE_DEFINE_FIXED_EASE(EaseExponentialIn, expoEaseIn, EaseExponentialOut)
ENGINE_DEFINE_FIXED_EASE(EaseExponentialOut, expoEaseOut, EaseExponentialIn)
ENGINE_DEFINE_FIXED_EASE(EaseExponentialInOut, expoEaseInOut, EaseExponentialInOut)
ENGINE_DEFINE_FIXED_EASE(EaseBounceIn, bounceEaseIn, EaseBounceOut)
ENGINE_DEFINE_FIXED_EASE(EaseBounceOut, bounceEaseOut, EaseBounceIn)
ENGINE_DEFINE_FIXED_EASE(EaseBounceInOut, bounceEaseInOut, EaseBounceInOut)

#undef ENGINE_DEFINE_FIXED_EASE

// --- back and elastic eases (one parameter each) ----------------------------------------------------

bool EaseBack::initWithAction(ActionInterval* action, float overshoot) {
    // Any overshoot is accepted, and it is set before the shared initialisation, which only deals
    // with the wrapped action.
    overshoot_ = overshoot;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // A period of zero or less falls back to the default, so create(action, 0) behaves like
    // create(action).
    period_ = period > 0 ? period : tweenfunc::kElasticPeriod;
    return ActionEase::initWithAction(action);
}

// Here param is the name of a member, not a value. Update therefore reads the current setting on
// each call, and clone() and reverse() pass on whatever the setter last stored rather than the
// value given to create.
#define ENGINE_DEFINE_PARAM_EASE(Name, curve, Mirror, param)                                                   \
    Name* Name::create(ActionInterval* action, float value) {                                                  \
        return autoreleaseIfInit(new Name(), [&](Name* ease) { return ease->initWithAction(action, value); }); \
    }                                                                                                          \
    void Name::update(float t) { inner_->update(tweenfunc::curve(t, param)); }                                 \
    Name* Name::clone() const {                                                                                \
        auto inner = ease_detail::clonedInner(this);                                                           \
        return inner ? create(inner.get(), param) : nullptr;                                                   \
    }                                                                                                          \
    ActionEase* Name::reverse() const {                                                                        \
        auto inner = ease_detail::reversedInner(this);                                                         \
        return inner ? static_cast<ActionEase*>(Mirror::create(inner.get(), param)) : nullptr;                 \
    }

// The last argument must be the member that the class inherits: overshoot_ from EaseBack, period_
// from EaseElastic. A reversed ease keeps the same setting and only changes to the mirrored curve.
ENGINE_DEFINE_PARAM_EASE(EaseBackIn, backEaseIn, EaseBackOut, overshoot_)
ENGINE_DEFINE_PARAM_EASE(EaseBackOut, backEaseOut, EaseBackIn, overshoot_)
ENGINE_DEFINE_PARAM_EASE(EaseBackInOut, backEaseInOut, EaseBackInOut, overshoot_)
ENGINE_DEFINE_PARAM_EASE(EaseElasticIn, elasticEaseIn, EaseElasticOut, period_)
ENGINE_DEFINE_PARAM_EASE(EaseElasticOut, elasticEaseOut, EaseElasticIn, period_)
ENGINE_DEFINE_PARAM_EASE(EaseElasticInOut, elasticEaseInOut, EaseElasticInOut, period_)

#undef ENGINE_DEFINE_PARAM_EASE

}  // namespace engine
