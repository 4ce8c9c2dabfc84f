// The press effect of buttons and touchable pictures: a fixed shrink while a finger is on the widget.
#pragma once

namespace eng::ui {
class Widget;
}

namespace qzlib {

/// Remembers the widget's scale now; while touched it is that scale plus `delta` on both axes, and goes back
/// when the touch ends or is cancelled. No animation. Takes the widget's touch-event callback.
void setWidgetTouchEffect(eng::ui::Widget* widget, float delta);

} // namespace qzlib
