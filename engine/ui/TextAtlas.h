// A text widget drawn from a character map: one picture holding a cell per character.
#pragma once

#include <string>

#include "engine/ui/LabelWidget.h"

namespace eng::ui {

class TextAtlas : public LabelWidget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);

    std::string getDescription() const override { return "TextAtlas"; }

    /// The map's cells run from its top-left, row by row, the first showing `startCharMap`'s first
    /// character. A map that cannot be read is logged and the widget keeps its old one.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text) { showText(text, !_charMapFile.empty()); }

protected:
    std::string _charMapFile;
};

} // namespace eng::ui
