// Eased actions: a timed action played along an easing curve instead of at an even pace.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/Tween.h"

namespace eng {

/// Wraps a timed action and hands it eased time; it lasts as long as the action. On its own it plays the
/// action unchanged: the easing kinds override update().
class ActionEase : public ActionInterval {
public:
    // Returns false for a null action. It also sets the duration, so initWithDuration need not be
    // called separately.
    bool init(ActionInterval* action);
    ~ActionEase() override;

    // The ease keeps its own reference to this action; the caller gets a plain pointer and must
    // not release it.
    ActionInterval* getInnerAction() const { return _inner; }

    std::string getDescription() const override { return "ActionEase"; }
    ActionEase* clone() const override;
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Receives the even time from ActionInterval::step. An override should shape t and hand the
    // result to the inner update, since nothing else moves the inner action.
    void update(float t) override;

protected:
    // Null until init succeeds and released in the destructor. The curve templates read it
    // directly and test it for null first.
    ActionInterval* _inner = nullptr;
};

/// An ease with a rate (the power of the curve).
class EaseRateAction : public ActionEase {
public:
    // Hides the one-argument init of ActionEase, so a call on this type has to give a rate.
    bool init(ActionInterval* action, float rate);
    float getRate() const { return _rate; }
    // The rate is read afresh on every update, so setting it during a run bends the curve from the
    // next frame and can make the target jump.
    void setRate(float rate) { _rate = rate; }

protected:
    // Replaced by the value given to init; 2 holds only for an object that has not been
    // initialised.
    float _rate = 2.f;
};

/// The shared body of the eases that are a fixed curve: Self provides static float curve(float).
template <typename Self> class EaseCurveAction : public ActionEase {
public:
    static Self* create(ActionInterval* action) { return createAndInit<Self>(action); }
    // Returns ActionEase* rather than Self*, because Self is still an incomplete type when this
    // base is instantiated and a covariant return type would not compile.
    ActionEase* clone() const override {
        ActionInterval* copy = _inner ? _inner->clone() : nullptr;
        return copy ? Self::create(copy) : nullptr;
    }
    void update(float t) override {
        // The curve's result is not clamped, so an overshooting curve reaches the inner action as
        // it is.
        if (_inner) _inner->update(Self::curve(t));
    }
};

/// The same for the eases with a rate: Self provides static float curve(float t, float rate).
template <typename Self> class EaseRateCurveAction : public EaseRateAction {
public:
    // The rate has no default here, so each caller picks one.
    static Self* create(ActionInterval* action, float rate) { return createAndInit<Self>(action, rate); }
    // Passes on the current _rate, including a later setRate, and not the one given at creation.
    ActionEase* clone() const override {
        ActionInterval* copy = _inner ? _inner->clone() : nullptr;
        return copy ? Self::create(copy, _rate) : nullptr;
    }
    void update(float t) override {
        if (_inner) _inner->update(Self::curve(t, _rate));
    }
};

// Starts slowly and speeds up for rates above 1: with t to the power of the rate, half the time at
// rate 2 gives 0.25 of the way. A rate of 1 leaves the pace even.
class EaseIn : public EaseRateCurveAction<EaseIn> {
public:
    static float curve(float t, float rate) { return tween::easeIn(t, rate); }
    std::string getDescription() const override { return "EaseIn"; }
    ActionEase* reverse() const override;
};

// The counterpart of EaseIn, fast first and slow at the end for rates above 1. Its reverse is
// again an EaseOut, with the inverted rate, not an EaseIn.
class EaseOut : public EaseRateCurveAction<EaseOut> {
public:
    static float curve(float t, float rate) { return tween::easeOut(t, rate); }
    std::string getDescription() const override { return "EaseOut"; }
    ActionEase* reverse() const override;
};

// Slow at both ends for rates above 1; the reverse therefore keeps the rate as it is.
class EaseInOut : public EaseRateCurveAction<EaseInOut> {
public:
    static float curve(float t, float rate) { return tween::easeInOut(t, rate); }
    std::string getDescription() const override { return "EaseInOut"; }
    ActionEase* reverse() const override;
};

// A gentle slow start along a sine; reverses into EaseSineOut.
class EaseSineIn : public EaseCurveAction<EaseSineIn> {
public:
    static float curve(float t) { return tween::sineEaseIn(t); }
    std::string getDescription() const override { return "EaseSineIn"; }
    ActionEase* reverse() const override;
};

// A gentle slow end; reverses into EaseSineIn.
class EaseSineOut : public EaseCurveAction<EaseSineOut> {
public:
    static float curve(float t) { return tween::sineEaseOut(t); }
    std::string getDescription() const override { return "EaseSineOut"; }
    ActionEase* reverse() const override;
};

// Gentle at both ends, so its reverse is the same kind over the reversed action.
class EaseSineInOut : public EaseCurveAction<EaseSineInOut> {
public:
    static float curve(float t) { return tween::sineEaseInOut(t); }
    std::string getDescription() const override { return "EaseSineInOut"; }
    ActionEase* reverse() const override;
};

// Stays close to the start for much of the time and then rushes to the end; reverses into
// EaseExponentialOut.
class EaseExponentialIn : public EaseCurveAction<EaseExponentialIn> {
public:
    static float curve(float t) { return tween::expoEaseIn(t); }
    std::string getDescription() const override { return "EaseExponentialIn"; }
    ActionEase* reverse() const override;
};

// Covers most of the way early and then settles; reverses into EaseExponentialIn.
class EaseExponentialOut : public EaseCurveAction<EaseExponentialOut> {
public:
    static float curve(float t) { return tween::expoEaseOut(t); }
    std::string getDescription() const override { return "EaseExponentialOut"; }
    ActionEase* reverse() const override;
};

// Nearly still at both ends with a quick middle; its reverse is the same kind.
class EaseExponentialInOut : public EaseCurveAction<EaseExponentialInOut> {
public:
    static float curve(float t) { return tween::expoEaseInOut(t); }
    std::string getDescription() const override { return "EaseExponentialInOut"; }
    ActionEase* reverse() const override;
};

// Pulls back before it moves forward, so the inner action gets values below 0 early on and must be
// able to extrapolate.
class EaseBackIn : public EaseCurveAction<EaseBackIn> {
public:
    static float curve(float t) { return tween::backEaseIn(t); }
    std::string getDescription() const override { return "EaseBackIn"; }
    ActionEase* reverse() const override;
};

// Runs past the end and returns to it, so the inner action gets values above 1 on the way.
class EaseBackOut : public EaseCurveAction<EaseBackOut> {
public:
    static float curve(float t) { return tween::backEaseOut(t); }
    std::string getDescription() const override { return "EaseBackOut"; }
    ActionEase* reverse() const override;
};

// Leaves the range 0 to 1 on both sides: below 0 near the start and above 1 near the end.
class EaseBackInOut : public EaseCurveAction<EaseBackInOut> {
public:
    static float curve(float t) { return tween::backEaseInOut(t); }
    std::string getDescription() const override { return "EaseBackInOut"; }
    ActionEase* reverse() const override;
};

// The bounces come at the start and grow. The eased time goes down as well as up, so an inner
// action must not count on rising values.
class EaseBounceIn : public EaseCurveAction<EaseBounceIn> {
public:
    static float curve(float t) { return tween::bounceEaseIn(t); }
    std::string getDescription() const override { return "EaseBounceIn"; }
    ActionEase* reverse() const override;
};

// Reaches the end early and bounces off it in shrinking hops, like a dropped ball; reverses into
// EaseBounceIn.
class EaseBounceOut : public EaseCurveAction<EaseBounceOut> {
public:
    static float curve(float t) { return tween::bounceEaseOut(t); }
    std::string getDescription() const override { return "EaseBounceOut"; }
    ActionEase* reverse() const override;
};

// Bounces at both ends, with the same falling and rising time in each half.
class EaseBounceInOut : public EaseCurveAction<EaseBounceInOut> {
public:
    static float curve(float t) { return tween::bounceEaseInOut(t); }
    std::string getDescription() const override { return "EaseBounceInOut"; }
    ActionEase* reverse() const override;
};

// The mildest of the power curves from here on: the quadratic, cubic and quartic kinds have fixed
// powers and take no rate.
class EaseQuadraticActionIn : public EaseCurveAction<EaseQuadraticActionIn> {
public:
    static float curve(float t) { return tween::quadraticIn(t); }
    std::string getDescription() const override { return "EaseQuadraticActionIn"; }
    ActionEase* reverse() const override;
};

// Slows towards the end; the mirror of EaseQuadraticActionIn.
class EaseQuadraticActionOut : public EaseCurveAction<EaseQuadraticActionOut> {
public:
    static float curve(float t) { return tween::quadraticOut(t); }
    std::string getDescription() const override { return "EaseQuadraticActionOut"; }
    ActionEase* reverse() const override;
};

// Speeds up in the first half and slows in the second, so the reverse keeps the kind.
class EaseQuadraticActionInOut : public EaseCurveAction<EaseQuadraticActionInOut> {
public:
    static float curve(float t) { return tween::quadraticInOut(t); }
    std::string getDescription() const override { return "EaseQuadraticActionInOut"; }
    ActionEase* reverse() const override;
};

// A slower start and a steeper finish than the quadratic kind.
class EaseCubicActionIn : public EaseCurveAction<EaseCubicActionIn> {
public:
    static float curve(float t) { return tween::cubicEaseIn(t); }
    std::string getDescription() const override { return "EaseCubicActionIn"; }
    ActionEase* reverse() const override;
};

// Slows more sharply towards the end than the quadratic kind; the mirror of EaseCubicActionIn.
class EaseCubicActionOut : public EaseCurveAction<EaseCubicActionOut> {
public:
    static float curve(float t) { return tween::cubicEaseOut(t); }
    std::string getDescription() const override { return "EaseCubicActionOut"; }
    ActionEase* reverse() const override;
};

// The cubic curve at both ends; its reverse is the same kind.
class EaseCubicActionInOut : public EaseCurveAction<EaseCubicActionInOut> {
public:
    static float curve(float t) { return tween::cubicEaseInOut(t); }
    std::string getDescription() const override { return "EaseCubicActionInOut"; }
    ActionEase* reverse() const override;
};

// The slowest start of the three power families: at half the time a fourth power has covered
// 0.0625 of the way, a square 0.25.
class EaseQuarticActionIn : public EaseCurveAction<EaseQuarticActionIn> {
public:
    static float curve(float t) { return tween::quartEaseIn(t); }
    std::string getDescription() const override { return "EaseQuarticActionIn"; }
    ActionEase* reverse() const override;
};

// The mirror of EaseQuarticActionIn, with most of the way done early.
class EaseQuarticActionOut : public EaseCurveAction<EaseQuarticActionOut> {
public:
    static float curve(float t) { return tween::quartEaseOut(t); }
    std::string getDescription() const override { return "EaseQuarticActionOut"; }
    ActionEase* reverse() const override;
};

// The quartic curve at both ends; its reverse is the same kind.
class EaseQuarticActionInOut : public EaseCurveAction<EaseQuarticActionInOut> {
public:
    static float curve(float t) { return tween::quartEaseInOut(t); }
    std::string getDescription() const override { return "EaseQuarticActionInOut"; }
    ActionEase* reverse() const override;
};

/// A spring-like ease; the period is the length of one swing as a fraction of the duration.
class EaseElastic : public ActionEase {
public:
    static constexpr float DEFAULT_PERIOD = 0.3f;
    // Stores the period before the shared wrapping; a null action still makes it return false.
    bool init(ActionInterval* action, float period = DEFAULT_PERIOD);
    float getPeriod() const { return _period; }
    // Takes effect at the next update, as the curve reads the period each time.
    void setPeriod(float period) { _period = period; }

protected:
    float _period = DEFAULT_PERIOD;
};

// The period version of the curve templates: Self provides static float curve(float t, float
// period).
template <typename Self> class EaseElasticCurveAction : public EaseElastic {
public:
    static Self* create(ActionInterval* action, float period = DEFAULT_PERIOD) {
        return createAndInit<Self>(action, period);
    }
    // The copy takes the current period, which may differ from the default.
    ActionEase* clone() const override {
        ActionInterval* copy = _inner ? _inner->clone() : nullptr;
        return copy ? Self::create(copy, _period) : nullptr;
    }
    void update(float t) override {
        if (_inner) _inner->update(Self::curve(t, _period));
    }
};

// Swings around the start with growing strength before it shoots to the end, so eased values can
// fall below 0.
class EaseElasticIn : public EaseElasticCurveAction<EaseElasticIn> {
public:
    static float curve(float t, float period) { return tween::elasticEaseIn(t, period); }
    std::string getDescription() const override { return "EaseElasticIn"; }
    ActionEase* reverse() const override;
};

// Shoots past the end and swings around it until it settles, so eased values can exceed 1.
class EaseElasticOut : public EaseElasticCurveAction<EaseElasticOut> {
public:
    static float curve(float t, float period) { return tween::elasticEaseOut(t, period); }
    std::string getDescription() const override { return "EaseElasticOut"; }
    ActionEase* reverse() const override;
};

// Swings at both ends, so the inner action must accept values on both sides of the range 0 to 1.
class EaseElasticInOut : public EaseElasticCurveAction<EaseElasticInOut> {
public:
    static float curve(float t, float period) { return tween::elasticEaseInOut(t, period); }
    std::string getDescription() const override { return "EaseElasticInOut"; }
    ActionEase* reverse() const override;
};

} // namespace eng
