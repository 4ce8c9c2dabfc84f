// The nine-slice sprite: corners keep their size, edges stretch one way, the centre both ways.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace eng {

class GLProgramState;
class SpriteFrame;
class Texture2D;

/// Cap insets name the stretchable centre as a rectangle in the picture's own points, measured from its
/// top-left corner (x right, y down); Rect::ZERO means the middle third each way. The content size is
/// the preferred size; when it is smaller than the two borders together the borders shrink in
/// proportion. With nine-slicing off the picture stretches over the whole content size.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    /// Null (logged) when the frame cache has no such frame.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    Scale9Sprite();
    ~Scale9Sprite() override;
    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    std::string getDescription() const override { return "Scale9Sprite"; }

    /// Keeps the cap insets and the preferred size when the sprite had a picture before.
    bool setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    Texture2D* getTexture() const;

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    float getInsetLeft() const { return _left; }
    float getInsetTop() const { return _top; }
    float getInsetRight() const { return _right; }
    float getInsetBottom() const { return _bottom; }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return _contentSize; }
    /// The picture's own size.
    Size getOriginalSize() const;

    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; _blendFuncSet = true; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    GLProgramState* getGLProgramState();

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    void updateInsets();
    /// Cap insets given by their distances from the picture's four edges.
    void setInsets(float left, float top, float right, float bottom);
    /// The texture coordinate of a point of the picture given in its own pixels from the top-left.
    Vec2 texCoordAt(float px, float py) const;

    RefPtr<SpriteFrame> _frame;
    Rect _capInsets;
    float _left = 0, _top = 0, _right = 0, _bottom = 0;
    bool _scale9Enabled = true;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFuncSet = false;
    RefPtr<GLProgramState> _programState;
};

} // namespace eng
