// Screen switching: the registration table, replacement, the kinds of next screen, and failures that keep the old one.
#include <gtest/gtest.h>

#include "MainScene.h"
#include "ProbeScreen.h"
#include "engine/desktop/Driver.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "framework/ui/DialogMgr.h"
#include "support/GameHarness.h"
#include "support/ScopedScreen.h"

namespace {

// Drives the scene manager in a booted game whose six screen types are all replaced by probes.
// Each factory goes through make(), which leaves the newest probe and its type in last and
// lastType; the tests switch screens and compare these with the manager's current screen, the
// children of the scene, the top dialog and the busy flag. openDialog() supplies the dialog that a
// switch has to close or keep. The final test does without the fixture and binds the touch filter
// to a plain scene.
class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest()
        : loading(SCENE_LOADING, [this] { return make(SCENE_LOADING); }),
          home(SCENE_HOME, [this] { return make(SCENE_HOME); }),
          gameScreen(SCENE_GAME, [this] { return make(SCENE_GAME); }),
          calendar(SCENE_CHALLENGE, [this] { return make(SCENE_CHALLENGE); }),
          events(SCENE_EVENTS, [this] { return make(SCENE_EVENTS); }),
          debug(SCENE_DEBUG, [this] { return failing ? nullptr : make(SCENE_DEBUG); }), game() {}

    BasicLayer* make(eSceneType type) {
        // Each call overwrites last, so a test that still needs the previous screen copies the
        // pointer before it switches.
        last = ProbeScreen::create();
        lastType = type;
        return last;
    }
    static SceneManager* manager() { return SceneManager::getInstance(); }
    MainScene* scene() { return static_cast<MainScene*>(game.scene()); }
    /// A dialog as the dialog manager shows one: on the scene at z-order 101, remembered as the top.
    eng::Node* openDialog() {
        eng::Node* dialog = eng::Node::create();
        dialog->setName("dialog_menu");
        DialogMgr::getInstance()->show(dialog);
        return dialog;
    }

    harness::ScopedScreen loading, home, gameScreen, calendar, events, debug;
    // While true, the factory of the debug screen returns null: a type that is registered but
    // cannot be created.
    bool failing = false;
    ProbeScreen* last = nullptr;
    eSceneType lastType = SCENE_LOADING;
    // Declared last because booting already calls make() for the loading screen: the registrations
    // must exist by then, and the initialisers of last and lastType must have run, or they would
    // wipe what that call stored. It is also destroyed first, while the registrations still stand.
    harness::GameHarness game;
};

TEST_F(SceneManagerTest, EachTypeMakesItsScreenNamedAfterItsClass) {
    const std::pair<eSceneType, const char*> table[] = {
        {SCENE_LOADING, "SplashLayer"},   {SCENE_HOME, "HomeView"},          {SCENE_GAME, "GameLayer"},
        {SCENE_CHALLENGE, "ChallengeView"}, {SCENE_EVENTS, "EventsMainView"}, {SCENE_DEBUG, "DebugView"}};
    for (const auto& [type, name] : table) {
        manager()->gotoScene(type);
        SCOPED_TRACE(name);
        // Fatal on purpose: if the factory for this type did not run, last is still the previous
        // screen and the checks below would judge the wrong one.
        ASSERT_EQ(lastType, type);
        EXPECT_EQ(manager()->getCurrentScreen(), last);
        EXPECT_EQ(last->getName(), name);
        EXPECT_EQ(last->getParent(), scene());
        EXPECT_EQ(last->getLocalZOrder(), 0);
        EXPECT_EQ(last->enters, 1);
        // Exactly one screen besides the overlay.
        EXPECT_EQ(scene()->getChildrenCount(), 2u);
    }
    // SCENE_DEBUG is 5, so 6 is the first value past the table and -1 lies below it. Lookups give
    // null and registration gives false for such a type.
    EXPECT_EQ(manager()->createScene(static_cast<eSceneType>(6)), nullptr);
    EXPECT_EQ(manager()->createScene(static_cast<eSceneType>(-1)), nullptr);
    EXPECT_EQ(SceneManager::screenName(static_cast<eSceneType>(6)), nullptr);
    EXPECT_FALSE(SceneManager::registerScreen(static_cast<eSceneType>(6), [] { return nullptr; }));
}

TEST_F(SceneManagerTest, ReplacementClearsTheBusyFlagClosesTheTopDialogAndFreesTheOldScreen) {
    game.step(); // the frame's pool lets go of what start-up made
    // Holding a reference keeps the replaced screen alive for the checks below. It also makes the
    // last one exact: a count of 1 means that the scene, the manager and the pool have all let go.
    eng::RefPtr<ProbeScreen> old = last;
    eng::Node* dialog = openDialog();
    // Keeps the dialog alive after it is closed, so that its parent can still be read.
    eng::RefPtr<eng::Node> dialogHeld = dialog;
    BasicLayer::btnTouching = true;
    manager()->gotoScene(SCENE_HOME, true);
    EXPECT_FALSE(BasicLayer::btnTouching);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(DialogMgr::getInstance()->getTop(), nullptr);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->getReferenceCount(), 1u); // only this test holds it now
}

TEST_F(SceneManagerTest, UnknownUnregisteredAndFailedScreensKeepEverythingAsItWas) {
    ProbeScreen* current = last;
    eng::Node* dialog = openDialog();
    BasicLayer::btnTouching = true;
    failing = true;
    {
        // With an empty factory the events type counts as not built in, which is a different
        // failure from a factory that returns null.
        harness::ScopedScreen nobody(SCENE_EVENTS, nullptr);
        // Four ways to fail: 6 and -1 are out of range, 4 has no factory, and 5 has one that
        // returns null. The new screen must exist before anything is torn down; closing the dialog
        // or clearing the busy flag first would show up in this loop.
        for (int type : {6, -1, static_cast<int>(SCENE_EVENTS), static_cast<int>(SCENE_DEBUG)}) {
            SCOPED_TRACE(type);
            manager()->gotoScene(static_cast<eSceneType>(type));
            EXPECT_EQ(manager()->getCurrentScreen(), current);
            EXPECT_EQ(current->getParent(), scene());
            EXPECT_TRUE(current->isRunning());
            EXPECT_EQ(dialog->getParent(), scene());
            EXPECT_EQ(DialogMgr::getInstance()->getTop(), dialog);
            EXPECT_TRUE(BasicLayer::btnTouching);
        }
    }
    // The two messages tell the failures apart: the factory of 5 ran and gave nothing, while 4 had
    // none to run.
    EXPECT_TRUE(game.logContains("SceneManager: screen 5 could not be created"));
    EXPECT_TRUE(game.logContains("SceneManager: no screen 4 is built in"));
}

TEST_F(SceneManagerTest, NextSceneTakesOnlyHomeCalendarAndEvents) {
    ProbeScreen* current = last;
    eng::Node* dialog = openDialog();
    // A mode other than 0, so that a refused type which reset the mode to classic all the same
    // would be noticed.
    GameData::getInstance()->setGameMode(1);
    for (eSceneType type : {SCENE_GAME, SCENE_LOADING, SCENE_DEBUG}) {
        manager()->gotoNextScene(type);
        EXPECT_EQ(manager()->getCurrentScreen(), current) << type;
        EXPECT_EQ(DialogMgr::getInstance()->getTop(), dialog) << type;
        EXPECT_EQ(GameData::getInstance()->getGameMode(), 1) << type;
    }

    manager()->gotoNextScene(SCENE_HOME); // home keeps the mode
    EXPECT_EQ(last->getName(), "HomeView");
    EXPECT_EQ(last->modeAtEnter, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);

    for (eSceneType type : {SCENE_CHALLENGE, SCENE_EVENTS}) {
        // Set again on each pass, because the pass before has left the mode at 0 and the check
        // would then prove nothing for the second type.
        GameData::getInstance()->setGameMode(2);
        manager()->gotoNextScene(type);
        EXPECT_EQ(lastType, type);
        EXPECT_EQ(last->modeAtEnter, 0) << "classic is set before the new screen's set-up reads it";
    }
}

TEST_F(SceneManagerTest, DelayedNextSceneRunsOnceAfterTheDelay) {
    manager()->gotoNextScene(SCENE_EVENTS, 0.05f);
    EXPECT_TRUE(eng::Director::getInstance()->getScheduler()->isScheduled("delay_to_next_scene", manager()));
    EXPECT_EQ(lastType, SCENE_LOADING);
    game.step(2); // 0.033 s
    EXPECT_EQ(lastType, SCENE_LOADING);
    // Four frames make 0.067 s, past the delay of 0.05 s. Three would land right on it, where
    // rounding decides.
    game.step(2);
    EXPECT_EQ(lastType, SCENE_EVENTS);
    ProbeScreen* events = last;
    // Half a second is ten times the delay; a repeating timer would have made further screens and
    // changed last.
    game.stepSeconds(0.5);
    EXPECT_EQ(last, events);
    EXPECT_FALSE(eng::Director::getInstance()->getScheduler()->isScheduled("delay_to_next_scene", manager()));
}

TEST_F(SceneManagerTest, ChallengeResultKeepsTheDialogAndTheBusyFlag) {
    // Differs from the 87.5 passed below, so the comparison also shows that the factory was
    // called. 87.5 is exact in a float, which allows a plain equality check.
    float percentGiven = -1;
    harness::ScopedChallengeResultScreen result([&](float percent) {
        percentGiven = percent;
        return make(SCENE_CHALLENGE);
    });
    ProbeScreen* old = last;
    eng::Node* dialog = openDialog();
    BasicLayer::btnTouching = true;
    manager()->gotoChallengeScene(87.5f);
    EXPECT_EQ(percentGiven, 87.5f);
    EXPECT_EQ(last->getName(), "ChallengeView");
    EXPECT_EQ(manager()->getCurrentScreen(), last);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(dialog->getParent(), scene());
    // The dialog sits at 101 and has to stay in front of the screen that slid in beneath it.
    EXPECT_GT(dialog->getLocalZOrder(), last->getLocalZOrder());
    EXPECT_EQ(DialogMgr::getInstance()->getTop(), dialog);
    EXPECT_TRUE(BasicLayer::btnTouching);
    EXPECT_EQ(scene()->getOverlayNode()->getParent(), scene());

    harness::ScopedChallengeResultScreen none(nullptr); // no calendar built in: the screen stays
    ProbeScreen* calendarScreen = last;
    manager()->gotoChallengeScene(10.f);
    EXPECT_EQ(manager()->getCurrentScreen(), calendarScreen);
}

/// A screen that puts a helper node of its own on the scene (a guide hand, say) and takes it away again
/// when it leaves, so that the helper dies while the screen is being removed.
struct ScreenWithHelper : ProbeScreen {
    void onEnter() override {
        ProbeScreen::onEnter();
        helper = eng::Node::create();
        // The scene owns the helper; the member is a plain pointer, valid just as long as the
        // scene keeps the node.
        getParent()->addChild(helper, 50);
    }
    void onExit() override {
        // Runs while the scene is removing this screen, so the list of children shrinks by a
        // second node in the middle of that removal. Once the pool has let go, this call also
        // frees the helper, hence the pointer is cleared straight after.
        if (helper) helper->removeFromParent();
        helper = nullptr;
        ProbeScreen::onExit();
    }
    eng::Node* helper = nullptr;
};

TEST_F(SceneManagerTest, ChallengeResultSurvivesAScreenThatTakesItsHelpersAlongAsItGoes) {
    harness::ScopedScreen withHelper(SCENE_HOME, [] { return eng::createAndInit<ScreenWithHelper>(); });
    harness::ScopedChallengeResultScreen result([this](float) { return make(SCENE_CHALLENGE); });
    manager()->gotoScene(SCENE_HOME);
    game.step(); // the helper is held by the scene alone from now on
    ASSERT_EQ(scene()->getChildrenCount(), 3u); // the screen, its helper and the overlay node
    manager()->gotoChallengeScene(40.f);
    EXPECT_EQ(manager()->getCurrentScreen(), last);
    // Down from three: the old screen and its helper are gone, and the new screen and the overlay
    // remain.
    EXPECT_EQ(scene()->getChildrenCount(), 2u);
    EXPECT_EQ(scene()->getOverlayNode()->getParent(), scene());
}

TEST_F(SceneManagerTest, ViewVisibilityAndExit) {
    manager()->setViewVisible(false);
    EXPECT_FALSE(last->isVisible());
    manager()->setViewVisible(true);
    EXPECT_TRUE(last->isVisible());
    manager()->exitSystem();
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

TEST_F(SceneManagerTest, AForgottenDialogThatClosedItselfIsNeverTouchedAgain) {
    eng::Node* dialog = openDialog();
    dialog->removeFromParent(); // gone behind the manager's back, and freed
    EXPECT_EQ(DialogMgr::getInstance()->getTop(), nullptr);
    EXPECT_FALSE(DialogMgr::getInstance()->closeTop());
    // A switch closes the top dialog as part of its work, so it must also cope when there is none
    // left to close.
    manager()->gotoScene(SCENE_HOME);
    EXPECT_EQ(last->getName(), "HomeView");
}

} // namespace

namespace {

// Needs no booted game: the manager binds its own listener to an ordinary scene, and a desktop
// driver supplies the fingers. The expected result is the same as with the overlay of the main
// scene.
TEST(SceneManagerGlobalTouch, TheSecondFormOfTheFilterSwallowsSecondFingers) {
    harness::TestEnvironment env;
    eng::Scene* scene = eng::Scene::create();
    ProbeScreen* probe = ProbeScreen::create();
    scene->addChild(probe);
    eng::Director::getInstance()->runWithScene(scene);
    SceneManager::getInstance()->bindGlobalTouchListener(scene);
    int posts = 0;
    // The address of the local counter serves as the observer's key, and the callback writes to
    // that counter. Both end with this function, which is why the observer is removed at the end.
    eng::NotificationCenter::getInstance()->addObserver(&posts, "touch_begin", [&](eng::Ref*) { ++posts; });

    eng::desktop::Driver drive;
    drive.down(0, {10, 10});
    drive.down(1, {20, 20});
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(probe->began, std::vector<int>{0});
    drive.up(1, {20, 20});
    drive.up(0, {10, 10});
    // Passes although its id is not 0: both earlier fingers are up, so this is again the first one
    // down, and posts goes from 1 to 2.
    drive.down(2, {30, 30});
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(probe->began, (std::vector<int>{0, 2}));
    drive.up(2, {30, 30});
    eng::NotificationCenter::getInstance()->removeAllObservers(&posts);
}

} // namespace
