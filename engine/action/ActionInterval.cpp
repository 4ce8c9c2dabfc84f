// Timed actions: composition of actions over time, and the changes of position, scale, angle and colour.
#include "engine/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

/// The actions up to the first null, each retained.
std::vector<FiniteTimeAction*> takeUntilNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        // One reference is taken per entry, so an action listed twice is retained twice;
        // releaseAll goes through the same entries and gives both back.
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

/// Copies or reverses every action; null when one of them has no copy or reverse.
template <typename F> bool mapAll(const std::vector<FiniteTimeAction*>& in, std::vector<FiniteTimeAction*>& out, F f) {
    for (FiniteTimeAction* a : in) {
        FiniteTimeAction* b = f(a);
        // Stops at the first missing result, leaving the earlier ones in `out`. The callers then
        // return null and drop the list without releasing anything, because no reference was taken
        // on the results here.
        if (!b) return false;
        out.push_back(b);
    }
    return true;
}

// Rounds first and clamps second, before the cast: 254.6 becomes 255, -12.3 becomes 0 and 300
// becomes 255. Without the clamp the narrowing cast would wrap 256 round to 0. The bounds are long
// because std::lround returns long and std::clamp wants one type for all its arguments.
uint8_t toChannel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The "to" actions put the target exactly on their end value at t = 1 (an ease may pass 1 on the way
// and overshoot, which interpolates as usual).

/// Takes in what others did to the target's position since the last update.
void trackShift(Node* target, Vec2& previous, Vec2& shift) {
    // With previous at (10, 0) and the target now found at (13, 0), (3, 0) is added to the shift.
    // Callers must run this before they set the position and store the position they set as the
    // new previous, or their own movement would be counted as someone else's.
    shift += target->getPosition() - previous;
}

// The cubic Bernstein form for one coordinate, with a and d as the end points. The weights add up
// to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

} // namespace

// --- Sequence ---------------------------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithVector({first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(_actions);
    _actions = takeUntilNull(actions);
    _starts.clear();
    float total = 0.f;
    for (FiniteTimeAction* a : _actions) {
        // Each start is the sum of the durations before it, so the list is sorted, as the binary
        // search in update needs. Durations 1, 0 and 2 give the starts 0, 1 and 1 and a total of
        // 3.
        _starts.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

Sequence::~Sequence() { releaseAll(_actions); }

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // One action without a copy makes the whole clone null, rather than giving a sequence with a
    // gap. reverse follows the same rule, so a sequence holding a MoveTo, whose reverse is null,
    // has no reverse either.
    if (!mapAll(_actions, copies, [](FiniteTimeAction* a) { return a->clone(); })) return nullptr;
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Both the order and each action are reversed: a, b becomes reverse of b, then reverse of a.
    std::vector<FiniteTimeAction*> backwards(_actions.rbegin(), _actions.rend());
    if (!mapAll(backwards, reversed, [](FiniteTimeAction* a) { return a->reverse(); })) return nullptr;
    return createWithVector(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started here. Each one starts when update reaches it, so that it reads the
    // position, scale or colour its predecessors left. Resetting the index also lets the same
    // sequence be played again, as Repeat does with its inner action.
    _current = -1;
    _currentFinished = false;
}

void Sequence::stop() {
    // update stops a child only when it moves on to another, so the last one is still started
    // after its end and gets its stop here. A Blink in that place relies on it to get its
    // visibility back.
    if (_current >= 0) _actions[_current]->stop();
    _current = -1;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (_actions.empty() || !_target) return;
    // The target and the start count are taken before any child runs, because a child's update can
    // call code that changes this sequence. A different count afterwards means that the fields
    // belong to a new run, and this call must leave them alone.
    Node* target = _target;
    const uint32_t run = _startCount;
    auto restarted = [&] { return _startCount != run; };
    float now = t * _duration;
    // The action playing now is the last one that has started; actions of no length at the same
    // moment as the next one's start are passed over, and so run exactly once.
    int found = static_cast<int>(std::upper_bound(_starts.begin(), _starts.end(), now) - _starts.begin()) - 1;
    // An ease can give a t below 0, for which no start time qualifies and the search gives -1; the
    // first action is used then.
    found = std::max(found, 0);
    int count = static_cast<int>(_actions.size());
    found = std::min(found, count - 1);

    if (found > _current) {
        if (_current >= 0) {
            // A frame seldom falls exactly on the end of an action, so the one being left is first
            // brought to its end value. The flag keeps one that already got there, an instant one
            // above all, from running a second time.
            if (!_currentFinished) _actions[_current]->update(1.f);
            if (restarted()) return;
            _actions[_current]->stop();
        }
        // Actions that a long frame jumped over still take full effect, in order. With starts 0, 1
        // and 1, going from 0.9 to 1.2 finishes action 0, plays action 1 whole in this loop and
        // then starts action 2.
        for (int i = _current + 1; i < found; ++i) {
            _actions[i]->startWithTarget(target);
            _actions[i]->update(1.f);
            if (restarted()) return;
            _actions[i]->stop();
        }
        _actions[found]->startWithTarget(target);
        _current = found;
        _currentFinished = false;
    } else if (found < _current) {
        // Played backwards (a reversed time): each passed action goes back to its start. Instant ones
        // already ran on the way forwards and are not run again.
        _actions[_current]->update(0.f);
        if (restarted()) return;
        _actions[_current]->stop();
        for (int i = _current - 1; i > found; --i) {
            if (_actions[i]->getDuration() <= 0.f) continue;
            _actions[i]->startWithTarget(target);
            _actions[i]->update(0.f);
            if (restarted()) return;
            _actions[i]->stop();
        }
        _actions[found]->startWithTarget(target);
        _current = found;
        _currentFinished = false;
    }

    FiniteTimeAction* a = _actions[found];
    float d = a->getDuration();
    // The time is scaled to the action's own length and held within 0 and 1, so an overshoot of
    // the whole sequence does not reach its children. An action of no length gets 1 straight away,
    // which also avoids dividing by zero. An action that starts at 1 and lasts 2 gets 0.25 when
    // now is 1.5.
    float local = d > 0.f ? std::clamp((now - _starts[found]) / d, 0.f, 1.f) : 1.f;
    if (local >= 1.f && _currentFinished) return;
    a->update(local);
    if (restarted()) return;
    // Set from the latest value, so the flag falls back to false if the time moves back inside the
    // action, and its end can then be played again.
    _currentFinished = local >= 1.f;
}

// --- Spawn ------------------------------------------------------------------------------------

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithVector({first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(_actions);
    _actions = takeUntilNull(actions);
    // One flag per action; update indexes this list alongside _actions, so the two must keep the
    // same length.
    _finished.assign(_actions.size(), 0);
    float longest = 0.f;
    for (FiniteTimeAction* a : _actions) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(_actions); }

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    if (!mapAll(_actions, copies, [](FiniteTimeAction* a) { return a->clone(); })) return nullptr;
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!mapAll(_actions, reversed, [](FiniteTimeAction* a) { return a->reverse(); })) return nullptr;
    return createWithVector(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), 0);
    // Unlike in a sequence, all children start at once and read the target as it is before any of
    // them has changed it.
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* a : _actions) a->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const uint32_t run = _startCount;
    float now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        float d = _actions[i]->getDuration();
        // Children keep their own speed within the longest duration. With lengths 1 and 2, t = 0.5
        // gives now = 1, so the first is at its end and the second half way. Only the upper side
        // is limited, so a t below 0 is passed on to children that have a length.
        float local = d > 0.f ? std::min(1.f, now / d) : 1.f;
        // A finished action is left alone, so that an instant one runs once.
        if (local >= 1.f && _finished[i]) continue;
        _actions[i]->update(local);
        // The flags were cleared for a new run if the count changed; writing the old result now
        // could make that run skip an action.
        if (_startCount != run) return;
        _finished[i] = local >= 1.f;
    }
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) { return createAndInit<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    // A null action fails the init, which lets the other methods use _inner without checking it.
    if (!action) return false;
    safeAssign(_inner, action);
    _times = times;
    // With times at 0 the duration is 0 as well, and startWithTarget leaves the inner action
    // alone.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* inner = _inner->clone();
    return inner ? Repeat::create(inner, _times) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = _inner->reverse();
    return inner ? Repeat::create(inner, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
    if (_times > 0) {
        _inner->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::stop() {
    // The flag keeps start and stop of the inner action in pairs: after the last round update has
    // already stopped it.
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!_innerRunning || !_target) return;
    Node* target = _target;
    const uint32_t run = _startCount;
    float rounds = t * static_cast<float>(_times);
    // A loop rather than a single test, because one long frame can end several rounds. With 3
    // rounds, t = 0.5 gives rounds = 1.5: round one is brought to its end, the inner action is
    // started afresh, and the line after the loop sets it to 0.5.
    while (_completed < _times && rounds >= static_cast<float>(_completed + 1)) {
        _inner->update(1.f);
        if (_startCount != run) return;
        _inner->stop();
        _innerRunning = false;
        ++_completed;
        if (_completed < _times) {
            // Started again for each round, so a relative action goes on from where the last round
            // ended: a MoveBy of 10 repeated 3 times moves the target by 30.
            _inner->startWithTarget(target);
            _innerRunning = true;
        }
    }
    // After the last round nothing is running, so a t at or past 1 does no more work. If t falls
    // back, finished rounds are not undone; the current one is held at 0.
    if (_innerRunning) _inner->update(std::clamp(rounds - static_cast<float>(_completed), 0.f, 1.f));
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAndInit<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    safeAssign(_inner, action);
    // The duration of 0 stands for no length of its own. The action works through step, while its
    // update does nothing, so it has to be run by itself: Sequence, Spawn and Repeat drive their
    // children through update and would take it for an instant action.
    return initWithDuration(0.f);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* inner = _inner->clone();
    return inner ? RepeatForever::create(inner) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = _inner->reverse();
    return inner ? RepeatForever::create(inner) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    Node* target = _target;
    const uint32_t run = _startCount;
    _inner->step(dt);
    // A changed count means that a callback started this action again during the step; the inner
    // action then belongs to the new run and must not be restarted here.
    if (_startCount != run || !_inner->isDone()) return;
    float d = _inner->getDuration();
    float over = _inner->getElapsed() - d;
    _inner->stop();
    _inner->startWithTarget(target);
    if (d <= 0.f) return;  // a round of no length runs once a frame, from the next one
    // The next round starts where the last one ended, and the time past that end goes into it.
    if (over >= d) over = std::fmod(over, d);
    _inner->step(0.f);
    _inner->step(over);
}

// --- ReverseTime ------------------------------------------------------------------------------

ReverseTime* ReverseTime::create(FiniteTimeAction* action) { return createAndInit<ReverseTime>(action); }

bool ReverseTime::init(FiniteTimeAction* action) {
    if (!action) return false;
    safeAssign(_inner, action);
    return initWithDuration(action->getDuration());
}

ReverseTime::~ReverseTime() {
    if (_inner) _inner->release();
}

ReverseTime* ReverseTime::clone() const {
    FiniteTimeAction* inner = _inner->clone();
    return inner ? ReverseTime::create(inner) : nullptr;
}

ActionInterval* ReverseTime::reverse() const {
    // Reversing a reversal gives back the plain action, as a copy, so that the result shares no
    // running state with this one.
    FiniteTimeAction* inner = _inner->clone();
    if (!inner) return nullptr;
    // The return type asks for an ActionInterval, which an instant action is not. It is wrapped
    // twice instead, and 1 - (1 - t) hands it the original t.
    if (auto* interval = dynamic_cast<ActionInterval*>(inner)) return interval;
    // An instant action played backwards twice is the action itself.
    return ReverseTime::create(ReverseTime::create(inner));
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ReverseTime::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// Mirrors the time: at t = 0.25 the inner action is set to 0.75, and at t = 1 to 0.
void ReverseTime::update(float t) { _inner->update(1.f - t); }

// --- TargetedAction ---------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createAndInit<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return false;
    // The node and the action are both owned through a reference that the destructor releases, so
    // the node outlives the action even if it has left the scene meanwhile.
    safeAssign(_forced, target);
    safeAssign(_inner, action);
    return initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
    if (_inner) _inner->release();
    if (_forced) _forced->release();
}

TargetedAction* TargetedAction::clone() const {
    FiniteTimeAction* inner = _inner->clone();
    // The copy acts on the same forced node; only the inner action is duplicated.
    return inner ? TargetedAction::create(_forced, inner) : nullptr;
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* inner = _inner->reverse();
    return inner ? TargetedAction::create(_forced, inner) : nullptr;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The node passed in becomes the target of this wrapper alone. The inner action reads and
    // changes _forced.
    _inner->startWithTarget(_forced);
}

void TargetedAction::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) { _inner->update(t); }

// --- DelayTime --------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createAndInit<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }
// A wait has no direction, so its reverse is simply another wait of the same length.
DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

// --- MoveBy / MoveTo --------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAndInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(_duration, -_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
    // Cleared for each run, so that a shift seen in an earlier run is not added again to a start
    // position that already contains it.
    _shift = Vec2::ZERO;
}

void MoveBy::update(float t) {
    if (!_target) return;
    trackShift(_target, _previous, _shift);
    // The position is worked out from the start, not added up frame by frame, so rounding errors
    // do not build up. From x = 10 with a delta of 100, t = 0.25 gives 35; if other code then
    // moves the target to 40, the shift is 5 and t = 0.5 gives 10 + 5 + 50 = 65.
    Vec2 p = (t == 1.f && _hasEnd) ? _end + _shift : _start + _shift + _delta * t;
    _target->setPosition(p);
    _previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAndInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    _position = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _position); }
// The point to go back to is known only once the action runs, so there is no reverse. Callers must
// expect null; the other "to" moves, ScaleTo, RotateTo, FadeTo and TintTo do the same.
MoveTo* MoveTo::reverse() const { return nullptr; }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which reads _start. The delta is worked out anew at each start,
    // so a repeated or reused action still heads for the same point from wherever the target is.
    _delta = _position - _start;
    _end = _position;
    _hasEnd = true;
}

// --- BezierBy / BezierTo ----------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return BezierBy::create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: points taken relative to the end, in the other order.
    BezierConfig r;
    // With control points (10, 0) and (20, 30) and the end (50, 0), the reverse has (-30, 30),
    // (-40, 0) and the end (-50, 0).
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    r.endPosition = -_config.endPosition;
    return BezierBy::create(_duration, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
    _shift = Vec2::ZERO;
}

void BezierBy::update(float t) {
    if (!_target) return;
    trackShift(_target, _previous, _shift);
    Vec2 p;
    if (t == 1.f && _hasEnd) {
        p = _end + _shift;
    } else {
        // The curve begins at 0 because its points are offsets from the start; the start and the
        // shift are added afterwards.
        Vec2 offset(bezierAt(0.f, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t),
                    bezierAt(0.f, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t));
        p = _start + _shift + offset;
    }
    _target->setPosition(p);
    _previous = p;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    // The given points are kept apart because each start overwrites _config with points relative
    // to the target. Later starts and clone need the untouched ones.
    _absolute = config;
    _config = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const { return BezierTo::create(_duration, _absolute); }
BezierTo* BezierTo::reverse() const { return nullptr; }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    _config.controlPoint_1 = _absolute.controlPoint_1 - _start;
    _config.controlPoint_2 = _absolute.controlPoint_2 - _start;
    _config.endPosition = _absolute.endPosition - _start;
    _end = _absolute.endPosition;
    _hasEnd = true;
}

// --- JumpBy / JumpTo --------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAndInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    // Zero is allowed and gives a straight line, since hop then stays 0.
    if (jumps < 0) return false;
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }
// Only the way is turned round. The height keeps its sign, so the hops of the reverse still go up.
JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
    _shift = Vec2::ZERO;
}

void JumpBy::update(float t) {
    if (!_target) return;
    trackShift(_target, _previous, _shift);
    Vec2 p;
    if (t == 1.f && _hasEnd) {
        p = _end + _shift;
    } else {
        // Each hop is a parabola over its share of the time, peaking at the height.
        float hop = std::fmod(t * static_cast<float>(_jumps), 1.f);
        // 4 * hop * (1 - hop) is 0 at both ends of a hop and 1 in its middle. With 2 jumps and a
        // height of 40, t = 0.25 gives hop = 0.5 and adds 40, while t = 0.5 gives hop = 0 and adds
        // nothing. The straight part of the move comes on top.
        float y = _height * 4.f * hop * (1.f - hop) + _delta.y * t;
        p = _start + _shift + Vec2(_delta.x * t, y);
    }
    _target->setPosition(p);
    _previous = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAndInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    _position = position;
    // The offset depends on where the target is, so zero is passed for now and startWithTarget
    // fills it in.
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _position, _height, _jumps); }
JumpTo* JumpTo::reverse() const { return nullptr; }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _position - _start;
    _end = _position;
    _hasEnd = true;
}

// --- ScaleTo / ScaleBy ------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return createAndInit<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAndInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endX, _endY); }
ScaleTo* ScaleTo::reverse() const { return nullptr; }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
    if (!_target) return;
    // The end values are set directly, because start plus delta can miss them by a rounding error.
    if (t == 1.f) {
        _target->setScaleX(_endX);
        _target->setScaleY(_endY);
    } else {
        _target->setScaleX(_startX + _deltaX * t);
        _target->setScaleY(_startY + _deltaY * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) { return createAndInit<ScaleBy>(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAndInit<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    _byX = scaleX;
    _byY = scaleY;
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _byX, _byY); }

ScaleBy* ScaleBy::reverse() const {
    if (_byX == 0.f || _byY == 0.f) return nullptr;  // a scale to nothing cannot be undone
    // A factor of 2 is undone by 0.5.
    return ScaleBy::create(_duration, 1.f / _byX, 1.f / _byY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Skips ScaleTo's version on purpose of order: that one works out the deltas from _endX and
    // _endY, which are known here only after the current scale has been read. update is inherited
    // and uses these fields. A start scale of 2 with a factor of 1.5 gives the end 3 and the delta
    // 1.
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _endX = _startX * _byX;
    _endY = _startY * _byY;
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

// --- RotateTo / RotateBy ----------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) { return createAndInit<RotateTo>(duration, angle); }

bool RotateTo::init(float duration, float angle) {
    _end = angle;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _end); }
RotateTo* RotateTo::reverse() const { return nullptr; }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.f);
    // Brings the turn into -180 to 180. From 350 to 10 the difference is -340, which becomes 20;
    // from 10 to 350 it is 340, which becomes -20. A turn of exactly 180 either way is left as it
    // is.
    _diff = std::fmod(_end - _start, 360.f);
    if (_diff > 180.f) _diff -= 360.f;
    if (_diff < -180.f) _diff += 360.f;
}

void RotateTo::update(float t) {
    if (!_target) return;
    // The last step sets the angle asked for: going from 350 to 10 counts up towards 370 and then
    // ends on 10, which looks the same.
    _target->setRotation(t == 1.f ? _end : _start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float angle) { return createAndInit<RotateBy>(duration, angle); }

bool RotateBy::init(float duration, float angle) {
    _angle = angle;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _angle); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(_duration, -_angle); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced, so 720 makes two full turns. Changes to the rotation by other code
    // are not tracked as they are for moves; the next update overwrites them.
    if (_target) _target->setRotation(_start + _angle * t);
}

// --- FadeTo / FadeIn / FadeOut ----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAndInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _to); }
FadeTo* FadeTo::reverse() const { return nullptr; }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(t == 1.f ? _to : toChannel(lerp(_from, _to, t)));
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new FadeIn();
    // Uses the init of FadeTo with the end value fixed, so a FadeIn differs from a FadeTo only in
    // its copy, reverse and description.
    a->init(duration, 255);
    a->autorelease();
    return a;
}

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }
// Goes to 0, not to the opacity the fade began with: after a FadeIn that started at 100, the
// reverse ends at 0.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new FadeOut();
    a->init(duration, 0);
    a->autorelease();
    return a;
}

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// --- TintTo / TintBy --------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createAndInit<TintTo>(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return createAndInit<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }
TintTo* TintTo::reverse() const { return nullptr; }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    if (t == 1.f) {
        _target->setColor(_to);
        return;
    }
    _target->setColor(Color3B(toChannel(lerp(_from.r, _to.r, t)), toChannel(lerp(_from.g, _to.g, t)),
                              toChannel(lerp(_from.b, _to.b, t))));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createAndInit<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    _dr = deltaRed;
    _dg = deltaGreen;
    _db = deltaBlue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _dr, _dg, _db); }

TintBy* TintBy::reverse() const {
    // Negating an int16_t gives an int, hence the casts back.
    return TintBy::create(_duration, static_cast<int16_t>(-_dr), static_cast<int16_t>(-_dg),
                          static_cast<int16_t>(-_db));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    // Each channel is worked out from the colour at the start and clamped only for display, so the
    // limit does not add up over frames. Red 200 with a delta of 100 shows 250 at t = 0.5 and 255
    // at t = 1. Reversing from there subtracts 100 and gives 155, not 200.
    _target->setColor(Color3B(toChannel(_from.r + _dr * t), toChannel(_from.g + _dg * t),
                              toChannel(_from.b + _db * t)));
}

// --- Blink ------------------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) { return createAndInit<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    // update divides by the count, so zero is refused, and negative counts with it.
    if (times < 1) {
        log("Blink: %d blinks asked for; at least one is needed", times);
        return false;
    }
    _times = times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const { return Blink::create(_duration, _times); }
Blink* Blink::reverse() const { return Blink::create(_duration, _times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop() {
    // Puts the visibility back while the target is still at hand, before the base class ends the
    // run. It also covers a blink that is interrupted during a hidden half.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // Nothing is switched at the end; the last state stays until stop restores the original one.
    if (!_target || t >= 1.f) return;
    // Each blink is a hidden half followed by a shown half.
    float slice = 1.f / static_cast<float>(_times);
    float m = std::fmod(t, slice);
    // With 2 blinks a slice is 0.5: t = 0.1 is hidden, t = 0.3 is shown, and t = 0.6 leaves a
    // remainder of 0.1 and is hidden again.
    _target->setVisible(m > slice / 2.f);
}

} // namespace eng
