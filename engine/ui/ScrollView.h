// A clipping container whose content (the inner container) the finger drags, or code scrolls, vertically,
// horizontally or both; optionally bouncing back from past its edges.
#pragma once

#include <functional>

#include "engine/ui/Layout.h"

namespace eng::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING,
        BOUNCE_TOP, BOUNCE_BOTTOM, BOUNCE_LEFT, BOUNCE_RIGHT, CONTAINER_MOVED, AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;

    /// Seconds the content takes to spring back inside its bounds after a drag past them.
    static constexpr float kBounceBackDuration = 0.25f;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    std::string getDescription() const override { return "ScrollView"; }

    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    /// Children given to the view live in its inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    Layout* getInnerContainer() const { return _inner; }
    /// Never smaller than the view; the content's top-left corner stays where it is.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// The inner container's position (its lower-left corner in the view), clamped unless bouncing.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    /// The lowest positions the inner container may take: (view − content) per axis, at most 0.
    Vec2 getMinInnerPosition() const;

    // --- moving by code -----------------------------------------------------------------------
    /// 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    /// Moves there over `seconds` (attenuated: slowing down towards the end).
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    /// Moves the inner container to a position over time (clamped to the bounds).
    void scrollToPosition(const Vec2& position, float seconds, bool attenuated);
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll();
    /// The vertical and horizontal scroll position, 0 to 100 (0 when the content fits).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    /// Kept for callers; the view stops where the finger leaves it (no flick).
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }
    /// Kept for callers; no scroll bar is drawn.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }

    void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }
    /// Whether the finger is dragging the content right now.
    bool isScrolling() const { return _dragging; }

    // --- touches ------------------------------------------------------------------------------
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    void onSizeChanged() override;
    /// The inner container moved (by finger or code); subclasses follow it.
    virtual void onContainerMoved();
    /// A drag or automatic move came to rest.
    virtual void onScrollStopped() {}
    void handlePress(Touch* touch);
    void handleMove(Touch* touch);
    virtual void handleRelease(Touch* touch);
    /// Where the inner container must go to be within its bounds (itself when it is).
    Vec2 clampPosition(const Vec2& position) const;
    void moveInner(const Vec2& position);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void autoScrollStep(float dt);
    void sendEvent(EventType type);
    bool allowsX() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
    bool allowsY() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }

    Layout* _inner = nullptr;  // a renderer child: the view's content lives in it
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaScrollEnabled = true;
    bool _scrollBarEnabled = true;
    ccScrollViewCallback _eventCallback;

    bool _dragging = false;     // a finger moves the content
    bool _pressed = false;      // a finger is down on the view or one of its widgets
    Vec2 _pressPoint;           // where that finger went down (world)
    Vec2 _lastPoint;            // where it was last (world)
    bool _autoScrolling = false;
    Vec2 _autoStart, _autoTarget;
    float _autoElapsed = 0.f, _autoDuration = 0.f;
    bool _autoAttenuated = false;
};

} // namespace eng::ui
