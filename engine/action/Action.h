// The bases of every action a node runs: timed and instant actions, and the speed wrapper.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace eng {

class Node;
class ActionManager;

/// Something that changes a node over time. The action manager starts it on its target, steps it every
/// frame until it is done, then stops it and lets it go.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    virtual std::string getDescription() const;
    /// A fresh, unstarted copy; null for actions that cannot be copied.
    virtual Action* clone() const;
    /// The action that undoes this one when run after it; null when there is none.
    virtual Action* reverse() const;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is taken off its target; the target is forgotten.
    virtual void stop();
    /// One frame of dt seconds.
    virtual void step(float dt);
    /// t runs from 0 (start) to 1 (end).
    virtual void update(float t);

    /// The node being changed right now (null once stopped).
    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    /// The node the action was started on; it stays set after stop.
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;

private:
    friend class ActionManager;
    bool _inManager = false;  // running on some target through the manager
};

/// An action with a known length in seconds (instant ones have length 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float _duration = 0.f;
};

/// An action spread over its duration. step() turns the elapsed time into t = elapsed / duration and
/// calls update(t): the first step after the start gives t = 0 (t = 1 for a zero duration), the last
/// one t = 1. Custom timed actions derive from it: call initWithDuration, override update(t) and, when
/// they read the target's state, startWithTarget (calling this one first).
class ActionInterval : public FiniteTimeAction {
public:
    /// A negative duration counts as 0.
    bool initWithDuration(float duration);

    float getElapsed() const { return _elapsed; }
    bool isFirstTick() const { return _firstTick; }

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInterval() = default;

    float _elapsed = 0.f;
    bool _firstTick = true;
    /// Counts the starts: a composite that sees it change under a child's call was started again from
    /// inside that call (a callback re-running it) and must not go on with its old state.
    uint32_t _startCount = 0;
};

/// An action that happens at once: its first step is update(1), and then it is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;

protected:
    ActionInstant() = default;

    bool _done = false;
};

/// Runs a timed action faster (speed > 1) or slower (speed < 1); it never ends on its own when the
/// speed is 0.
class Speed : public Action {
public:
    Speed() = default;
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    ~Speed() override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner; }

    std::string getDescription() const override;
    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    ActionInterval* _inner = nullptr;
    float _speed = 1.f;
};

} // namespace eng
