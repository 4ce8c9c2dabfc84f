// Timeline playback: frame stepping, keyframe interpolation, node matching and the callbacks.
#include "engine/layout/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Tween.h"
#include "engine/base/Log.h"
#include "engine/layout/Pictures.h"
#include "engine/scene/Node.h"

namespace eng {

using timeline::Keyframe;
using timeline::Property;
using timeline::Track;

namespace timeline {

// Maps progress t within a segment to the blend factor between its two keyframes. HOLD gives 0,
// which keeps the value of the earlier keyframe.
float applyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::LINEAR: return t;
    case Ease::HOLD: return 0.f;
    case Ease::SINE_IN: return tween::sineEaseIn(t);
    case Ease::SINE_OUT: return tween::sineEaseOut(t);
    case Ease::SINE_IN_OUT: return tween::sineEaseInOut(t);
    case Ease::QUAD_IN: return tween::quadraticIn(t);
    case Ease::QUAD_OUT: return tween::quadraticOut(t);
    case Ease::QUAD_IN_OUT: return tween::quadraticInOut(t);
    case Ease::CUBIC_IN: return tween::cubicEaseIn(t);
    case Ease::CUBIC_OUT: return tween::cubicEaseOut(t);
    case Ease::CUBIC_IN_OUT: return tween::cubicEaseInOut(t);
    case Ease::QUART_IN: return tween::quartEaseIn(t);
    case Ease::QUART_OUT: return tween::quartEaseOut(t);
    case Ease::QUART_IN_OUT: return tween::quartEaseInOut(t);
    case Ease::EXPO_IN: return tween::expoEaseIn(t);
    case Ease::EXPO_OUT: return tween::expoEaseOut(t);
    case Ease::EXPO_IN_OUT: return tween::expoEaseInOut(t);
    case Ease::BACK_IN: return tween::backEaseIn(t);
    case Ease::BACK_OUT: return tween::backEaseOut(t);
    case Ease::BACK_IN_OUT: return tween::backEaseInOut(t);
    case Ease::ELASTIC_IN: return tween::elasticEaseIn(t, 0.3f);
    case Ease::ELASTIC_OUT: return tween::elasticEaseOut(t, 0.3f);
    case Ease::ELASTIC_IN_OUT: return tween::elasticEaseInOut(t, 0.3f);
    case Ease::BOUNCE_IN: return tween::bounceEaseIn(t);
    case Ease::BOUNCE_OUT: return tween::bounceEaseOut(t);
    case Ease::BOUNCE_IN_OUT: return tween::bounceEaseInOut(t);
    }
    // Reached only by a value that is none of the enumerators; it is then treated as linear.
    return t;
}

// Matches the exact, case-sensitive name. On failure `out` is left untouched, so a caller can
// preset its default.
bool easeFromName(const std::string& name, Ease& out) {
    static const std::pair<const char*, Ease> kNames[] = {
        {"linear", Ease::LINEAR}, {"hold", Ease::HOLD},
        {"sineIn", Ease::SINE_IN}, {"sineOut", Ease::SINE_OUT}, {"sineInOut", Ease::SINE_IN_OUT},
        {"quadIn", Ease::QUAD_IN}, {"quadOut", Ease::QUAD_OUT}, {"quadInOut", Ease::QUAD_IN_OUT},
        {"cubicIn", Ease::CUBIC_IN}, {"cubicOut", Ease::CUBIC_OUT}, {"cubicInOut", Ease::CUBIC_IN_OUT},
        {"quartIn", Ease::QUART_IN}, {"quartOut", Ease::QUART_OUT}, {"quartInOut", Ease::QUART_IN_OUT},
        {"expoIn", Ease::EXPO_IN}, {"expoOut", Ease::EXPO_OUT}, {"expoInOut", Ease::EXPO_IN_OUT},
        {"backIn", Ease::BACK_IN}, {"backOut", Ease::BACK_OUT}, {"backInOut", Ease::BACK_IN_OUT},
        {"elasticIn", Ease::ELASTIC_IN}, {"elasticOut", Ease::ELASTIC_OUT},
        {"elasticInOut", Ease::ELASTIC_IN_OUT},
        {"bounceIn", Ease::BOUNCE_IN}, {"bounceOut", Ease::BOUNCE_OUT}, {"bounceInOut", Ease::BOUNCE_IN_OUT},
    };
    for (const auto& [text, ease] : kNames) {
        if (name == text) {
            out = ease;
            return true;
        }
    }
    return false;
}

} // namespace timeline

namespace {

// Empty segments are dropped, so "/a//b/" gives {a, b} and an empty path gives an empty list.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

/// Whether `shorter` ends `longer`.
bool endsWith(const std::vector<const std::string*>& chain, const std::vector<std::string>& path) {
    // The shorter list is compared with the tail of the longer one. Chain {panel, button} against
    // path {root, panel, button} starts at path index 1.
    if (chain.size() <= path.size()) {
        size_t off = path.size() - chain.size();
        for (size_t i = 0; i < chain.size(); ++i)
            if (*chain[i] != path[off + i]) return false;
    } else {
        size_t off = chain.size() - path.size();
        for (size_t i = 0; i < path.size(); ++i)
            if (*chain[off + i] != path[i]) return false;
    }
    return true;
}

// Depth-first search in child order; the first match wins. `chain` holds pointers to the names
// from just below `target` down to the current node, so names must not change during the search,
// and each miss has to pop what it pushed.
Node* searchSubtree(Node* target, Node* node, std::vector<const std::string*>& chain,
                    const std::vector<std::string>& path, int depth) {
    if (depth > 512) return nullptr;
    for (Node* child : node->getChildren()) {
        chain.push_back(&child->getName());
        bool match = endsWith(chain, path);
        // With target "panel", path root/panel/button and child "button", the chain has one name
        // and the path three, so path[1], "panel", must equal the target's name. This keeps a
        // button of the same name under some other parent from matching.
        if (match && chain.size() < path.size()) {
            // Running on an inner node: that node's own name must come just before the chain.
            match = target->getName() == path[path.size() - chain.size() - 1];
        }
        if (match) return child;
        if (Node* found = searchSubtree(target, child, chain, path, depth + 1)) return found;
        chain.pop_back();
    }
    return nullptr;
}

// Tries the cheapest and most exact reading first: the path followed down from the target, then
// the target itself if it bears the last name, and only then the whole subtree. An empty path
// means the target.
Node* resolveNode(Node* target, const std::vector<std::string>& path) {
    if (!target) return nullptr;
    if (path.empty()) return target;
    Node* n = target;
    for (const std::string& segment : path) {
        n = n->getChildByName(segment);
        if (!n) break;
    }
    if (n) return n;
    if (target->getName() == path.back()) return target;
    std::vector<const std::string*> chain;
    return searchSubtree(target, target, chain, path, 0);
}

// Rounds and clamps, since an ease that overshoots can push a blended value outside 0 to 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

/// The value of a track at a frame: keyframes clamp at both ends.
const Keyframe& segmentAt(const Track& track, int frame, const Keyframe*& next) {
    // The list must not be empty and must be sorted by frame. `next` stays null when there is
    // nothing to blend towards, that is, at or outside either end.
    const auto& keys = track.keys;
    next = nullptr;
    if (frame <= keys.front().frame) return keys.front();
    if (frame >= keys.back().frame) return keys.back();
    // Finds the first keyframe after `frame`. The two checks above guarantee that it exists and
    // has a predecessor. With keys at 0, 10 and 20, frame 10 returns key 10 with key 20 as `next`.
    auto it = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const Keyframe& k) { return f < k.frame; });
    next = &*it;
    return *(it - 1);
}

void applyTrack(const Track& track, Node* node, int frame) {
    if (!node || track.keys.empty()) return;
    const Keyframe* next = nullptr;
    const Keyframe& key = segmentAt(track, frame, next);
    float v[3] = {key.value[0], key.value[1], key.value[2]};
    if (next && track.interpolates() && key.ease != timeline::Ease::HOLD) {
        // The divisor is never zero because `next` lies strictly after the frame and `key` does
        // not. Between key 10 with value 0 and key 20 with value 100, frame 15 gives t = 0.5 and,
        // when linear, the value 50.
        float t = static_cast<float>(frame - key.frame) / static_cast<float>(next->frame - key.frame);
        float e = timeline::applyEase(key.ease, t);
        for (int i = 0; i < 3; ++i) v[i] = key.value[i] + (next->value[i] - key.value[i]) * e;
    }
    switch (track.property) {
    case Property::POSITION: node->setPosition(Vec2(v[0], v[1])); break;
    case Property::SCALE: node->setScaleX(v[0]); node->setScaleY(v[1]); break;
    case Property::ROTATION: node->setRotation(v[0]); break;
    case Property::OPACITY: node->setOpacity(toByte(v[0])); break;
    case Property::COLOR: node->setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2]))); break;
    case Property::ANCHOR: node->setAnchorPoint(Vec2(v[0], v[1])); break;
    // Visibility and picture come straight from the keyframe reached and are never blended.
    case Property::VISIBLE: node->setVisible(key.flag); break;
    case Property::PICTURE: applyLayoutPicture(node, key.picture, key.pictureIsFile); break;
    }
}

} // namespace

// --- creation -----------------------------------------------------------------------------------

ActionTimeline* ActionTimeline::create() { return createAndInit<ActionTimeline>(); }

ActionTimeline* ActionTimeline::create(std::shared_ptr<const timeline::TimelineData> data) {
    return createAndInit<ActionTimeline>(std::move(data));
}

// Duration and animations are copied out of the shared constant data, so changing them here does
// not affect other timelines built on it. Null data leaves a timeline of duration 0 without
// animations.
bool ActionTimeline::init(std::shared_ptr<const timeline::TimelineData> data) {
    _data = std::move(data);
    if (_data) {
        _duration = _data->duration;
        _animations = _data->animations;
    }
    return true;
}

ActionTimeline::~ActionTimeline() = default;

// The tracks are shared, while the animations and duration are copied again because they may have
// been changed since init. The copy has no target yet, so its current frame is marked as pending
// and shown when it starts.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = ActionTimeline::create(_data);
    copy->_animations = _animations;
    copy->_duration = _duration;
    copy->_timeSpeed = _timeSpeed;
    copy->_playing = _playing;
    copy->_loop = _loop;
    copy->_startFrame = _startFrame;
    copy->_endFrame = _endFrame;
    copy->_currentFrame = _currentFrame;
    copy->_enteredOffset = _enteredOffset;
    copy->_time = _time;
    copy->_firstStep = _firstStep;
    copy->_applyPending = true;
    return copy;
}

// --- animations ---------------------------------------------------------------------------------

int ActionTimeline::getDuration() const { return _duration; }

// Affects later range checks only; a stretch already playing keeps its end frame.
void ActionTimeline::setDuration(int duration) { _duration = std::max(0, duration); }

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) const {
    return std::any_of(_animations.begin(), _animations.end(), [&](const AnimationInfo& a) { return a.name == name; });
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    for (const AnimationInfo& a : _animations) {
        if (a.name == name) return a;
    }
    return AnimationInfo{};
}

const std::vector<AnimationInfo>& ActionTimeline::getAnimationInfos() const { return _animations; }

// Replacing in place keeps names added here unique, which the lookups rely on because they stop at
// the first match.
void ActionTimeline::addAnimationInfo(const AnimationInfo& info) {
    for (AnimationInfo& a : _animations) {
        if (a.name == info.name) {
            a = info;
            return;
        }
    }
    _animations.push_back(info);
}

void ActionTimeline::removeAnimationInfo(const std::string& name) {
    std::erase_if(_animations, [&](const AnimationInfo& a) { return a.name == name; });
}

// --- playing ------------------------------------------------------------------------------------

void ActionTimeline::play(const std::string& animationName, bool loop) {
    // Indices are clamped in gotoFrameAndPlay, so an animation that runs past the duration is
    // shortened.
    for (const AnimationInfo& a : _animations) {
        if (a.name == animationName) {
            gotoFrameAndPlay(a.startIndex, a.endIndex, a.startIndex, loop);
            return;
        }
    }
    log("ActionTimeline: no animation named \"%s\"; nothing played", animationName.c_str());
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    gotoFrameAndPlay(startIndex, _duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

// All the other play calls end here. It fixes the stretch, sets the clock to the current frame and
// shows that frame at once; its events and one-shots wait for the next step.
void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
    int last = std::max(_duration, 0);
    int start = std::clamp(startIndex, 0, last);
    // Clamped from `start` upwards, so a reversed range such as 40 to 20 becomes the single frame
    // 40. With duration 60, a request for 50 to 90 plays 50 to 60.
    int end = std::clamp(endIndex, start, last);
    if (start != startIndex || end != endIndex) {
        log("ActionTimeline: frames %d to %d lie outside 0 to %d; playing %d to %d", startIndex, endIndex, last,
            start, end);
    }
    int current = std::clamp(currentFrameIndex, start, end);
    _startFrame = start;
    _endFrame = end;
    _loop = loop;
    _playing = true;
    _time = static_cast<double>(current - start) / timeline::kFrameRate;
    // One less than the current offset, so that the first step still enters the current frame.
    // Starting at 10 with current 14, the clock stands at offset 4 and this is 3.
    _enteredOffset = current - start - 1;
    _firstStep = true;
    jumpTo(current);
}

// The frame is clamped to the whole timeline, not to the stretch last played. Nothing fires here,
// since only step() enters frames.
void ActionTimeline::gotoFrameAndPause(int frameIndex) {
    _playing = false;
    _firstStep = false;
    jumpTo(std::clamp(frameIndex, 0, std::max(_duration, 0)));
}

// The clock and the entered offset stay as they are, so resume() goes on from the same point.
void ActionTimeline::pause() { _playing = false; }

void ActionTimeline::resume() {
    // Only a stretch that has not ended can go on.
    if (_loop || _currentFrame < _endFrame || _firstStep) _playing = true;
}

// Raising the generation tells a step that is in the middle of its callbacks to stop, since its
// offsets no longer apply. Without a target there is nothing to draw on, so the frame is left for
// startWithTarget.
void ActionTimeline::jumpTo(int frame) {
    ++_generation;
    _currentFrame = frame;
    if (_target) {
        applyTracks(frame, frame, true);
        _applyPending = false;
    } else {
        _applyPending = true;
    }
}

// --- one-shot callbacks -------------------------------------------------------------------------

void ActionTimeline::addFrameEndCallFunc(int frameIndex, const std::string& key, const FrameCallback& callback) {
    // Frame and key together identify an entry, so the same key may be used on several frames.
    for (OneShot& o : _oneShots) {
        if (o.frame == frameIndex && o.key == key) {
            o.callback = callback;
            return;
        }
    }
    _oneShots.push_back(OneShot{frameIndex, key, callback});
}

void ActionTimeline::removeFrameEndCallFunc(int frameIndex, const std::string& key) {
    std::erase_if(_oneShots, [&](const OneShot& o) { return o.frame == frameIndex && o.key == key; });
}

void ActionTimeline::removeFrameEndCallFuncs(int frameIndex) {
    std::erase_if(_oneShots, [&](const OneShot& o) { return o.frame == frameIndex; });
}

void ActionTimeline::clearFrameEndCallFuncs() { _oneShots.clear(); }

// Uses the empty key, so a second call for the same frame replaces the first callback.
void ActionTimeline::addOnceFrameCallFunc(int frameIndex, const FrameCallback& callback) {
    addFrameEndCallFunc(frameIndex, std::string(), callback);
}

void ActionTimeline::removeOnceFrameCallfunc(int frameIndex) { removeFrameEndCallFunc(frameIndex, std::string()); }

// --- action -------------------------------------------------------------------------------------

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _targetHold = target;
    // Must come before the pending frame is applied, because applyTracks takes its nodes from the
    // lists filled here.
    bindTracks();
    if (_applyPending) {
        applyTracks(_currentFrame, _currentFrame, true);
        _applyPending = false;
    }
}

// Lets go of the nodes but leaves range, clock and one-shots alone, so the play state is still
// there when the action is started again.
void ActionTimeline::stop() {
    Action::stop();
    _trackNodes.clear();
    _eventNodes.clear();
    _targetHold = nullptr;
}

void ActionTimeline::bindTracks() {
    _trackNodes.clear();
    _eventNodes.clear();
    if (!_data || !_target) return;
    _trackNodes.reserve(_data->tracks.size());
    // A null is stored for a track without a match, which keeps the list in step with the track
    // indices.
    for (const Track& track : _data->tracks) _trackNodes.push_back(resolveNode(_target, track.segments));
    _eventNodes.reserve(_data->events.size());
    for (const auto& e : _data->events) {
        Node* n = e.nodePath.empty() ? _target : resolveNode(_target, splitPath(e.nodePath));
        // An event whose node cannot be found is reported on the target instead of being lost.
        _eventNodes.push_back(n ? n : _target);
    }
}

Node* ActionTimeline::getTrackNode(size_t trackIndex) const {
    return trackIndex < _trackNodes.size() ? _trackNodes[trackIndex].get() : nullptr;
}

// A jump sets every bound track; a step touches only those that can have changed, so a value set
// on a node from outside survives until its track next has something to say.
void ActionTimeline::applyTracks(int from, int to, bool jump) {
    if (!_data || !_target) return;
    const auto& tracks = _data->tracks;
    for (size_t i = 0; i < tracks.size() && i < _trackNodes.size(); ++i) {
        const Track& track = tracks[i];
        Node* node = _trackNodes[i].get();
        if (!node || track.keys.empty()) continue;
        bool apply = jump;
        if (!apply) {
            // A keyframe reached or passed, or a frame inside an eased stretch.
            for (const Keyframe& k : track.keys) {
                // `from` is excluded because it was applied before. Going from 4 to 7 picks up a
                // key at 6 but not one at 4.
                if (k.frame > from && k.frame <= to) {
                    apply = true;
                    break;
                }
            }
        }
        if (!apply && track.interpolates()) {
            const Keyframe* next = nullptr;
            const Keyframe& key = segmentAt(track, to, next);
            // Between two keyframes the value moves even when no key was passed. `next` is null
            // outside them, where the value rests.
            apply = next && key.ease != timeline::Ease::HOLD;
        }
        if (apply) applyTrack(track, node, to);
    }
}

// Frame events go first, then the one-shots that are due. After each callback the generation and
// target are checked, because a callback may jump or stop the action.
bool ActionTimeline::enterFrame(int frame) {
    const unsigned generation = _generation;
    _currentFrame = frame;
    if (_data && _frameEventCallback) {
        const auto& events = _data->events;
        // Relies on the events being sorted by frame; the position found also indexes _eventNodes.
        auto it = std::lower_bound(events.begin(), events.end(), frame,
                                   [](const timeline::EventSpec& e, int f) { return e.frame < f; });
        for (; it != events.end() && it->frame == frame; ++it) {
            size_t index = static_cast<size_t>(it - events.begin());
            // Lives on the stack, so a callback must not keep the pointer after it returns.
            EventFrame event;
            event._frameIndex = frame;
            event._node = index < _eventNodes.size() ? _eventNodes[index].get() : _target;
            event._event = it->name;
            // Called through a copy, so the callback may replace or clear itself while it runs.
            auto callback = _frameEventCallback;
            callback(&event);
            if (generation != _generation || !_target) return false;
        }
    }
    if (!_oneShots.empty()) {
        // Due entries leave the store before any of them runs, so callbacks can add or remove
        // one-shots without upsetting this iteration, and none runs twice.
        std::vector<OneShot> due;
        for (auto it = _oneShots.begin(); it != _oneShots.end();) {
            if (it->frame <= frame) {
                due.push_back(std::move(*it));
                it = _oneShots.erase(it);
            } else {
                ++it;
            }
        }
        // Earlier frames run first; entries of the same frame keep the order in which they are
        // stored.
        std::stable_sort(due.begin(), due.end(), [](const OneShot& a, const OneShot& b) { return a.frame < b.frame; });
        for (size_t i = 0; i < due.size(); ++i) {
            if (due[i].callback) due[i].callback();
            if (generation != _generation || !_target) {
                // The rest have not run: they wait for the next step that reaches them.
                for (size_t j = i + 1; j < due.size(); ++j) _oneShots.push_back(std::move(due[j]));
                return false;
            }
        }
    }
    return true;
}

// Turns the clock into an offset from the start frame, applies the tracks once for the frame
// reached, then enters each frame passed. Callbacks for the frames in between therefore see the
// nodes as they are at the end of the step.
void ActionTimeline::step(float dt) {
    if (!_playing || !_target) return;
    RefPtr<ActionTimeline> keep(this);  // a callback may stop the action and drop the manager's reference
    // The time passed is ignored on the first step, so a long frame just before playing does not
    // skip the beginning.
    if (_firstStep) {
        _firstStep = false;
    } else if (dt > 0.f) {
        _time += static_cast<double>(dt) * _timeSpeed;
    }
    // Both ends count, so frames 10 to 20 make a length of 11.
    const long long length = static_cast<long long>(_endFrame) - _startFrame + 1;
    // The small addition keeps a sum of rounded time steps that lands just under a whole frame,
    // such as 2.9999999, from being counted as frame 2.
    double framesIn = std::floor(_time * timeline::kFrameRate + 1e-6);
    // Read before any frame is entered, since enterFrame moves _currentFrame.
    const int previous = _currentFrame;

    if (!_loop) {
        long long offset = static_cast<long long>(std::min(framesIn, static_cast<double>(length - 1)));
        int frame = _startFrame + static_cast<int>(offset);
        applyTracks(previous, frame, false);
        for (long long o = _enteredOffset + 1; o <= offset; ++o) {
            // Stored before the callbacks run; a callback that starts another stretch sets its own
            // offset, which a later write would overwrite.
            _enteredOffset = o;
            if (!enterFrame(_startFrame + static_cast<int>(o))) return;
        }
        _currentFrame = frame;
        if (frame >= _endFrame) {
            // Cleared before the callback, so that the callback can start playing again. It is
            // also called through a copy, as it may replace itself.
            _playing = false;
            if (_lastFrameCallback) {
                auto callback = _lastFrameCallback;
                callback();
            }
        }
        return;
    }

    // Looped: at most one round of frames fires per step, however long the step.
    long long offset = static_cast<long long>(std::min(framesIn, 9.0e15));
    // With length 10, offset 3 entered and 27 reached, this is max(4, 18) = 18, so offsets 18 to
    // 27 fire as frames 8, 9 and 0 to 7.
    long long first = std::max(_enteredOffset + 1, offset - length + 1);
    int frame = _startFrame + static_cast<int>(offset % length);
    bool wrapped = offset / length != std::max(_enteredOffset, 0LL) / length;
    // After a wrap the frame may lie before the previous one, and looking for keys passed between
    // the two would miss changes, so every track is set afresh.
    applyTracks(wrapped ? frame : previous, frame, wrapped);
    for (long long o = first; o <= offset; ++o) {
        _enteredOffset = o;
        if (!enterFrame(_startFrame + static_cast<int>(o % length))) return;
    }
    _currentFrame = frame;
    // Keep the clock within the current round so that it never grows without bound.
    long long rounds = offset / length;
    if (rounds > 0) {
        // Clock and entered offset drop by the same whole rounds and stay aligned: offset 27 with
        // length 10 loses 20 frames and goes on from 7.
        _time -= static_cast<double>(rounds * length) / timeline::kFrameRate;
        _enteredOffset -= rounds * length;
    }
}

} // namespace eng
