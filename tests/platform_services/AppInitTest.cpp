// The start-up set-up without the Java part: a release build with the click sound ready and the services up.
#include <gtest/gtest.h>

#include "App_Init.h"
#include "ServicesFixture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scheduler.h"
#include "framework/helper/GameData.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/SendEventMgr.h"

namespace {

using AppInitTest = services::ServicesTest;

TEST_F(AppInitTest, ReleaseBuildWithClickPreloadedReporterTickingAndAdsSetUp) {
    auto* files = eng::FileUtils::getInstance();
    // The click sound has to exist as a file before init() runs. It is written under the writable
    // path, while the preload is expected under the relative name.
    ASSERT_TRUE(files->createDirectory(env.writablePath() + "audio"));
    ASSERT_TRUE(files->writeStringToFile("click", env.writablePath() + "audio/click.ogg"));
    // Starting from true makes the later check meaningful: false can then only come from init().
    GameData::getInstance()->debugBuild = true;
    std::vector<bool> overlay;
    // The hook records each switch of the overlay, so a second call would show up as well. It
    // refers to a local vector and is therefore cleared at the end of the test.
    App_Init::displayStatsHook() = [&](bool on) { overlay.push_back(on); };

    App_Init().init();

    auto preloads = eng::AudioEngine::recorder().entries(eng::AudioEvent::Kind::Preload);
    ASSERT_EQ(preloads.size(), 1u);
    EXPECT_EQ(preloads[0].path, "audio/click.ogg");
    EXPECT_TRUE(eng::Director::getInstance()->getScheduler()->isScheduled(SendEventMgr::kTickKey,
                                                                          SendEventMgr::getInstance()));
    // This is asked before the getInstance() below, which could create the manager itself and hide
    // that init() had not.
    EXPECT_TRUE(AdmobManager::hasInstance());
    EXPECT_FLOAT_EQ(AdmobManager::getInstance()->getBottomSpaceH(true), AdmobManager::getBannerHeight());
    EXPECT_FALSE(GameData::getInstance()->debugBuild);
    EXPECT_FALSE(App_Init::displayStats());
    EXPECT_EQ(overlay, std::vector<bool>{false});
    App_Init::displayStatsHook() = nullptr;
}

} // namespace
