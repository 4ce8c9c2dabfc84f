// A timed action that moves a node round a circle, one fixed step per frame.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

/// Angle 0 is straight above the centre and angles grow clockwise. The step is a full turn divided by
/// the frames of the duration at the director's frame rate, and each update moves one step whatever
/// time has passed; the first update is already one step past the start angle.
class CircleBy : public eng::ActionInterval {
public:
    static CircleBy* create(float duration, eng::Vec2 centre, float radius, float startAngle);
    /// A zero duration has no frames: its step is 0 and the node goes to the start angle.
    bool init(float duration, eng::Vec2 centre, float radius, float startAngle);

    void update(float t) override;

    float getAngleStep() const { return _angleStep; }
    float getFrameCount() const { return _frameCount; }

private:
    eng::Vec2 _centre;
    float _radius = 0.f;
    float _startAngle = 0.f;  // radians
    float _angleStep = 0.f;   // radians per frame
    float _frameCount = 1.f;
};
