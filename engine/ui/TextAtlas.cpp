// Character-map text widgets.
#include "engine/ui/TextAtlas.h"

namespace eng::ui {

// Shows text with pictures cut from a character map; setProperty loads the map and then sets the
// text, which is shown with the map only once one has loaded.
TextAtlas* TextAtlas::create() { return createAndInit<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    TextAtlas* atlas = create();
    if (atlas) atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return atlas;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap) {
    // "0" gives 48. The unsigned cast keeps bytes above 127 from turning negative.
    int start = startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]);
    if (itemWidth > 0 && itemHeight > 0 && _label->setCharMap(charMapFile, itemWidth, itemHeight, start)) {
        // Recorded only on success, because setString takes a non-empty name to mean that a map is
        // in place.
        _charMapFile = charMapFile;
    }
    setString(text);
}

} // namespace eng::ui
