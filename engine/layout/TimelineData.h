// The animation part of a layout file once read: keyframe tracks, named animations and frame events.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng {

/// A named stretch of the timeline, both ends included.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

namespace timeline {

/// Frames per second of every layout timeline: frame n is at n / 60 s.
inline constexpr int kFrameRate = 60;

enum class Property { POSITION, SCALE, ROTATION, OPACITY, COLOR, VISIBLE, PICTURE, ANCHOR };

/// How a keyframe's value moves towards the next keyframe's. HOLD keeps it until the next keyframe.
enum class Ease {
    LINEAR, HOLD,
    SINE_IN, SINE_OUT, SINE_IN_OUT,
    QUAD_IN, QUAD_OUT, QUAD_IN_OUT,
    CUBIC_IN, CUBIC_OUT, CUBIC_IN_OUT,
    QUART_IN, QUART_OUT, QUART_IN_OUT,
    EXPO_IN, EXPO_OUT, EXPO_IN_OUT,
    BACK_IN, BACK_OUT, BACK_IN_OUT,
    ELASTIC_IN, ELASTIC_OUT, ELASTIC_IN_OUT,
    BOUNCE_IN, BOUNCE_OUT, BOUNCE_IN_OUT,
};

/// The eased fraction for t in [0, 1].
float applyEase(Ease ease, float t);
/// Parses an ease name of the file format ("linear", "hold", "sineIn", ...); false when unknown.
bool easeFromName(const std::string& name, Ease& out);

struct Keyframe {
    int frame = 0;
    float value[3] = {0.f, 0.f, 0.f};  // x, y / degrees / opacity / r, g, b
    bool flag = false;                  // visibility
    std::string picture;                // frame name or file
    bool pictureIsFile = false;
    Ease ease = Ease::LINEAR;
};

/// The keyframes of one property of one node, sorted by frame (no two on the same frame).
struct Track {
    std::string nodePath;               // slash path from the layout's root ("" is the root itself)
    std::vector<std::string> segments;  // the path split at '/'
    Property property = Property::POSITION;
    std::vector<Keyframe> keys;

    bool interpolates() const {
        return property != Property::VISIBLE && property != Property::PICTURE;
    }
};

struct EventSpec {
    int frame = 0;
    std::string name;
    std::string nodePath;  // the node the event belongs to ("" the root)
};

struct TimelineData {
    int duration = 0;  // the last frame index
    std::vector<AnimationInfo> animations;
    std::vector<EventSpec> events;  // sorted by frame, file order within a frame
    std::vector<Track> tracks;
};

} // namespace timeline
} // namespace eng
