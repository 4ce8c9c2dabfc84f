// The director: the running scene, the frame loop and the per-frame services every node reaches.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/base/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static constexpr double DEFAULT_ANIMATION_INTERVAL = 1.0 / 60.0;

    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    /// The process-wide texture cache (TextureCache::getInstance()).
    TextureCache* getTextureCache() const;

    Scene* getRunningScene() const { return _runningScene; }
    /// Makes the scene the running one at once: it enters now. With a scene running, it replaces it.
    void runWithScene(Scene* scene);
    /// The old scene exits and is cleaned up at once, but lives on until the end of the frame, so that
    /// a callback of the old scene may call this.
    void replaceScene(Scene* scene);

    /// One frame of `dt` seconds: the main-thread queue, the scheduler (updates, then timers), the
    /// actions, drawing (when a renderer is set), then the autorelease pool. Nothing while stopped.
    void step(float dt);
    /// One real-time frame: steps by the time since the last frame, then sleeps out the frame interval.
    void mainLoop();

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }

    /// Ends the frame loop (the application's run() returns).
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    /// The design size (the frame size without a design resolution; zero without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    /// Retained.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    /// Not owned: the caller keeps it alive while it is set.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    uint64_t getTotalFrames() const { return _totalFrames; }
    /// The dt of the last frame stepped.
    float getDeltaTime() const { return _deltaTime; }

    /// The running scene exits and goes; every timer, action and listener goes; the pool drains.
    void purge();
    /// purge(), then the view, the renderer, notifications and the frame counters are reset as well,
    /// with the animation running, so that the next test starts clean.
    static void resetForTests();

private:
    Director();
    ~Director() = default;
    void dropRunningScene(bool now);

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Scene* _runningScene = nullptr;
    GLView* _view = nullptr;
    Renderer* _renderer = nullptr;
    bool _animating = true;
    bool _ended = false;
    bool _inStep = false;
    bool _nextDeltaTimeZero = true;
    double _animationInterval = DEFAULT_ANIMATION_INTERVAL;
    uint64_t _totalFrames = 0;
    float _deltaTime = 0.f;
    std::chrono::steady_clock::time_point _lastFrame;
};

} // namespace eng
