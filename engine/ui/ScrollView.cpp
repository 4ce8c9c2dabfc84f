// Scroll views: dragging, bounds and bounce, automatic scrolling, and taking drags over from child widgets.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace eng::ui {
namespace {
// Scrolls by moving an inner container behind the view's clipping box. Touches on the view itself
// and those passed on by child widgets end in the same press, move and release handlers. Drags,
// jumps and automatic scrolling move the container through moveInner, which sends the moved and
// edge events, while size changes place it directly and send none. A release outside the bounds
// starts an automatic scroll back inside, advanced by a scheduled step.
constexpr const char* kAutoScrollKey = "__ui_scroll_auto";
}

ScrollView* ScrollView::create() { return createAndInit<ScrollView>(); }

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _inner = Layout::create();
    if (!_inner) return false;
    _inner->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _inner->setPropagateTouchEvents(true);
    // At z 0, not among the renderers below the view: its widgets must be asked about touches before
    // the view itself, which comes before anything drawn under it.
    _rendererChildren.push_back(_inner);
    // Called on Node because this class's own addChild forwards to the container, which would then
    // be added to itself.
    Node::addChild(_inner, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// --- children -----------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { _inner->addChild(child); }
void ScrollView::addChild(Node* child, int z) { _inner->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { _inner->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) { _inner->addChild(child, z, name); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Content lives in the container, so it is removed there; other children are left to the base
    // class.
    if (child && _inner && child->getParent() == _inner) {
        _inner->removeChild(child, cleanup);
        return;
    }
    Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Only the content goes. The container stays, as addChild and the bounds depend on it.
    if (_inner) _inner->removeAllChildrenWithCleanup(cleanup);
}

// --- bounds -------------------------------------------------------------------------------------

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& size) {
    if (!_inner) return;
    Size s(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    // The top edge is kept while the height changes: at y -200 and height 600 the top is 400, so a
    // height of 1000 puts y at -600.
    float top = _inner->getPositionY() + _inner->getContentSize().height;
    _inner->setContentSize(s);
    Vec2 pos(_inner->getPositionX(), top - s.height);
    _inner->setPosition(clampPosition(pos));
    onContainerMoved();
}

Vec2 ScrollView::getMinInnerPosition() const {
    const Size& inner = _inner->getContentSize();
    // A view 400 high over content 1000 high gives -600, where the top of the content shows; y 0
    // shows its bottom. The result is never above 0, which keeps the range valid for
    // clampPosition.
    return Vec2(std::min(0.f, _contentSize.width - inner.width), std::min(0.f, _contentSize.height - inner.height));
}

Vec2 ScrollView::clampPosition(const Vec2& p) const {
    Vec2 lo = getMinInnerPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // With bounce enabled the position is taken as given, even outside the bounds.
    moveInner(_bounceEnabled ? position : clampPosition(position));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Covers a size change that arrives before init has made the container.
    if (!_inner) return;
    // The content is at least as large as the view; a view that grows keeps its content's top-left.
    Size inner = _inner->getContentSize();
    if (inner.width < _contentSize.width || inner.height < _contentSize.height) {
        _inner->setContentSize(Size(std::max(inner.width, _contentSize.width), std::max(inner.height, _contentSize.height)));
        _inner->setPosition(Vec2(0.f, _contentSize.height - _inner->getContentSize().height));
    }
    // A new view size moves the bounds too: over content 600 wide, a view growing from 400 to 500
    // raises the lowest x from -200 to -100.
    _inner->setPosition(clampPosition(_inner->getPosition()));
    onContainerMoved();
}

void ScrollView::moveInner(const Vec2& position) {
    Vec2 old = _inner->getPosition();
    if (position == old) return;
    _inner->setPosition(position);
    onContainerMoved();
    sendEvent(EventType::CONTAINER_MOVED);
    Vec2 lo = getMinInnerPosition();
    if (allowsY()) {
        // Edge events mark a crossing, not a stay. With a minimum of -600, going from -590 to -610
        // sends one, and going on to -620 sends none.
        if (position.y <= lo.y && old.y > lo.y) sendEvent(EventType::SCROLL_TO_TOP);
        if (position.y >= 0.f && old.y < 0.f) sendEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (allowsX()) {
        if (position.x >= 0.f && old.x < 0.f) sendEvent(EventType::SCROLL_TO_LEFT);
        if (position.x <= lo.x && old.x > lo.x) sendEvent(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::onContainerMoved() {}

void ScrollView::sendEvent(EventType type) {
    if (!_eventCallback) return;
    // The copy stays valid if the listener replaces or clears the callback while it runs.
    auto callback = _eventCallback;
    callback(this, type);
}

// --- moving by code -----------------------------------------------------------------------------

void ScrollView::jumpToPercentVertical(float percent) {
    Vec2 lo = getMinInnerPosition();
    stopAutoScroll();
    // 0 percent is the top, which is the minimum y, so the percentage is inverted: with a minimum
    // of -600, 25 percent gives -450.
    moveInner(Vec2(_inner->getPositionX(), lo.y * (1.f - std::clamp(percent, 0.f, 100.f) / 100.f)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    Vec2 lo = getMinInnerPosition();
    stopAutoScroll();
    // Not inverted as the vertical one is: 0 percent is the left edge at x 0.
    moveInner(Vec2(lo.x * std::clamp(percent, 0.f, 100.f) / 100.f, _inner->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    // Two separate moves, so listeners can be told twice.
    jumpToPercentHorizontal(percent.x);
    jumpToPercentVertical(percent.y);
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0.f); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100.f); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0.f); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100.f); }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    Vec2 lo = getMinInnerPosition();
    Vec2 target(_inner->getPositionX(), lo.y * (1.f - std::clamp(percent, 0.f, 100.f) / 100.f));
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    Vec2 lo = getMinInnerPosition();
    Vec2 target(lo.x * std::clamp(percent, 0.f, 100.f) / 100.f, _inner->getPositionY());
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    Vec2 lo = getMinInnerPosition();
    // One target for both axes, because a second automatic scroll would cancel the first.
    Vec2 target(lo.x * std::clamp(percent.x, 0.f, 100.f) / 100.f, lo.y * (1.f - std::clamp(percent.y, 0.f, 100.f) / 100.f));
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToTop(float s, bool a) { scrollToPercentVertical(0.f, s, a); }
void ScrollView::scrollToBottom(float s, bool a) { scrollToPercentVertical(100.f, s, a); }
void ScrollView::scrollToLeft(float s, bool a) { scrollToPercentHorizontal(0.f, s, a); }
void ScrollView::scrollToRight(float s, bool a) { scrollToPercentHorizontal(100.f, s, a); }

void ScrollView::scrollToPosition(const Vec2& position, float seconds, bool attenuated) {
    // Clamped even when bounce is enabled, unlike setInnerContainerPosition.
    startAutoScroll(clampPosition(position), seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
    float lo = getMinInnerPosition().y;
    // Content that fits the view has no range to divide by and reports 0. Past an edge the result
    // leaves 0..100: y -660 with a minimum of -600 gives -10.
    return lo == 0.f ? 0.f : (1.f - _inner->getPositionY() / lo) * 100.f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float lo = getMinInnerPosition().x;
    return lo == 0.f ? 0.f : _inner->getPositionX() / lo * 100.f;
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    // A scroll already running is replaced without an end event.
    stopAutoScroll();
    // Without a duration the target is reached at once, with the same end notices as a timed
    // scroll. This also keeps autoScrollStep from dividing by zero.
    if (seconds <= 0.f) {
        moveInner(target);
        sendEvent(EventType::AUTOSCROLL_ENDED);
        onScrollStopped();
        return;
    }
    _autoScrolling = true;
    _autoStart = _inner->getPosition();
    _autoTarget = target;
    _autoElapsed = 0.f;
    _autoDuration = seconds;
    _autoAttenuated = attenuated;
    schedule([this](float dt) { autoScrollStep(dt); }, kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    if (!_autoScrolling) return;
    // Stopping early is silent: the end event and onScrollStopped belong to scrolls that reach
    // their target.
    _autoScrolling = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::autoScrollStep(float dt) {
    if (!_autoScrolling) return;
    RefPtr<ScrollView> keep(this);  // listeners may remove the view
    _autoElapsed += dt;
    float t = std::min(1.f, _autoElapsed / _autoDuration);
    // Attenuated scrolling starts fast and slows down: half the time covers 1 - 0.125 = 0.875 of
    // the way.
    float e = _autoAttenuated ? 1.f - (1.f - t) * (1.f - t) * (1.f - t) : t;
    // The last step uses the target itself, so rounding cannot leave the container beside it.
    moveInner(t >= 1.f ? _autoTarget : _autoStart + (_autoTarget - _autoStart) * e);
    // The flag is tested again because a listener called from moveInner may have stopped the
    // scroll.
    if (t >= 1.f && _autoScrolling) {
        // Stopped before the notices, so a scroll started by a listener is not cancelled here.
        stopAutoScroll();
        sendEvent(EventType::AUTOSCROLL_ENDED);
        onScrollStopped();
    }
}

// --- touches ------------------------------------------------------------------------------------

void ScrollView::handlePress(Touch* touch) {
    // A finger put down catches a scroll in progress.
    stopAutoScroll();
    _pressed = true;
    _dragging = false;
    // The press point stays fixed to measure the take-over distance; the last point follows the
    // finger.
    _pressPoint = _lastPoint = touch->getLocation();
}

void ScrollView::handleMove(Touch* touch) {
    if (!_pressed) return;
    Vec2 p = touch->getLocation();
    Vec2 delta = p - _lastPoint;
    _lastPoint = p;
    if (!allowsX()) delta.x = 0.f;
    if (!allowsY()) delta.y = 0.f;
    // Movement only across the scroll direction does not count as a drag.
    if (delta == Vec2()) return;
    _dragging = true;
    Vec2 pos = _inner->getPosition();
    Vec2 next = pos + delta;
    if (_bounceEnabled) {
        // Past the edge the content follows the finger at half speed.
        Vec2 inside = clampPosition(pos);
        // Each axis is judged by where the container stood before this step: already 10 past the
        // edge, a finger move of 20 adds 10. The step that crosses the edge still runs at full
        // speed.
        if (inside.x != pos.x) next.x = pos.x + delta.x * 0.5f;
        if (inside.y != pos.y) next.y = pos.y + delta.y * 0.5f;
    } else {
        next = clampPosition(next);
    }
    moveInner(next);
    // Sent for each drag step, even when clamping left the container where it was.
    sendEvent(EventType::SCROLLING);
}

void ScrollView::handleRelease(Touch*) {
    // A release without a press, or a second one for the same press, does nothing.
    if (!_pressed) return;
    _pressed = false;
    bool dragged = _dragging;
    _dragging = false;
    Vec2 pos = _inner->getPosition();
    Vec2 inside = clampPosition(pos);
    if (inside != pos) {
        // Below the minimum y the content was pulled down past its top: at -640 with a minimum of
        // -600, this is the top bounce.
        if (inside.y > pos.y) sendEvent(EventType::BOUNCE_TOP);
        if (inside.y < pos.y) sendEvent(EventType::BOUNCE_BOTTOM);
        if (inside.x > pos.x) sendEvent(EventType::BOUNCE_RIGHT);
        if (inside.x < pos.x) sendEvent(EventType::BOUNCE_LEFT);
        // onScrollStopped then comes when the bounce arrives, not at the release.
        startAutoScroll(inside, kBounceBackDuration, true);
    } else if (dragged) {
        onScrollStopped();
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    handleRelease(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    // A cancelled touch settles like a finished one; otherwise content dragged past an edge would
    // stay there.
    handleRelease(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The view's own touches already reach the handlers through the onTouch methods and must not
    // be counted twice.
    if (touch && sender != this) {
        switch (type) {
        case TouchEventType::BEGAN: handlePress(touch); break;
        case TouchEventType::MOVED: {
            if (!_dragging) {
                Vec2 d = touch->getLocation() - _pressPoint;
                // Only movement the view can follow counts: in a vertical view a finger moved by
                // (30, 3) has gone 3.
                float along = allowsX() && allowsY() ? d.length() : allowsX() ? std::fabs(d.x) : allowsY() ? std::fabs(d.y) : 0.f;
                if (along <= kScrollTakeOverDistance) break;
                // From here on the finger scrolls: the widget under it will not be clicked.
                _lastPoint = touch->getPreviousLocation();
            }
            sender->setHighlighted(false);
            handleMove(touch);
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: handleRelease(touch); break;
        }
    }
    // Passed on whether or not the view acted on it, so the base class sees the touch as well.
    Widget::interceptTouchEvent(type, sender, touch);
}

} // namespace eng::ui
