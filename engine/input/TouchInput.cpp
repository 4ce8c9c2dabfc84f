// The fingers that are down, and the events that report them and the keys.
#include "engine/input/TouchInput.h"

#include <algorithm>
#include <vector>

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

struct ActiveTouch {
    int id;
    RefPtr<Touch> touch;
};

/// In the order the fingers went down.
std::vector<ActiveTouch>& activeTouches() {
    static std::vector<ActiveTouch> touches;
    return touches;
}

RefPtr<EventDispatcher>& dispatcherOverride() {
    static RefPtr<EventDispatcher> dispatcher;
    return dispatcher;
}

EventDispatcher* currentDispatcher() {
    if (dispatcherOverride()) return dispatcherOverride().get();
    return Director::getInstance()->getEventDispatcher();
}

void dispatch(EventTouch::EventCode code, Touch* touch) {
    EventDispatcher* dispatcher = currentDispatcher();
    if (!dispatcher) return;
    // On the heap, so that a listener may keep the event beyond the dispatch.
    RefPtr<EventTouch> event(new EventTouch(code));
    event->release();
    event->setTouches({touch});
    dispatcher->dispatchEvent(event.get());
}

void dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    EventDispatcher* dispatcher = currentDispatcher();
    if (!dispatcher) return;
    RefPtr<EventKeyboard> event(new EventKeyboard(key, pressed));
    event->release();
    dispatcher->dispatchEvent(event.get());
}

/// Takes the finger out of the list (so that a callback cancelling everything cannot end it twice).
RefPtr<Touch> takeActive(int id) {
    auto& touches = activeTouches();
    auto it = std::find_if(touches.begin(), touches.end(), [id](const ActiveTouch& a) { return a.id == id; });
    if (it == touches.end()) return {};
    RefPtr<Touch> touch = it->touch;
    touches.erase(it);
    return touch;
}

Touch* findActive(int id) {
    for (auto& a : activeTouches()) {
        if (a.id == id) return a.touch.get();
    }
    return nullptr;
}

void finish(int id, Vec2 designPoint, EventTouch::EventCode code) {
    RefPtr<Touch> touch = takeActive(id);
    if (!touch) return;
    touch->updateLocation(designPoint);
    dispatch(code, touch.get());
}

} // namespace

Vec2 TouchInput::toDesign(Vec2 framePoint) {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view ? view->frameToDesign(framePoint) : framePoint;
}

void TouchInput::touchesBegan(int id, Vec2 framePoint) {
    designBegan(id, toDesign(framePoint));
}
void TouchInput::touchesMoved(int id, Vec2 framePoint) {
    designMoved(id, toDesign(framePoint));
}
void TouchInput::touchesEnded(int id, Vec2 framePoint) {
    designEnded(id, toDesign(framePoint));
}
void TouchInput::touchesCancelled(int id, Vec2 framePoint) {
    designCancelled(id, toDesign(framePoint));
}

void TouchInput::designBegan(int id, Vec2 designPoint) {
    if (Touch* stale = findActive(id)) {
        // The end of the earlier finger with this id never came: its claimers get a cancel first.
        log("TouchInput: touch %d began again before it ended; cancelling the earlier one", id);
        finish(id, stale->getLocation(), EventTouch::EventCode::CANCELLED);
    }
    RefPtr<Touch> touch(new Touch());
    touch->release(); // the RefPtr holds the only reference
    touch->setTouchInfo(id, designPoint);
    activeTouches().push_back({id, touch});
    dispatch(EventTouch::EventCode::BEGAN, touch.get());
}

void TouchInput::designMoved(int id, Vec2 designPoint) {
    RefPtr<Touch> touch(findActive(id));
    if (!touch) return;
    touch->updateLocation(designPoint);
    dispatch(EventTouch::EventCode::MOVED, touch.get());
}

void TouchInput::designEnded(int id, Vec2 designPoint) {
    finish(id, designPoint, EventTouch::EventCode::ENDED);
}

void TouchInput::designCancelled(int id, Vec2 designPoint) {
    finish(id, designPoint, EventTouch::EventCode::CANCELLED);
}

void TouchInput::cancelAll() {
    // The fingers down now; one that a cancel callback puts down is left alone.
    std::vector<ActiveTouch> down = activeTouches();
    for (auto& a : down) {
        if (findActive(a.id) != a.touch.get()) continue; // already ended from a callback
        finish(a.id, a.touch->getLocation(), EventTouch::EventCode::CANCELLED);
    }
}

void TouchInput::keyPressed(EventKeyboard::KeyCode key) { dispatchKey(key, true); }

void TouchInput::keyReleased(EventKeyboard::KeyCode key) { dispatchKey(key, false); }

size_t TouchInput::activeTouchCount() {
    return activeTouches().size();
}

bool TouchInput::isTouchActive(int id) {
    return findActive(id) != nullptr;
}

void TouchInput::resetForTests() {
    std::vector<ActiveTouch> dropped;
    dropped.swap(activeTouches());
}

void TouchInput::setDispatcher(EventDispatcher* dispatcher) {
    dispatcherOverride() = dispatcher;
}

} // namespace eng
