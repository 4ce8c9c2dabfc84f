// A textured rectangle: a whole picture, a part of one, or a frame of an atlas.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace eng {

class GLProgramState;
class SpriteFrame;
class Texture2D;

/// Holds a reference to its texture for as long as it shows it. Its content size is the picture's
/// original (untrimmed) size; a trimmed frame's quad sits where its offset puts it. Drawn with
/// "ShaderPositionTextureColor_noMVP" unless given another program.
class Sprite : public Node {
public:
    /// An empty sprite (no texture: it draws its texture rectangle, when it has one, in its colour).
    static Sprite* create();
    /// The picture file through the texture cache; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A frame of the sprite-frame cache by its full name; null (logged) when there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    std::string getDescription() const override { return "Sprite"; }

    /// Retained; the texture rectangle becomes the whole texture when the sprite had no texture yet.
    virtual void setTexture(Texture2D* texture);
    /// By file through the texture cache; a file that cannot be loaded leaves the sprite as it is.
    virtual void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture; }

    /// Shows the frame: its texture, rectangle, rotation, offset and original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// By name; a missing frame is logged and the sprite keeps its picture.
    virtual void setSpriteFrame(const std::string& name);
    /// A new frame describing what the sprite shows now (autoreleased); null without a texture.
    SpriteFrame* getSpriteFrame() const;
    /// The name of the cached frame last set by name or from the cache ("" otherwise).
    const std::string& getSpriteFrameName() const { return _frameName; }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    /// The part of the texture shown, in texture pixels (origin top-left); content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    /// Where the drawn rectangle's bottom-left lies in the node (non-zero for trimmed frames).
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    /// Defaults follow the texture: ONE, 1 - SRC_ALPHA for premultiplied pictures.
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; _blendFuncSet = true; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    /// The quad in node space (positions, colours, texture coordinates), as drawn.
    const Quad& getQuad() const;

    /// Uniform values of this sprite's own over its program.
    GLProgramState* getGLProgramState();

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    void updateBlendFunc();
    void updateQuad() const;
    void setTextureCoords(const Rect& rect, Quad& quad) const;

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetFromCenter;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFuncSet = false;
    std::string _frameName;
    RefPtr<GLProgramState> _programState;
    mutable Quad _quad;
};

} // namespace eng
