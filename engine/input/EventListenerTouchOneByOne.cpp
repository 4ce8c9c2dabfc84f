// Touch listener creation and its bookkeeping of claimed touches.
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace eng {

// Creates the listener and keeps its list of claimed touches, matched by pointer, not by finger
// id. Each entry is a RefPtr, so it holds a reference until unclaim erases it.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAndInit<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::any_of(_claimedTouches.begin(), _claimedTouches.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // A repeated claim adds nothing, so one unclaim is enough.
    if (!hasClaimed(touch)) _claimedTouches.emplace_back(touch);
}

bool EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    auto it = std::find_if(_claimedTouches.begin(), _claimedTouches.end(),
                           [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    if (it == _claimedTouches.end()) return false;
    // This may drop the last reference, so don't use touch afterwards without holding your own.
    _claimedTouches.erase(it);
    return true;
}

} // namespace eng
