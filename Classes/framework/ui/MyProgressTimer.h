// A progress timer that reveals a sprite along an L-shaped band: one side, a rounded corner, the next side.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

/// The sprite itself is never drawn: the node draws a strip of five vertices whose corners are points
/// of the sprite's unit square (alpha points), so the part of the sprite inside the band shows.
/// Type TL runs up the right edge from the cropping height, round the top-right corner and leftwards
/// along the top; type LT runs leftwards along the bottom, round the bottom-left corner and up the left
/// edge to the height H - croppingH. The band is `radius` points wide.
class MyProgressTimer : public eng::Node {
public:
    enum class ProgressType { TL = 1, LT = 2 };

    static constexpr int VERTEX_COUNT = 5;

    /// Null without a sprite.
    static MyProgressTimer* create(eng::Sprite* sprite, ProgressType type, float radius, float croppingH);
    MyProgressTimer() = default;
    ~MyProgressTimer() override;
    bool initWithSprite(eng::Sprite* sprite, ProgressType type, float radius, float croppingH);

    std::string getDescription() const override { return "MyProgressTimer"; }

    void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) override;
    /// Opacity and colour are the sprite's; the node keeps a copy so that reads through a Node agree.
    uint8_t getOpacity() const;
    void setOpacity(uint8_t opacity) override;
    const eng::Color3B& getColor() const;
    void setColor(const eng::Color3B& color) override;
    /// Every vertex takes the colour of the sprite's quad.
    virtual void updateColor();

    /// Clamped to 0..100; the same value again changes nothing.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setCroppingH(float croppingH);
    float getCroppingH() const { return _croppingH; }
    /// Builds the band again for the current percentage (a no-op without a sprite).
    void updateProgress();

    /// Takes the sprite (retained) with its content size; the band is rebuilt when one was built before.
    void setSprite(eng::Sprite* sprite);
    eng::Sprite* getSprite() const { return _sprite; }

    ProgressType getType() const { return _type; }
    float getRadius() const { return _radius; }

    /// The band's vertices in node space (null until the first build and after a sprite change).
    const eng::Vertex* getVertexData() const { return _vertexData.empty() ? nullptr : _vertexData.data(); }
    int getVertexDataCount() const { return _vertexDataCount; }

private:
    void takeSprite(eng::Sprite* sprite);
    void rebuild();
    void updateTL();
    void updateLT();
    /// Writes the alpha points into the vertex array (allocated on first use).
    void setVertices(const eng::Vec2 (&alpha)[VERTEX_COUNT]);

    eng::Sprite* _sprite = nullptr;
    float _percentage = 0.f;
    int _vertexDataCount = 0;
    std::vector<eng::Vertex> _vertexData;
    ProgressType _type = ProgressType::TL;
    float _radius = 0.f;
    float _croppingH = 0.f;
};

namespace progress_path {

/// pi one float step below its single-precision value, as the band lengths use it.
constexpr float kPi = 3.1415925f;

/// The position (between the quad's bottom-left and top-right corners) of an alpha point.
eng::Vec2 vertexFromAlphaPoint(const eng::Sprite* sprite, const eng::Vec2& alpha);
/// The texture coordinate of an alpha point; x and y exchange for a frame stored turned in its atlas.
eng::Vec2 textureCoordFromAlphaPoint(const eng::Sprite* sprite, eng::Vec2 alpha);
/// Records a triangle strip of node-space vertices with the sprite's texture and blend function and the
/// node's program.
void drawStrip(const eng::Node* node, const eng::Sprite* sprite, eng::Renderer* renderer,
               const eng::AffineTransform& nodeToWorld, const std::vector<eng::Vertex>& vertices);

} // namespace progress_path
