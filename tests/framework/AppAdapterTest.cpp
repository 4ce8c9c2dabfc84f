// The screen adapter: the design size grows along one axis to the screen's aspect ratio, nothing is cut.
#include <gtest/gtest.h>

#include "engine/app/GLView.h"
#include "engine/scene/Director.h"
#include "framework/helper/AppAdapter.h"
#include "support/TestEnvironment.h"

namespace {

// Each case puts a view of one frame size on the director and then lets the adapter fit a 720 by
// 1280 design to it. The view must be there first, as the adapter takes the frame's aspect from it
// and writes the grown design size back. The second test covers input that is turned down, where
// the adapter keeps its starting values.
TEST(AppAdapter, StretchesTheDesignToTheFrameAspect) {
    struct Case {
        float frameW, frameH, adaptedW, adaptedH, scale, scaleX, scaleY;
    };
    // For 1080 by 2400 the ratios to the design are 1.5 and 1.875; the smaller one rules, so the
    // height becomes 2400 / 1.5 = 1600 and scaleY 1600 / 1280 = 1.25. For the tablet the smaller
    // is 2048 / 1280 = 1.6, giving a width of 1536 / 1.6 = 960.
    const Case cases[] = {
        {1080, 2400, 720, 1600, 1.25f, 1.f, 1.25f},          // tall phone: the height grows
        {1536, 2048, 960, 1280, 4.f / 3.f, 4.f / 3.f, 1.f},  // tablet: the width grows
        {720, 1280, 720, 1280, 1.f, 1.f, 1.f},               // same aspect: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameW << "x" << c.frameH);
        harness::TestEnvironment env;
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create("t", eng::Size(c.frameW, c.frameH)));
        AppAdapter* adapter = AppAdapter::getInstance();
        adapter->adpativeScreen(eng::Size(720, 1280));
        EXPECT_NEAR(adapter->getAdaptedSize().width, c.adaptedW, 1e-3);
        EXPECT_NEAR(adapter->getAdaptedSize().height, c.adaptedH, 1e-3);
        EXPECT_NEAR(adapter->getScale(), c.scale, 1e-5);
        EXPECT_NEAR(adapter->getScaleX(), c.scaleX, 1e-5);
        EXPECT_NEAR(adapter->getScaleY(), c.scaleY, 1e-5);
        EXPECT_EQ(adapter->getDesignSize(), eng::Size(720, 1280));
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.adaptedW, 1e-3);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.adaptedH, 1e-3);
        EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::SHOW_ALL);
    }
}

TEST(AppAdapter, WithoutAViewOrWithAZeroSideNothingChanges) {
    harness::TestEnvironment env;
    AppAdapter* adapter = AppAdapter::getInstance();
    adapter->adpativeScreen(eng::Size(720, 1280));
    EXPECT_EQ(adapter->getAdaptedSize(), eng::Size());
    EXPECT_TRUE(env.logContains("AppAdapter::adpativeScreen: no GL view"));

    eng::Director::getInstance()->setOpenGLView(eng::GLView::create("t", eng::Size(1080, 1920)));
    // A view exists now, so only the zero width can be what stops the change.
    adapter->adpativeScreen(eng::Size(0, 1280));
    EXPECT_EQ(adapter->getAdaptedSize(), eng::Size());
    EXPECT_EQ(adapter->getScale(), 1.f);
}

} // namespace
