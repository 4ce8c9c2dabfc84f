// The shared behaviour of actions: targets, the timed step, instant actions and the speed wrapper.
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// --- Action -----------------------------------------------------------------------------------

Action::~Action() = default;

std::string Action::getDescription() const { return "Action"; }

// The log line names the concrete kind through the virtual getDescription. The null result has to
// be checked by whoever wraps the copy, as Speed::clone does.
Action* Action::clone() const {
    log("Action: %s cannot be copied", getDescription().c_str());
    return nullptr;
}

Action* Action::reverse() const { return nullptr; }

// Without an override an action counts as finished from the start, so a kind that needs several
// frames must bring its own test.
bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

// --- FiniteTimeAction -------------------------------------------------------------------------

FiniteTimeAction* FiniteTimeAction::clone() const {
    log("Action: %s cannot be copied", getDescription().c_str());
    return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const { return nullptr; }

// --- ActionInterval ---------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // A NaN duration fails this comparison too and becomes 0.
    _duration = duration > 0.f ? duration : 0.f;
    _elapsed = 0.f;
    _firstTick = true;
    return true;
}

ActionInterval* ActionInterval::clone() const {
    log("Action: %s cannot be copied", getDescription().c_str());
    return nullptr;
}

ActionInterval* ActionInterval::reverse() const { return nullptr; }

// The _firstTick test matters for a duration of 0: right after the start 0 >= 0 already holds, and
// the action would count as done before update(1) had run.
bool ActionInterval::isDone() const { return !_firstTick && _elapsed >= _duration; }

// Rewinds the clock, so the same object can be run again after it has finished.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.f;
    _firstTick = true;
    ++_startCount;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        // The frame that starts the action shows its first state; time counts from the next one.
        _firstTick = false;
        _elapsed = 0.f;
    } else {
        _elapsed += dt;
    }
    // A zero duration skips the division. The clamp makes a long frame land exactly on the end:
    // 0.3 s elapsed of 0.25 s gives 1.2, which becomes 1.
    float t = _duration > 0.f ? std::clamp(_elapsed / _duration, 0.f, 1.f) : 1.f;
    update(t);
}

// --- ActionInstant ----------------------------------------------------------------------------

ActionInstant* ActionInstant::clone() const {
    log("Action: %s cannot be copied", getDescription().c_str());
    return nullptr;
}

ActionInstant* ActionInstant::reverse() const { return nullptr; }

bool ActionInstant::isDone() const { return _done; }

// Clearing _done here lets a finished instant action run again.
void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    update(1.f);
    _done = true;
}

void ActionInstant::update(float) {}

// --- Speed ------------------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) { return createAndInit<Speed>(action, speed); }

// A null action is refused before anything is stored; the later calls use _inner without a check
// and rely on this having succeeded.
bool Speed::init(ActionInterval* action, float speed) {
    if (!action) return false;
    safeAssign(_inner, action);
    _speed = speed;
    return true;
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

std::string Speed::getDescription() const { return "Speed"; }

// The inner action is copied as well, since it holds the elapsed time and two wrappers must not
// share one clock.
Speed* Speed::clone() const {
    ActionInterval* inner = _inner ? _inner->clone() : nullptr;
    return inner ? Speed::create(inner, _speed) : nullptr;
}

Speed* Speed::reverse() const {
    ActionInterval* inner = _inner ? _inner->reverse() : nullptr;
    return inner ? Speed::create(inner, _speed) : nullptr;
}

bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

// The inner action has its own target pointer, so both must be stopped.
void Speed::stop() {
    _inner->stop();
    Action::stop();
}

// Scales the frame time rather than t, so a new speed changes the pace from the next step on
// without a jump. At speed 2 a 1 s action needs 0.5 s after its first step, which counts no time
// at any speed.
void Speed::step(float dt) { _inner->step(dt * _speed); }

} // namespace eng
