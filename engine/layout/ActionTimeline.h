// A layout file's timeline as an action: plays named animations or frame ranges on the nodes of a
// layout, once or looped, and calls back on frame events, at the last frame and at chosen frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/layout/TimelineData.h"

namespace eng {

/// What a frame-event callback receives.
class Frame {
public:
    virtual ~Frame() = default;
    int getFrameIndex() const { return _frameIndex; }
    /// The node the event belongs to (the node the timeline runs on when the event names none).
    Node* getNode() const { return _node; }

protected:
    int _frameIndex = 0;
    Node* _node = nullptr;
    friend class ActionTimeline;
};

class EventFrame : public Frame {
public:
    const std::string& getEvent() const { return _event; }

private:
    std::string _event;
    friend class ActionTimeline;
};

/// Run it on the node a layout file built (or on any node whose subtree holds the nodes its tracks name)
/// and then play: the timeline never finishes on its own, so it can be played again and again. Frame n
/// lies at n / 60 s after the start; every step moves on by the time passed, and every frame passed
/// fires its frame events and due one-shot callbacks in frame order, also when one step passes several.
///
/// Tracks name their node by its slash path from the layout's root. On the root the path is followed
/// as it is; run on another node, a node of its subtree matches when its path below that node ends the
/// track's path (running on an inner node) or the track's path ends its path (running above the root).
class ActionTimeline : public Action {
public:
    using FrameEventCallback = std::function<void(Frame*)>;
    using FrameCallback = std::function<void()>;

    static ActionTimeline* create();
    static ActionTimeline* create(std::shared_ptr<const timeline::TimelineData> data);
    bool init() { return true; }
    bool init(std::shared_ptr<const timeline::TimelineData> data);
    ~ActionTimeline() override;

    std::string getDescription() const override { return "ActionTimeline"; }

    // --- playing ------------------------------------------------------------------------------
    /// Plays a named animation; a name the timeline does not have changes nothing.
    void play(const std::string& animationName, bool loop);
    /// From `start` to the last frame, looped.
    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    /// Plays from `start` to `end`, beginning at `current`.
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    /// Shows one frame and stops there.
    void gotoFrameAndPause(int frameIndex);
    void pause();
    void resume();
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }

    void setTimeSpeed(float speed) { _timeSpeed = speed > 0.f ? speed : 0.f; }
    float getTimeSpeed() const { return _timeSpeed; }

    int getCurrentFrame() const { return _currentFrame; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    /// The last frame index of the whole timeline.
    int getDuration() const;
    void setDuration(int duration);

    bool IsAnimationInfoExists(const std::string& name) const;
    bool isAnimationInfoExists(const std::string& name) const { return IsAnimationInfoExists(name); }
    /// The named animation; an empty one (name "", frames 0 to 0) when there is none.
    AnimationInfo getAnimationInfo(const std::string& name) const;
    const std::vector<AnimationInfo>& getAnimationInfos() const;
    /// Adds or replaces a named animation.
    void addAnimationInfo(const AnimationInfo& info);
    void removeAnimationInfo(const std::string& name);

    // --- callbacks ----------------------------------------------------------------------------
    void setFrameEventCallFunc(const FrameEventCallback& callback) { _frameEventCallback = callback; }
    void clearFrameEventCallFunc() { _frameEventCallback = nullptr; }
    /// Runs when a once-played stretch reaches its last frame (not for looped play).
    void setLastFrameCallFunc(const FrameCallback& callback) { _lastFrameCallback = callback; }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    /// One-shot callbacks by frame index: each runs once, at the first step that reaches its frame or
    /// goes past it, and is then forgotten. Keys tell several callbacks of one frame apart; adding a
    /// key that is already there replaces its callback.
    void addFrameEndCallFunc(int frameIndex, const std::string& key, const FrameCallback& callback);
    void removeFrameEndCallFunc(int frameIndex, const std::string& key);
    /// Every one-shot callback of the frame.
    void removeFrameEndCallFuncs(int frameIndex);
    void clearFrameEndCallFuncs();
    /// The same store without keys: one callback per frame index.
    void addOnceFrameCallFunc(int frameIndex, const FrameCallback& callback);
    void removeOnceFrameCallfunc(int frameIndex);
    void clearOnceFrameCallfuncs() { clearFrameEndCallFuncs(); }
    size_t getFrameEndCallFuncCount() const { return _oneShots.size(); }

    // --- action -------------------------------------------------------------------------------
    /// A copy of the tracks, animations and play state, without callbacks.
    ActionTimeline* clone() const override;
    ActionTimeline* reverse() const override { return nullptr; }
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    /// The node a track was matched with on the current target (null when none), for tests and tools.
    Node* getTrackNode(size_t trackIndex) const;
    const timeline::TimelineData* getData() const { return _data.get(); }

private:
    struct OneShot {
        int frame;
        std::string key;
        FrameCallback callback;
    };

    void bindTracks();
    void jumpTo(int frame);
    /// Applies every track at the frame (jump) or those that change between `from` and `to` (step).
    void applyTracks(int from, int to, bool jump);
    /// Fires what frame `frame` holds; false when a callback changed the play state or the target.
    bool enterFrame(int frame);

    std::shared_ptr<const timeline::TimelineData> _data;
    std::vector<AnimationInfo> _animations;
    // Held, so that nodes removed while the timeline lives (or the target itself, when the timeline is
    // kept after its node was cleaned up) are never touched after they are gone.
    RefPtr<Node> _targetHold;
    std::vector<RefPtr<Node>> _trackNodes;        // per track, on the current target
    std::vector<RefPtr<Node>> _eventNodes;        // per event
    int _duration = 0;

    bool _playing = false;
    bool _loop = false;
    float _timeSpeed = 1.f;
    int _startFrame = 0;
    int _endFrame = 0;
    int _currentFrame = 0;
    long long _enteredOffset = -1;  // frames (counted from the run's start) that have already fired
    double _time = 0.0;             // seconds since the run's first frame
    bool _firstStep = false;        // the step after a jump enters the first frame without moving on
    unsigned _generation = 0;    // bumped by every jump, so a step notices callbacks that jump
    bool _applyPending = false;  // a jump before a target was known

    FrameEventCallback _frameEventCallback;
    FrameCallback _lastFrameCallback;
    std::vector<OneShot> _oneShots;
};

} // namespace eng
