// Widgets drawn through a single label renderer.
#include "engine/ui/LabelWidget.h"

namespace eng::ui {

// Keeps one label centred in the widget; showText stores the string and, given a font, passes it
// to the label and updates the widget's size from it.
bool LabelWidget::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _label = Label::create();
    if (!_label) return false;
    _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRendererChild(_label);
    return true;
}

int LabelWidget::getStringLength() const { return _label->getStringLength(); }

Size LabelWidget::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size(); }

void LabelWidget::onSizeChanged() {
    if (_label) _label->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
}

void LabelWidget::showText(const std::string& text, bool haveFont) {
    _text = text;
    // Without a font, getString() already returns the new text while the label keeps its old one.
    if (!haveFont) return;
    _label->setString(text);
    updateContentSizeWithRenderer();
}

} // namespace eng::ui
