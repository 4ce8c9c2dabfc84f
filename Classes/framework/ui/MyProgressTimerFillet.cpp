// The rounded-border progress timer: where the running point stands, and the strip of what is left.
#include "framework/ui/MyProgressTimerFillet.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GLProgram.h"
#include "engine/visual/DrawSupport.h"
#include "engine/visual/Sprite.h"
#include "framework/ui/MyProgressTimer.h"

using eng::Vec2;

namespace {

// A length as a fraction of a side; a side of no length gives 0 rather than infinity.
float fractionOf(float length, float side) { return side > 0.f ? length / side : 0.f; }

// Arc length to angle in radians; a radius of zero gives 0, so its tangent adds nothing.
float angleOf(float length, float radius) { return radius > 0.f ? length / radius : 0.f; }

} // namespace

MyProgressTimerFillet* MyProgressTimerFillet::create(eng::Sprite* sprite) {
    auto* timer = new MyProgressTimerFillet();
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

MyProgressTimerFillet::~MyProgressTimerFillet() {
    if (_sprite) _sprite->release();
}

bool MyProgressTimerFillet::initWithSprite(eng::Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    takeSprite(sprite);
    const float W = _contentSize.width, H = _contentSize.height;
    // One distance in points for both axes keeps the corner square: a 200 by 100 sprite gets k =
    // 10, so the origin is (0.05, 0.1) and the top (0.95, 0.9).
    const float k = std::max(W * 0.05f, H * 0.05f);
    _origin = Vec2(fractionOf(k, W), fractionOf(k, H));
    _top = Vec2(1.f - fractionOf(k, W), 1.f - fractionOf(k, H));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setGLProgram(eng::draw::builtIn(eng::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    _percentage = 0.f;
    rebuild();
    return true;
}

void MyProgressTimerFillet::takeSprite(eng::Sprite* sprite) {
    eng::safeAssign(_sprite, sprite);
    setContentSize(_sprite ? _sprite->getContentSize() : eng::Size::ZERO);
    _vertexData.clear();
    _vertexDataCount = 0;
}

// Origin and top stay the fractions computed before; nothing is drawn until setPercentage,
// setOrigin or setTop rebuilds the strip.
void MyProgressTimerFillet::setSprite(eng::Sprite* sprite) { takeSprite(sprite); }

void MyProgressTimerFillet::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) {
    if (!_sprite || _vertexData.empty()) return;
    progress_path::drawStrip(this, _sprite, renderer, nodeToWorld, _vertexData);
}

void MyProgressTimerFillet::updateColor() {
    if (!_sprite || _vertexData.empty()) return;
    eng::Color4B c = _sprite->getQuad().tl.color;
    for (eng::Vertex& v : _vertexData) v.color = c;
}

void MyProgressTimerFillet::setPercentage(float percentage) {
    _percentage = std::clamp(percentage, 0.f, 100.f);
    rebuild();
}

void MyProgressTimerFillet::setOrigin(Vec2 origin) {
    if (!_sprite) return;
    const float W = _contentSize.width, H = _contentSize.height;
    origin.x = std::clamp(origin.x, 0.f, 0.5f);
    origin.y = std::clamp(origin.y, 0.f, 0.5f);
    // The clamped fractions are compared in points: (0.1, 0.1) on a 200 by 100 sprite gives 20 and
    // 10, so k = 20 and the origin becomes (0.1, 0.2).
    const float k = std::max(origin.x * W, origin.y * H);
    _origin = Vec2(fractionOf(k, W), fractionOf(k, H));
    rebuild();
}

void MyProgressTimerFillet::setTop(Vec2 top) {
    if (!_sprite) return;
    const float W = _contentSize.width, H = _contentSize.height;
    // Distance from the far edge as a fraction, kept within 0 to 0.5: 0.9 gives about 0.1, 0.3
    // gives 0.5 and 1.2 gives 0.
    auto fromEdge = [](float c) { return c < 0.5f ? 0.5f : 1.f - std::min(c, 1.f); };
    const float k = std::max(fromEdge(top.x) * W, fromEdge(top.y) * H);
    _top = Vec2(1.f - fractionOf(k, W), 1.f - fractionOf(k, H));
    rebuild();
}

Vec2 MyProgressTimerFillet::boundaryTexCoord(char index) {
    constexpr unsigned kCorners = 0x4B;  // two bits (x, y) per corner, the first corner in the top bits
    // Where char is unsigned, -1 arrives as 255 and the upper bound catches it.
    if (index < 0 || index > 3) return Vec2::ZERO;
    unsigned shift = 6u - 2u * unsigned(index);
    return Vec2(float((kCorners >> (shift + 1)) & 1u), float((kCorners >> shift) & 1u));
}

void MyProgressTimerFillet::setVertices(const std::vector<Vec2>& alpha) {
    if (_vertexData.empty()) {
        _vertexData.assign(VERTEX_COUNT, eng::Vertex{});
        _vertexDataCount = VERTEX_COUNT;
    }
    for (int i = 0; i < VERTEX_COUNT; ++i) {
        // A short list is padded with its last point, whose repeats add triangles without area.
        // The longest list, four corners of two points each plus four more points, fills all
        // twelve vertices.
        Vec2 a = alpha.empty() ? Vec2::ZERO : alpha[std::min<size_t>(size_t(i), alpha.size() - 1)];
        _vertexData[i].position = progress_path::vertexFromAlphaPoint(_sprite, a);
        _vertexData[i].texCoord = progress_path::textureCoordFromAlphaPoint(_sprite, a);
    }
}

void MyProgressTimerFillet::rebuild() {
    if (!_sprite) return;
    const float p = _percentage;
    if (p == 0.f) {
        setVertices({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        updateColor();
        return;
    }
    if (p == 100.f) {
        setVertices({{0, 0}});
        updateColor();
        return;
    }
    // Only NaN gets this far; the previous strip stays.
    if (!(p > 0.f && p < 100.f)) return;

    const float W = _contentSize.width, H = _contentSize.height;
    const float ox = _origin.x, oy = _origin.y, tx = _top.x, ty = _top.y;
    const float m = ox * W, r = oy * H, g = W * (1.f - tx), h = H * (1.f - ty);
    const float qp = progress_path::kPi * 0.25f;

    // Sections of the path, clockwise from the top centre: steps 2 to 14.
    struct Section {
        float length, radius;
    };
    // Each corner takes two entries, one per 45-degree half, with the radius that turns length
    // into angle; straight sections carry 0. The order must match the cases of the switch below,
    // since entry i is step i + 2.
    const Section sections[] = {
        {W / 2.f - g, 0.f}, {h * qp, h},         {g * qp, g}, {H - h - r, 0.f}, {g * qp, g},
        {r * qp, r},        {W - m - g, 0.f},    {r * qp, r}, {m * qp, m},      {H - r - h, 0.f},
        {m * qp, m},        {h * qp, h},         {W / 2.f - m, 0.f},
    };
    float total = 0.f;
    for (const Section& s : sections) total += s.length;
    // For a 200 by 100 sprite with k = 10, total is about 582.8, so 50 percent gives o = 291.4.
    // The first six sections use 201.4 of it, leaving s = 90 in step 8, which puts P at x = 0.5 on
    // the bottom edge.
    const float o = p * total / 100.f;

    // 15 stays only when rounding puts o past the last section, and is drawn like 100 percent.
    int step = 15;
    float s = 0.f;
    float running = 0.f;
    for (int i = 0; i < int(std::size(sections)); ++i) {
        if (running + sections[i].length >= o) {
            step = i + 2;
            s = o - running;
            break;
        }
        running += sections[i].length;
    }
    if (step == 15) {
        setVertices({{0, 0}});
        updateColor();
        return;
    }
    const Section& sec = sections[step - 2];
    const float theta = angleOf(s, sec.radius);
    // The angle still to go in a corner half. theta serves the halves that leave a straight side,
    // phi those that lead into the next one.
    const float phi = angleOf(sec.length - s, sec.radius);

    Vec2 P, inner;
    int cornersShown = 0;
    switch (step) {
    case 2: P = Vec2(fractionOf(W / 2.f + s, W), 1.f), inner = Vec2(P.x, ty), cornersShown = 4; break;
    // tan carries the 45-degree sweep onto the straight outline: with g = h, theta = 0 puts P at W
    // - g and the end of the half puts it at W, the corner.
    case 3: P = Vec2(fractionOf(W - g + h * std::tan(theta), W), 1.f), inner = Vec2(tx, ty), cornersShown = 4; break;
    // P has now passed the top-right corner, so that corner is dropped; the count falls by one at
    // the middle of each corner.
    case 4: P = Vec2(1.f, fractionOf(H - h + g * std::tan(phi), H)), inner = Vec2(tx, ty), cornersShown = 3; break;
    case 5: P = Vec2(1.f, fractionOf(H - h - s, H)), inner = Vec2(tx, P.y), cornersShown = 3; break;
    case 6: P = Vec2(1.f, fractionOf(r - g * std::tan(theta), H)), inner = Vec2(tx, oy), cornersShown = 3; break;
    case 7: P = Vec2(fractionOf(W - g + r * std::tan(phi), W), 0.f), inner = Vec2(tx, oy), cornersShown = 2; break;
    case 8: P = Vec2(fractionOf(W - g - s, W), 0.f), inner = Vec2(P.x, oy), cornersShown = 2; break;
    case 9: P = Vec2(fractionOf(m - r * std::tan(theta), W), 0.f), inner = Vec2(ox, oy), cornersShown = 2; break;
    case 10: P = Vec2(0.f, fractionOf(r - r * std::tan(phi), H)), inner = Vec2(ox, oy), cornersShown = 1; break;
    case 11: P = Vec2(0.f, fractionOf(r + s, H)), inner = Vec2(ox, P.y), cornersShown = 1; break;
    case 12: P = Vec2(0.f, fractionOf(H - h + m * std::tan(theta), H)), inner = Vec2(ox, ty), cornersShown = 1; break;
    case 13: P = Vec2(fractionOf(m - h * std::tan(phi), W), 1.f), inner = Vec2(ox, ty), cornersShown = 0; break;
    default: P = Vec2(fractionOf(m + s, W), 1.f), inner = Vec2(P.x, ty), cornersShown = 0; break;  // 14
    }

    // Outline point, inner point, counter-clockwise from the top centre: the corners still ahead of P,
    // each as its outer corner and its centre, then P and the point it is cut to.
    const Vec2 corners[4][2] = {{{0, 1}, {ox, ty}}, {{0, 0}, {ox, oy}}, {{1, 0}, {tx, oy}}, {{1, 1}, {tx, ty}}};
    // Outline and inner points alternate, so each further pair closes a quad with the pair before
    // it; this first pair is the fixed end at the top centre.
    std::vector<Vec2> alpha = {{0.5f, 1.f}, {0.5f, ty}};
    for (int c = 0; c < cornersShown; ++c) {
        alpha.push_back(corners[c][0]);
        alpha.push_back(corners[c][1]);
    }
    alpha.push_back(P);
    alpha.push_back(inner);
    setVertices(alpha);
    updateColor();
}
