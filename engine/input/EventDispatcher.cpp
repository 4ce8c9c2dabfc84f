// Event delivery: listener registry, the front-most-first order of the scene graph, touch claims.
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/input/EventCustom.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventTouch.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Keeps the listeners of one dispatcher in two containers, a list for fixed priorities and a map
// from node to list, and turns each event into callbacks. Adding and removing edit those
// containers and the state stored in the listener itself. A dispatch first builds a retained,
// ordered snapshot with listenersInOrder(), then checks canDeliver() before calling a listener,
// because earlier callbacks may have changed the registry. Touches add a second stage: a listener
// that accepts the began phase claims the touch, and later phases go to claimers only. Listener
// kinds and event kinds are matched here, which is what makes the downcasts during delivery valid.
EventListener::Type listenerTypeFor(Event::Type type) {
    switch (type) {
    case Event::Type::TOUCH:
        return EventListener::Type::TOUCH_ONE_BY_ONE;
    case Event::Type::KEYBOARD:
        return EventListener::Type::KEYBOARD;
    case Event::Type::CUSTOM:
        break;
    }
    return EventListener::Type::CUSTOM;
}

/// Children in drawing order: local z, then order of arrival, then their place in the list.
std::vector<Node*> childrenInDrawingOrder(const Node* node) {
    // Sorts a copy, so the node's own child list keeps its order.
    std::vector<Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return children;
}

/// Appends, in drawing order, the nodes of `node`'s subtree that are in `wanted`; only the children of
/// nodes above a wanted one (`ancestors`) are looked at.
void collectInDrawingOrder(Node* node, const std::unordered_set<const Node*>& wanted,
                           const std::unordered_set<const Node*>& ancestors, std::vector<Node*>& out) {
    // Nothing wanted lies below a node that is not an ancestor, so the walk ends here.
    if (!ancestors.count(node)) {
        if (wanted.count(node)) out.push_back(node);
        return;
    }
    std::vector<Node*> children = childrenInDrawingOrder(node);
    auto visit = [&](Node* child) {
        if (ancestors.count(child) || wanted.count(child))
            collectInDrawingOrder(child, wanted, ancestors, out);
    };
    // The node is drawn between its negative-z children and the rest. For a wanted node P with
    // wanted children A (z -1), B (z 0) and C (z 0, arrived after B), the output is A, P, B, C;
    // read backwards, C is asked first and A last.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i]);
    if (wanted.count(node)) out.push_back(node);
    for (; i < children.size(); ++i)
        visit(children[i]);
}

/// Calls, without retaining anything, the callback a touch phase asks for.
void callTouchPhase(EventListenerTouchOneByOne* listener, EventTouch::EventCode code, Touch* touch,
                    Event* event) {
    switch (code) {
    case EventTouch::EventCode::MOVED:
        if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
        break;
    case EventTouch::EventCode::ENDED:
        if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
        break;
    case EventTouch::EventCode::CANCELLED:
        if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
        break;
    // Began is called directly by dispatchTouchEvent(), which needs the callback's answer to
    // decide on a claim.
    case EventTouch::EventCode::BEGAN:
        break;
    }
}

} // namespace

EventDispatcher::EventDispatcher() = default;

// Listeners retained elsewhere can outlive the dispatcher; unregistering them lets them be added
// to another one.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Checks and state shared by both ways of adding. On false the listener is unchanged and must not
// be stored. A listener has room for one node, one priority and one order number, hence the single
// registration.
bool EventDispatcher::prepareForAdding(EventListener* listener) {
    if (!listener) {
        log("EventDispatcher: ignoring a null listener");
        return false;
    }
    if (listener->_registered) {
        log("EventDispatcher: a listener can be registered only once");
        return false;
    }
    if (!listener->checkAvailable()) {
        // Registered all the same: callbacks are often assigned after adding.
        log("EventDispatcher: listener %s registered without its callbacks",
            listener->getListenerID().c_str());
    }
    listener->_registered = true;
    // A listener removed while paused starts unpaused when it is added again; its enabled flag is
    // left as it was.
    listener->_paused = false;
    // Numbers start at 1 and are not reused, so listenersInOrder() can take 0 to mean that no
    // listener was found.
    listener->_registrationOrder = _nextRegistrationOrder++;
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    // Runs after the node check, so a refused call does not leave the listener marked as
    // registered.
    if (!prepareForAdding(listener)) return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    _nodeListeners[node].emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!prepareForAdding(listener)) return;
    // A null node is what marks a listener as fixed-priority for removal, setPriority() and
    // canDeliver().
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    _fixedListeners.emplace_back(listener);
}

EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Resets the listener's own state only; the caller takes it out of the container. Clearing the
// claims keeps touches taken before removal from reaching the listener if it is added again.
void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Makes a second removal of the same listener harmless.
    if (!listener || !listener->_registered) return;
    // Keeps the listener (and whatever its callbacks hold) alive until the containers are consistent.
    RefPtr<EventListener> keep(listener);
    // Read before unregister() clears it, since it tells which container holds the listener.
    Node* node = listener->_node;
    unregister(listener);
    if (node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            // Nodes without listeners get no map entry, so dispatches do not visit them.
            if (list.empty()) _nodeListeners.erase(it);
        }
    } else {
        _fixedListeners.erase(std::remove(_fixedListeners.begin(), _fixedListeners.end(), listener),
                              _fixedListeners.end());
    }
}

// Lists the target first and then, if recursive, its whole subtree depth first. Callers finish
// this walk before they touch any listener.
void EventDispatcher::collectTargets(Node* target, bool recursive, std::vector<Node*>& out) const {
    out.push_back(target);
    if (!recursive) return;
    for (Node* child : target->getChildren())
        collectTargets(child, true, out);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    std::vector<Node*> targets;
    collectTargets(target, recursive, targets);
    std::vector<RefPtr<EventListener>> removed;
    for (Node* node : targets) {
        auto it = _nodeListeners.find(node);
        if (it == _nodeListeners.end()) continue;
        // The list is moved out before its map entry is erased, which would otherwise release the
        // listeners in the middle of the loop.
        std::vector<RefPtr<EventListener>> list = std::move(it->second);
        _nodeListeners.erase(it);
        for (auto& l : list)
            unregister(l.get());
        std::move(list.begin(), list.end(), std::back_inserter(removed));
    }
    // `removed` is released here, after every container is consistent again.
}

// Works in two passes, because removeEventListener() erases from the very containers being
// searched and would invalidate the loops. The matches are retained in between, so releasing one
// cannot destroy another still waiting in the list.
void EventDispatcher::removeListenersWhere(const std::function<bool(const EventListener&)>& pick) {
    std::vector<RefPtr<EventListener>> matching;
    for (auto& l : _fixedListeners) {
        if (pick(*l)) matching.push_back(l);
    }
    for (auto& [node, list] : _nodeListeners) {
        for (auto& l : list) {
            if (pick(*l)) matching.push_back(l);
        }
    }
    for (auto& l : matching)
        removeEventListener(l.get());
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    removeListenersWhere([&eventName](const EventListener& l) {
        // The kind is compared as well as the id, so a custom name equal to the id of another kind
        // does not remove that kind's listeners.
        return l.getType() == EventListener::Type::CUSTOM && l.getListenerID() == eventName;
    });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    removeListenersWhere([type](const EventListener& l) { return l.getType() == type; });
}

void EventDispatcher::removeAllEventListeners() {
    // Both containers are emptied before any listener is released, so code run by a listener's
    // destruction finds an empty registry.
    std::vector<RefPtr<EventListener>> fixed = std::move(_fixedListeners);
    auto nodes = std::move(_nodeListeners);
    _fixedListeners.clear();
    _nodeListeners.clear();
    for (auto& l : fixed)
        unregister(l.get());
    for (auto& [node, list] : nodes) {
        for (auto& l : list)
            unregister(l.get());
    }
}

// The flag is set on the listeners registered at this moment, not on the nodes. A listener added
// to the same node later starts unpaused.
void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target) return;
    std::vector<Node*> targets;
    collectTargets(target, recursive, targets);
    for (Node* node : targets) {
        auto it = _nodeListeners.find(node);
        if (it == _nodeListeners.end()) continue;
        for (auto& l : it->second)
            l->_paused = paused;
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

// Ignores scene-graph listeners, whose order comes from their node. No re-sorting is needed here:
// listenersInOrder() sorts anew for each call, so the change counts from the next list built, not
// for one already being worked through.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->_registered || listener->_node) return;
    listener->_fixedPriority = fixedPriority;
}

// Compares ids only, so disabled and paused listeners count too.
bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const {
    for (auto& l : _fixedListeners) {
        if (l->getListenerID() == listenerID) return true;
    }
    for (auto& [node, list] : _nodeListeners) {
        for (auto& l : list) {
            if (l->getListenerID() == listenerID) return true;
        }
    }
    return false;
}

size_t EventDispatcher::getListenerCount() const {
    size_t n = _fixedListeners.size();
    for (auto& [node, list] : _nodeListeners)
        n += list.size();
    return n;
}

size_t EventDispatcher::getListenerCountForTarget(const Node* target) const {
    // The cast only fits the map's key type; the node is not modified.
    auto it = _nodeListeners.find(const_cast<Node*>(target));
    return it == _nodeListeners.end() ? 0 : it->second.size();
}

// Asked right before each call rather than while the list is built, since a callback may have
// removed, disabled or paused a later listener or taken its node off the scene. Fixed-priority
// listeners have no node to check.
bool EventDispatcher::canDeliver(EventListener* listener) const {
    if (!listener->_registered || !listener->_enabled || listener->_paused) return false;
    if (listener->_node && !listener->_node->isRunning()) return false;
    return listener->checkAvailable();
}

std::vector<RefPtr<EventListener>>
EventDispatcher::listenersInOrder(Event::Type eventType, const EventListener::ListenerID& id,
                                  const std::function<bool(EventListener*)>& only) {
    const EventListener::Type type = listenerTypeFor(eventType);
    auto matches = [&](const RefPtr<EventListener>& l) {
        // Comparing the kind here is what allows the callers to downcast the results without a
        // further check.
        return l->getType() == type && l->getListenerID() == id && (!only || only(l.get()));
    };

    std::vector<RefPtr<EventListener>> fixed;
    for (auto& l : _fixedListeners) {
        if (matches(l)) fixed.push_back(l);
    }
    // Lowest priority first, then oldest first: priorities 5, -2, 5 added in that order come out
    // as -2, then the first 5, then the second.
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         if (a->_fixedPriority != b->_fixedPriority)
                             return a->_fixedPriority < b->_fixedPriority;
                         return a->_registrationOrder < b->_registrationOrder;
                     });

    // Nodes with a matching listener that are on a running scene, and every ancestor leading to them.
    std::unordered_set<const Node*> wanted;
    std::unordered_set<const Node*> ancestors;
    // Separate trees (normally there is only the running scene) are ordered newest first by the
    // earliest listener each holds, so that the order never depends on hashing.
    std::unordered_map<const Node*, uint64_t> rootAge;
    for (auto& [node, list] : _nodeListeners) {
        if (!node->isRunning()) continue;
        // Zero stands for no match yet, which works because registration numbers start at 1.
        uint64_t earliest = 0;
        for (auto& l : list) {
            if (matches(l) && (earliest == 0 || l->_registrationOrder < earliest))
                earliest = l->_registrationOrder;
        }
        if (earliest == 0) continue;
        wanted.insert(node);
        Node* root = node;
        // Climbs to the root and records each parent on the way. The root itself becomes an
        // ancestor only if the wanted node lies below it.
        while (root->getParent()) {
            root = root->getParent();
            ancestors.insert(root);
        }
        auto [it, inserted] = rootAge.emplace(root, earliest);
        if (!inserted) it->second = std::min(it->second, earliest);
    }
    std::vector<std::pair<uint64_t, Node*>> roots;
    for (auto& [root, age] : rootAge)
        roots.emplace_back(age, const_cast<Node*>(root));
    // Oldest tree first, because the whole drawing order is read backwards below. With roots of
    // age 3 and 7, the one of age 7 is asked first. Each number belongs to one listener, so ages
    // do not tie and pointer values do not decide the order.
    std::sort(roots.begin(), roots.end());
    std::vector<Node*> drawOrder;
    for (auto& [age, root] : roots)
        collectInDrawingOrder(root, wanted, ancestors, drawOrder);

    std::vector<RefPtr<EventListener>> ordered;
    for (auto& l : fixed) {
        if (l->_fixedPriority < 0) ordered.push_back(l);
    }
    // Reversing the nodes gives front-most first, while the listeners of each node are still read
    // forwards, in the order they were added.
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        auto found = _nodeListeners.find(*it);
        if (found == _nodeListeners.end()) continue;
        for (auto& l : found->second) {
            if (matches(l)) ordered.push_back(l);
        }
    }
    for (auto& l : fixed) {
        if (l->_fixedPriority >= 0) ordered.push_back(l);
    }
    return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled) return;
    // A callback may drop the sender's last reference to the event, which is still used after the
    // callbacks return.
    RefPtr<Event> keepEvent(event);
    event->resetPropagation(); // an event object may be sent more than once
    // Callbacks may dispatch further events, so this is a counter and not a flag.
    ++_dispatchDepth;
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD:
        dispatchToListeners(event, EventListenerKeyboard::LISTENER_ID);
        break;
    case Event::Type::CUSTOM:
        dispatchToListeners(event, static_cast<EventCustom*>(event)->getEventName());
        break;
    }
    event->setCurrentTarget(nullptr);
    --_dispatchDepth;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The new object already carries one reference and RefPtr adds its own; the release leaves
    // RefPtr as the only owner.
    RefPtr<EventCustom> event(new EventCustom(eventName));
    event->release();
    // Only the pointer travels. Delivery is synchronous, so the data has to live just until this
    // call returns, unless a listener keeps the pointer.
    event->setUserData(userData);
    dispatchEvent(event.get());
}

void EventDispatcher::dispatchToListeners(Event* event, const EventListener::ListenerID& id) {
    // The returned list lives for the whole loop and retains its listeners, so one that removes
    // itself is not destroyed while its callback runs.
    for (auto& l : listenersInOrder(event->getType(), id)) {
        if (!canDeliver(l.get())) continue;
        event->setCurrentTarget(l->_node);
        if (event->getType() == Event::Type::KEYBOARD) {
            auto* keyboard = static_cast<EventListenerKeyboard*>(l.get());
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            if (keyEvent->isPressed()) {
                if (keyboard->onKeyPressed) keyboard->onKeyPressed(keyEvent->getKeyCode(), event);
            } else if (keyboard->onKeyReleased) {
                keyboard->onKeyReleased(keyEvent->getKeyCode(), event);
            }
        } else {
            auto* custom = static_cast<EventListenerCustom*>(l.get());
            // Needs no null check: canDeliver() has just confirmed through checkAvailable() that
            // the callback is set.
            custom->onCustomEvent(static_cast<EventCustom*>(event));
        }
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const EventTouch::EventCode code = event->getEventCode();
    // The touches stay alive for the whole dispatch whatever the callbacks do to their sender.
    std::vector<RefPtr<Touch>> touches(event->getTouches().begin(), event->getTouches().end());
    for (auto& touchRef : touches) {
        Touch* touch = touchRef.get();
        if (!touch) continue;
        // Stopping propagation for one touch must not hide the next touch of the same event.
        event->resetPropagation();
        std::function<bool(EventListener*)> claimers;
        // Later phases concern claimers only. Narrowing the list here also keeps the scene-graph
        // walk to the branches that hold them.
        if (code != EventTouch::EventCode::BEGAN) {
            claimers = [touch](EventListener* l) {
                return static_cast<EventListenerTouchOneByOne*>(l)->hasClaimed(touch);
            };
        }
        auto listeners =
            listenersInOrder(Event::Type::TOUCH, EventListenerTouchOneByOne::LISTENER_ID, claimers);

        if (code == EventTouch::EventCode::BEGAN) {
            // An earlier callback may have ended this touch; a claim made now would have no later
            // phase to close it.
            if (touch->hasFinished()) continue;
            for (auto& l : listeners) {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
                if (!canDeliver(listener)) continue;
                event->setCurrentTarget(listener->_node);
                const bool claimed = listener->onTouchBegan(touch, event);
                if (claimed && touch->hasFinished()) {
                    // The touch was cancelled from inside its own began (focus lost, say): the claimer
                    // still gets its cancel, and nobody else is asked.
                    if (listener->_registered && listener->onTouchCancelled)
                        listener->onTouchCancelled(touch, event);
                    break;
                }
                // A listener that removed itself in the callback has had its claims cleared by
                // unregister() and must not gain a new one. Claiming comes before the stop check,
                // so a listener that claims and also stops propagation still gets the later
                // phases.
                if (claimed && listener->_registered) listener->claim(touch);
                // A claimer that removed itself still swallows the touch it took.
                if (claimed && listener->_swallowTouches) break;
                if (event->isStopped() || touch->hasFinished()) break;
            }
            continue;
        }

        const bool finishing = code != EventTouch::EventCode::MOVED;
        // Marked before any callback, so that a began dispatch still in progress further up the
        // call stack sees it and stops asking.
        if (finishing) touch->markFinished();
        for (auto& l : listeners) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
            if (!listener->_registered) continue;
            if (finishing) {
                // Ends and cancels reach every claimer, so that no claim is ever left open.
                if (!listener->unclaim(touch)) continue;
                if (!canDeliver(listener)) continue;
                event->setCurrentTarget(listener->_node);
                callTouchPhase(listener, code, touch, event);
                continue;
            }
            // The list was built before the callbacks ran, and one of them may have closed this
            // claim through a nested dispatch.
            if (!listener->hasClaimed(touch)) continue;
            if (canDeliver(listener)) {
                event->setCurrentTarget(listener->_node);
                callTouchPhase(listener, code, touch, event);
            }
            // Stands outside the delivery check: a paused claimer that swallows touches still
            // keeps the move from the claimers after it.
            if (listener->_swallowTouches || event->isStopped()) break;
        }
        if (finishing) {
            // Claimers that were not asked (their node is off the scene) drop the claim too.
            for (auto& l : _fixedListeners) {
                if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                    static_cast<EventListenerTouchOneByOne*>(l.get())->unclaim(touch);
            }
            for (auto& [node, list] : _nodeListeners) {
                for (auto& l : list) {
                    if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                        static_cast<EventListenerTouchOneByOne*>(l.get())->unclaim(touch);
                }
            }
        }
    }
}

} // namespace eng
