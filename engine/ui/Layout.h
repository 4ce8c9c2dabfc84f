// A container widget: an optional background colour or picture, and clipping of its children to its box.
#pragma once

#include <string>

#include "engine/ui/UIPictures.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class Layout : public Widget {
public:
    /// Children keep the positions they are given (the only placement the layout files use).
    enum class Type { ABSOLUTE };
    /// STENCIL clips through a stencil of the layout's box; SCISSOR through a scissor rectangle, which
    /// only holds for layouts that are not rotated.
    enum class ClippingType { STENCIL, SCISSOR };
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;
    ~Layout() override;

    std::string getDescription() const override { return "Layout"; }

    void setLayoutType(Type type) { _layoutType = type; }
    Type getLayoutType() const { return _layoutType; }

    // --- background ---------------------------------------------------------------------------
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _backGroundColorOpacity; }

    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageName() const { return _backGroundImageName; }
    TextureResType getBackGroundImageType() const { return _backGroundImageType; }
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9; }
    void setBackGroundImageCapInsets(const Rect& insets);
    const Rect& getBackGroundImageCapInsets() const { return _backGroundCapInsets; }
    /// The node drawing the background picture (null when there is none).
    Node* getBackGroundImageRenderer() const { return _imageHolder ? _image.getRenderer() : nullptr; }

    // --- clipping -----------------------------------------------------------------------------
    virtual void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }
    /// The clipped area in world space: the layout's box, cut by every clipping layout above it.
    Rect getClippingRect() const;

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;
    /// Draws the background colour.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    void onSizeChanged() override;
    void updateBackGroundImage();
    void fitBackGroundImage();
    void drawBox(Renderer* renderer, const AffineTransform& nodeToWorld, const Color4B& color);

    Type _layoutType = Type::ABSOLUTE;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor = Color3B::WHITE;
    uint8_t _backGroundColorOpacity = 255;
    std::string _backGroundImageName;
    TextureResType _backGroundImageType = TextureResType::LOCAL;
    bool _backGroundScale9 = false;
    Rect _backGroundCapInsets;
    Node* _imageHolder = nullptr;  // a renderer child holding the background picture
    detail::PictureSlot _image;

    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::STENCIL;
};

} // namespace eng::ui
