// The base of scene transitions: carries both scenes through their enter and exit hooks.
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {

// Stands between two scenes by holding a reference to each and relaying lifecycle calls and
// drawing to them, as neither is added as a child. Entering begins the outgoing scene's exit and
// enters the incoming one; finish() then hands the incoming scene to the director. The _finished
// flag set there decides whether exit and cleanup treat that scene as arrived or as dropped.
TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* t = new TransitionScene();
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no scene to go to");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = duration > 0.f ? duration : 0.f;
    safeAssign(_inScene, scene);
    Scene* running = Director::getInstance()->getRunningScene();
    if (running == scene) {
        log("TransitionScene: the incoming scene is already running");
        return false;
    }
    // With no scene running this stays null, which is why each use of _outScene is guarded while
    // _inScene is used directly.
    safeAssign(_outScene, running);
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_outScene && _outScene->isRunning()) _outScene->onExitTransitionDidStart();
    if (!_inScene->isRunning()) _inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_outScene && _outScene->isRunning()) _outScene->onExit();
    if (_finished)
        _inScene->onEnterTransitionDidFinish();
    else if (_inScene->isRunning())
        _inScene->onExit();  // dropped before it finished: the incoming scene never arrives
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene) _outScene->cleanup();
    // Only an incoming scene that never arrived is cleaned up here; after finish() it is the
    // director's next scene and must keep its state.
    if (!_finished) _inScene->cleanup();
}

void TransitionScene::finish() {
    if (_finished) return;
    // Set before the director is called, so that a repeated call returns early and an onExit that
    // follows takes the arrived branch.
    _finished = true;
    _inScene->setVisible(true);
    // The director sees a transition leaving for the scene it has already entered.
    if (Director::getInstance()->getRunningScene() == this) Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::hideOutShowIn() {
    _inScene->setVisible(true);
    if (_outScene) _outScene->setVisible(false);
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (_outScene) _outScene->visit(renderer, parentToWorld);
    _inScene->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

std::string TransitionScene::getDescription() const { return "TransitionScene"; }

} // namespace eng
