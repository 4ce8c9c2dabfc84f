// Base of every event listener: its kind, the events it listens to, and its state in the dispatcher.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Ref.h"

namespace eng {

class Event;
class EventDispatcher;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };
    /// Listeners hear the events whose id matches theirs: a fixed word per kind, the name for custom ones.
    using ListenerID = std::string;

    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }

    /// A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    /// Whether it has what it needs to be called (a touch listener needs onTouchBegan).
    virtual bool checkAvailable() = 0;

    bool isRegistered() const { return _registered; }
    bool isPaused() const { return _paused; }
    /// The node of a scene-graph-priority listener (null for fixed priority).
    Node* getAssociatedNode() const { return _node; }
    /// 0 for scene-graph-priority listeners.
    int getFixedPriority() const { return _fixedPriority; }

protected:
    EventListener(Type type, ListenerID id) : _type(type), _listenerID(std::move(id)) {}
    /// Only before registration: the dispatcher files listeners under their id.
    void setListenerID(ListenerID id) { _listenerID = std::move(id); }

private:
    friend class EventDispatcher;

    Type _type;
    ListenerID _listenerID;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _registrationOrder = 0;
};

} // namespace eng
