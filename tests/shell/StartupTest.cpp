// Start-up as the platform drives it: the hook, the drawing-context attributes, the view and the one scene.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameApplication.h"
#include "MainScene.h"
#include "NativeAppInit.h"
#include "SceneManager.h"
#include "engine/app/GLView.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "support/GameHarness.h"

namespace {

// Boots the game through the harness and inspects what start-up leaves behind: the delegate, the
// context attributes, the view, the search paths and the running scene. The other tests vary one
// condition each: a fixed clock set before launch, a view supplied beforehand, and a second call
// of the hook while the game runs.
TEST(Startup, HookLogsCreatesTheDelegateAndLaunchRunsTheOneScene) {
    harness::GameHarness game;
    ASSERT_TRUE(game.booted());
    EXPECT_TRUE(game.logContains("main: nativeAppInit"));
    EXPECT_NE(dynamic_cast<GameApplication*>(eng::Application::getInstance()), nullptr);

    const eng::GLContextAttrs attrs = eng::GLView::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits, attrs.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));

    // Without a view from the platform the game makes its own.
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Tessarin");
    EXPECT_EQ(view->getFrameSize(), eng::Size(720, 1280));
    EXPECT_EQ(view->getDesignResolutionSize(), eng::Size(720, 1280));

    // Downloaded files come before the packaged ones.
    auto paths = eng::FileUtils::getInstance()->getSearchPaths();
    // Fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), game.writablePath());

    auto* scene = dynamic_cast<MainScene*>(game.scene());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getOverlayNode(), nullptr);
    EXPECT_EQ(scene->getOverlayNode()->getParent(), scene);
    EXPECT_EQ(scene->getOverlayNode()->getLocalZOrder(), MainScene::kOverlayZOrder);
    EXPECT_EQ(SceneManager::getInstance()->getScene(), scene);
}

TEST(Startup, TheDelegateSeedsTheCRandomGeneratorWithTheTimeInSeconds) {
    // The false holds back the boot, because the clock must be fixed before the delegate reads it
    // for the seed. The empty size leaves the view to the game.
    harness::GameHarness game(harness::BootOptions{eng::Size(), false});
    eng::Clock::setFixed(1'700'000'123.75);
    ASSERT_TRUE(game.boot());
    const int first = eng::crand();
    // The fraction is dropped, so 1700000123.75 gives the seed 1700000123. Seeding again restarts
    // the sequence, and its first number must equal the one drawn after the boot; this holds only
    // while start-up itself draws none.
    std::srand(1'700'000'123u);
    EXPECT_EQ(first, std::rand());
}

TEST(Startup, APlatformViewIsKept) {
    harness::GameHarness game(harness::BootOptions{eng::Size(1080, 2400)});
    ASSERT_TRUE(game.booted());
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    EXPECT_EQ(view->getFrameSize(), eng::Size(1080, 2400));
    // The width of 1080 is fitted to the design width of 720, a scale of 1.5, so the height
    // becomes 2400 / 1.5 = 1600.
    EXPECT_NEAR(view->getDesignResolutionSize().height, 1600.f, 1e-2);
}

TEST(Startup, ASecondHookCallReplacesTheDelegateInALiveProcess) {
    harness::GameHarness game;
    ASSERT_TRUE(game.booted());
    eng::Application* first = eng::Application::getInstance();
    nativeAppInit(nullptr);
    eng::Application* second = eng::Application::getInstance();
    ASSERT_NE(second, nullptr);
    // The first pointer is merely compared, not followed, as its delegate is gone by now.
    EXPECT_NE(second, first);
    EXPECT_NE(dynamic_cast<GameApplication*>(second), nullptr);
    // The old delegate ended the audio engine on its way out; the running scene carries on.
    game.step(3);
    EXPECT_NE(game.scene(), nullptr);
}

} // namespace
