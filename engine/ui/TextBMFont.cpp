// Bitmap-font text widgets.
#include "engine/ui/TextBMFont.h"

#include "engine/visual/Label.h"

namespace eng::ui {

TextBMFont* TextBMFont::create() { return createAndInit<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    return createAndInit<TextBMFont>(text, fntFile);
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _label = Label::create();
    if (!_label) return false;
    _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRendererChild(_label);
    return true;
}

bool TextBMFont::init(const std::string& text, const std::string& fntFile) {
    if (!init()) return false;
    setFntFile(fntFile);
    setString(text);
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    if (fntFile.empty() || !_label->setBMFontFilePath(fntFile)) return;
    _fntFile = fntFile;
    _label->setString(_text);
    updateContentSizeWithRenderer();
}

void TextBMFont::setString(const std::string& text) {
    _text = text;
    // Without a font nothing can be laid out yet; the text waits for one.
    if (_fntFile.empty()) return;
    _label->setString(text);
    updateContentSizeWithRenderer();
}

const std::string& TextBMFont::getString() const { return _text; }

int TextBMFont::getStringLength() const { return _label->getStringLength(); }

Size TextBMFont::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size(); }

void TextBMFont::onSizeChanged() {
    if (_label) _label->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
}

} // namespace eng::ui
