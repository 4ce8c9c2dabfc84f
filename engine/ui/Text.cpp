// Text widgets: the label follows the widget's size or the widget follows the label's.
#include "engine/ui/Text.h"

#include "engine/ui/UIPictures.h"

namespace eng::ui {

// Wraps a label in a widget and keeps the two sizes in step, in one of two modes chosen by
// _ignoreSize. When it is set, as init leaves it, the widget takes its size from the label;
// otherwise the label lays out its text in the widget's box. Setters that can alter the text's
// extent change the label and then call textChanged, which updates whichever side follows.
Text* Text::create() { return createAndInit<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAndInit<Text>(text, fontName, fontSize);
}

bool Text::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _label = Label::create();
    if (!_label) return false;
    _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    detail::applyFont(_label, _fontName, _fontSize);
    addRendererChild(_label);
    textChanged();
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!init()) return false;
    _fontName = fontName;
    _fontSize = fontSize;
    // The plain init has already applied the default font, so the label must be given the new one,
    // before the text is set and measured.
    detail::applyFont(_label, _fontName, _fontSize);
    setString(text);
    return true;
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    textChanged();
}

const std::string& Text::getString() const { return _label->getString(); }

int Text::getStringLength() const { return _label->getStringLength(); }

void Text::setFontName(const std::string& name) {
    _fontName = name;
    detail::applyFont(_label, _fontName, _fontSize);
    textChanged();
}

void Text::setFontSize(float size) {
    _fontSize = size;
    detail::applyFont(_label, _fontName, _fontSize);
    textChanged();
}

// Colour does not alter the text's extent, so nothing is measured again.
void Text::setTextColor(const Color4B& color) { _label->setTextColor(color); }

const Color4B& Text::getTextColor() const { return _label->getTextColor(); }

void Text::enableOutline(const Color4B& color, int size) {
    _label->enableOutline(color, size);
    textChanged();
}

void Text::enableShadow(const Color4B& color, const Size& offset, int blur) { _label->enableShadow(color, offset, blur); }

void Text::disableEffect() {
    _label->disableEffect();
    textChanged();
}

void Text::setTextAreaSize(const Size& size) {
    // Must come before setContentSize: onSizeChanged would otherwise take the adapting branch and
    // clear the label's dimensions.
    _ignoreSize = false;
    setContentSize(size);
}

void Text::setTextHorizontalAlignment(TextHAlignment a) { _label->setHorizontalAlignment(a); }
TextHAlignment Text::getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
void Text::setTextVerticalAlignment(TextVAlignment a) { _label->setVerticalAlignment(a); }
TextVAlignment Text::getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }

void Text::setShrinkToFit(bool shrink) {
    _shrinkToFit = shrink;
    // The size is unchanged, but this is where the label's overflow mode is set. The flag has no
    // effect while the widget adapts to its text.
    onSizeChanged();
}

Size Text::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size(); }

void Text::ignoreContentAdaptWithSize(bool ignore) {
    // Removes the old text area first, so that the label reports its free size and not that of the
    // box.
    if (ignore && _label) _label->setDimensions(0.f, 0.f);
    Widget::ignoreContentAdaptWithSize(ignore);
}

void Text::textChanged() {
    if (_ignoreSize) {
        updateContentSizeWithRenderer();
    } else {
        onSizeChanged();
    }
}

void Text::onSizeChanged() {
    // The size can change before init has made the label.
    if (!_label) return;
    if (_ignoreSize) {
        _label->setDimensions(0.f, 0.f);
        _label->setOverflow(Label::Overflow::NONE);
    } else {
        // The label lays the text out in the widget's box.
        _label->setDimensions(_contentSize.width, _contentSize.height);
        _label->setOverflow(_shrinkToFit ? Label::Overflow::SHRINK : Label::Overflow::NONE);
    }
    // The label's anchor is its middle, so a 200 by 60 widget puts it at (100, 30).
    _label->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
}

} // namespace eng::ui
