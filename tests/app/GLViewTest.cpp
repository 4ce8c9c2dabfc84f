// Design-resolution policies, the visible area and frame-to-design conversion of the view.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/scene/Director.h"

using namespace eng;

namespace {

// Views are autoreleased: each test ends with the pool drained, as a frame would.
struct GLViewTest : ::testing::Test {
    void TearDown() override { Director::resetForTests(); }
};

struct ViewCase {
    const char* what;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    // Differs from design under the FIXED policies, which keep one side and derive the other from
    // the frame.
    Size designUsed;
    float scaleX, scaleY;
    // In frame pixels, whereas visible and origin below are in design units.
    Rect viewPort;
    Size visible;
    Vec2 origin;
};

TEST_F(GLViewTest, PoliciesGiveScalesViewPortAndVisibleArea) {
    using P = ResolutionPolicy;
    // The tablet frame gives 1536 / 720 = 2.133 across and 2048 / 1280 = 1.6 down. SHOW_ALL takes
    // the smaller: 720 * 1.6 = 1152 wide, which leaves (1536 - 1152) / 2 = 192 on each side.
    // NO_BORDER takes the larger: 1280 * 2.133 = 2730.667 high, so the viewport begins at
    // -341.333, and of the design 2048 / 2.133 = 960 stays visible, from (1280 - 960) / 2 = 160
    // upwards.
    const ViewCase cases[] = {
        {"same aspect", {1080, 1920}, {720, 1280}, P::SHOW_ALL, {720, 1280}, 1.5f, 1.5f, {0, 0, 1080, 1920}, {720, 1280}, {0, 0}},
        {"tall phone, design of its aspect", {1080, 2400}, {720, 1600}, P::SHOW_ALL, {720, 1600}, 1.5f, 1.5f, {0, 0, 1080, 2400}, {720, 1600}, {0, 0}},
        {"show all letterboxes a tablet", {1536, 2048}, {720, 1280}, P::SHOW_ALL, {720, 1280}, 1.6f, 1.6f, {192, 0, 1152, 2048}, {720, 1280}, {0, 0}},
        {"exact fit stretches", {1536, 2048}, {720, 1280}, P::EXACT_FIT, {720, 1280}, 1536.f / 720, 1.6f, {0, 0, 1536, 2048}, {720, 1280}, {0, 0}},
        {"no border crops", {1536, 2048}, {720, 1280}, P::NO_BORDER, {720, 1280}, 1536.f / 720, 1536.f / 720, {0, -341.333f, 1536, 2730.667f}, {720, 960}, {0, 160}},
        {"fixed height widens", {1536, 2048}, {720, 1280}, P::FIXED_HEIGHT, {960, 1280}, 1.6f, 1.6f, {0, 0, 1536, 2048}, {960, 1280}, {0, 0}},
        {"fixed width heightens", {1080, 2400}, {720, 1280}, P::FIXED_WIDTH, {720, 1600}, 1.5f, 1.5f, {0, 0, 1080, 2400}, {720, 1600}, {0, 0}},
    };
    for (const ViewCase& c : cases) {
        GLView* v = GLView::create("Tessarin", c.frame);
        v->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        // The viewport values in the table are written to three decimals at most, so lengths get a
        // wider tolerance than scales.
        const float eps = 1e-2f;
        EXPECT_NEAR(v->getDesignResolutionSize().width, c.designUsed.width, eps) << c.what;
        EXPECT_NEAR(v->getDesignResolutionSize().height, c.designUsed.height, eps) << c.what;
        EXPECT_NEAR(v->getScaleX(), c.scaleX, 1e-4f) << c.what;
        EXPECT_NEAR(v->getScaleY(), c.scaleY, 1e-4f) << c.what;
        EXPECT_NEAR(v->getViewPortRect().origin.x, c.viewPort.origin.x, eps) << c.what;
        EXPECT_NEAR(v->getViewPortRect().origin.y, c.viewPort.origin.y, eps) << c.what;
        EXPECT_NEAR(v->getViewPortRect().size.width, c.viewPort.size.width, eps) << c.what;
        EXPECT_NEAR(v->getViewPortRect().size.height, c.viewPort.size.height, eps) << c.what;
        EXPECT_NEAR(v->getVisibleSize().width, c.visible.width, eps) << c.what;
        EXPECT_NEAR(v->getVisibleSize().height, c.visible.height, eps) << c.what;
        EXPECT_NEAR(v->getVisibleOrigin().x, c.origin.x, eps) << c.what;
        EXPECT_NEAR(v->getVisibleOrigin().y, c.origin.y, eps) << c.what;
        EXPECT_EQ(v->getTitle(), "Tessarin");
    }
}

TEST_F(GLViewTest, FramePointsMapToDesignPointsWithYUp) {
    GLView* v = GLView::create("t", {1536, 2048});
    v->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    struct Case { Vec2 frame; Vec2 design; };
    // The scale is 1.6 with bars of 192 pixels: the frame's top, y = 0, is design 1280 and its
    // bottom, y = 2048, is design 0. The last point lies in the left bar and is not clamped: (0 -
    // 192) / 1.6 = -120.
    for (Case c : {Case{{192, 0}, {0, 1280}}, Case{{1344, 2048}, {720, 0}}, Case{{768, 1024}, {360, 640}},
                   Case{{0, 2048}, {-120, 0}}}) {
        Vec2 d = v->frameToDesign(c.frame);
        EXPECT_NEAR(d.x, c.design.x, 1e-3f);
        EXPECT_NEAR(d.y, c.design.y, 1e-3f);
        Vec2 back = v->designToFrame(d);
        EXPECT_NEAR(back.x, c.frame.x, 1e-2f);
        EXPECT_NEAR(back.y, c.frame.y, 1e-2f);
    }
    // A new frame size keeps the design and re-fits it.
    v->setFrameSize(720, 1280);
    EXPECT_FLOAT_EQ(v->getScaleX(), 1.f);
    EXPECT_EQ(v->getDesignResolutionSize(), Size(720, 1280));
    // Nonsense design sizes are refused.
    v->setDesignResolutionSize(0, 100, ResolutionPolicy::SHOW_ALL);
    // The refused call leaves the previous design in force.
    EXPECT_EQ(v->getDesignResolutionSize(), Size(720, 1280));
}

TEST(Application, TheCurrentDelegateIsTheLatestAlive) {
    struct App : Application {
        // Called from within run(): sets the attributes that are read back below and ends the
        // director before its first frame.
        bool applicationDidFinishLaunching() override {
            GLContextAttrs attrs;
            attrs.multisamplingCount = 4;
            GLView::setGLContextAttrs(attrs);
            Director::getInstance()->end();
            return true;
        }
    };
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        App first;
        EXPECT_EQ(Application::getInstance(), &first);
        auto* second = new App();
        EXPECT_EQ(Application::getInstance(), second);
        delete second;
        // The object named first is still alive, yet it does not take the place of the deleted
        // delegate: the answer is null.
        EXPECT_EQ(Application::getInstance(), nullptr);
        // A launch that ends the director at once returns without running a frame.
        EXPECT_EQ(first.run(), 0);
        EXPECT_EQ(GLView::getGLContextAttrs().multisamplingCount, 4);
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    }
    // A plain TEST has no fixture TearDown, so the director is reset by hand, after first has been
    // destroyed at the end of its scope.
    Director::resetForTests();
}

} // namespace
