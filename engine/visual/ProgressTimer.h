// Reveals part of a sprite as a percentage runs from 0 to 100: a bar wipe or a radial sweep.
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite;

/// The sprite is not drawn itself; the timer draws the revealed part of it. Points are worked out in
/// the sprite's unit square ("alpha" space: x from the left edge, y from the bottom edge, 0 to 1) and
/// mapped onto the sprite's quad. Radial: a sweep around the midpoint starting straight up, clockwise
/// (counter-clockwise reversed). Bar: a rectangle that grows from the midpoint along the axes whose bar
/// change rate is 1 (an axis with rate 0 is always shown whole); reversed, the bar shows the rest.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;
    bool init() override { return initWithSprite(nullptr); }
    bool initWithSprite(Sprite* sprite);
    std::string getDescription() const override { return "ProgressTimer"; }

    Sprite* getSprite() const { return _sprite; }
    /// Retained; the content size becomes the sprite's.
    void setSprite(Sprite* sprite);
    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    float getPercentage() const { return _percentage; }
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    bool isReverseDirection() const { return _reverse; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    void setReverseProgress(bool reverse) { _reverse = reverse; }
    const Vec2& getMidpoint() const { return _midpoint; }
    /// Clamped to the unit square.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    /// Each component clamped to 0..1.
    void setBarChangeRate(const Vec2& rate);

    /// Passed on to the sprite too.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    /// The revealed region's vertices in node space (a fan for radial, quads for bar) and the
    /// triangles over them.
    void buildGeometry(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    Vertex vertexAt(const Vec2& alpha) const;
    void buildRadial(std::vector<Vertex>& v, std::vector<uint16_t>& idx) const;
    void buildBar(std::vector<Vertex>& v, std::vector<uint16_t>& idx) const;

    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0.f;
    bool _reverse = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
};

/// Runs a progress timer's percentage to a value from wherever it is.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    std::string getDescription() const override { return "ProgressTo"; }
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _to = 0.f;
    float _from = 0.f;
};

/// Runs a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);
    std::string getDescription() const override { return "ProgressFromTo"; }
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    float _from = 0.f;
    float _to = 0.f;
};

} // namespace eng
