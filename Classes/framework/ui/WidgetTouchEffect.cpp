// The press effect of buttons and touchable pictures: a fixed shrink while a finger is on the widget.
#include "framework/ui/WidgetTouchEffect.h"

#include "engine/ui/Widget.h"

namespace qzlib {

void setWidgetTouchEffect(eng::ui::Widget* widget, float delta) {
    if (!widget) return;
    const float sx = widget->getScaleX();
    const float sy = widget->getScaleY();
    widget->addTouchEventListener([widget, sx, sy, delta](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        switch (type) {
        case eng::ui::Widget::TouchEventType::BEGAN: widget->setScale(sx + delta, sy + delta); break;
        case eng::ui::Widget::TouchEventType::ENDED:
        case eng::ui::Widget::TouchEventType::CANCELED: widget->setScale(sx, sy); break;
        case eng::ui::Widget::TouchEventType::MOVED: break;
        }
    });
}

} // namespace qzlib
