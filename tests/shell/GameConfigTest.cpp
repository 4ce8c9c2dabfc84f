// The design resolution: one side of 720 by 1280 kept, the other following the screen's aspect ratio.
#include <gtest/gtest.h>

#include "GameConfig.h"
#include "engine/app/GLView.h"
#include "engine/scene/Director.h"
#include "support/GameHarness.h"

namespace {

// One row of the table: the frame size goes in, and the other fields are the results expected for
// it.
struct Screen {
    float frameW, frameH;
    // On 1080x2400 the width of 720 is kept and the height grows to 720 * 2400 / 1080 = 1600. On
    // 1536x2048 the height of 1280 is kept and the width grows to 1280 * 1536 / 2048 = 960.
    float designW, designH;
    // For the tall phone, 1600 / 1280 = 1.25 is both hScale and bgScale, and designScale stays 1.
    // For the first tablet, 960 / 720 = 4/3 is wScale and bgScale, while 720 / 960 = 0.75 is
    // hScale and designScale.
    float wScale, hScale, bgScale, designScale;
};

// Phones, a tall phone, tablets and a landscape screen.
const Screen kScreens[] = {
    {1080, 1920, 720, 1280, 1.f, 1.f, 1.f, 1.f},
    {720, 1280, 720, 1280, 1.f, 1.f, 1.f, 1.f},
    {1080, 2400, 720, 1600, 1.f, 1.25f, 1.25f, 1.f},
    {1536, 2048, 960, 1280, 4.f / 3.f, 0.75f, 4.f / 3.f, 0.75f},
    {2048, 1536, 1706.6667f, 1280, 2.3703704f, 0.421875f, 2.3703704f, 0.421875f},
};

TEST(GameConfig, DesignResolutionKeepsOneSideAndStretchesTheOther) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(::testing::Message() << s.frameW << "x" << s.frameH);
        // Drops the view of the previous row, so that each screen starts with a director of its
        // own.
        eng::Director::resetForTests();
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create("t", eng::Size(s.frameW, s.frameH)));
        GameConfig::setDesignDeviceSize(eng::Size(720, 1280));
        GameConfig* config = GameConfig::getInstance();
        // GameConfig is not reset between rows, so the values must be worked out again for the new
        // view. The view and the design device size have to be set before this call.
        config->initData();
        EXPECT_NEAR(config->getDesignResolutionSize().width, s.designW, 1e-3);
        EXPECT_NEAR(config->getDesignResolutionSize().height, s.designH, 1e-3);
        EXPECT_NEAR(config->getDesignWScale(), s.wScale, 1e-5);
        EXPECT_NEAR(config->getDesignHScale(), s.hScale, 1e-5);
        EXPECT_NEAR(config->getBgScale(), s.bgScale, 1e-5);
        EXPECT_NEAR(config->getDesignScale(), s.designScale, 1e-5);

        // Show-all with the screen's own aspect ratio uses the whole frame.
        GameConfig::adpativeScreen();
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        EXPECT_NEAR(view->getVisibleSize().width, s.designW, 1e-2);
        EXPECT_NEAR(view->getVisibleSize().height, s.designH, 1e-2);
        // The viewport covers the whole frame, so no bars are left at the sides.
        EXPECT_NEAR(view->getViewPortRect().size.width, s.frameW, 1e-2);
        EXPECT_NEAR(view->getViewPortRect().size.height, s.frameH, 1e-2);
    }
    // Both singletons outlive the test, so they are cleared here to keep the last screen from
    // leaking into later tests.
    eng::Director::resetForTests();
    GameConfig::resetForTests();
}

TEST(GameConfig, WithoutAViewTheDesignDeviceSizeIsKept) {
    eng::Director::resetForTests();
    GameConfig::resetForTests();
    GameConfig::setDesignDeviceSize(eng::Size(720, 1280));
    GameConfig* config = GameConfig::getInstance();
    // With no view there is no aspect ratio to follow, so the design size stays at 720 by 1280 and
    // the background scale at 1.
    EXPECT_EQ(config->getDesignResolutionSize(), eng::Size(720, 1280));
    EXPECT_EQ(config->getBgScale(), 1.f);
    GameConfig::adpativeScreen(); // nothing to hand it to, and no crash
    GameConfig::resetForTests();
}

TEST(GameConfig, StartUpOnATabletAdaptsTheRunningScene) {
    harness::GameHarness game(harness::BootOptions{eng::Size(1536, 2048)});
    ASSERT_TRUE(game.booted());
    EXPECT_NEAR(eng::Director::getInstance()->getVisibleSize().width, 960.f, 1e-2);
    EXPECT_NEAR(eng::Director::getInstance()->getVisibleSize().height, 1280.f, 1e-2);
    EXPECT_NEAR(GameConfig::getInstance()->getBgScale(), 4.f / 3.f, 1e-5);
    // Adapting changes the design resolution only; the device size it is worked out from stays as
    // set.
    EXPECT_EQ(GameConfig::getDesignDeviceSize(), eng::Size(720, 1280));
}

} // namespace
