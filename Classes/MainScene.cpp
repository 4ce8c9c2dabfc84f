// The one scene: screens come and go below an overlay node that lets one finger at a time through.
#include "MainScene.h"

#include "SceneManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"

MainScene* MainScene::create() { return eng::createAndInit<MainScene>(); }

MainScene::~MainScene() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    SceneManager::getInstance()->sceneDestroyed(this);
}

bool MainScene::init() {
    if (!eng::Scene::init()) return false;
    overlay = eng::Node::create();
    overlay->setName("__touch_overlay__");
    addChild(overlay, kOverlayZOrder);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, overlay);
    return true;
}

void MainScene::onEnter() {
    eng::Scene::onEnter();
    auto* center = eng::NotificationCenter::getInstance();
    // Entering again (after the scene was replaced and came back) must not double the observers.
    center->removeObserver(this, "app_enter_background");
    center->removeObserver(this, "app_enter_foreground");
    center->addObserver(this, "app_enter_background", [this](eng::Ref* object) { onEnterBack(object); });
    center->addObserver(this, "app_enter_foreground", [this](eng::Ref* object) { onEnterFore(object); });
    SceneManager* manager = SceneManager::getInstance();
    manager->init(this);
    manager->gotoScene(SCENE_LOADING);
}

void MainScene::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void MainScene::removeAllChildrenWithCleanup(bool cleanup) {
    if (!overlay) {
        eng::Scene::removeAllChildrenWithCleanup(cleanup);
        return;
    }
    // Taken out without cleanup first, so that its touch listener survives the removal.
    overlay->retain();
    removeChild(overlay, false);
    eng::Scene::removeAllChildrenWithCleanup(cleanup);
    addChild(overlay, kOverlayZOrder);
    overlay->release();
}

bool MainScene::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (touchFilterOn && touchCount <= 0) {
        eng::NotificationCenter::getInstance()->postNotification("touch_begin");
    } else {
        event->stopPropagation();
    }
    touchesDown.insert(touch->getID());
    touchCount = static_cast<int>(touchesDown.size());
    return true;
}

void MainScene::onTouchMoved(eng::Touch*, eng::Event*) {}

void MainScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // Only touches counted since the last reset come off the count: the late end of one from before
    // would otherwise let the next second finger through.
    touchesDown.erase(touch->getID());
    touchCount = static_cast<int>(touchesDown.size());
}

void MainScene::resetTouchCount() {
    // A touch whose end was lost while the application was away must not block every later touch.
    touchesDown.clear();
    touchCount = 0;
}

void MainScene::onEnterBack(eng::Ref*) {
    resetTouchCount();
    SceneManager::getInstance()->setIsPauseKeyboard(true);
}

void MainScene::onEnterFore(eng::Ref*) {
    resetTouchCount();
    scheduleOnce([](float) { SceneManager::getInstance()->setIsPauseKeyboard(false); }, 1.0f,
                 kDelayResumeKeyboardKey);
}
