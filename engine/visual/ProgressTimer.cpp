// Progress timers: the bar rectangle and the radial fan in the sprite's unit square, and their actions.
#include "engine/visual/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/visual/DrawSupport.h"
#include "engine/visual/Sprite.h"

namespace eng {

// Returns null only when initWithSprite fails. A null sprite still gives a working timer that
// draws nothing until setSprite supplies one.
ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (p->initWithSprite(sprite)) return static_cast<ProgressTimer*>(p->autorelease());
    delete p;
    return nullptr;
}

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

// Puts every setting back to its default before the sprite is attached: a centred radial sweep at
// 0%, not reversed.
bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _percentage = 0.f;
    _type = Type::RADIAL;
    _reverse = false;
    _midpoint = Vec2(0.5f, 0.5f);
    _barChangeRate = Vec2(1.f, 1.f);
    setSprite(sprite);
    if (!getGLProgram()) setGLProgram(draw::builtIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

// The content size is copied only when the sprite changes, so passing the same sprite again does
// not pick up a new size.
void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == _sprite) return;
    safeAssign(_sprite, sprite);
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
}

// NaN would pass straight through std::clamp and spread into every vertex, so it is refused and
// the old value stays. Other input is pinned: 250 becomes 100, -5 becomes 0.
void ProgressTimer::setPercentage(float percentage) {
    if (std::isnan(percentage)) return;
    _percentage = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    _midpoint = Vec2(std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f));
}

// Per axis, 1 lets the bar grow from nothing to full length, while 0 keeps that axis at full
// length whatever the percentage.
void ProgressTimer::setBarChangeRate(const Vec2& r) {
    _barChangeRate = Vec2(std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f));
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

// Maps a unit-square point, (0,0) bottom left and (1,1) top right, onto the sprite's quad. Only
// two opposite corners are read, so the quad must be axis-aligned: with x running from 10 to 110,
// a.x = 0.25 gives 35. Needs a sprite; buildGeometry checks for it.
Vertex ProgressTimer::vertexAt(const Vec2& a) const {
    const Quad& q = _sprite->getQuad();
    Vertex v;
    v.position = Vec2(q.bl.position.x + (q.tr.position.x - q.bl.position.x) * a.x,
                      q.bl.position.y + (q.tr.position.y - q.bl.position.y) * a.y);
    // A turned frame runs its texture axes the other way round.
    Vec2 t = _sprite->isTextureRectRotated() ? Vec2(a.y, a.x) : a;
    v.texCoord = Vec2(q.bl.texCoord.x + (q.tr.texCoord.x - q.bl.texCoord.x) * t.x,
                      q.bl.texCoord.y + (q.tr.texCoord.y - q.bl.texCoord.y) * t.y);
    v.color = draw::vertexColor(this, _sprite->getTexture());
    return v;
}

void ProgressTimer::buildBar(std::vector<Vertex>& v, std::vector<uint16_t>& idx) const {
    float a = _percentage / 100.f;
    // Half the bar's side on each axis. At 25% with rate (1,0) and midpoint (0,0.5) this is
    // (0.125,0.5), so x spans -0.125 to 0.125 and slides to 0 to 0.25 below. A side is never
    // longer than 1, so sliding off one edge cannot push it over the other.
    Vec2 half((1.f - _barChangeRate.x + a * _barChangeRate.x) * 0.5f, (1.f - _barChangeRate.y + a * _barChangeRate.y) * 0.5f);
    Vec2 lo = _midpoint - half, hi = _midpoint + half;
    // Slide the rectangle back inside the square when the midpoint sits near an edge.
    if (lo.x < 0.f) { hi.x -= lo.x; lo.x = 0.f; }
    if (hi.x > 1.f) { lo.x -= hi.x - 1.f; hi.x = 1.f; }
    if (lo.y < 0.f) { hi.y -= lo.y; lo.y = 0.f; }
    if (hi.y > 1.f) { lo.y -= hi.y - 1.f; hi.y = 1.f; }
    auto quad = [&](Vec2 p0, Vec2 p1) {
        // Empty strips add no indices, which is how a bar at 0% ends up not being drawn.
        if (p1.x - p0.x <= 1e-6f || p1.y - p0.y <= 1e-6f) return;
        // Indices start from the vertices already present, so several quads can share the lists.
        uint16_t b = uint16_t(v.size());
        v.push_back(vertexAt(Vec2(p0.x, p0.y)));
        v.push_back(vertexAt(Vec2(p1.x, p0.y)));
        v.push_back(vertexAt(Vec2(p0.x, p1.y)));
        v.push_back(vertexAt(Vec2(p1.x, p1.y)));
        const uint16_t t[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
        idx.insert(idx.end(), t, t + 6);
    };
    // For a bar, reversing draws the complement: at 25% the filled rectangle is left out and the
    // remainder shown.
    if (!_reverse) {
        quad(lo, hi);
        return;
    }
    // The rest of the square along each changing axis.
    if (_barChangeRate.x > 0.f) {
        quad(Vec2(0, 0), Vec2(lo.x, 1));
        quad(Vec2(hi.x, 0), Vec2(1, 1));
    }
    if (_barChangeRate.y > 0.f) {
        // The side strips already cover the full height, so these are cut to the span between
        // them; an overlap would blend twice.
        float x0 = _barChangeRate.x > 0.f ? lo.x : 0.f, x1 = _barChangeRate.x > 0.f ? hi.x : 1.f;
        quad(Vec2(x0, 0), Vec2(x1, lo.y));
        quad(Vec2(x0, hi.y), Vec2(x1, 1));
    }
}

// Builds a triangle fan around the midpoint: straight up, the corners the sweep has passed, then
// the point where it stops. At 25% from the centre the outline is (0.5,1), (1,1), (1,0.5), giving
// two triangles. Reversing mirrors the direction rather than drawing the complement.
void ProgressTimer::buildRadial(std::vector<Vertex>& v, std::vector<uint16_t>& idx) const {
    const float a = _percentage / 100.f;
    if (a <= 0.f) return;
    const float twoPi = 6.28318530718f;
    const Vec2 m = _midpoint;
    // Angles are measured from straight up, clockwise (counter-clockwise when reversed).
    auto angleOf = [&](const Vec2& p) {
        Vec2 d = p - m;
        // Passing x before y makes zero point up and angles grow clockwise: from the centre, (1,1)
        // is at pi/4 and (0,1) at -pi/4, wrapped to 7pi/4.
        float ang = std::atan2(_reverse ? -d.x : d.x, d.y);
        if (ang < 0.f) ang += twoPi;
        return ang;
    };
    const Vec2 top(m.x, 1.f);
    std::vector<Vec2> outline{top};
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    std::vector<std::pair<float, Vec2>> passed;
    float sweep = a * twoPi;
    for (const Vec2& c : corners) {
        float ang = angleOf(c);
        // A corner at angle 0 is either the top point or the midpoint itself, both already in the
        // fan.
        if (ang > 0.f && ang < sweep) passed.push_back({ang, c});
    }
    // The corners are listed clockwise, so a reversed sweep needs them reordered for the fan to
    // stay in sequence.
    std::sort(passed.begin(), passed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [ang, c] : passed) outline.push_back(c);
    if (a >= 1.f) {
        outline.push_back(top);
    } else {
        // Where the ray at the sweep's angle leaves the unit square.
        Vec2 dir(std::sin(sweep) * (_reverse ? -1.f : 1.f), std::cos(sweep));
        float t = 1e9f;
        // The nearest edge wins. Near-zero components are skipped to avoid dividing by them; the
        // direction has unit length, so at least one test applies.
        if (dir.x > 1e-6f) t = std::min(t, (1.f - m.x) / dir.x);
        if (dir.x < -1e-6f) t = std::min(t, -m.x / dir.x);
        if (dir.y > 1e-6f) t = std::min(t, (1.f - m.y) / dir.y);
        if (dir.y < -1e-6f) t = std::min(t, -m.y / dir.y);
        Vec2 hit = m + dir * t;
        outline.push_back(Vec2(std::clamp(hit.x, 0.f, 1.f), std::clamp(hit.y, 0.f, 1.f)));
    }
    v.push_back(vertexAt(m));
    for (const Vec2& p : outline) v.push_back(vertexAt(p));
    for (uint16_t i = 1; i + 1 < uint16_t(v.size()); ++i) {
        // The hub is index 0, so unlike buildBar this relies on the vertex list arriving empty, as
        // buildGeometry ensures.
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(uint16_t(i + 1));
    }
}

void ProgressTimer::buildGeometry(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const {
    vertices.clear();
    indices.clear();
    if (!_sprite) return;
    if (_type == Type::BAR)
        buildBar(vertices, indices);
    else
        buildRadial(vertices, indices);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || !_sprite) return;
    std::vector<Vertex> v;
    std::vector<uint16_t> idx;
    buildGeometry(v, idx);
    if (idx.empty()) return;
    // Vertices come from the sprite's quad and are moved by the timer's transform.
    for (Vertex& x : v) x.position = t.apply(x.position);
    renderer->addTriangles(draw::stateFor(this, _sprite->getTexture(), _sprite->getBlendFunc(), nullptr,
                                          GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
                           v.data(), v.size(), idx.data(), idx.size());
}

// --- actions --------------------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percent) { return createAndInit<ProgressTo>(duration, percent); }

bool ProgressTo::init(float duration, float percent) {
    _to = percent;
    return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(_duration, _to); }

// The starting value is read here, not at creation, so the run continues from whatever the timer
// shows at that moment. Any other kind of node is logged and then left alone by update.
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    _from = timer ? timer->getPercentage() : 0.f;
    if (!timer) log("ProgressTo: the target is not a progress timer");
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return createAndInit<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    _from = fromPercent;
    _to = toPercent;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return ProgressFromTo::create(_duration, _from, _to); }
ProgressFromTo* ProgressFromTo::reverse() const { return ProgressFromTo::create(_duration, _to, _from); }

// Both ends are fixed at creation, so at t = 0 the timer jumps to _from whatever it showed before.
void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

} // namespace eng
