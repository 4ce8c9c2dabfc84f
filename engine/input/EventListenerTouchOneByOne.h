// Touch listener that is asked about each finger on its own and follows the ones it claims.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng {

class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}
    bool init() { return true; }

    /// A swallowing listener keeps the touches it claims from the listeners after it.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }

    /// Answer true to claim the touch: only claimers get its moves and its end or cancel.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// Touches claimed and not yet ended or cancelled.
    size_t getClaimedTouchCount() const { return _claimedTouches.size(); }
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    void claim(Touch* touch);
    /// True when the touch was claimed.
    bool unclaim(const Touch* touch);

    bool _swallowTouches = false;
    std::vector<RefPtr<Touch>> _claimedTouches;
};

} // namespace eng
