// Frame animations, their cache and the Animate action.
#include "engine/visual/Animation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Texture2D.h"

namespace eng {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    return createAndInit<AnimationFrame>(frame, delayUnits);
}

AnimationFrame::~AnimationFrame() {
    if (_frame) _frame->release();
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    if (!frame) return false;
    // The frame is held until the destructor releases it.
    safeAssign(_frame, frame);
    // Negative delays become 0, as does NaN, since its comparison fails. Split times therefore
    // never run backwards.
    _delayUnits = delayUnits > 0.f ? delayUnits : 0.f;
    return true;
}

Animation* Animation::create() { return createAndInit<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    Animation* a = create();
    a->setDelayPerUnit(delay);
    a->setLoops(loops);
    // addSpriteFrame leaves out null entries, so the animation may hold fewer frames than the
    // list.
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    return a;
}

Animation* Animation::createWithSpriteFrameNames(const std::vector<std::string>& names, float delay, unsigned int loops) {
    std::vector<SpriteFrame*> frames;
    for (const std::string& n : names) {
        SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(n);
        if (f)
            frames.push_back(f);
        else
            log("Animation: no sprite frame named '%s'", n.c_str());
    }
    // Missing names shorten the animation rather than leave a gap: three names with one missing,
    // at 0.1 seconds each, play for 0.2 seconds.
    if (frames.empty()) return nullptr;
    return createWithSpriteFrames(frames, delay, loops);
}

Animation::~Animation() {
    for (AnimationFrame* f : _frames) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    AnimationFrame* f = AnimationFrame::create(frame, 1.f);
    if (!f) return;
    // The list stores bare pointers, so each entry needs its own reference, matched by the release
    // in the destructor.
    f->retain();
    _frames.push_back(f);
    // Kept in step with the list, because getDuration and the split times of Animate both depend
    // on this sum.
    _totalDelayUnits += 1.f;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("Animation: cannot load '%s'", file.c_str());
        return;
    }
    // The frame covers the whole texture.
    addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(Vec2::ZERO, t->getContentSize())));
}

// The copy gets its own list but shares the AnimationFrame objects. Adding a frame to one
// animation doesn't affect the other, and each holds its own reference, so either may be destroyed
// first.
Animation* Animation::clone() const {
    Animation* a = create();
    a->_delayPerUnit = _delayPerUnit;
    a->_loops = _loops;
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    for (AnimationFrame* f : _frames) {
        f->retain();
        a->_frames.push_back(f);
    }
    a->_totalDelayUnits = _totalDelayUnits;
    return a;
}

AnimationCache* AnimationCache::getInstance() {
    // Created on first use and never deleted, so it takes no part in the destruction of statics at
    // exit.
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // An existing entry with the same name is replaced, and the cache drops its reference to the
    // old animation.
    _animations[name] = animation;
}

// The caller gets a bare pointer and must retain the animation to keep it beyond its removal from
// the cache.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = _animations.find(name);
    if (it == _animations.end()) return;
    RefPtr<Animation> held = std::move(it->second);  // let go of only once it is out of the cache
    _animations.erase(it);
}

void AnimationCache::resetForTests() {
    auto all = std::move(_animations);  // released when `all` goes, with the cache already empty
    _animations.clear();
}

Animate* Animate::create(Animation* animation) { return createAndInit<Animate>(animation); }

Animate::~Animate() {
    if (_animation) _animation->release();
    if (_origFrame) _origFrame->release();
}

bool Animate::init(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        log("Animate: no animation, or one without frames");
        return false;
    }
    float single = animation->getDuration();
    // The action spans all loops: four frames of one unit at 0.1 seconds, looped 3 times, give 0.4
    // * 3 = 1.2 seconds.
    if (!initWithDuration(single * float(animation->getLoops()))) return false;
    safeAssign(_animation, animation);
    // The moment (as a fraction of one loop) each frame comes up.
    _splitTimes.clear();
    float accumulated = 0.f;
    float units = animation->getTotalDelayUnits();
    for (AnimationFrame* f : animation->getFrames()) {
        // Delays of 1, 1 and 2 units total 4 and give split times of 0, 0.25 and 0.5. When the
        // total is 0 every frame is due at 0, which also avoids dividing by zero.
        _splitTimes.push_back(units > 0.f ? accumulated / units : 0.f);
        accumulated += f->getDelayUnits();
    }
    return true;
}

// The new action plays its own copy of the animation, so changing the loops or delay of one leaves
// the other alone.
Animate* Animate::clone() const { return Animate::create(_animation->clone()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = _animation->getFrames().rbegin(); it != _animation->getFrames().rend(); ++it)
        frames.push_back((*it)->getSpriteFrame());
    Animation* a = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    // createWithSpriteFrames takes only the delay and loop count, so this flag has to be carried
    // over separately.
    a->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(a);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) log("Animate: the target is not a sprite");
    // An action can be started again; the frame saved by an earlier run is released before a new
    // one is taken.
    if (_origFrame) {
        _origFrame->release();
        _origFrame = nullptr;
    }
    // Saved here, before update shows anything, so that stop can put back what the sprite had
    // before the animation.
    if (sprite && _animation->getRestoreOriginalFrame()) {
        _origFrame = sprite->getSpriteFrame();
        if (_origFrame) _origFrame->retain();
    }
    _nextFrame = 0;
    _executedLoops = 0;
    _currentFrameIndex = -1;
}

void Animate::stop() {
    // Restoring needs the target, so it comes before the base class stop.
    if (_origFrame && _animation->getRestoreOriginalFrame())
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_origFrame);
    ActionInterval::stop();
}

void Animate::show(size_t index) {
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
        sprite->setSpriteFrame(_animation->getFrames()[index]->getSpriteFrame());
    }
    // Recorded even when the target is not a sprite, so the index still advances.
    _currentFrameIndex = int(index);
}

// Turns overall progress into a loop number and a position within that loop, then shows the latest
// frame due. With 2 loops and split times 0, 0.25 and 0.5, t = 0.7 scales to 1.4: loop 1, position
// 0.4, so frame 1 is shown. The search resumes from _nextFrame, which relies on t not falling
// during a run.
void Animate::update(float t) {
    const size_t n = _animation->getFrames().size();
    if (t >= 1.f) {
        // The end: the last frame of the last loop, whatever steps came before.
        if (_currentFrameIndex != int(n - 1)) show(n - 1);
        _nextFrame = n;
        return;
    }
    // A loop count of 0 is treated as 1, so the position still advances with t.
    unsigned loops = _animation->getLoops() > 0 ? _animation->getLoops() : 1;
    float scaled = t * float(loops);
    unsigned loopNumber = unsigned(scaled);
    // A new loop starts the search from the first frame again. A long step may cross several loops
    // at once; only the latest counts.
    if (loopNumber > _executedLoops) {
        _nextFrame = 0;
        _executedLoops = loopNumber;
    }
    float inLoop = scaled - float(loopNumber);
    for (size_t i = _nextFrame; i < n; ++i) {
        if (_splitTimes[i] <= inLoop) {
            _nextFrame = i + 1;
            // A frame is shown only if the next one is not due yet, so a long step jumps straight
            // to the current frame without setting those it passed.
            if (i + 1 >= n || _splitTimes[i + 1] > inLoop) {
                show(i);
                break;
            }
        } else {
            break;
        }
    }
}

} // namespace eng
