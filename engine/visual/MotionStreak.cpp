// Motion streaks: points with ages, and the ribbon strip through them.
#include "engine/visual/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/DrawSupport.h"

namespace eng {
namespace {
// Keeps a list of past positions, oldest first, and draws it as a triangle strip that fades with
// age. While the node is entered, update ages the points, drops expired ones and adds the current
// position once it is far enough from the newest. Then draw turns each point into two vertices,
// one on either side of the path. Points are stored in the parent's space, and their order in the
// list is the order of the strip, so it must be preserved.
constexpr size_t kMaxPoints = 4096;
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& imageFile) {
    Texture2D* t = imageFile.empty() ? nullptr : TextureCache::getInstance()->addImage(imageFile);
    if (!imageFile.empty() && !t) log("MotionStreak: cannot load '%s'; drawn untextured", imageFile.c_str());
    return create(fade, minSeg, stroke, color, t);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    auto* m = new MotionStreak();
    if (m->initWithFade(fade, minSeg, stroke, color, texture)) return static_cast<MotionStreak*>(m->autorelease());
    delete m;
    return nullptr;
}

MotionStreak::~MotionStreak() {
    if (_texture) _texture->release();
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    if (!Node::init()) return false;
    // Written as a negation so that NaN is refused too; draw divides by the fade time.
    if (!(fade > 0.f)) {
        log("MotionStreak: a fade time of %g is not usable", fade);
        return false;
    }
    _fade = fade;
    // A negative minimum picks a fifth of the width: a stroke of 10 gives 2.
    _minSeg = minSeg < 0.f ? stroke / 5.f : minSeg;
    _stroke = stroke;
    setColor(color);
    setTexture(texture);
    setAnchorPoint(Vec2::ZERO);
    setIgnoreAnchorPointForPosition(true);
    if (!getGLProgram()) setGLProgram(draw::builtIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

void MotionStreak::setTexture(Texture2D* texture) {
    safeAssign(_texture, texture);
    // Replaces whatever setBlendFunc chose before, so set a custom blend after the texture.
    _blendFunc = (!texture || texture->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED
                                                               : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void MotionStreak::setPosition(const Vec2& position) {
    _startingPositionInitialized = true;
    Node::setPosition(position);
}

void MotionStreak::reset() { _points.clear(); }

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void MotionStreak::update(float dt) {
    // Nothing is recorded until a position has been set, or the ribbon would start from the node's
    // initial place.
    if (!_startingPositionInitialized) return;
    for (Point& p : _points) p.age += dt;
    // remove_if keeps the survivors in order, which the strip and the "newest is last" rule rely
    // on.
    _points.erase(std::remove_if(_points.begin(), _points.end(), [this](const Point& p) { return p.age >= _fade; }),
                  _points.end());
    Vec2 here = _position;
    bool add = _points.empty();
    if (!add) {
        float minSq = _minSeg * _minSeg;
        // Compares squares to spare a root. With a minimum of 0 this holds even for a node at
        // rest, adding a point every update.
        add = (here - _points.back().position).lengthSquared() >= minSq;
    }
    if (add) {
        // At the cap the oldest point makes room, shortening the tail.
        if (_points.size() >= kMaxPoints) _points.erase(_points.begin());
        _points.push_back(Point{here, 0.f});
    }
}

void MotionStreak::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || _points.size() < 2) return;
    // Takes the node's own transform back out of t, leaving the parent's, because the points are
    // in the parent's space.
    AffineTransform parentToWorld = t * getNodeToParentTransform().inverse();
    const Color3B& c = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    const bool pre = !_texture || _texture->hasPremultipliedAlpha();
    std::vector<Vertex> v;
    v.reserve(_points.size() * 2);
    const size_t n = _points.size();
    for (size_t i = 0; i < n; ++i) {
        // The last point has no successor and reuses the segment before it; the check for two
        // points above makes i - 1 valid.
        Vec2 dir = i + 1 < n ? _points[i + 1].position - _points[i].position : _points[i].position - _points[i - 1].position;
        Vec2 normal = Vec2(-dir.y, dir.x).getNormalized() * (_stroke * 0.5f);
        // With a fade of 2, a point aged 0.5 has alpha 0.75 before the node's opacity.
        float alpha = std::clamp(1.f - _points[i].age / _fade, 0.f, 1.f) * opacity;
        Color4B col = draw::premultiplied(Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, alpha), pre);
        float u = n > 1 ? float(i) / float(n - 1) : 0.f;
        Vertex a, b;
        a.position = parentToWorld.apply(_points[i].position + normal);
        b.position = parentToWorld.apply(_points[i].position - normal);
        a.texCoord = Vec2(u, 0.f);
        b.texCoord = Vec2(u, 1.f);
        a.color = b.color = col;
        v.push_back(a);
        v.push_back(b);
    }
    renderer->addTriangleStrip(draw::stateFor(this, _texture, _blendFunc, nullptr,
                                              _texture ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP
                                                       : GLProgram::SHADER_NAME_POSITION_COLOR),
                               v.data(), v.size());
}

} // namespace eng
