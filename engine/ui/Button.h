// A push button: normal, pressed and disabled pictures, a title, and a zoom while it is pressed.
#pragma once

#include <string>

#include "engine/ui/UIPictures.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
class Label;
}

namespace eng::ui {

class Button : public Widget {
public:
    /// Seconds the zoom takes in and out.
    static constexpr float kZoomDuration = 0.05f;
    /// Action tag of the zoom on the button's picture holder.
    static constexpr int kZoomActionTag = 0x5a4f4f4d;

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = std::string(),
                          const std::string& disabled = std::string(), TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType type);
    ~Button() override;

    std::string getDescription() const override { return "Button"; }

    // --- pictures -----------------------------------------------------------------------------
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadPicture(const std::string& name, TextureResType type) override;
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _normal.getCapInsets(); }

    /// The nodes drawing each state's picture (sprites, or nine-slice sprites while nine-slicing).
    Node* getRendererNormal() const { return _normal.getRenderer(); }
    Node* getRendererClicked() const { return _pressed.getRenderer(); }
    Node* getRendererDisabled() const { return _disabled.getRenderer(); }
    /// The node that zooms: the pictures and the title.
    Node* getPressedZoomNode() const { return _holder; }

    // --- pressed action -----------------------------------------------------------------------
    /// While pressed, the pictures and title zoom to 1 + zoom scale (the widget's own scale and size
    /// stay, so touches keep hitting the same box).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // --- title --------------------------------------------------------------------------------
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return _titleFontName; }
    /// The title's label (null until a title is set).
    Label* getTitleRenderer() const { return _title; }
    Label* getTitleLabel() const { return _title; }

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    void showOnly(detail::PictureSlot* shown);
    void zoomTo(float scale);
    void updateTitle();

    Node* _holder = nullptr;  // renderer child holding the pictures and the title
    detail::PictureSlot _normal, _pressed, _disabled;
    Label* _title = nullptr;  // child of the holder, once a title is set
    bool _scale9Enabled = false;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
    std::string _titleText;
    std::string _titleFontName;
    float _titleFontSize = 20.f;
    Color3B _titleColor = Color3B::WHITE;
};

} // namespace eng::ui
