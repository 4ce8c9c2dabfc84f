// Draw nodes: every shape becomes triangles in node space, recorded as one command per frame.
#include "engine/visual/DrawNode.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/visual/DrawSupport.h"

namespace eng {
namespace {
// Collects shapes as coloured points and triangle indices that stay until clear(), and hands them
// to the renderer in one call. The public shapes come down to a few builders: fan for fills,
// drawLine for thin outlines and drawSegment for round-ended strokes. These ask room() for their
// full vertex count before adding anything, so one that does not fit is dropped whole. Positions
// stay in node space until draw applies the transform and the node's colour. The limit comes from
// the 16-bit indices.
constexpr size_t kMaxVertices = 65535;
constexpr float kPi = 3.14159265358979f;

// More sides for larger circles, kept between 12 and 96: radius 5 gives 12, radius 51 gives 41 and
// radius 200 gives 96.
unsigned segmentsFor(float radius) {
    unsigned n = unsigned(std::ceil(std::fabs(radius) * 0.8f));
    return n < 12 ? 12 : (n > 96 ? 96 : n);
}
} // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    DrawNode* d = createAndInit<DrawNode>();
    if (d) d->setLineWidth(defaultLineWidth);
    return d;
}

bool DrawNode::init() {
    if (!Node::init()) return false;
    if (!getGLProgram()) setGLProgram(draw::builtIn(GLProgram::SHADER_NAME_POSITION_COLOR));
    return true;
}

// Must be called with the full count before the first add(), whose cast to 16 bits relies on this
// limit.
bool DrawNode::room(size_t vertices) const {
    if (_points.size() + vertices <= kMaxVertices) return true;
    log("DrawNode: more than %zu vertices; shape dropped", kMaxVertices);
    return false;
}

uint16_t DrawNode::add(const Vec2& p, const Color4F& c) {
    _points.push_back(Point{p, c});
    return uint16_t(_points.size() - 1);
}

void DrawNode::triangle(uint16_t a, uint16_t b, uint16_t c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

// The triangles share the first point, so n points give n - 2 of them: four corners become 0,1,2
// and 0,2,3. Fewer than three points draw nothing.
void DrawNode::fan(const std::vector<Vec2>& outline, const Color4F& color) {
    if (outline.size() < 3 || !room(outline.size())) return;
    uint16_t first = add(outline[0], color);
    uint16_t prev = add(outline[1], color);
    for (size_t i = 2; i < outline.size(); ++i) {
        uint16_t cur = add(outline[i], color);
        triangle(first, prev, cur);
        prev = cur;
    }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, 0.f, segmentsFor(radius), color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0.f) return;
    Vec2 d = to - from;
    float len = d.length();
    // Without a length there is no direction to build the sides from, and dividing by it below
    // would fail, so the round ends merge into one dot.
    if (len <= 1e-6f) {
        drawDot(from, radius, color);
        return;
    }
    // Perpendicular to the segment and radius long, so adding and subtracting it gives the two
    // long sides.
    Vec2 n = Vec2(-d.y, d.x) * (radius / len);
    unsigned half = segmentsFor(radius) / 2;
    // Four for the body, and at each end a centre, a starting rim point and half more rim points.
    // Radius 5 has half = 6, so 4 + 2 * 8 = 20 vertices.
    if (!room(4 + 2 * (half + 2))) return;
    // The body, then a half disc at each end.
    uint16_t a = add(from + n, color), b = add(from - n, color), c = add(to + n, color), e = add(to - n, color);
    triangle(a, b, c);
    triangle(c, b, e);
    float base = std::atan2(n.y, n.x);
    for (int end = 0; end < 2; ++end) {
        Vec2 centre = end == 0 ? from : to;
        // Half a turn onwards from the side vector bulges away from the body at from; the other
        // end starts on the opposite side to do the same. For a segment along +x the first arc
        // runs from 90 to 270 degrees.
        float start = end == 0 ? base : base + kPi;
        uint16_t mid = add(centre, color);
        uint16_t prev = add(centre + Vec2(std::cos(start), std::sin(start)) * radius, color);
        for (unsigned i = 1; i <= half; ++i) {
            float ang = start + kPi * float(i) / float(half);
            uint16_t cur = add(centre + Vec2(std::cos(ang), std::sin(ang)) * radius, color);
            triangle(mid, prev, cur);
            prev = cur;
        }
    }
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!vertices || count < 3) return;
    std::vector<Vec2> outline(vertices, vertices + count);
    // The fill goes in before the border so that the border is drawn over it.
    if (fill.a > 0.f) fan(outline, fill);
    if (borderWidth > 0.f && border.a > 0.f)
        for (int i = 0; i < count; ++i) drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, border);
}

void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
    drawPolygon(vertices, count, color, 0.f, color);
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    // The corners go round the rectangle; listed in crossing order, the fan would not cover it.
    const Vec2 v[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    drawSolidPoly(v, 4, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Vec2 d = to - from;
    float len = d.length();
    if (len <= 1e-6f || !room(4)) return;
    // The width is built into the vertices here, so a later setLineWidth changes only lines drawn
    // after it.
    Vec2 n = Vec2(-d.y, d.x) * (_lineWidth * 0.5f / len);
    uint16_t a = add(from + n, color), b = add(from - n, color), c = add(to + n, color), e = add(to - n, color);
    triangle(a, b, c);
    triangle(c, b, e);
}

void DrawNode::drawPoly(const Vec2* vertices, int count, bool closed, const Color4F& color) {
    if (!vertices || count < 2) return;
    for (int i = 0; i + 1 < count; ++i) drawLine(vertices[i], vertices[i + 1], color);
    // With two points the closing line would only repeat the first one backwards.
    if (closed && count > 2) drawLine(vertices[count - 1], vertices[0], color);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    const Vec2 v[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    drawPoly(v, 4, true, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    if (!room(3)) return;
    // The compiler may run the three add() calls in any order, but each returned index still
    // reaches its own corner.
    triangle(add(a, color), add(b, color), add(c, color));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    if (radius <= 0.f || segments < 3) return;
    // Capped at 1024 sides. angle, in radians, sets where the first rim point lies.
    segments = segments > 1024 ? 1024 : segments;
    std::vector<Vec2> outline;
    outline.reserve(segments);
    for (unsigned i = 0; i < segments; ++i) {
        float a = angle + 2.f * kPi * float(i) / float(segments);
        outline.push_back(center + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    fan(outline, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool lineToCenter,
                          const Color4F& color) {
    if (radius <= 0.f || segments < 3) return;
    segments = segments > 1024 ? 1024 : segments;
    std::vector<Vec2> outline;
    for (unsigned i = 0; i < segments; ++i) {
        float a = angle + 2.f * kPi * float(i) / float(segments);
        outline.push_back(center + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    drawPoly(outline.data(), int(outline.size()), true, color);
    // outline[0] lies at angle, so this line shows how far the circle is turned.
    if (lineToCenter) drawLine(center, outline[0], color);
}

void DrawNode::clear() {
    _points.clear();
    _indices.clear();
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || _indices.empty()) return;
    const Color3B& dc = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.f;
    std::vector<Vertex> v(_points.size());
    for (size_t i = 0; i < _points.size(); ++i) {
        const Point& p = _points[i];
        v[i].position = t.apply(p.position);
        // The node's colour and opacity scale the straight colour first, and premultiplying comes
        // last. Alpha 0.5 at opacity 128 ends as 64, and full red under it as 64 too.
        v[i].color = draw::premultiplied(
            Color4F(p.color.r * dc.r / 255.f, p.color.g * dc.g / 255.f, p.color.b * dc.b / 255.f, p.color.a * opacity));
    }
    renderer->addTriangles(draw::stateFor(this, nullptr, _blendFunc, nullptr, GLProgram::SHADER_NAME_POSITION_COLOR),
                           v.data(), v.size(), _indices.data(), _indices.size());
}

} // namespace eng
