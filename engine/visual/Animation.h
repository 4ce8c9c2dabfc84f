// Frame animations: a list of sprite frames with their delays, a cache of them by name, and the action
// that plays one on a sprite.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/Ref.h"

namespace eng {

class SpriteFrame;

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    AnimationFrame() = default;
    ~AnimationFrame() override;
    bool init(SpriteFrame* frame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    float getDelayUnits() const { return _delayUnits; }
    AnimationFrame* clone() const { return create(_frame, _delayUnits); }

private:
    SpriteFrame* _frame = nullptr;
    float _delayUnits = 1.f;
};

class Animation : public Ref {
public:
    static Animation* create();
    /// Each frame lasts `delay` seconds; the whole runs `loops` times.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0.f,
                                             unsigned int loops = 1);
    /// From frame names of the frame cache; names it lacks are logged and left out (null when none is left).
    static Animation* createWithSpriteFrameNames(const std::vector<std::string>& names, float delay,
                                                 unsigned int loops = 1);
    Animation() = default;
    ~Animation() override;
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<AnimationFrame*>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float d) { _delayPerUnit = d < 0.f ? 0.f : d; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    /// Whether Animate puts the sprite's first frame back when it stops.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    /// One loop's length in seconds.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    Animation* clone() const;

private:
    std::vector<AnimationFrame*> _frames;  // retained
    float _delayPerUnit = 0.f;
    float _totalDelayUnits = 0.f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void resetForTests();

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> _animations;
};

/// Shows an animation's frames on a sprite target over the animation's duration times its loops.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate() = default;
    ~Animate() override;
    bool init(Animation* animation);
    std::string getDescription() const override { return "Animate"; }
    Animation* getAnimation() const { return _animation; }
    /// The index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrameIndex; }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    void show(size_t index);

    Animation* _animation = nullptr;
    std::vector<float> _splitTimes;
    size_t _nextFrame = 0;
    unsigned int _executedLoops = 0;
    int _currentFrameIndex = -1;
    SpriteFrame* _origFrame = nullptr;
};

} // namespace eng
