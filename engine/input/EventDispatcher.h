// Delivers touch, keyboard and custom events to the registered listeners in priority order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

namespace eng {

class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

/// Order of asking: fixed priorities below zero (lowest first), then scene-graph listeners front-most
/// first (the reverse of drawing order: a child before its parent, a later sibling before an earlier one),
/// then fixed priorities of zero and above. Listeners of one node, or of one fixed priority, are asked in
/// the order they were added. Listeners added during a dispatch are not asked about that event; removed
/// ones are not asked again, and stay alive until the dispatch that was calling them returns.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    /// The listener is retained; it hears events only while its node is running and not paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    /// A fixed-priority (1) custom listener; answers it so that it can be removed.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    /// Changes the order of an already registered fixed-priority listener.
    void setPriority(EventListener* listener, int fixedPriority);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// While disabled nothing is dispatched.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    bool hasEventListener(const EventListener::ListenerID& listenerID) const;
    /// Registered listeners (all kinds), for tests and diagnostics.
    size_t getListenerCount() const;
    size_t getListenerCountForTarget(const Node* target) const;
    /// How deep dispatches are nested right now (0 outside any).
    int getDispatchDepth() const { return _dispatchDepth; }

private:
    bool prepareForAdding(EventListener* listener);
    void unregister(EventListener* listener);
    /// Removes every registered listener the predicate picks.
    void removeListenersWhere(const std::function<bool(const EventListener&)>& pick);
    void collectTargets(Node* target, bool recursive, std::vector<Node*>& out) const;
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    /// The listeners to ask about one event, in asking order, retained for the dispatch.
    /// `only`, when given, narrows the candidates first (the claimers of a touch), so that the walk stays
    /// on the paths to them.
    std::vector<RefPtr<EventListener>> listenersInOrder(Event::Type eventType,
                                                        const EventListener::ListenerID& id,
                                                        const std::function<bool(EventListener*)>& only = {});
    bool canDeliver(EventListener* listener) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchToListeners(Event* event, const EventListener::ListenerID& id);

    std::vector<RefPtr<EventListener>> _fixedListeners;
    std::unordered_map<Node*, std::vector<RefPtr<EventListener>>> _nodeListeners;
    uint64_t _nextRegistrationOrder = 1;
    int _dispatchDepth = 0;
    bool _enabled = true;
};

} // namespace eng
