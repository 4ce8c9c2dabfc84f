// The base of every UI widget: touch handling with click and touch-event callbacks, enabled and bright
// states, hit testing, and the size and position rules of the layout pass.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class EventListenerTouchOneByOne;
class Event;
}

namespace eng::ui {

/// Where a widget's picture comes from: a file on the search path, or a frame of a loaded atlas.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class PositionType { ABSOLUTE, PERCENT };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };

    using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ccWidgetClickCallback = std::function<void(Ref* sender)>;

    /// Finger movement (points) after which a scrolling container takes a touch from a child widget.
    static constexpr float kScrollTakeOverDistance = 10.f;
    /// Local z-order of the pictures and labels a widget draws itself with: below any child it is given.
    static constexpr int kRendererZOrder = -(1 << 28);

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    std::string getDescription() const override { return "Widget"; }

    // --- touch ------------------------------------------------------------------------------
    /// Registers (or drops) the widget's one-by-one touch listener, at scene-graph priority so that the
    /// widget is asked before the nodes drawn under it.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    /// A swallowing widget (the default) keeps the touches it claims from everything after it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    /// Whether the enclosing widget (a scroll view, say) hears this widget's touches too (default true).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    /// Both kinds of callback may be set together; on release the touch callback runs first, then the
    /// click callback.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventCallback = callback; }

    /// A disabled widget claims no touch and takes the disabled look (setBright afterwards changes the
    /// look alone).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    /// Bright is the normal look; not bright is the disabled look. It does not change what touches do.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    /// Pressed look while a finger is on the widget.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    BrightStyle getBrightStyle() const { return _brightStyle; }

    /// Whether a point in world space lies on the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// The widget and every node above it are visible.
    bool isAncestorsVisible() const;
    /// Every widget above it is enabled.
    bool isAncestorsEnabled() const;
    /// The point lies inside the clipping rectangle of every clipping container above the widget.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    /// The listener's hooks; subclasses extend them and call these.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// A child widget's touch, offered to its container; scroll views take drags over here.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // --- drawing and size --------------------------------------------------------------------
    /// The node that draws the widget (a sprite, a label); the widget itself when it has none.
    virtual Node* getVirtualRenderer();
    /// The natural size of what the widget shows.
    virtual Size getVirtualRendererSize() const;
    /// true (the default for pictures and labels): the widget takes the size of what it shows;
    /// false: it keeps the size it is given and fits its renderer to it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;
    /// The size last given from outside, which the widget returns to when it stops adapting.
    const Size& getCustomSize() const { return _customSize; }

    void setSizeType(SizeType type) { _sizeType = type; }
    SizeType getSizeType() const { return _sizeType; }
    /// Fractions of the parent's size, used when the size type is PERCENT.
    void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return _sizePercent; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    /// Fractions of the parent's size, used when the position type is PERCENT.
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return _positionPercent; }
    /// Applies the percent size and position against the parent's content size.
    void updateSizeAndPosition();
    void updateSizeAndPosition(const Size& parentSize);

    /// Loads a picture by frame name or file; kinds without a picture answer false.
    virtual bool loadPicture(const std::string& name, TextureResType type);

    // --- tree ---------------------------------------------------------------------------------
    void onEnter() override;
    /// Keeps the widget's own renderers: only the children given from outside go.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChild(Node* child, bool cleanup = true) override;
    /// Whether the node is one of the widget's own renderers.
    bool isRendererChild(const Node* node) const;

protected:
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    /// The content size changed: fit renderers to it.
    virtual void onSizeChanged() {}
    /// The renderer's natural size changed (a new picture or text): follow it when adapting.
    void updateContentSizeWithRenderer();

    /// Adds a node the widget draws itself with; it stays through removeAllChildren.
    void addRendererChild(Node* renderer, int zOffset = 0);
    void removeRendererChild(Node* renderer);

    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    /// Runs the callbacks for one phase; the widget may be released inside them.
    void dispatchTouchEvent(TouchEventType type);
    void dispatchClick();
    Widget* getWidgetParent() const;
    void registerTouchListener();

    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _hitted = false;
    bool _ignoreSize = false;
    BrightStyle _brightStyle = BrightStyle::NONE;
    SizeType _sizeType = SizeType::ABSOLUTE;
    PositionType _positionType = PositionType::ABSOLUTE;
    Vec2 _sizePercent;
    Vec2 _positionPercent;
    Size _customSize;
    bool _adaptingSize = false;  // the content size is being set from the renderer, not from outside

    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;

    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    std::vector<Node*> _rendererChildren;  // owned through the children list
};

} // namespace eng::ui
