// A picture within a texture: its rectangle, whether the atlas stores it turned, and its trimming.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Texture2D;

/// The rectangle is in texture pixels with its origin at the texture's top-left; its size is the
/// picture's own (upright) size even when the atlas stores it turned a quarter turn clockwise. The
/// original size is the picture before transparent borders were trimmed; the offset is where the
/// trimmed rectangle's centre lies from the original's centre (y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    SpriteFrame() = default;
    ~SpriteFrame() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    /// Retained by the frame.
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    /// The name it has in the frame cache ("" for frames made by hand).
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    /// The atlas file it was read from ("" for frames made by hand).
    const std::string& getAtlasFile() const { return _atlas; }
    void setAtlasFile(const std::string& atlas) { _atlas = atlas; }

    /// Nine-slice cap insets carried by the frame (zero: none).
    const Rect& getCenterRect() const { return _centerRect; }
    void setCenterRectInPixels(const Rect& r) { _centerRect = r; }

    SpriteFrame* clone() const;

private:
    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::string _name;
    std::string _atlas;
    Rect _centerRect;
};

} // namespace eng
