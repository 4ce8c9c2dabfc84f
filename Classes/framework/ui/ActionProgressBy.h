// A timed action that drives a loading bar or a progress timer towards a percentage that may pass 100.
#pragma once

#include <functional>

#include "engine/action/Action.h"

/// Every time the value passes a multiple of 100 the bar starts again from 0 and the callback hears how
/// many full bars came before (once per frame, with the old count, when a frame passes several). From
/// 40 to 250 the bar fills, is reported with 0, fills again, is reported with 1, and ends at 50.
class ActionProgressBy : public eng::ActionInterval {
public:
    static ActionProgressBy* create(float duration, float targetValue, std::function<void(int)> onLap);
    /// Laps start at 0.
    bool initWithDuration(float duration, float targetValue, std::function<void(int)> onLap);

    std::string getDescription() const override { return "ActionProgressBy"; }
    /// Same duration and target value, without the callback.
    ActionProgressBy* clone() const override;
    /// There is no way back: null.
    ActionProgressBy* reverse() const override;
    /// Reads the start value from the target: a loading bar's percent, a progress timer's percentage; a
    /// target that is neither starts from 0 and is never changed.
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    /// The part of the current bar at t; reports the laps completed since the last call.
    virtual float formatPer(float t);

    float getTargetValue() const { return _targetValue; }
    float getStartValue() const { return _startValue; }
    int getLaps() const { return _laps; }

private:
    float _targetValue = 0.f;
    float _startValue = 0.f;
    int _laps = 0;
    std::function<void(int)> _onLap;
};
