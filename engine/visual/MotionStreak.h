// A fading ribbon left behind a moving node.
#pragma once

#include <vector>

#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

/// Every frame the streak's position (in its parent's space) is added as a point when it has moved at
/// least the minimum segment length; points older than the fade time go. The ribbon, `stroke` wide,
/// is drawn along the points, from transparent at the oldest to the streak's colour at the newest, in
/// the parent's space (the streak's own scale and rotation do not bend it).
class MotionStreak : public Node {
public:
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, const std::string& imageFile);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    ~MotionStreak() override;
    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    std::string getDescription() const override { return "MotionStreak"; }

    /// Forgets every point.
    void reset();
    void tintWithColor(const Color3B& color) { setColor(color); }
    void setFastMode(bool fast) { _fastMode = fast; }
    bool isFastMode() const { return _fastMode; }
    void setStartingPositionInitialized(bool initialized) { _startingPositionInitialized = initialized; }
    bool isStartingPositionInitialized() const { return _startingPositionInitialized; }
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    size_t getPointCount() const { return _points.size(); }

    using Node::setPosition;
    void setPosition(const Vec2& position) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Point {
        Vec2 position;
        float age;
    };
    std::vector<Point> _points;
    Texture2D* _texture = nullptr;
    float _fade = 1.f;
    float _minSeg = 0.f;
    float _stroke = 1.f;
    bool _fastMode = false;
    bool _startingPositionInitialized = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace eng
