// Sprite frames.
#include "engine/visual/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

// Describes one picture inside a texture: its rectangle, whether it is stored turned, its trim
// offset and its original size. The creators lead to one initWithTexture, which refuses a null
// texture, and they return autoreleased frames. Each frame holds its own reference to the texture,
// taken through safeAssign and given back on destruction.
SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(textureFile);
    if (!t) return nullptr;
    return createWithTexture(t, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed frame: no offset, and an original size equal to the rectangle's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* f = new SpriteFrame();
    if (!f->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete f;
        return nullptr;
    }
    f->autorelease();
    return f;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return false;
    }
    safeAssign(_texture, texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture) { safeAssign(_texture, texture); }

SpriteFrame* SpriteFrame::clone() const {
    // The copy shares the texture. Without one the result is null, hence the check below.
    SpriteFrame* f = createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
    if (f) {
        // These fields are not parameters of createWithTexture, so they are carried over by hand;
        // a new field needs a line here too.
        f->_centerRect = _centerRect;
        f->_name = _name;
        f->_atlas = _atlas;
    }
    return f;
}

} // namespace eng
