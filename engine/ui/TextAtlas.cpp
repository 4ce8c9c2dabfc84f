// Character-map text widgets.
#include "engine/ui/TextAtlas.h"

#include "engine/visual/Label.h"

namespace eng::ui {

TextAtlas* TextAtlas::create() { return createAndInit<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    TextAtlas* atlas = create();
    if (atlas) atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return atlas;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _label = Label::create();
    if (!_label) return false;
    _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRendererChild(_label);
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap) {
    int start = startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]);
    if (itemWidth > 0 && itemHeight > 0 && _label->setCharMap(charMapFile, itemWidth, itemHeight, start)) {
        _charMapFile = charMapFile;
    }
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    if (_charMapFile.empty()) return;
    _label->setString(text);
    updateContentSizeWithRenderer();
}

int TextAtlas::getStringLength() const { return _label->getStringLength(); }

Size TextAtlas::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size(); }

void TextAtlas::onSizeChanged() {
    if (_label) _label->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
}

} // namespace eng::ui
