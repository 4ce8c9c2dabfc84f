// Shapes drawn in a node's own space: dots, segments, polygons, rectangles, circles, lines.
#pragma once

#include <vector>

#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace eng {

/// Everything drawn so far stays until clear(), as untextured triangles in one command. Colours are
/// straight (not premultiplied); the node's displayed colour and opacity scale them at draw time.
/// Polygons are filled as fans, so fills assume convex outlines.
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 1.f);
    bool init() override;
    std::string getDescription() const override { return "DrawNode"; }

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    /// A thick line with round ends, `radius` being half its thickness.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// Filled, with a border of `borderWidth` (0: none).
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// Outlines, one line width wide.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawPoly(const Vec2* vertices, int count, bool closed, const Color4F& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool lineToCenter,
                    const Color4F& color);
    void clear();

    void setLineWidth(float width) { _lineWidth = width > 0.f ? width : 1.f; }
    float getLineWidth() const { return _lineWidth; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    size_t getVertexCount() const { return _points.size(); }
    size_t getTriangleCount() const { return _indices.size() / 3; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Point {
        Vec2 position;
        Color4F color;
    };
    uint16_t add(const Vec2& p, const Color4F& c);
    void triangle(uint16_t a, uint16_t b, uint16_t c);
    bool room(size_t vertices) const;
    void fan(const std::vector<Vec2>& outline, const Color4F& color);

    std::vector<Point> _points;
    std::vector<uint16_t> _indices;
    float _lineWidth = 1.f;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace eng
