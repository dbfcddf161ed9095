#pragma once
// Eases: wrappers that run an interval action on a curved clock. An ease has the same duration as the
// action it wraps and passes update(f(t)) to it, where f is one of the curves of TweenFunctions.h. The
// game makes its own eases by subclassing ActionEase (or one of the named eases) and overriding update(t),
// clone() and reverse().
// Families (each with In, Out and InOut): EaseIn/EaseOut/EaseInOut (power `rate`), Sine, Quadratic, Cubic,
// Quartic, Quintic, Exponential, Back (settable overshoot), Elastic (settable period), Bounce.
#include "engine/actions/ActionInterval.h"
#include "engine/actions/TweenFunctions.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    // Wraps `action`; false (and no ease) without one.
    bool initWithAction(ActionInterval* action);

    ActionInterval* getInnerAction() const { return inner_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    // Drives the inner action at t unchanged; subclasses pass their eased time instead.
    void update(float t) override;

protected:
    ActionEase() = default;

    RefPtr<ActionInterval> inner_;
};

// An ease with a rate (the power of the EaseIn/EaseOut/EaseInOut curves).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    EaseRateAction() = default;

    float rate_ = 2;
};

// t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

protected:
    EaseIn() = default;
};

// t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

protected:
    EaseOut() = default;
};

// t^rate for the first half, mirrored for the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    EaseInOut() = default;
};

// The fixed-curve eases all look alike: create(action), update through their curve, clone, and a reverse
// that wraps the reversed action in the mirrored ease (In <-> Out, InOut stays).
#define ENGINE_DECLARE_FIXED_EASE(Name)              \
    class Name : public ActionEase {                 \
    public:                                          \
        static Name* create(ActionInterval* action); \
        void update(float t) override;               \
        Name* clone() const override;                \
        ActionEase* reverse() const override;        \
                                                     \
    protected:                                       \
        Name() = default;                            \
    };

ENGINE_DECLARE_FIXED_EASE(EaseSineIn)
ENGINE_DECLARE_FIXED_EASE(EaseSineOut)
ENGINE_DECLARE_FIXED_EASE(EaseSineInOut)
ENGINE_DECLARE_FIXED_EASE(EaseQuadraticActionIn)
ENGINE_DECLARE_FIXED_EASE(EaseQuadraticActionOut)
ENGINE_DECLARE_FIXED_EASE(EaseQuadraticActionInOut)
ENGINE_DECLARE_FIXED_EASE(EaseCubicActionIn)
ENGINE_DECLARE_FIXED_EASE(EaseCubicActionOut)
ENGINE_DECLARE_FIXED_EASE(EaseCubicActionInOut)
ENGINE_DECLARE_FIXED_EASE(EaseQuarticActionIn)
ENGINE_DECLARE_FIXED_EASE(EaseQuarticActionOut)
ENGINE_DECLARE_FIXED_EASE(EaseQuarticActionInOut)
ENGINE_DECLARE_FIXED_EASE(EaseQuinticActionIn)
ENGINE_DECLARE_FIXED_EASE(EaseQuinticActionOut)
ENGINE_DECLARE_FIXED_EASE(EaseQuinticActionInOut)
ENGINE_DECLARE_FIXED_EASE(EaseExponentialIn)
ENGINE_DECLARE_FIXED_EASE(EaseExponentialOut)
ENGINE_DECLARE_FIXED_EASE(EaseExponentialInOut)

#undef ENGINE_DECLARE_FIXED_EASE

// Bounce eases: the value drops onto the end like a ball (Out), or leaves the start that way (In).
class EaseBounce : public ActionEase {
protected:
    EaseBounce() = default;
};

class EaseBounceIn : public EaseBounce {
public:
    static EaseBounceIn* create(ActionInterval* action);
    void update(float t) override;
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseBounceIn() = default;
};

class EaseBounceOut : public EaseBounce {
public:
    static EaseBounceOut* create(ActionInterval* action);
    void update(float t) override;
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseBounceOut() = default;
};

class EaseBounceInOut : public EaseBounce {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    void update(float t) override;
    EaseBounceInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseBounceInOut() = default;
};

// Back eases: the value pulls back before it starts (In) or overshoots the end and settles (Out). The
// overshoot sets how far (the default is about 10 %).
class EaseBack : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float overshoot);
    float getOvershoot() const { return overshoot_; }
    void setOvershoot(float overshoot) { overshoot_ = overshoot; }

protected:
    EaseBack() = default;

    float overshoot_ = tweenfunc::kBackOvershoot;
};

class EaseBackIn : public EaseBack {
public:
    static EaseBackIn* create(ActionInterval* action, float overshoot = tweenfunc::kBackOvershoot);
    void update(float t) override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseBackIn() = default;
};

class EaseBackOut : public EaseBack {
public:
    static EaseBackOut* create(ActionInterval* action, float overshoot = tweenfunc::kBackOvershoot);
    void update(float t) override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseBackOut() = default;
};

class EaseBackInOut : public EaseBack {
public:
    static EaseBackInOut* create(ActionInterval* action, float overshoot = tweenfunc::kBackOvershoot);
    void update(float t) override;
    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseBackInOut() = default;
};

// Elastic eases: the value wobbles like a spring around the start (In) or the end (Out). The period is the
// length of one wobble as a fraction of the duration.
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

protected:
    EaseElastic() = default;

    float period_ = tweenfunc::kElasticPeriod;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = tweenfunc::kElasticPeriod);
    void update(float t) override;
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseElasticIn() = default;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = tweenfunc::kElasticPeriod);
    void update(float t) override;
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseElasticOut() = default;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = tweenfunc::kElasticPeriod);
    void update(float t) override;
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    EaseElasticInOut() = default;
};

}  // namespace engine
