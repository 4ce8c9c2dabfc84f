// Tap and drag of a grid item, and pausing its children's touches while the view is hidden.
#include "framework/ui/QZScrollItem.h"

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace {
// Handles the touches of one grid item. initData registers a listener whose began callback decides
// whether to claim the touch, whose moved callback latches _moved once the finger strays, and
// whose ended callback reports a click only while that latch is clear. setDataByView supplies the
// world-space area and the direction that the began and moved callbacks test against. The item
// keeps its own reference to the listener, so registering again and destruction both unregister it
// before releasing it.
eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
} // namespace

QZScrollItem::~QZScrollItem() {
    if (_listener) {
        dispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

void QZScrollItem::initData(eng::Size size, int index) {
    _itemIndex = index;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setContentSize(size);
    addTouchListener();
    // Comes last because it runs subclass code, which can then rely on the index, size and
    // listener being in place.
    initItemView();
}

void QZScrollItem::setPauseTouch(bool paused) {
    // The flag stops the item's own began callback; the loop below reaches only its direct
    // children.
    _touchPaused = paused;
    for (eng::Node* child : getChildren()) {
        if (paused)
            dispatcher()->pauseEventListenersForTarget(child);
        else
            dispatcher()->resumeEventListenersForTarget(child);
    }
}

void QZScrollItem::addTouchListener() {
    if (_listener) {
        dispatcher()->removeEventListener(_listener);
        _listener->release();
        _listener = nullptr;
    }
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    listener->retain();
    _listener = listener;
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool QZScrollItem::containsLocal(const eng::Vec2& point) const {
    return eng::Rect(0.f, 0.f, _contentSize.width, _contentSize.height).containsPoint(point);
}

bool QZScrollItem::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!isVisible() || !_touchEnabled || _touchPaused) return false;
    _touchStart = convertTouchToNodeSpace(touch);
    _moved = false;
    if (!containsLocal(_touchStart)) return false;
    bool viewKnown = _viewRect.size.width != 0.f && _viewRect.size.height != 0.f;
    // The view area is in world coordinates, so it is tested with the raw touch location and not
    // the local point.
    return !viewKnown || _viewRect.containsPoint(touch->getLocation());
}

void QZScrollItem::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (_moved) return;
    eng::Vec2 point = convertTouchToNodeSpace(touch);
    if (!containsLocal(point)) {
        _moved = true;
        return;
    }
    float dx = std::fabs(point.x - _touchStart.x), dy = std::fabs(point.y - _touchStart.y);
    switch (_direction) {
    // Only dy counts here: dx 8 with dy 3 is still a tap, dy 6 is a drag.
    case 1: _moved = dy > kTapSlop; break;
    case 2: _moved = dx > kTapSlop; break;
    case 3: _moved = dx > kTapSlop || dy > kTapSlop; break;
    default: break;
    }
}

void QZScrollItem::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!_moved && containsLocal(convertTouchToNodeSpace(touch))) onItemClicked();
}

void QZScrollItem::onTouchCancelled(eng::Touch*, eng::Event*) {}

void QZScrollItem::setDataByView(eng::ui::ScrollView* view) {
    if (!view) return;
    const eng::Size& size = view->getContentSize();
    if (size.width != 0.f && size.height != 0.f)
        _viewRect = eng::Rect(view->convertToWorldSpace(eng::Vec2::ZERO), size);
    // Stored even when the view has no area yet.
    _direction = int(view->getDirection());
}
