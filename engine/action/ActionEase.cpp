// The eases' shared wrapping and their reverses: an ease played backwards is its mirror curve.
#include "engine/action/ActionEase.h"

namespace eng {

// The duration is read from the action once, here; changing it on the inner action later does not
// change how long the ease lasts.
bool ActionEase::init(ActionInterval* action) {
    if (!action) return false;
    safeAssign(_inner, action);
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

// Builds a plain ActionEase, which has no curve. The curve templates override this so that their
// copies keep the kind and its parameter.
ActionEase* ActionEase::clone() const {
    ActionInterval* copy = _inner ? _inner->clone() : nullptr;
    return copy ? createAndInit<ActionEase>(copy) : nullptr;
}

// The plain ease passes time on unchanged, so reversing the inner action is enough; the kinds with
// a curve must also mirror the curve.
ActionEase* ActionEase::reverse() const {
    ActionInterval* reversed = _inner ? _inner->reverse() : nullptr;
    return reversed ? createAndInit<ActionEase>(reversed) : nullptr;
}

// Both are started: the ease to rewind its own clock, the inner action to get its target and read
// whatever starting state it needs.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

// Calls the inner update directly, not its step, so the inner clock stands still. The end is
// decided by the ease's own elapsed time, and asking the inner action isDone tells nothing here.
void ActionEase::update(float t) {
    if (_inner) _inner->update(t);
}

// The rate should not be 0 if the ease is to be reversed, because EaseIn and EaseOut divide by it
// there.
bool EaseRateAction::init(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::init(action);
}

bool EaseElastic::init(ActionInterval* action, float period) {
    _period = period;
    return ActionEase::init(action);
}

namespace {

/// The ease E over the reverse of the inner action, or null when that has no reverse.
template <typename E, typename... Args> ActionEase* easeReversed(ActionInterval* inner, Args... args) {
    // The inner action is reversed first: without a reverse of it there is nothing to ease, and
    // the null is passed on to the caller. The extra arguments, a rate or a period, follow the
    // action into E::create.
    ActionInterval* reversed = inner ? inner->reverse() : nullptr;
    return reversed ? E::create(reversed, args...) : nullptr;
}

} // namespace

// A power ease in t^r mirrored is close to t^(1/r): the reverse keeps the kind and inverts the rate.
ActionEase* EaseIn::reverse() const { return easeReversed<EaseIn>(_inner, 1.f / _rate); }
// A rate of 2 becomes 0.5, and reversing that ease again brings back 2.
ActionEase* EaseOut::reverse() const { return easeReversed<EaseOut>(_inner, 1.f / _rate); }
// Both the kind and the rate stay, unlike the two above, since the curve eases at both ends.
ActionEase* EaseInOut::reverse() const { return easeReversed<EaseInOut>(_inner, _rate); }

// Played backwards, a slow start becomes a slow end, so In and Out swap, here and in the families
// below, while InOut maps to itself.
ActionEase* EaseSineIn::reverse() const { return easeReversed<EaseSineOut>(_inner); }
ActionEase* EaseSineOut::reverse() const { return easeReversed<EaseSineIn>(_inner); }
ActionEase* EaseSineInOut::reverse() const { return easeReversed<EaseSineInOut>(_inner); }

ActionEase* EaseExponentialIn::reverse() const { return easeReversed<EaseExponentialOut>(_inner); }
ActionEase* EaseExponentialOut::reverse() const { return easeReversed<EaseExponentialIn>(_inner); }
ActionEase* EaseExponentialInOut::reverse() const { return easeReversed<EaseExponentialInOut>(_inner); }

ActionEase* EaseBackIn::reverse() const { return easeReversed<EaseBackOut>(_inner); }
ActionEase* EaseBackOut::reverse() const { return easeReversed<EaseBackIn>(_inner); }
ActionEase* EaseBackInOut::reverse() const { return easeReversed<EaseBackInOut>(_inner); }

ActionEase* EaseBounceIn::reverse() const { return easeReversed<EaseBounceOut>(_inner); }
ActionEase* EaseBounceOut::reverse() const { return easeReversed<EaseBounceIn>(_inner); }
ActionEase* EaseBounceInOut::reverse() const { return easeReversed<EaseBounceInOut>(_inner); }

// The mirror of a curve f is 1 - f(1 - t). For the square curve at t = 0.25 that is 1 - 0.75 *
// 0.75 = 0.4375, a fast start where the original has a slow one.
ActionEase* EaseQuadraticActionIn::reverse() const { return easeReversed<EaseQuadraticActionOut>(_inner); }
ActionEase* EaseQuadraticActionOut::reverse() const { return easeReversed<EaseQuadraticActionIn>(_inner); }
ActionEase* EaseQuadraticActionInOut::reverse() const { return easeReversed<EaseQuadraticActionInOut>(_inner); }

ActionEase* EaseCubicActionIn::reverse() const { return easeReversed<EaseCubicActionOut>(_inner); }
ActionEase* EaseCubicActionOut::reverse() const { return easeReversed<EaseCubicActionIn>(_inner); }
ActionEase* EaseCubicActionInOut::reverse() const { return easeReversed<EaseCubicActionInOut>(_inner); }

ActionEase* EaseQuarticActionIn::reverse() const { return easeReversed<EaseQuarticActionOut>(_inner); }
ActionEase* EaseQuarticActionOut::reverse() const { return easeReversed<EaseQuarticActionIn>(_inner); }
ActionEase* EaseQuarticActionInOut::reverse() const { return easeReversed<EaseQuarticActionInOut>(_inner); }

// The current period goes along, so a value set through setPeriod survives the reversal.
ActionEase* EaseElasticIn::reverse() const { return easeReversed<EaseElasticOut>(_inner, _period); }
ActionEase* EaseElasticOut::reverse() const { return easeReversed<EaseElasticIn>(_inner, _period); }
ActionEase* EaseElasticInOut::reverse() const { return easeReversed<EaseElasticInOut>(_inner, _period); }

} // namespace eng
