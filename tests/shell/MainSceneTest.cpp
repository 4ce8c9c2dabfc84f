// The one scene: the one-finger filter on its overlay, background and foreground, and the overlay's survival.
#include <gtest/gtest.h>

#include "MainScene.h"
#include "ProbeScreen.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/helper/Audio.h"
#include "support/GameHarness.h"
#include "support/ScopedScreen.h"

namespace {

/// The game booted with a probe as its loading screen (and as its home screen, for screen changes).
class MainSceneTest : public ::testing::Test {
protected:
    MainSceneTest()
        : loading(SCENE_LOADING, [this] { return remember(ProbeScreen::create()); }),
          home(SCENE_HOME, [this] { return remember(ProbeScreen::create()); }), game() {
        eng::NotificationCenter::getInstance()->addObserver(this, "touch_begin", [this](eng::Ref*) { ++touchBegins; });
    }
    ~MainSceneTest() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

    BasicLayer* remember(ProbeScreen* screen) {
        probe = screen;
        return screen;
    }
    MainScene* scene() { return static_cast<MainScene*>(game.scene()); }

    harness::ScopedScreen loading;
    harness::ScopedScreen home;
    ProbeScreen* probe = nullptr;
    harness::GameHarness game;
    int touchBegins = 0;
};

const eng::Vec2 kA(100, 100);
const eng::Vec2 kB(500, 900);

TEST_F(MainSceneTest, TheLoadingScreenIsShownWhenTheSceneEnters) {
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->getParent(), scene());
    EXPECT_EQ(probe->getName(), "SplashLayer");
    EXPECT_EQ(probe->getLocalZOrder(), 0);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentScreen(), probe);
}

TEST_F(MainSceneTest, ASecondFingerReachesNothingAndPostsNothing) {
    game.touchDown(0, kA);
    EXPECT_EQ(touchBegins, 1);
    game.touchDown(1, kB);
    EXPECT_EQ(touchBegins, 1);
    EXPECT_EQ(probe->began, std::vector<int>{0});
    EXPECT_EQ(scene()->getTouchCount(), 2);

    game.touchUp(1, kB); // lifting the second finger lowers the count again
    EXPECT_EQ(scene()->getTouchCount(), 1);
    EXPECT_TRUE(probe->ended.empty());
    game.touchUp(0, kA);
    EXPECT_EQ(probe->ended, std::vector<int>{0});
    EXPECT_EQ(scene()->getTouchCount(), 0);

    game.touchDown(2, kB); // a later first finger goes through and posts again
    EXPECT_EQ(touchBegins, 2);
    EXPECT_EQ(probe->began, (std::vector<int>{0, 2}));
    game.touchUp(2, kB);
}

TEST_F(MainSceneTest, WithTheFilterOffEveryTouchIsStopped) {
    scene()->onTouchEnabled(false);
    game.tapAt(kA);
    EXPECT_EQ(touchBegins, 0);
    EXPECT_TRUE(probe->began.empty());
    EXPECT_EQ(scene()->getTouchCount(), 0);
}

TEST_F(MainSceneTest, BackgroundStopsEffectsAndFramesAndPausesTheBackKeyUntilASecondAfterReturn) {
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeStringToFile("sound", game.writablePath() + "loop.ogg"));
    ASSERT_NE(Audio::getInstance()->playEffect("loop.ogg", true), Audio::kNoEffect);
    int backgrounds = 0, foregrounds = 0;
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(&backgrounds, "app_enter_background", [&](eng::Ref* o) { backgrounds += o == nullptr; });
    center->addObserver(&foregrounds, "app_enter_foreground", [&](eng::Ref* o) { foregrounds += o == nullptr; });
    auto* manager = SceneManager::getInstance();
    auto* director = eng::Director::getInstance();

    game.enterBackground();
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(eng::AudioEngine::getPlayingAudioCount(), 0);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(manager->getIsPauseKeyboard());
    const uint64_t frames = director->getTotalFrames();
    game.stepSeconds(2); // nothing runs while the frame loop is stopped
    EXPECT_EQ(director->getTotalFrames(), frames);
    EXPECT_TRUE(manager->getIsPauseKeyboard());

    game.enterForeground();
    EXPECT_EQ(foregrounds, 1);
    EXPECT_TRUE(director->isAnimating());
    game.stepSeconds(0.9);
    EXPECT_TRUE(manager->getIsPauseKeyboard());
    manager->gotoScene(SCENE_HOME); // the pause belongs to the manager, not to a screen
    EXPECT_TRUE(manager->getIsPauseKeyboard());
    game.stepSeconds(0.2);
    EXPECT_FALSE(manager->getIsPauseKeyboard());
    center->removeAllObservers(&backgrounds);
    center->removeAllObservers(&foregrounds);
}

TEST_F(MainSceneTest, ATouchWhoseEndWasLostDoesNotBlockLaterTouches) {
    for (bool foregroundOnly : {false, true}) {
        SCOPED_TRACE(foregroundOnly ? "foreground only" : "background and foreground");
        game.touchDown(0, kA); // its end does not come while the application is away
        if (!foregroundOnly) game.enterBackground();
        game.enterForeground();
        const int before = touchBegins;
        game.touchDown(1, kB);
        EXPECT_EQ(touchBegins, before + 1);
        EXPECT_EQ(probe->began.back(), 1);
        // When the lost end turns up late after all, a second finger is still filtered.
        game.touchUp(0, kA);
        EXPECT_EQ(scene()->getTouchCount(), 1);
        game.touchDown(2, kA);
        EXPECT_EQ(touchBegins, before + 1);
        EXPECT_EQ(probe->began.back(), 1);
        game.touchUp(2, kA);
        game.touchUp(1, kB);
        EXPECT_EQ(scene()->getTouchCount(), 0);
    }
}

TEST_F(MainSceneTest, AScreenChangeNeverRemovesTheOverlay) {
    eng::Node* overlay = scene()->getOverlayNode();
    ProbeScreen* loadingScreen = probe;
    SceneManager::getInstance()->gotoScene(SCENE_HOME);
    ASSERT_NE(probe, loadingScreen);
    EXPECT_EQ(overlay->getParent(), scene());
    EXPECT_EQ(overlay->getLocalZOrder(), MainScene::kOverlayZOrder);
    EXPECT_EQ(scene()->getChildrenCount(), 2u);

    scene()->removeAllChildrenWithCleanup(true); // however the children go, the overlay stays
    EXPECT_EQ(overlay->getParent(), scene());
    SceneManager::getInstance()->gotoScene(SCENE_HOME);

    // Filtering carries on on the new screen.
    game.touchDown(0, kA);
    game.touchDown(1, kB);
    EXPECT_EQ(probe->began, std::vector<int>{0});
    EXPECT_EQ(touchBegins, 1);
    game.touchUp(1, kB);
    game.touchUp(0, kA);
}

} // namespace
