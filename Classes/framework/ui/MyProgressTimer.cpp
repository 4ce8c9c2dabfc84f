// The L-shaped band of the path progress timer, and the alpha-point helpers both path timers share.
#include "framework/ui/MyProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/visual/DrawSupport.h"
#include "engine/visual/Sprite.h"

using eng::Vec2;

namespace progress_path {

// Turns a percentage into five vertices and draws them as a triangle strip with the sprite's
// texture. A setter that changes the shape calls rebuild, which picks updateTL or updateLT; these
// measure the path in points, find the piece the percentage falls in through stepOf and pass alpha
// points to setVertices, and updateColor then stamps the sprite's colour. The strip stays in node
// space, and drawStrip moves a copy into world space at each draw.
Vec2 vertexFromAlphaPoint(const eng::Sprite* sprite, const Vec2& alpha) {
    const eng::Quad& q = sprite->getQuad();
    Vec2 min = q.bl.position, max = q.tr.position;
    return Vec2(min.x * (1.f - alpha.x) + max.x * alpha.x, min.y * (1.f - alpha.y) + max.y * alpha.y);
}

Vec2 textureCoordFromAlphaPoint(const eng::Sprite* sprite, Vec2 alpha) {
    const eng::Quad& q = sprite->getQuad();
    Vec2 min = q.bl.texCoord, max = q.tr.texCoord;
    // For a turned frame, alpha (1, 0.25) reads u at 0.25 and v at 1, while the position keeps the
    // unswapped alpha.
    if (sprite->isTextureRectRotated()) std::swap(alpha.x, alpha.y);
    return Vec2(min.x * (1.f - alpha.x) + max.x * alpha.x, min.y * (1.f - alpha.y) + max.y * alpha.y);
}

void drawStrip(const eng::Node* node, const eng::Sprite* sprite, eng::Renderer* renderer,
               const eng::AffineTransform& nodeToWorld, const std::vector<eng::Vertex>& vertices) {
    if (!renderer || !sprite || vertices.empty()) return;
    std::vector<eng::Vertex> world(vertices);
    for (eng::Vertex& v : world) v.position = nodeToWorld.apply(v.position);
    eng::Renderer::DrawState state = eng::draw::stateFor(node, sprite->getTexture(), sprite->getBlendFunc(), nullptr,
                                                         eng::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    renderer->addTriangleStrip(state, world.data(), world.size());
}

} // namespace progress_path

MyProgressTimer* MyProgressTimer::create(eng::Sprite* sprite, ProgressType type, float radius, float croppingH) {
    auto* timer = new MyProgressTimer();
    if (timer->initWithSprite(sprite, type, radius, croppingH)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

MyProgressTimer::~MyProgressTimer() {
    if (_sprite) _sprite->release();
}

bool MyProgressTimer::initWithSprite(eng::Sprite* sprite, ProgressType type, float radius, float croppingH) {
    if (!sprite || !Node::init()) return false;
    _type = type;
    _radius = radius;
    _croppingH = croppingH;
    _percentage = 0.f;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    takeSprite(sprite);
    // Reaches the sprite as well, so its previous opacity is replaced by 255; takeSprite has to
    // come first.
    setOpacity(255);
    setGLProgram(eng::draw::builtIn(eng::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

void MyProgressTimer::takeSprite(eng::Sprite* sprite) {
    eng::safeAssign(_sprite, sprite);
    setContentSize(_sprite ? _sprite->getContentSize() : eng::Size::ZERO);
    // The old vertices hold positions and texture coordinates of the previous sprite, so they are
    // dropped; draw does nothing until the next rebuild.
    _vertexData.clear();
    _vertexDataCount = 0;
}

void MyProgressTimer::setSprite(eng::Sprite* sprite) {
    // Has to be read before takeSprite empties the array.
    bool built = !_vertexData.empty();
    takeSprite(sprite);
    if (built) rebuild();
}

void MyProgressTimer::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) {
    if (!_sprite || _vertexData.empty()) return;
    progress_path::drawStrip(this, _sprite, renderer, nodeToWorld, _vertexData);
}

uint8_t MyProgressTimer::getOpacity() const { return _sprite ? _sprite->getOpacity() : Node::getOpacity(); }

void MyProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
    updateColor();
}

const eng::Color3B& MyProgressTimer::getColor() const { return _sprite ? _sprite->getColor() : Node::getColor(); }

void MyProgressTimer::setColor(const eng::Color3B& color) {
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
    updateColor();
}

void MyProgressTimer::updateColor() {
    if (!_sprite || _vertexData.empty()) return;
    // The sprite must already have its new colour or opacity here, which is why the setters change
    // it first.
    eng::Color4B c = _sprite->getQuad().tl.color;
    for (eng::Vertex& v : _vertexData) v.color = c;
}

void MyProgressTimer::setPercentage(float percentage) {
    // The stored value starts at 0, so setPercentage(0) on a new timer returns here without
    // building a strip; updateProgress forces one. A value of 150 differs from a stored 100 and
    // rebuilds the same strip.
    if (percentage == _percentage) return;
    _percentage = std::clamp(percentage, 0.f, 100.f);
    if (_sprite) rebuild();
}

void MyProgressTimer::setCroppingH(float croppingH) {
    if (croppingH == _croppingH) return;
    _croppingH = croppingH;
    if (_sprite) rebuild();
}

void MyProgressTimer::updateProgress() {
    if (_sprite) rebuild();
}

void MyProgressTimer::rebuild() {
    if (_type == ProgressType::TL)
        updateTL();
    else if (_type == ProgressType::LT)
        updateLT();
    updateColor();
}

void MyProgressTimer::setVertices(const Vec2 (&alpha)[VERTEX_COUNT]) {
    if (_vertexData.empty()) {
        _vertexData.assign(VERTEX_COUNT, eng::Vertex{});
        _vertexDataCount = VERTEX_COUNT;
    }
    for (int i = 0; i < VERTEX_COUNT; ++i) {
        _vertexData[i].position = progress_path::vertexFromAlphaPoint(_sprite, alpha[i]);
        _vertexData[i].texCoord = progress_path::textureCoordFromAlphaPoint(_sprite, alpha[i]);
    }
}

namespace {

// Which piece of the path the percentage falls in: 1 nothing, 2 first side, 3 and 4 the two halves of the
// corner, 5 second side, 6 everything; 0 for a value that is not a number.
int stepOf(float p, float o, float first, float q, float total) {
    // Exact comparison works because the clamp in setPercentage yields exactly 0 or 100 at the
    // ends.
    if (p == 0.f) return 1;
    if (p == 100.f) return 6;
    // Written as a negation so that NaN, which fails both comparisons, lands here; neither switch
    // has a case for 0, so the strip stays as it was.
    if (!(p > 0.f && p < 100.f)) return 0;
    if (o <= first) return 2;
    if (o <= first + q) return 3;
    if (o <= first + 2.f * q) return 4;
    if (o <= total) return 5;
    return 6;
}

// Angle over the radius; a band without width has no corner to go round.
float angleOf(float length, float radius) { return radius > 0.f ? length / radius : 0.f; }

} // namespace

void MyProgressTimer::updateTL() {
    const float W = _contentSize.width, H = _contentSize.height, R = _radius, Hc = _croppingH;
    if (W <= 0.f || H <= 0.f) {
        const Vec2 none[VERTEX_COUNT] = {};
        setVertices(none);
        return;
    }
    const float y0 = Hc > 0.f ? Hc / H : 0.f;
    const float fx = (W - R) / W, fy = (H - R) / H;
    // Length of half the corner, an arc of 45 degrees: for R = 20 it is about 15.7.
    const float q = R * progress_path::kPi * 0.25f;
    const float Lv = H - Hc - R, Lh = W - R, T = Lv + 2.f * q + Lh;
    // Distance travelled in points. With W = H = 100, R = 20 and Hc = 0, Lv and Lh are 80 and T is
    // about 191.4, so 25 percent gives o = 47.9 and case 2 with a = 0.479.
    const float o = _percentage * T / 100.f;
    switch (stepOf(_percentage, o, Lv, q, T)) {
    case 1: {
        const Vec2 v[VERTEX_COUNT] = {{0, y0}, {0, y0}, {0, y0}, {0, y0}, {0, y0}};
        setVertices(v);
        break;
    }
    case 2: {
        float a = (Hc + o) / H;
        const Vec2 v[VERTEX_COUNT] = {{1, y0}, {1, a}, {fx, y0}, {fx, a}, {fx, a}};
        setVertices(v);
        break;
    }
    case 3: {
        // tan projects the angle onto the straight edge: it grows from 0 to 1 over 45 degrees, so
        // a runs from fy to 1. At 45 percent of the example above, o is 86.1, the angle 0.307 and
        // a about 0.863.
        float a = (H - R + R * std::tan(angleOf(o - Lv, R))) / H;
        const Vec2 v[VERTEX_COUNT] = {{1, y0}, {1, a}, {fx, y0}, {fx, fy}, {fx, fy}};
        setVertices(v);
        break;
    }
    case 4: {
        // The angle now counts down from 45 degrees to 0, so a falls from 1 to fx along the top
        // edge.
        float a = (W - R + R * std::tan(angleOf(q - (o - Lv - q), R))) / W;
        // The one case here whose fifth point is not a repeat of the fourth; it adds the triangle
        // between the corner, the inner point and a.
        const Vec2 v[VERTEX_COUNT] = {{1, y0}, {fx, y0}, {1, 1}, {fx, fy}, {a, 1}};
        setVertices(v);
        break;
    }
    case 5: {
        float a = (W - R - (o - Lv - 2.f * q)) / W;
        const Vec2 v[VERTEX_COUNT] = {{1, y0}, {1, 1}, {a, y0}, {a, 1}, {a, 1}};
        setVertices(v);
        break;
    }
    case 6: {
        const Vec2 v[VERTEX_COUNT] = {{0, y0}, {1, y0}, {0, 1}, {1, 1}, {1, 1}};
        setVertices(v);
        break;
    }
    default: break;
    }
}

void MyProgressTimer::updateLT() {
    const float W = _contentSize.width, H = _contentSize.height, R = _radius, Hc = _croppingH;
    if (W <= 0.f || H <= 0.f) {
        const Vec2 none[VERTEX_COUNT] = {};
        setVertices(none);
        return;
    }
    const float fx = R / W, fy = R / H;
    const float t = Hc > 0.f ? (H - Hc) / H : 1.f;
    const float q = R * progress_path::kPi * 0.25f;
    const float Lh = W - R, Lv = H - R - Hc, T = Lh + 2.f * q + Lv;
    const float o = _percentage * T / 100.f;
    switch (stepOf(_percentage, o, Lh, q, T)) {
    case 1: {
        const Vec2 v[VERTEX_COUNT] = {};
        setVertices(v);
        break;
    }
    case 2: {
        float a = (W - o) / W;
        const Vec2 v[VERTEX_COUNT] = {{1, fy}, {1, 0}, {a, fy}, {a, 0}, {a, 0}};
        setVertices(v);
        break;
    }
    case 3: {
        float a = (R - R * std::tan(angleOf(o - Lh, R))) / W;
        const Vec2 v[VERTEX_COUNT] = {{1, fy}, {1, 0}, {fx, fy}, {a, 0}, {a, 0}};
        setVertices(v);
        break;
    }
    case 4: {
        // The angle counts down, so a climbs from 0 to fy up the left edge.
        float a = (R - R * std::tan(angleOf(q - (o - Lh - q), R))) / H;
        const Vec2 v[VERTEX_COUNT] = {{1, fy}, {1, 0}, {fx, fy}, {0, 0}, {0, a}};
        setVertices(v);
        break;
    }
    case 5: {
        // Continues from fy, where case 4 ended, and reaches t when o equals T.
        float a = (R + (o - Lh - 2.f * q)) / H;
        const Vec2 v[VERTEX_COUNT] = {{1, a}, {1, 0}, {0, a}, {0, 0}, {0, 0}};
        setVertices(v);
        break;
    }
    case 6: {
        const Vec2 v[VERTEX_COUNT] = {{0, 0}, {1, 0}, {0, t}, {1, t}, {1, t}};
        setVertices(v);
        break;
    }
    default: break;
    }
}
