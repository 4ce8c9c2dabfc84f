// A progress timer that empties a rounded rectangle's border clockwise from the top centre.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

/// The border band lies between the sprite's outline and the inner rectangle from `origin` to `top`
/// (alpha points: fractions of the sprite's width and height). As the percentage grows, a point runs
/// clockwise round the border from the top centre and the node shows what it has not yet covered: the
/// whole sprite at 0, nothing at 100. Drawn as one strip of twelve vertices; the sprite itself is not
/// drawn.
class MyProgressTimerFillet : public eng::Node {
public:
    static constexpr int VERTEX_COUNT = 12;

    /// Null without a sprite. The corners get the radius max(5% of the width, 5% of the height).
    static MyProgressTimerFillet* create(eng::Sprite* sprite);
    MyProgressTimerFillet() = default;
    ~MyProgressTimerFillet() override;
    bool initWithSprite(eng::Sprite* sprite);

    std::string getDescription() const override { return "MyProgressTimerFillet"; }

    void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) override;
    /// Every vertex takes the colour of the sprite's quad.
    virtual void updateColor();

    /// Clamped to 0..100; rebuilds every time.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }

    /// The inner corner near the bottom-left: each coordinate clamped to 0..0.5, then both made the same
    /// radius k = max(x * W, y * H), so the origin becomes (k / W, k / H). Nothing without a sprite.
    void setOrigin(eng::Vec2 origin);
    eng::Vec2 getOrigin() const { return _origin; }
    /// The inner corner near the top-right: a coordinate below 0.5 counts as 0.5 from the edge, any other
    /// as 1 - min(coordinate, 1); k = the larger distance in points; the top becomes (1 - k / W, 1 - k / H).
    void setTop(eng::Vec2 top);
    eng::Vec2 getTop() const { return _top; }

    /// Takes the sprite (retained) with its content size and drops the built strip; no rebuild.
    void setSprite(eng::Sprite* sprite);
    eng::Sprite* getSprite() const { return _sprite; }

    /// Corner `index` (0 to 3) of the unit square: (0, 1), (0, 0), (1, 0), (1, 1); (0, 0) for any other.
    static eng::Vec2 boundaryTexCoord(char index);

    /// The strip's vertices in node space (null after a sprite change until the next build).
    const eng::Vertex* getVertexData() const { return _vertexData.empty() ? nullptr : _vertexData.data(); }
    int getVertexDataCount() const { return _vertexDataCount; }

private:
    void takeSprite(eng::Sprite* sprite);
    void rebuild();
    void setVertices(const std::vector<eng::Vec2>& alpha);

    float _percentage = 0.f;
    eng::Sprite* _sprite = nullptr;
    int _vertexDataCount = 0;
    std::vector<eng::Vertex> _vertexData;
    eng::Vec2 _origin;
    eng::Vec2 _top;
};
