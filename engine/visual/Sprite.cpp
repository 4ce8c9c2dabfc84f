// Sprites: texture rectangles, atlas frames (turned and trimmed), flips and the quad they draw.
#include "engine/visual/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/DrawSupport.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"

namespace eng {

// Shows a rectangle of a texture as a single quad, with support for atlas frames stored turned or
// trimmed and for mirroring. Creators and init methods lead to setTexture and setTextureRect,
// which keep the texture, rectangle, content size and quad offset in step. The quad itself is not
// kept up to date by the setters: updateQuad rebuilds it whenever getQuad or draw asks. Flips and
// frame changes go back through setTextureRect because the offset depends on them.
Sprite* Sprite::create() { return createAndInit<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    // Autoreleased only once init has succeeded; a failed sprite has no other owner and is deleted
    // directly.
    if (s->initWithFile(file)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    if (s->initWithFile(file, rect)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture, rect, rotated)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrame(frame)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrameName(name)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite::Sprite() = default;

// Gives back the reference that setTexture took through safeAssign; _texture is a raw pointer, so
// nothing else does it.
Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (!getGLProgram()) setGLProgram(draw::builtIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

// Unlike the overload above, this one accepts a null texture and gives a plain coloured rectangle.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    setTexture(texture);
    // Comes after setTexture, which on a sprite with no rectangle yet picks the whole texture; the
    // requested part has to overwrite that.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (file.empty()) {
        log("Sprite: no file named");
        return false;
    }
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("Sprite: cannot load '%s'", file.c_str());
        return false;
    }
    return initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("Sprite: cannot load '%s'", file.c_str());
        return false;
    }
    return initWithTexture(t, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named '%s'", name.c_str());
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;
    // Set last because setSpriteFrame has just stored the frame's own name; the name used for the
    // lookup wins.
    _frameName = name;
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    // Must be read before safeAssign replaces the pointer.
    bool hadTexture = _texture != nullptr;
    safeAssign(_texture, texture);
    updateBlendFunc();
    // A rectangle set while the sprite had no texture is kept, and so is the old one when one
    // texture replaces another; callers wanting a different part must call setTextureRect.
    if (!hadTexture && texture && _rect.size == Size::ZERO)
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("Sprite: cannot load '%s'; picture kept", file.c_str());
        return;
    }
    setTexture(t);
    // Clears the trim offset of an earlier atlas frame before setTextureRect reads it; otherwise
    // the whole picture would be drawn off centre.
    _unflippedOffsetFromCenter = Vec2::ZERO;
    setTextureRect(Rect(Vec2::ZERO, t->getContentSize()));
    _frameName.clear();
}

// A sprite without a texture counts as premultiplied. A blend set by the caller is left alone.
void Sprite::updateBlendFunc() {
    if (_blendFuncSet) return;
    _blendFunc = (!_texture || _texture->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                  : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Stored first, since setTextureRect below works out the quad's position from it.
    _unflippedOffsetFromCenter = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    _frameName = frame->getName();
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named '%s'; picture kept", name.c_str());
        return;
    }
    setSpriteFrame(frame);
    _frameName = name;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture) return nullptr;
    // Passes the unflipped offset, so the frame describes the picture as stored; flips are not
    // recorded in it and stay with the sprite.
    SpriteFrame* f = SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffsetFromCenter,
                                                    getContentSize());
    if (f) f->setName(_frameName);
    return f;
}

// Compares what is shown, not identity: two separate frame objects match if texture, rectangle,
// rotation and offset agree. Name and original size are not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffsetFromCenter;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The offset runs from the centre of the untrimmed picture to the centre of the trimmed part; the
// result is the part's bottom-left corner. For a 100 by 80 original, a 60 by 40 part and offset
// (5, -10), that is (5 + 20, -10 + 20) = (25, 10). Flipped in x it becomes -5 + 20 = 15, the
// mirror image of the right margin 100 - 85. The rectangle's size is that of the upright picture
// even when it is stored turned.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    Vec2 relative = _unflippedOffsetFromCenter;
    if (_flippedX) relative.x = -relative.x;
    if (_flippedY) relative.y = -relative.y;
    _offsetPosition = Vec2(relative.x + (_contentSize.width - rect.size.width) / 2.f,
                           relative.y + (_contentSize.height - rect.size.height) / 2.f);
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    // Hands the content size back as the untrimmed size; the one-argument overload would shrink
    // the node to the trimmed part and forget the rotation.
    setTextureRect(_rect, _rectRotated, _contentSize);
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    setTextureRect(_rect, _rectRotated, _contentSize);
}

void Sprite::setTextureCoords(const Rect& r, Quad& q) const {
    if (!_texture) {
        q.bl.texCoord = q.br.texCoord = q.tl.texCoord = q.tr.texCoord = Vec2::ZERO;
        return;
    }
    float w = float(_texture->getPixelsWide());
    float h = float(_texture->getPixelsHigh());
    if (_rectRotated) {
        // Stored a quarter turn clockwise: the picture's left edge runs along the region's top.
        float left = r.origin.x / w, right = (r.origin.x + r.size.height) / w;
        // Width and height trade places: a 30 by 50 rectangle at (10, 20) in a 100 by 100 texture
        // covers x 0.1 to 0.6 and y 0.2 to 0.5.
        float top = r.origin.y / h, bottom = (r.origin.y + r.size.width) / h;
        // The picture's x runs down the region here, so a horizontal flip swaps top and bottom,
        // and a vertical one swaps left and right.
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        q.bl.texCoord = Vec2(left, top);
        q.br.texCoord = Vec2(left, bottom);
        q.tl.texCoord = Vec2(right, top);
        q.tr.texCoord = Vec2(right, bottom);
    } else {
        float left = r.origin.x / w, right = (r.origin.x + r.size.width) / w;
        float top = r.origin.y / h, bottom = (r.origin.y + r.size.height) / h;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        q.bl.texCoord = Vec2(left, bottom);
        q.br.texCoord = Vec2(right, bottom);
        q.tl.texCoord = Vec2(left, top);
        q.tr.texCoord = Vec2(right, top);
    }
}

// Const because it only refreshes the mutable _quad. Positions stay in node space, without the
// world transform.
void Sprite::updateQuad() const {
    float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
    float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
    _quad.bl.position = Vec2(x1, y1);
    _quad.br.position = Vec2(x2, y1);
    _quad.tl.position = Vec2(x1, y2);
    _quad.tr.position = Vec2(x2, y2);
    setTextureCoords(_rect, _quad);
    Color4B c = draw::vertexColor(this, _texture);
    _quad.bl.color = _quad.br.color = _quad.tl.color = _quad.tr.color = c;
}

// The reference points at the sprite's own quad, which the next getQuad or draw overwrites; copy
// it to keep the values.
const Quad& Sprite::getQuad() const {
    updateQuad();
    return _quad;
}

GLProgramState* Sprite::getGLProgramState() {
    return draw::programStateOf(this, _programState, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || _rect.size.width <= 0.f || _rect.size.height <= 0.f) return;
    updateQuad();
    // Transforms a copy, so that _quad stays in node space for callers of getQuad.
    Quad q = _quad;
    q.bl.position = t.apply(q.bl.position);
    q.br.position = t.apply(q.br.position);
    q.tl.position = t.apply(q.tl.position);
    q.tr.position = t.apply(q.tr.position);
    const char* def = _texture ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP : GLProgram::SHADER_NAME_POSITION_COLOR;
    Renderer::DrawState s = draw::stateFor(this, _texture, _blendFunc, _programState.get(), def);
    // init installs the textured program on the node, so a sprite without a texture can still
    // arrive here with it; it is swapped for the colour-only one. A custom program is left in
    // place.
    if (!_texture && s.program == draw::builtIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP))
        s.program = draw::builtIn(GLProgram::SHADER_NAME_POSITION_COLOR);
    renderer->addQuads(s, &q, 1);
}

} // namespace eng
