// A text widget over a label: its font, colour, outline, alignment and text area; it can shrink its font
// so that the text fits the area. It describes itself as "Label".
#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "engine/visual/Label.h"

namespace eng::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    std::string getDescription() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const;
    int getStringLength() const;

    /// A .ttf/.otf file or a system font name.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0);
    void disableEffect();

    /// The box the text is laid out in; the widget then keeps that size (it stops adapting to the text).
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _customSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    /// With a text area and no adapting to the text: the font shrinks until the text fits the area.
    void setShrinkToFit(bool shrink);
    bool isShrinkToFit() const { return _shrinkToFit; }

    /// The label, the node that draws the text.
    Label* getVirtualRenderer() override { return _label; }
    Size getVirtualRendererSize() const override;
    /// The size of the text as laid out.
    Size getAutoRenderSize() const { return getVirtualRendererSize(); }
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    void onSizeChanged() override;
    void textChanged();

    Label* _label = nullptr;  // a renderer child
    std::string _fontName;
    float _fontSize = 20.f;
    bool _shrinkToFit = false;
};

} // namespace eng::ui
