// Replaces the screen layer of the one scene by screen number, through a table the screens fill themselves.
#include "SceneManager.h"

#include <array>

#include "MainScene.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "framework/helper/GameData.h"
#include "framework/ui/DialogMgr.h"

namespace {

// Keeps tables of screen factories, indexed by screen number, and uses them to swap the screen
// shown in the main scene. MainScene::onEnter hands over the scene through init, and until then
// the goto calls change no screen. A change first makes the new screen and only then clears the
// old one, so a failed creation leaves the display as it was. The challenge result takes a path of
// its own, because its factory needs a percentage and the open dialog has to stay. The scene
// pointer is not owned, so the scene's destructor reports back through sceneDestroyed.
constexpr int kScreenTypes = 6;
constexpr std::array<const char*, kScreenTypes> kScreenNames = {
    "SplashLayer", "HomeView", "GameLayer", "ChallengeView", "EventsMainView", "DebugView",
};

// The enum is based on int and can hold numbers outside the table, so this check has to come
// before an index into any of the arrays.
bool inTable(eSceneType type) { return type >= 0 && type < kScreenTypes; }

// Function-local so that screens registering from static initialisers in other files find it built.
std::array<SceneManager::ScreenFactory, kScreenTypes>& factories() {
    static std::array<SceneManager::ScreenFactory, kScreenTypes> table;
    return table;
}

std::array<SceneManager::ScreenFactory, kScreenTypes>& fallbackFactories() {
    static std::array<SceneManager::ScreenFactory, kScreenTypes> table;
    return table;
}

SceneManager::ChallengeResultFactory& challengeResultFactory() {
    static SceneManager::ChallengeResultFactory factory;
    return factory;
}

SceneManager* s_manager = nullptr;

} // namespace

SceneManager* SceneManager::getInstance() {
    if (!s_manager) s_manager = new SceneManager();
    return s_manager;
}

bool SceneManager::registerScreen(eSceneType type, ScreenFactory factory) {
    if (!inTable(type)) return false;
    factories()[type] = std::move(factory);
    return true;
}

bool SceneManager::registerFallbackScreen(eSceneType type, ScreenFactory factory) {
    if (!inTable(type)) return false;
    fallbackFactories()[type] = std::move(factory);
    return true;
}

void SceneManager::registerChallengeResultScreen(ChallengeResultFactory factory) {
    challengeResultFactory() = std::move(factory);
}

SceneManager::ScreenFactory SceneManager::registeredScreen(eSceneType type) {
    return inTable(type) ? factories()[type] : ScreenFactory();
}

SceneManager::ScreenFactory SceneManager::registeredFallbackScreen(eSceneType type) {
    return inTable(type) ? fallbackFactories()[type] : ScreenFactory();
}

SceneManager::ChallengeResultFactory SceneManager::registeredChallengeResultScreen() {
    return challengeResultFactory();
}

const char* SceneManager::screenName(eSceneType type) { return inTable(type) ? kScreenNames[type] : nullptr; }

void SceneManager::init(MainScene* mainScene) { scene = mainScene; }

BasicLayer* SceneManager::createScene(eSceneType type) {
    if (!inTable(type)) return nullptr;
    if (const ScreenFactory& factory = factories()[type]) {
        BasicLayer* screen = factory();
        if (screen) screen->setName(kScreenNames[type]);
        return screen;
    }
    const ScreenFactory& standIn = fallbackFactories()[type];
    return standIn ? standIn() : nullptr;
}

void SceneManager::replaceScreen(eSceneType type) {
    if (!inTable(type)) return;
    if (!scene) {
        eng::log("SceneManager: no scene to show screen %d in", int(type));
        return;
    }
    // The new screen is made before anything of the old one is touched: when it cannot be made, the
    // player keeps the screen and dialog they had instead of an empty scene.
    eng::RefPtr<BasicLayer> screen = createScene(type);
    if (!screen) {
        // Two empty entries mean that nobody registered the type. Otherwise a factory did run and
        // answered null, which gets the other message.
        if (!factories()[type] && !fallbackFactories()[type])
            eng::log("SceneManager: no screen %d is built in; keeping the current one", int(type));
        else
            eng::log("SceneManager: screen %d could not be created; keeping the current one", int(type));
        return;
    }
    BasicLayer::btnTouching = false;
    DialogMgr::getInstance()->closeTop();
    // The scene's override keeps the touch overlay. The old screen is still referenced by
    // currentScreen while it is removed, and is let go by the assignment that follows.
    scene->removeAllChildren();
    currentScreen = screen.get();
    scene->addChild(screen.get(), 0);
}

void SceneManager::gotoScene(eSceneType type, bool) { replaceScreen(type); }

void SceneManager::gotoNextScene(eSceneType type) {
    if (type != SCENE_HOME && type != SCENE_CHALLENGE && type != SCENE_EVENTS) return;
    // Set before the screen is made, so that its factory already sees mode 0. Home leaves the mode
    // alone.
    if (type != SCENE_HOME) GameData::getInstance()->setGameMode(0);
    replaceScreen(type);
}

void SceneManager::gotoNextScene(eSceneType type, float delay) {
    // The timer is registered with the manager as its target, which is how resetForTests can
    // cancel it. When it fires, the call goes through the other overload, so the limit to three
    // screen types holds here too.
    eng::Director::getInstance()->getScheduler()->schedule([this, type](float) { gotoNextScene(type); }, this,
                                                           0.f, 0, delay, false, "delay_to_next_scene");
}

void SceneManager::gotoChallengeScene(float percent) {
    if (!scene) return;
    const ChallengeResultFactory& factory = challengeResultFactory();
    eng::RefPtr<BasicLayer> screen = factory ? factory(percent) : nullptr;
    if (!screen) {
        eng::log("SceneManager: the challenge calendar could not be created; keeping the current screen");
        return;
    }
    // This screen does not come from createScene, so it has to be given its node name here.
    screen->setName(kScreenNames[SCENE_CHALLENGE]);
    // Neither the busy flag nor the open dialog is touched here: the dialog stays above the new calendar.
    eng::Node* dialog = DialogMgr::getInstance()->getTop();
    // Held while they go: a leaving screen may take other children of the scene (its helpers) with it.
    std::vector<eng::RefPtr<eng::Node>> doomed;
    // This loop only collects, and the removal waits for the next one, so the child list does not
    // change while it is being walked.
    for (eng::Node* child : scene->getChildren())
        if (child != scene->getOverlayNode() && child != dialog) doomed.emplace_back(child);
    for (auto& child : doomed) scene->removeChild(child.get(), true);
    currentScreen = screen.get();
    scene->addChild(screen.get(), 0);
}

void SceneManager::setViewVisible(bool visible) {
    if (currentScreen) currentScreen->setVisible(visible);
}

void SceneManager::exitSystem() { eng::Director::getInstance()->end(); }

void SceneManager::bindGlobalTouchListener(eng::Scene* target) {
    if (!target) return;
    globalTouchCount = 0;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();

    eng::Node* swallower = eng::Node::create();
    target->addChild(swallower, MainScene::kOverlayZOrder + 1);
    auto* second = eng::EventListenerTouchOneByOne::create();
    second->setSwallowTouches(true);
    // Sits one step above the counter and so is asked first. The first finger finds the count at 0
    // and passes down to the counter, which makes it 1; a second finger is then claimed and
    // swallowed here, and never counted. Below the counter, this node would swallow the first
    // finger as well.
    second->onTouchBegan = [this](eng::Touch*, eng::Event*) { return globalTouchCount > 0; };
    dispatcher->addEventListenerWithSceneGraphPriority(second, swallower);

    eng::Node* counter = eng::Node::create();
    target->addChild(counter, MainScene::kOverlayZOrder);
    auto* first = eng::EventListenerTouchOneByOne::create();
    first->setSwallowTouches(false);
    first->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        globalTouchCount += 1;
        eng::NotificationCenter::getInstance()->postNotification("touch_begin");
        // Only a listener that claims the touch is told of its end. Without true here the count
        // would never come down again.
        return true;
    };
    auto lift = [this](eng::Touch*, eng::Event*) { globalTouchCount -= 1; };
    first->onTouchEnded = lift;
    first->onTouchCancelled = lift;
    dispatcher->addEventListenerWithSceneGraphPriority(first, counter);
}

void SceneManager::sceneDestroyed(MainScene* dying) {
    // A newer scene may already have been passed to init when an older one is destroyed; the late
    // call must not clear the newer one's pointers.
    if (scene != dying) return;
    scene = nullptr;
    currentScreen = nullptr;
}

void SceneManager::resetForTests() {
    if (!s_manager) return;
    // The manager object itself is kept and reused, so a delayed screen change still waiting would
    // otherwise fire into the next test.
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(s_manager);
    s_manager->isPauseKeyboard = false;
    s_manager->globalTouchCount = 0;
    s_manager->scene = nullptr;
    s_manager->currentScreen = nullptr;
}
