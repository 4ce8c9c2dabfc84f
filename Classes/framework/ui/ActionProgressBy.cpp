// Driving a bar by laps of 100.
#include "framework/ui/ActionProgressBy.h"

#include <cmath>
#include <utility>

#include "engine/ui/LoadingBar.h"
#include "engine/visual/ProgressTimer.h"

// Turns the elapsed fraction into a bar fill that wraps at every 100. startWithTarget takes the
// start value from the bar, then update passes each t through formatPer, which also raises _laps
// and calls the callback. A clone has an empty callback, which formatPer tests for.
ActionProgressBy* ActionProgressBy::create(float duration, float targetValue, std::function<void(int)> onLap) {
    auto* action = new ActionProgressBy();
    if (action->initWithDuration(duration, targetValue, std::move(onLap))) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ActionProgressBy::initWithDuration(float duration, float targetValue, std::function<void(int)> onLap) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _targetValue = targetValue;
    _onLap = std::move(onLap);
    _laps = 0;
    return true;
}

ActionProgressBy* ActionProgressBy::clone() const { return create(_duration, _targetValue, nullptr); }

ActionProgressBy* ActionProgressBy::reverse() const { return nullptr; }

void ActionProgressBy::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(target))
        _startValue = bar->getPercent();
    else if (auto* timer = dynamic_cast<eng::ProgressTimer*>(target))
        _startValue = timer->getPercentage();
    else
        _startValue = 0.f;
}

float ActionProgressBy::formatPer(float t) {
    // From 40 to 250, t = 0.5 gives 145: one full bar, reported as 0, and 45 is returned. A target
    // of exactly 200 ends at 0. A falling value reports nothing.
    float value = _startValue + (_targetValue - _startValue) * t;
    int full = int(value / 100.f);  // towards zero
    if (_laps < full) {
        // Copied first: the callback may stop this action and let it go.
        auto onLap = _onLap;
        int before = _laps;
        // Stored before the call, because the action may no longer exist afterwards; the return
        // below reads only locals.
        _laps = full;
        if (onLap) onLap(before);
    }
    return value - float(full) * 100.f;
}

void ActionProgressBy::update(float t) {
    if (!_target) return;
    // Only locals are used once formatPer has run the callback, but the bar itself must outlive
    // that call.
    eng::Node* target = _target;
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(target)) {
        float percent = formatPer(t);
        bar->setPercent(percent);
    } else if (auto* timer = dynamic_cast<eng::ProgressTimer*>(target)) {
        float percent = formatPer(t);
        timer->setPercentage(percent);
    }
}
