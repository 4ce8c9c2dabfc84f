// Nine-slice sprites: the slices' rectangles on screen and in the texture (turned frames included).
#include "engine/visual/Scale9Sprite.h"

#include <algorithm>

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

// Draws one sprite frame as up to nine quads so that its borders keep their size while the middle
// fills the content size. The file and frame creators lead to initWithSpriteFrame, which stores
// the cap insets before it sets the frame. Setting a frame or new insets runs updateInsets, which
// derives four border widths from the stored rectangle and the picture's size. draw lays out its
// grid from those widths and gets its texture coordinates from texCoordAt.
Scale9Sprite* Scale9Sprite::create() { return createAndInit<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect::ZERO, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    // The object joins the autorelease pool only after a successful init; on failure nothing else
    // owns it, so it is deleted here.
    if (s->initWithFile(file, rect, capInsets)) return static_cast<Scale9Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (s->initWithSpriteFrame(frame, capInsets)) return static_cast<Scale9Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Scale9Sprite: no sprite frame named '%s'", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::Scale9Sprite() = default;
Scale9Sprite::~Scale9Sprite() = default;

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A program that Node::init already put in place is kept; the built-in one only fills the gap.
    if (!getGLProgram()) setGLProgram(draw::builtIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        log("Scale9Sprite: no sprite frame");
        return false;
    }
    if (!init()) return false;
    // Stored before the frame is set, because setSpriteFrame runs updateInsets, which reads it.
    _capInsets = capInsets;
    setSpriteFrame(frame);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("Scale9Sprite: cannot load '%s'", file.c_str());
        return false;
    }
    // Only a rectangle with both sides zero means the whole texture, and its origin is then
    // ignored: Rect(10, 10, 0, 0) starts at 0, 0.
    Rect r = rect.size == Size::ZERO ? Rect(Vec2::ZERO, t->getContentSize()) : rect;
    return initWithSpriteFrame(SpriteFrame::createWithTexture(t, r), capInsets);
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    // Read before the assignment below, which would make it false for the first frame too.
    bool first = !_frame;
    _frame = frame;
    // The default blend follows each new texture until setBlendFunc is called; after that the
    // caller's choice stays.
    if (!_blendFuncSet)
        _blendFunc = frame->getTexture()->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                  : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // The first frame sets the content size even if a preferred size was given earlier, so on a
    // sprite made without a picture, set the preferred size after the frame.
    if (first || _contentSize == Size::ZERO) setContentSize(getOriginalSize());
    // The border widths depend on the picture's size, so they are worked out again for each frame
    // even when the cap insets stay the same.
    updateInsets();
    return true;
}

bool Scale9Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Scale9Sprite: no sprite frame named '%s'; picture kept", name.c_str());
        return false;
    }
    return setSpriteFrame(frame);
}

Texture2D* Scale9Sprite::getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

Size Scale9Sprite::getOriginalSize() const { return _frame ? _frame->getRect().size : Size::ZERO; }

void Scale9Sprite::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    updateInsets();
}

// Turns the centre rectangle into distances from the four edges. For a 90 by 60 picture with no
// insets the centre is (30, 20, 30, 20), which gives left 30, top 20, right 90 - 30 - 30 = 30 and
// bottom 20.
void Scale9Sprite::updateInsets() {
    Size o = getOriginalSize();
    Rect c = _capInsets;
    if (c.size == Size::ZERO && c.origin == Vec2::ZERO) c = Rect(o.width / 3.f, o.height / 3.f, o.width / 3.f, o.height / 3.f);
    _left = std::clamp(c.origin.x, 0.f, o.width);
    _top = std::clamp(c.origin.y, 0.f, o.height);
    // The upper limit uses the already clamped left, so the two borders together never exceed the
    // picture and the limit never drops below zero, as std::clamp requires. A centre reaching past
    // the edge gives 0: width 90, origin 80, centre 30 makes -20, clamped to 0.
    _right = std::clamp(o.width - c.origin.x - c.size.width, 0.f, o.width - _left);
    _bottom = std::clamp(o.height - c.origin.y - c.size.height, 0.f, o.height - _top);
}

// Goes back to the rectangle form, since that is what is stored: width 90 with left 10 and right
// 20 keeps a centre 60 wide. A later frame keeps that centre rather than the right border, so a
// picture 120 wide gets a right border of 120 - 10 - 60 = 50.
void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    Size o = getOriginalSize();
    setCapInsets(Rect(left, top, o.width - left - right, o.height - top - bottom));
}
void Scale9Sprite::setInsetLeft(float v) { setInsets(v, _top, _right, _bottom); }
void Scale9Sprite::setInsetTop(float v) { setInsets(_left, v, _right, _bottom); }
void Scale9Sprite::setInsetRight(float v) { setInsets(_left, _top, v, _bottom); }
void Scale9Sprite::setInsetBottom(float v) { setInsets(_left, _top, _right, v); }

GLProgramState* Scale9Sprite::getGLProgramState() {
    return draw::programStateOf(this, _programState, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

Vec2 Scale9Sprite::texCoordAt(float px, float py) const {
    Texture2D* t = _frame->getTexture();
    const Rect& r = _frame->getRect();
    float w = float(t->getPixelsWide()), h = float(t->getPixelsHigh());
    if (_frame->isRotated()) {
        // Turned a quarter clockwise: the picture's x runs down the region, its y runs right to left.
        return Vec2((r.origin.x + r.size.height - py) / w, (r.origin.y + px) / h);
    }
    return Vec2((r.origin.x + px) / w, (r.origin.y + py) / h);
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || !_frame || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    Size o = getOriginalSize();
    Color4B color = draw::vertexColor(this, _frame->getTexture());
    auto makeQuad = [&](float x0, float y0, float x1, float y1, float px0, float py0, float px1, float py1) {
        // (x, y) on screen from the bottom-left; (px, py) in the picture from the top-left.
        Quad q;
        q.bl.position = t.apply(Vec2(x0, y0));
        q.br.position = t.apply(Vec2(x1, y0));
        q.tl.position = t.apply(Vec2(x0, y1));
        q.tr.position = t.apply(Vec2(x1, y1));
        // Screen y grows upwards and picture y downwards, so the bottom corners take py1, the
        // lower picture row.
        q.bl.texCoord = texCoordAt(px0, py1);
        q.br.texCoord = texCoordAt(px1, py1);
        q.tl.texCoord = texCoordAt(px0, py0);
        q.tr.texCoord = texCoordAt(px1, py0);
        q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
        return q;
    };
    Quad quads[9];
    size_t n = 0;
    if (!_scale9Enabled) {
        quads[n++] = makeQuad(0, 0, _contentSize.width, _contentSize.height, 0, 0, o.width, o.height);
    } else {
        float W = _contentSize.width, H = _contentSize.height;
        float l = _left, r = _right, b = _bottom, tp = _top;
        // Only the sizes on screen shrink. With W = 40 and borders of 30 each, k = 40 / 60 and
        // both become 20, so the middle column has no width left.
        if (l + r > W && l + r > 0) {
            float k = W / (l + r);
            l *= k;
            r *= k;
        }
        if (b + tp > H && b + tp > 0) {
            float k = H / (b + tp);
            b *= k;
            tp *= k;
        }
        const float xs[4] = {0, l, W - r, W};
        const float ys[4] = {0, b, H - tp, H};
        // Uses the full insets, not the shrunken l and r, so a squeezed corner still shows its
        // whole part of the picture.
        const float pxs[4] = {0, _left, o.width - _right, o.width};
        const float pys[4] = {o.height, o.height - _bottom, _top, 0};  // picture rows for ys
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Columns or rows without extent are left out, so n may end below nine, and the
                // quads stay packed at the front of the array.
                if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
                quads[n++] = makeQuad(xs[col], ys[row], xs[col + 1], ys[row + 1], pxs[col], pys[row + 1], pxs[col + 1],
                                      pys[row]);
            }
    }
    if (n == 0) return;
    renderer->addQuads(draw::stateFor(this, _frame->getTexture(), _blendFunc, _programState.get(),
                                      GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
                       quads, n);
}

} // namespace eng
