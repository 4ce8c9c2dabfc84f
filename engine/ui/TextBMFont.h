// A text widget in a bitmap font (.fnt).
#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "engine/visual/Label.h"

namespace eng::ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    bool init(const std::string& text, const std::string& fntFile);

    std::string getDescription() const override { return "TextBMFont"; }

    /// A font that cannot be read is logged and the widget keeps its old one.
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    void setString(const std::string& text);
    const std::string& getString() const;
    int getStringLength() const;

    Label* getVirtualRenderer() override { return _label; }
    Size getVirtualRendererSize() const override;

protected:
    void onSizeChanged() override;

    Label* _label = nullptr;  // a renderer child
    std::string _fntFile;
    std::string _text;
};

} // namespace eng::ui
