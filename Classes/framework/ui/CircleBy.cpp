// Moving round a circle by frames.
#include "framework/ui/CircleBy.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

// Places a node on a circle by counting updates: init fixes the angle step, and update sets the
// position from the count, then raises it.
CircleBy* CircleBy::create(float duration, eng::Vec2 centre, float radius, float startAngle) {
    auto* action = new CircleBy();
    if (action->init(duration, centre, radius, startAngle)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool CircleBy::init(float duration, eng::Vec2 centre, float radius, float startAngle) {
    if (!initWithDuration(duration)) return false;
    _centre = centre;
    _radius = radius;
    _startAngle = startAngle;
    // Two seconds at 1/60 s per frame are 120 frames, a step of about 0.052 radians.
    double frames = double(getDuration()) / eng::Director::getInstance()->getAnimationInterval();
    _angleStep = frames > 0.0 ? float(2.0 * std::numbers::pi / frames) : 0.f;
    _frameCount = 1.f;
    return true;
}

void CircleBy::update(float) {
    if (!_target) return;
    float angle = _startAngle + _angleStep * _frameCount;
    // Sine drives x and cosine y, so angle 0 gives (x, y + radius).
    _target->setPosition(eng::Vec2(_centre.x + _radius * std::sin(angle), _centre.y + _radius * std::cos(angle)));
    _frameCount += 1.f;
}
