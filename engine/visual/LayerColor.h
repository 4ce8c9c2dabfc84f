// A layer filled with one colour (and the gradient variant), drawn as an untextured quad.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Layer.h"

namespace eng {

class GLProgramState;

class LayerColor : public Layer {
public:
    /// Transparent black, the size of the window.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    std::string getDescription() const override { return "LayerColor"; }

    void changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }
    void changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    /// The colours of the corners, bottom-left, bottom-right, top-left, top-right, before opacity.
    virtual void cornerColors(Color4F out[4]) const;

    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

/// Blends from a start colour to an end colour along a direction (default: top to bottom).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& along);
    bool init() override { return LayerColor::init(); }
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& along);
    std::string getDescription() const override { return "LayerGradient"; }

    void setStartColor(const Color3B& c) { _start = Color4B(c, _start.a); }
    void setEndColor(const Color3B& c) { _end = Color4B(c, _end.a); }
    void setStartOpacity(uint8_t a) { _start.a = a; }
    void setEndOpacity(uint8_t a) { _end.a = a; }
    void setVector(const Vec2& along) { _along = along; }
    const Color4B& getStartColor4B() const { return _start; }
    const Color4B& getEndColor4B() const { return _end; }
    const Vec2& getVector() const { return _along; }

protected:
    void cornerColors(Color4F out[4]) const override;

    Color4B _start = Color4B::BLACK;
    Color4B _end = Color4B::BLACK;
    Vec2 _along{0.f, -1.f};
};

} // namespace eng
