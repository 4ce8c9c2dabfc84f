// One finger on the screen: its id and where it started, was and is, in design points (y up).
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return _id; }
    /// Where the finger is now, in design points.
    Vec2 getLocation() const { return _point; }
    /// Where it was at the previous report (the start point until it first moves).
    Vec2 getPreviousLocation() const { return _previousPoint; }
    /// Where it went down.
    Vec2 getStartLocation() const { return _startPoint; }
    /// The last move: location minus previous location.
    Vec2 getDelta() const { return _point - _previousPoint; }

    /// The first report of a finger: start, previous and current points all become the point.
    void setTouchInfo(int id, const Vec2& designPoint) {
        _id = id;
        _startPoint = _previousPoint = _point = designPoint;
        _started = true;
    }
    /// A later report: the current point becomes the previous one.
    void updateLocation(const Vec2& designPoint) {
        if (!_started) {
            setTouchInfo(_id, designPoint);
            return;
        }
        _previousPoint = _point;
        _point = designPoint;
    }

    /// Set once the finger's end or cancel has been dispatched; nobody may claim it after that.
    bool hasFinished() const { return _finished; }
    void markFinished() { _finished = true; }

private:
    int _id = 0;
    bool _finished = false;
    bool _started = false;
    Vec2 _startPoint;
    Vec2 _previousPoint;
    Vec2 _point;
};

} // namespace eng
