// The base of the items of a grid scroll view: tells a tap from a drag and ignores taps out of sight.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class ScrollView;
}
} // namespace eng

/// A concrete item builds its content in initItemView and reacts to a tap in onItemClicked. Its touch
/// listener (scene-graph priority, not swallowing, so the view under it still scrolls) claims a touch
/// inside the item and, once the item knows its view, inside the view's area; a move of more than 5
/// points along the scroll direction, or out of the item, makes it a drag, which never clicks.
class QZScrollItem : public eng::Node {
public:
    /// How far a finger may move along the scroll direction and still tap.
    static constexpr float kTapSlop = 5.f;

    ~QZScrollItem() override;

    /// Index, centred anchor, content size, the touch listener, then initItemView.
    virtual void initData(eng::Size size, int index);
    virtual int getItemIndex() const { return _itemIndex; }
    virtual void setItemIndex(int index) { _itemIndex = index; }
    virtual bool getTouchEnabled() const { return _touchEnabled; }
    virtual void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    virtual bool getPauseTouch() const { return _touchPaused; }
    /// Stores the flag and pauses (true) or resumes the touch listeners of the item's direct children.
    virtual void setPauseTouch(bool paused);
    /// Registers the item's touch listener (again: the old one goes).
    virtual void addTouchListener();
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    /// Builds the item's content; called at the end of initData.
    virtual void initItemView() = 0;
    /// A tap on the item.
    virtual void onItemClicked() = 0;

    /// The view's area in world coordinates (kept when the view has a zero side) and its direction.
    void setDataByView(eng::ui::ScrollView* view);
    const eng::Rect& getViewRect() const { return _viewRect; }
    /// The view's direction as a number: 0 none, 1 vertical, 2 horizontal, 3 both.
    int getScrollDirection() const { return _direction; }
    bool isMoved() const { return _moved; }

protected:
    QZScrollItem() = default;
    bool containsLocal(const eng::Vec2& point) const;

    int _itemIndex = -1;
    bool _touchEnabled = true;
    bool _touchPaused = false;
    eng::Vec2 _touchStart;
    bool _moved = false;
    eng::Rect _viewRect;
    int _direction = 1;
    eng::EventListenerTouchOneByOne* _listener = nullptr;  // retained while registered
};
