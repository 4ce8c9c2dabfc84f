// Colour and gradient layers.
#include "engine/visual/LayerColor.h"

#include <cmath>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/visual/DrawSupport.h"

namespace eng {

// Draws a layer as one untextured quad whose four corners take their colours from the virtual
// cornerColors, so a gradient differs from a flat layer only in that override. The creators run an
// initWithColor, which puts the colour into the node's own colour and opacity and fixes the
// content size. On drawing, the corners are transformed to world space, their colours
// premultiplied, and the quad goes to the renderer. Initialise a layer before drawing it, since
// the size and shader program are set there.
LayerColor* LayerColor::create() { return createAndInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (l->initWithColor(color)) return static_cast<LayerColor*>(l->autorelease());
    delete l;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (l->initWithColor(color, width, height)) return static_cast<LayerColor*>(l->autorelease());
    delete l;
    return nullptr;
}

bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B::TRANSPARENT_BLACK, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

// Red, green and blue go to the node's colour and alpha to its opacity, so later setColor and
// setOpacity calls recolour the layer. A program that is already set is kept.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    if (!getGLProgram()) setGLProgram(draw::builtIn(GLProgram::SHADER_NAME_POSITION_COLOR));
    return true;
}

// The displayed opacity is already in the alpha here, so draw has only to premultiply.
void LayerColor::cornerColors(Color4F out[4]) const {
    Color4F c(getDisplayedColor(), getDisplayedOpacity() / 255.f);
    for (int i = 0; i < 4; ++i) out[i] = c;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& t) {
    // An empty or negative size draws nothing.
    if (!renderer || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    Color4F c[4];
    cornerColors(c);
    Quad q;
    q.bl.position = t.apply(Vec2(0, 0));
    q.br.position = t.apply(Vec2(_contentSize.width, 0));
    q.tl.position = t.apply(Vec2(0, _contentSize.height));
    q.tr.position = t.apply(Vec2(_contentSize.width, _contentSize.height));
    q.bl.color = draw::premultiplied(c[0]);
    q.br.color = draw::premultiplied(c[1]);
    q.tl.color = draw::premultiplied(c[2]);
    q.tr.color = draw::premultiplied(c[3]);
    renderer->addQuads(draw::stateFor(this, nullptr, _blendFunc, nullptr, GLProgram::SHADER_NAME_POSITION_COLOR), &q, 1);
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0.f, -1.f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& along) {
    auto* l = new LayerGradient();
    if (l->initWithColor(start, end, along)) return static_cast<LayerGradient*>(l->autorelease());
    delete l;
    return nullptr;
}

// The base gets opaque white, which leaves the gradient unchanged as a tint: the colours come from
// _start and _end, and setColor or setOpacity then multiply them.
bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& along) {
    _start = start;
    _end = end;
    _along = along;
    return LayerColor::initWithColor(Color4B(255, 255, 255, 255));
}

void LayerGradient::cornerColors(Color4F out[4]) const {
    // Each corner's colour is where it lies along the direction, from the start (0) to the end (1).
    Vec2 u = _along.getNormalized();
    // A zero direction falls back to straight down.
    if (u == Vec2::ZERO) u = Vec2(0, -1);
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    float opacity = getDisplayedOpacity() / 255.f;
    const Color3B& tint = getDisplayedColor();
    // The largest dot product a corner can have with u, so k runs from exactly 0 to 1. For (1,
    // -1), reach is about 1.414: top-left gets 0, bottom-right 1 and the other two 0.5.
    float reach = std::fabs(u.x) + std::fabs(u.y);
    for (int i = 0; i < 4; ++i) {
        float k = reach > 0.f ? (corners[i].dot(u) / reach + 1.f) * 0.5f : 0.f;
        auto mix = [k](uint8_t a, uint8_t b) { return (a + (float(b) - a) * k) / 255.f; };
        out[i] = Color4F(mix(_start.r, _end.r) * tint.r / 255.f, mix(_start.g, _end.g) * tint.g / 255.f,
                         mix(_start.b, _end.b) * tint.b / 255.f, mix(_start.a, _end.a) * opacity);
    }
}

} // namespace eng
