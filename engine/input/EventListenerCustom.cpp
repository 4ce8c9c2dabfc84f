// Custom listener creation: a name and a callback.
#include "engine/input/EventListenerCustom.h"

#include "engine/base/Log.h"

namespace eng {

// Builds a listener for one event name; init() stores the name as the listener's id, which the
// dispatcher compares with each custom event's name.
EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return createAndInit<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName,
                               const std::function<void(EventCustom*)>& callback) {
    if (eventName.empty()) {
        log("EventListenerCustom: refusing a listener without an event name");
        return false;
    }
    setListenerID(eventName);
    // May be unset: the listener can still be registered, but is skipped until a callback is
    // assigned.
    onCustomEvent = callback;
    return true;
}

} // namespace eng
