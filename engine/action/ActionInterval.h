// Timed actions: sequences, parallel groups, repeats, and the moves, scales, turns, fades and tints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace eng {

namespace detail {
// The items of a create(a, b, ..., nullptr) list: actions, nullptr, or NULL (an integer 0).
inline FiniteTimeAction* listItem(FiniteTimeAction* action) { return action; }
inline FiniteTimeAction* listItem(std::nullptr_t) { return nullptr; }
template <typename I>
    requires std::is_integral_v<I>
FiniteTimeAction* listItem(I) {
    return nullptr;
}
} // namespace detail

// --- composition ------------------------------------------------------------------------------

/// Runs its actions one after the other; its duration is the sum of theirs. Instant actions in it run
/// exactly once, when the time reaches them.
class Sequence : public ActionInterval {
public:
    /// Sequence::create(a, b, c, nullptr): the list ends at the first null.
    template <typename... Actions> static Sequence* create(Actions... actions) {
        return createWithVector({detail::listItem(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

    std::string getDescription() const override { return "Sequence"; }
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<float> _starts;  // start time of each action within the sequence
    int _current = -1;           // the action being played, -1 before the first
    bool _currentFinished = false;
};

/// Runs its actions together; its duration is the longest of theirs.
class Spawn : public ActionInterval {
public:
    template <typename... Actions> static Spawn* create(Actions... actions) {
        return createWithVector({detail::listItem(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

    std::string getDescription() const override { return "Spawn"; }
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<uint8_t> _finished;  // reached its end in this run
};

/// Plays an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }

    std::string getDescription() const override { return "Repeat"; }
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 0;
    unsigned int _completed = 0;
    bool _innerRunning = false;
};

/// Plays an action again and again; it is never done. Time left over at the end of one round carries
/// into the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    ActionInterval* getInnerAction() const { return _inner; }

    std::string getDescription() const override { return "RepeatForever"; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}

private:
    ActionInterval* _inner = nullptr;
};

/// Plays an action backwards in time.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~ReverseTime() override;

    std::string getDescription() const override { return "ReverseTime"; }
    ReverseTime* clone() const override;
    /// A copy of the action, played forwards.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeAction* _inner = nullptr;
};

/// Runs an action on another node than the one it was run on (the other node is retained).
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    Node* getForcedTarget() const { return _forced; }

    std::string getDescription() const override { return "TargetedAction"; }
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Node* _forced = nullptr;
    FiniteTimeAction* _inner = nullptr;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    std::string getDescription() const override { return "DelayTime"; }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

// --- position ---------------------------------------------------------------------------------

/// Moves by a fixed offset. Moves add up: two at once, or a position set by hand meanwhile, shift the
/// path instead of fighting it.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    std::string getDescription() const override { return "MoveBy"; }
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;   // where the last update put the target
    Vec2 _shift;      // how far others moved the target meanwhile
    bool _hasEnd = false;
    Vec2 _end;        // for the "to" form: the exact end point
};

/// Moves to a point; it ends exactly there unless something else moved the node meanwhile.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    std::string getDescription() const override { return "MoveTo"; }
    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 _position;
};

/// Control points and end point of a cubic Bezier path.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

/// Follows a cubic Bezier path whose points are relative to the start.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    std::string getDescription() const override { return "BezierBy"; }
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig _config;  // relative to _start while running
    Vec2 _start;
    Vec2 _previous;
    Vec2 _shift;
    bool _hasEnd = false;
    Vec2 _end;
};

/// Follows a cubic Bezier path given in the parent's coordinates.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    std::string getDescription() const override { return "BezierTo"; }
    BezierTo* clone() const override;
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    BezierConfig _absolute;
};

/// Moves by an offset in `jumps` parabolic hops of the given height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    std::string getDescription() const override { return "JumpBy"; }
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 1;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _shift;
    bool _hasEnd = false;
    Vec2 _end;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    std::string getDescription() const override { return "JumpTo"; }
    JumpTo* clone() const override;
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 _position;
};

// --- scale and rotation -----------------------------------------------------------------------

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    std::string getDescription() const override { return "ScaleTo"; }
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endX = 1.f, _endY = 1.f;
    float _startX = 1.f, _startY = 1.f;
    float _deltaX = 0.f, _deltaY = 0.f;
};

/// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    std::string getDescription() const override { return "ScaleBy"; }
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float _byX = 1.f, _byY = 1.f;
};

/// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    std::string getDescription() const override { return "RotateTo"; }
    RotateTo* clone() const override;
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _end = 0.f;
    float _start = 0.f;
    float _diff = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    bool init(float duration, float angle);
    std::string getDescription() const override { return "RotateBy"; }
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _angle = 0.f;
    float _start = 0.f;
};

// --- opacity, colour, visibility --------------------------------------------------------------

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    std::string getDescription() const override { return "FadeTo"; }
    FadeTo* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _to = 255;
    uint8_t _from = 255;
};

/// Fades to full opacity (255) from wherever the target is.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    std::string getDescription() const override { return "FadeIn"; }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

/// Fades to opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    std::string getDescription() const override { return "FadeOut"; }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    std::string getDescription() const override { return "TintTo"; }
    TintTo* clone() const override;
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to;
    Color3B _from;
};

/// Adds to each colour channel (the result stays within 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    std::string getDescription() const override { return "TintBy"; }
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _from;
};

/// Switches visibility `times` times over the duration; the target's visibility at the start comes back
/// when it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    std::string getDescription() const override { return "Blink"; }
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int _times = 1;
    bool _originalVisible = true;
};

} // namespace eng
