// Bitmap-font text widgets.
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

// Shows text in a bitmap font; the font is loaded before the text, and _fntFile is non-empty only
// once a load has succeeded.
TextBMFont* TextBMFont::create() { return createAndInit<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    return createAndInit<TextBMFont>(text, fntFile);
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
    // Shows the current text again, now in the new font.
    showText(_text, true);
}

} // namespace eng::ui
