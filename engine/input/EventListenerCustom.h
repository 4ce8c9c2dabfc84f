// Listener for the custom events of one name.
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventCustom.h"
#include "engine/input/EventListener.h"

namespace eng {

// Ties a callback to one event name by using the name as the listener id, so the dispatcher's
// general id matching finds it.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);
    EventListenerCustom() : EventListener(Type::CUSTOM, std::string()) {}
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return getListenerID(); }
    bool checkAvailable() override { return static_cast<bool>(onCustomEvent); }

    // Can be replaced while registered, as the dispatcher checks it before each call.
    std::function<void(EventCustom*)> onCustomEvent;
};

} // namespace eng
