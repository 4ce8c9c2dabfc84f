// Widget touch handling, states and sizing.
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

Widget* Widget::create() { return createAndInit<Widget>(); }

Widget::Widget() = default;

// The listener's callbacks hold a bare pointer to this widget, so a listener left registered would
// call into a destroyed object.
Widget::~Widget() {
    if (_touchListener && _touchListener->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
    }
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Set directly rather than through setHighlighted, so no state hook runs here. A later
    // setHighlighted(false) finds the style already NORMAL and does nothing.
    _brightStyle = BrightStyle::NORMAL;
    return true;
}

// --- touch ------------------------------------------------------------------------------------

void Widget::registerTouchListener() {
    // The listener is built once and reused each time touch is switched on again. Its callbacks
    // call the virtual onTouch methods, so subclass overrides run. The registration check keeps a
    // second call from adding the same listener twice.
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    _touchListener->setSwallowTouches(_swallowTouches);
    if (!_touchListener->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (_touchListener) {
        // The listener object is kept after it leaves the dispatcher, ready for
        // registerTouchListener to add again.
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        _highlighted = false;
    }
}

void Widget::onEnter() {
    // A widget cleaned up when it left an earlier scene lost its listener for good: give it a new one.
    if (_touchEnabled && (!_touchListener || !_touchListener->isRegistered())) registerTouchListener();
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    setBright(enabled);
}

// The highlight flag outlives the disabled look. A widget highlighted while not bright goes
// straight to its pressed look when brightness returns, because the flag is passed back through
// setHighlighted.
void Widget::setBright(bool bright) {
    _bright = bright;
    if (!bright) {
        _brightStyle = BrightStyle::NONE;
        onPressStateChangedToDisabled();
    } else {
        _brightStyle = BrightStyle::NONE;  // forces the state change below
        setHighlighted(_highlighted);
    }
}

void Widget::setHighlighted(bool highlighted) {
    BrightStyle wanted = highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
    _highlighted = highlighted;
    // The flag above is recorded even when the look must not change. While the widget is not
    // bright the disabled look stays, and an unchanged style doesn't run its hook again, so
    // repeated move events cost nothing here.
    if (!_bright || wanted == _brightStyle) return;
    _brightStyle = wanted;
    if (highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

// Maps the world point into the widget's own space and tests it against a rectangle from the
// origin to the content size, so rotation, scale and parent transforms are all accounted for.
bool Widget::hitTest(const Vec2& worldPoint) const {
    // A widget squashed to nothing (scale 0 at the start of a pop-in) has no inverse transform;
    // converting through one would compare world points as if they were the widget's own.
    const AffineTransform toWorld = getNodeToWorldTransform();
    // The determinant is the area scale of the transform: a scale of 0.5 on both axes gives 0.25
    // and passes, while 0.0000001 on both gives about 1e-14 and counts as no hit.
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-12f) return false;
    Vec2 p = toWorld.inverse().apply(worldPoint);
    return Rect(0.f, 0.f, _contentSize.width, _contentSize.height).containsPoint(p);
}

bool Widget::isAncestorsVisible() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Widget::isAncestorsEnabled() const {
    // Starts at the parent, unlike isAncestorsVisible, which includes the widget itself;
    // onTouchBegan checks the widget's own enabled flag separately. Nodes that are not widgets
    // have no enabled state and are passed over.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->isEnabled()) return false;
    }
    return true;
}

// Stops a child that has been moved outside a clipping container from taking touches where it is
// cut off. With nested containers the point must lie inside each clipping one.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (auto* layout = dynamic_cast<const Layout*>(n); layout && layout->isClippingEnabled()) {
            if (!layout->hitTest(worldPoint)) return false;
        }
    }
    return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

// Claims the touch by returning true, once every check has passed. A refused touch changes no
// highlight and runs no callback.
bool Widget::onTouchBegan(Touch* touch, Event*) {
    _hitted = false;
    if (!touch || !_touchEnabled || !_enabled) return false;
    _touchBeganPosition = touch->getLocation();
    if (!isAncestorsVisible() || !isAncestorsEnabled()) return false;
    if (!hitTest(_touchBeganPosition) || !isClippingParentContainsPoint(_touchBeganPosition)) return false;
    _hitted = true;
    // Containers and callbacks run below may drop the last outside reference to this widget; this
    // one keeps it alive until the method returns.
    RefPtr<Widget> keep(this);
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!touch) return;
    RefPtr<Widget> keep(this);
    _touchMovePosition = touch->getLocation();
    // The highlight follows the finger: sliding off the widget clears it and sliding back restores
    // it. onTouchEnded reads this flag to decide whether the release is a click.
    setHighlighted(hitTest(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!touch) return;
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    // Containers hear of the release before the highlight is read, so one that clears the sender's
    // highlight here turns the release into a cancel.
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Copied before setHighlighted(false) wipes it, since the choice between click and cancel
    // depends on it.
    bool wasHighlighted = _highlighted;
    setHighlighted(false);
    if (wasHighlighted) {
        dispatchTouchEvent(TouchEventType::ENDED);
        dispatchClick();
    } else {
        // Released away from the widget (or taken over by a scroll): no click.
        dispatchTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    // A cancel may come without a touch. Containers are then not told, but the highlight is still
    // cleared and the callback still runs.
    if (touch) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

// Hands the touch to the nearest widget above, skipping plain nodes, and stops there. That
// widget's interceptTouchEvent decides whether it goes further; the base version calls back here,
// so the event climbs one widget at a time until an override keeps it or a widget has propagation
// turned off.
void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_propagateTouchEvents) return;
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    propagateTouchEvent(type, sender, touch);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (!_touchEventCallback) return;
    auto callback = _touchEventCallback;  // the callback may replace itself
    callback(this, type);
}

void Widget::dispatchClick() {
    if (!_clickEventCallback) return;
    // Copied for the same reason as in dispatchTouchEvent: replacing the listener from inside the
    // call would destroy the function while it runs.
    auto callback = _clickEventCallback;
    callback(this);
}

// --- size ---------------------------------------------------------------------------------------

Node* Widget::getVirtualRenderer() { return this; }

// The base widget reports its current size, so adapting leaves that size unchanged; subclasses
// with a picture or text return the size of what they show.
Size Widget::getVirtualRendererSize() const { return _contentSize; }

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (_ignoreSize == ignore) return;
    // Set before the size is updated, because updateContentSizeWithRenderer reads it to decide
    // whether to adapt.
    _ignoreSize = ignore;
    if (ignore) {
        updateContentSizeWithRenderer();
    } else {
        Node::setContentSize(_customSize);
        onSizeChanged();
    }
}

void Widget::setContentSize(const Size& size) {
    // Sizes set while adapting come from the renderer and must not overwrite the one given from
    // outside. For example, a widget given 200x50 that adapts to an 80x80 picture returns to
    // 200x50 when adapting stops.
    if (!_adaptingSize) _customSize = size;
    if (_ignoreSize && !_adaptingSize) {
        // Follows the renderer; the size given is remembered for when adapting stops.
        updateContentSizeWithRenderer();
        return;
    }
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::updateContentSizeWithRenderer() {
    if (!_ignoreSize) {
        onSizeChanged();
        return;
    }
    // The flag stays up through onSizeChanged, so a setContentSize call made from that hook is
    // applied directly. Without it, that call would come back into this method and recurse.
    _adaptingSize = true;
    Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
    _adaptingSize = false;
}

void Widget::setSizePercent(const Vec2& percent) {
    _sizePercent = percent;
    // Without a parent there is nothing to take a fraction of; the value is stored for a later
    // updateSizeAndPosition.
    if (getParent()) updateSizeAndPosition();
}

void Widget::setPositionPercent(const Vec2& percent) {
    _positionPercent = percent;
    if (getParent()) updateSizeAndPosition();
}

void Widget::updateSizeAndPosition() {
    if (Node* parent = getParent()) updateSizeAndPosition(parent->getContentSize());
}

void Widget::updateSizeAndPosition(const Size& parentSize) {
    // With a parent of 400x300 and a percent of (0.5, 0.25) the size becomes 200x75. A widget that
    // adapts to its renderer skips this step, but its percent position below still applies.
    if (_sizeType == SizeType::PERCENT && !_ignoreSize) {
        setContentSize(Size(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y));
    }
    if (_positionType == PositionType::PERCENT) {
        setPosition(Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y));
    }
}

bool Widget::loadPicture(const std::string&, TextureResType) { return false; }

// --- renderers ----------------------------------------------------------------------------------

void Widget::addRendererChild(Node* renderer, int zOffset) {
    if (!renderer) return;
    _rendererChildren.push_back(renderer);
    Node::addChild(renderer, kRendererZOrder + zOffset);
}

void Widget::removeRendererChild(Node* renderer) {
    auto it = std::find(_rendererChildren.begin(), _rendererChildren.end(), renderer);
    if (it == _rendererChildren.end()) return;
    // Goes through the removeChild override, which also takes the node out of the renderer list.
    removeChild(renderer, true);
}

bool Widget::isRendererChild(const Node* node) const {
    return std::find(_rendererChildren.begin(), _rendererChildren.end(), node) != _rendererChildren.end();
}

void Widget::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_rendererChildren.begin(), _rendererChildren.end(), child);
    // The list holds bare pointers, so the entry goes before the base class can release the child
    // and leave it dangling.
    if (it != _rendererChildren.end()) _rendererChildren.erase(it);
    Node::removeChild(child, cleanup);
}

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
    // Collected first, because removing children while walking the child list would invalidate the
    // loop. The references keep each node alive until its turn.
    std::vector<RefPtr<Node>> others;
    for (Node* child : getChildren()) {
        if (!isRendererChild(child)) others.emplace_back(child);
    }
    for (auto& child : others) {
        // Removing one child may run code that detaches or moves another, so the parent is checked
        // again.
        if (child->getParent() == this) Node::removeChild(child.get(), cleanup);
    }
}

} // namespace eng::ui
