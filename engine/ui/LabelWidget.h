// The shared part of the widgets that show their text through one centred label renderer.
#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "engine/visual/Label.h"

namespace eng::ui {

class LabelWidget : public Widget {
public:
    bool init() override;

    const std::string& getString() const { return _text; }
    int getStringLength() const;

    Label* getVirtualRenderer() override { return _label; }
    Size getVirtualRendererSize() const override;

protected:
    void onSizeChanged() override;
    /// Keeps `text`; it reaches the label (and the widget takes its size) only once the label has a
    /// font to lay it out with.
    void showText(const std::string& text, bool haveFont);

    Label* _label = nullptr;  // a renderer child
    std::string _text;
};

} // namespace eng::ui
