// A text widget in a bitmap font (.fnt).
#pragma once

#include <string>

#include "engine/ui/LabelWidget.h"

namespace eng::ui {

class TextBMFont : public LabelWidget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    using LabelWidget::init;
    bool init(const std::string& text, const std::string& fntFile);

    std::string getDescription() const override { return "TextBMFont"; }

    /// A font that cannot be read is logged and the widget keeps its old one.
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    void setString(const std::string& text) { showText(text, !_fntFile.empty()); }

protected:
    std::string _fntFile;
};

} // namespace eng::ui
