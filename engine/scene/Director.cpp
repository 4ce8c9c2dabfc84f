// The running scene, the fixed-step and real-time frame loops, and the services shared by all nodes.
#include "engine/scene/Director.h"

#include <thread>

#include "engine/action/ActionManager.h"
#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace eng {

// Holds the running scene and drives each frame. mainLoop() measures the time, calls step() and
// then swaps and sleeps; step() runs the scheduler, then the actions, then draws, and empties the
// autorelease pool last. Scene changes may come from callbacks inside a step, so the old scene is
// let go through that pool rather than at once, except in purge(). _runningScene carries the
// director's own reference.
Director* Director::getInstance() {
    // Never destroyed: nodes that die during static destruction still reach the scheduler.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()) {}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene with no scene");
        return;
    }
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _runningScene = scene;
    scene->onEnter();
    // onEnter() may itself change scenes; the second callback is then left out.
    if (_runningScene == scene) scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene with no scene");
        return;
    }
    if (scene == _runningScene) return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    scene->retain();  // the director's reference
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    if (transition && transition->getOutScene() == _runningScene) {
        // The transition holds the old scene and carries it through its exit when it is done.
        _runningScene->autorelease();
        _runningScene = nullptr;
    } else {
        dropRunningScene(false);
    }
    _runningScene = scene;
    // A finishing transition has entered its incoming scene already.
    if (!scene->isRunning()) {
        scene->onEnter();
        if (_runningScene == scene) scene->onEnterTransitionDidFinish();
    }
}

void Director::dropRunningScene(bool now) {
    Scene* old = _runningScene;
    if (!old) return;
    // Cleared before the callbacks, so a scene change made from them cannot drop the same scene
    // twice.
    _runningScene = nullptr;
    if (old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    old->cleanup();
    // Deferred: the old scene may be the one whose callback is running.
    if (now)
        old->release();
    else
        old->autorelease();
}

void Director::step(float dt) {
    if (!_animating || _ended) return;
    if (_inStep) {
        log("Director: step called from inside a frame; ignored");
        return;
    }
    _inStep = true;
    _deltaTime = dt < 0.f ? 0.f : dt;
    _scheduler->update(_deltaTime);
    // The scheduler gets the raw time, the actions the scaled one: at scale 0.5, a step of 0.02 s
    // moves them by 0.01 s. The scale is read after the update, so a change made by a callback
    // counts in this frame.
    _actionManager->update(_deltaTime * _scheduler->getTimeScale());
    if (_renderer && _runningScene) {
        _renderer->beginFrame();
        _runningScene->visit(_renderer, AffineTransform::identity());
        _renderer->endFrame();
    }
    ++_totalFrames;
    // Objects autoreleased during the frame last until it has been drawn. _inStep is still set, so
    // a step() called while they die is ignored.
    AutoreleasePool::getInstance()->clear();
    _inStep = false;
}

void Director::mainLoop() {
    if (_ended) return;
    auto now = std::chrono::steady_clock::now();
    float dt = static_cast<float>(_animationInterval);
    if (_nextDeltaTimeZero) {
        // Despite the flag's name, this frame gets one full interval, not zero.
        _nextDeltaTimeZero = false;
    } else {
        // Measured from frame start to frame start; 0.2 s passes unchanged, 0.3 s becomes one
        // interval.
        dt = std::chrono::duration<float>(now - _lastFrame).count();
        // A stall (a debugger, a dragged window) must not fast-forward the game in one jump.
        if (dt > 0.25f) dt = static_cast<float>(_animationInterval);
    }
    _lastFrame = now;
    step(dt);
    if (GLView* view = _view) view->swapBuffers();
    auto deadline = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(_animationInterval));
    // The deadline runs from the frame's start, so the work is part of the interval; a late frame
    // does not wait at all.
    std::this_thread::sleep_until(deadline);
}

void Director::startAnimation() {
    // The paused time must not count as a frame; a call while already running leaves the clock
    // alone.
    if (!_animating) _nextDeltaTimeZero = true;
    _animating = true;
}

void Director::stopAnimation() { _animating = false; }

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) _animationInterval = seconds;
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size::ZERO; }
Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size::ZERO; }
Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::setOpenGLView(GLView* view) { safeAssign(_view, view); }

void Director::purge() {
    // The scene goes first, so its exit callbacks run before the services are emptied.
    dropRunningScene(true);
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    AutoreleasePool::getInstance()->clear();
}

void Director::resetForTests() {
    Director* d = getInstance();
    d->purge();
    d->_scheduler->reset();
    d->_eventDispatcher->setEnabled(true);
    NotificationCenter::getInstance()->removeEverything();
    d->setOpenGLView(nullptr);
    d->_renderer = nullptr;
    d->_animating = true;
    d->_ended = false;
    d->_inStep = false;
    d->_nextDeltaTimeZero = true;
    d->_animationInterval = DEFAULT_ANIMATION_INTERVAL;
    d->_totalFrames = 0;
    d->_deltaTime = 0.f;
    // purge() emptied the pool before the steps above, which may have filled it again.
    AutoreleasePool::getInstance()->clear();
}

} // namespace eng
