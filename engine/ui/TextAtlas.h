// A text widget drawn from a character map: one picture holding a cell per character.
#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "engine/visual/Label.h"

namespace eng::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    bool init() override;

    std::string getDescription() const override { return "TextAtlas"; }

    /// The map's cells run from its top-left, row by row, the first showing `startCharMap`'s first
    /// character. A map that cannot be read is logged and the widget keeps its old one.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringLength() const;

    Label* getVirtualRenderer() override { return _label; }
    Size getVirtualRendererSize() const override;

protected:
    void onSizeChanged() override;

    Label* _label = nullptr;  // a renderer child
    std::string _text;
    std::string _charMapFile;
};

} // namespace eng::ui
