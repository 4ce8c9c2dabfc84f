// The drawing nodes offscreen: clipping nodes, progress timers, draw nodes and particles by pixel facts.
#include "RenderFixture.h"
#include "engine/visual/ClippingNode.h"
#include "engine/visual/DrawNode.h"
#include "engine/visual/MotionStreak.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/ProgressTimer.h"
#include "engine/visual/Sprite.h"

namespace {

using rendertest::near;
using rendertest::solidTexture;
using rendertest::str;

// Small scenes of one drawing node each are stepped and drawn into the 200x200 frame, then checked
// by probing pixels and counting lit ones. One design point is one pixel there, so the expected
// areas follow directly from node sizes and positions. clipScene builds the scene shared by the
// two clipping tests, and the caller keeps the returned node to change its settings between draws.
// Nodes that change over time are stepped through the Director first, because draw() itself
// advances time by zero.
class NodeRenderTest : public rendertest::RenderTest {
protected:
    /// A clipping node over the whole frame with red content and a stencil on the left half.
    eng::ClippingNode* clipScene(eng::Node* stencil) {
        auto* clip = eng::ClippingNode::create(stencil);
        auto* content = eng::Sprite::createWithTexture(solidTexture(200, 200, eng::Color4B(255, 0, 0, 255)));
        content->setPosition(100.f, 100.f);
        clip->addChild(content);
        scene->addChild(clip);
        return clip;
    }
};

TEST_F(NodeRenderTest, AClippingNodeHidesWhatItsStencilDoesNotCoverAndInvertedTheReverse) {
    auto* stencil = eng::Sprite::createWithTexture(solidTexture(100, 200, eng::Color4B::WHITE));
    // Centred at x 50 and 100 wide, the stencil covers x 0..100, the left half of the frame.
    stencil->setPosition(50.f, 100.f);
    eng::ClippingNode* clip = clipScene(stencil);
    draw();
    EXPECT_TRUE(near(at(50, 100), 255, 0, 0)) << str(at(50, 100));
    EXPECT_TRUE(near(at(150, 100), 0, 0, 0)) << str(at(150, 100));
    EXPECT_EQ(litPixels(0, 0, 200, 200), 100 * 200);
    clip->setInverted(true);
    draw();
    EXPECT_TRUE(near(at(50, 100), 0, 0, 0)) << str(at(50, 100));
    EXPECT_TRUE(near(at(150, 100), 255, 0, 0)) << str(at(150, 100));
}

TEST_F(NodeRenderTest, AClippingNodesAlphaThresholdCutsOutTheStencilsClearPixels) {
    // A stencil picture: opaque left half, clear right half.
    std::vector<uint8_t> px(20 * 10 * 4, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) std::fill_n(&px[(size_t(y) * 20 + x) * 4], 4, uint8_t(255));
    auto* t = new eng::Texture2D();
    t->initWithData(px.data(), 20, 10, true);
    t->setAliasTexParameters();
    t->autorelease();
    auto* stencil = eng::Sprite::createWithTexture(t);
    stencil->setPosition(100.f, 100.f);
    // The 20x10 picture becomes 200x200 and fills the frame, with the border between its opaque
    // and clear halves at x 100.
    stencil->setScale(10.f, 20.f);
    eng::ClippingNode* clip = clipScene(stencil);
    draw();
    // No threshold has been set yet, so this also pins the default: even the clear half lets the
    // content through.
    EXPECT_EQ(litPixels(0, 0, 200, 200), 200 * 200) << "threshold 1: every stencil fragment counts";
    // Any small value above zero will do, as the two halves have alpha 255 and 0.
    clip->setAlphaThreshold(0.05f);
    draw();
    EXPECT_TRUE(near(at(50, 100), 255, 0, 0)) << str(at(50, 100));
    EXPECT_TRUE(near(at(150, 100), 0, 0, 0)) << str(at(150, 100));
}

TEST_F(NodeRenderTest, ARadialProgressTimerShowsTheSweptPartOnly) {
    auto* timer = eng::ProgressTimer::create(
        eng::Sprite::createWithTexture(solidTexture(100, 100, eng::Color4B(0, 255, 0, 255))));
    timer->setPosition(100.f, 100.f);
    timer->setType(eng::ProgressTimer::Type::RADIAL);
    timer->setPercentage(25.f); // from straight up, clockwise: the top-right quarter
    scene->addChild(timer);
    draw();
    EXPECT_TRUE(near(at(130, 130), 0, 255, 0)) << str(at(130, 130));
    // The picture spans 50..150, and the four probes lie 30 pixels from its centre, one in each
    // quarter. Together with the green probe above they show both where the sweep starts and which
    // way it turns.
    for (auto [x, y] : {std::pair{70, 130}, {70, 70}, {130, 70}})
        EXPECT_TRUE(near(at(x, y), 0, 0, 0)) << x << "," << y << " " << str(at(x, y));
    timer->setPercentage(100.f);
    draw();
    // An exact count also shows that the full sweep leaves no gap along the lines where its parts
    // meet.
    EXPECT_EQ(litPixels(50, 50, 150, 150), 100 * 100);
}

TEST_F(NodeRenderTest, ABarProgressTimerGrowsFromItsMidpoint) {
    auto* timer = eng::ProgressTimer::create(
        eng::Sprite::createWithTexture(solidTexture(100, 20, eng::Color4B(0, 0, 255, 255))));
    timer->setPosition(100.f, 100.f);
    timer->setType(eng::ProgressTimer::Type::BAR);
    // Midpoint x 0 anchors the bar at its left edge, and the change rate (1, 0) lets only the
    // width follow the percentage, so the height stays at 20.
    timer->setMidpoint(eng::Vec2(0.f, 0.5f));
    timer->setBarChangeRate(eng::Vec2(1.f, 0.f));
    timer->setPercentage(30.f); // x 50..80 of 50..150
    scene->addChild(timer);
    draw();
    EXPECT_TRUE(near(at(60, 100), 0, 0, 255)) << str(at(60, 100));
    EXPECT_TRUE(near(at(100, 100), 0, 0, 0)) << str(at(100, 100));
    // The tolerance of 40 is two columns of the 20-pixel-high bar, enough for the cut edge to fall
    // a little to either side.
    EXPECT_NEAR(litPixels(0, 0, 200, 200), 30 * 20, 40);
}

TEST_F(NodeRenderTest, ADrawNodeFillsItsShapesWithTheirColours) {
    auto* node = eng::DrawNode::create();
    node->drawSolidRect(eng::Vec2(10, 10), eng::Vec2(60, 60), eng::Color4F(1.f, 1.f, 0.f, 1.f));
    node->drawDot(eng::Vec2(150, 150), 20.f, eng::Color4F(0.f, 1.f, 1.f, 1.f));
    scene->addChild(node);
    draw();
    EXPECT_TRUE(near(at(35, 35), 255, 255, 0)) << str(at(35, 35));
    EXPECT_TRUE(near(at(150, 150), 0, 255, 255)) << str(at(150, 150));
    // The probe is 25 above the centre of a dot of radius 20.
    EXPECT_TRUE(near(at(150, 175), 0, 0, 0)) << "outside the dot " << str(at(150, 175));
    EXPECT_TRUE(near(at(100, 100), 0, 0, 0));
}

TEST_F(NodeRenderTest, ParticlesDrawAroundTheirSourceInTheirColour) {
    auto* particles = eng::ParticleSystem::createWithTotalParticles(40);
    ASSERT_NE(particles, nullptr);
    particles->setTexture(solidTexture(8, 8, eng::Color4B::WHITE));
    particles->setDuration(eng::ParticleSystem::DURATION_INFINITY);
    // At 400 a second, ten steps of 1/60 s would emit about 66 particles, so the limit of 40 comes
    // first. With a life of 5 s none of them dies during the test.
    particles->setEmissionRate(400.f);
    particles->setLife(5.f);
    particles->setLifeVar(0.f);
    // Without speed or gravity, particles stay where they were emitted: within 20 of (100, 100),
    // plus half their size of 6, so about 77..123. The window 74..127 counted below leaves a few
    // pixels to spare.
    particles->setSpeed(0.f);
    particles->setSpeedVar(0.f);
    particles->setGravity(eng::Vec2::ZERO);
    particles->setPosVar(eng::Vec2(20.f, 20.f));
    particles->setAngleVar(0.f);
    particles->setStartSize(6.f);
    particles->setStartSizeVar(0.f);
    particles->setEndSize(6.f);
    particles->setEndSizeVar(0.f);
    particles->setStartColor(eng::Color4F(1.f, 0.f, 1.f, 1.f));
    particles->setStartColorVar(eng::Color4F(0.f, 0.f, 0.f, 0.f));
    // Start and end values are equal for size and colour, so a particle looks the same at any age
    // and the checks do not depend on timing.
    particles->setEndColor(eng::Color4F(1.f, 0.f, 1.f, 1.f));
    particles->setEndColorVar(eng::Color4F(0.f, 0.f, 0.f, 0.f));
    particles->setPosition(100.f, 100.f);
    scene->addChild(particles);
    particles->resetSystem();
    for (int i = 0; i < 10; ++i) eng::Director::getInstance()->step(1.f / 60.f);
    draw();
    ASSERT_GT(particles->getParticleCount(), 10);
    // Within the source's spread and the particles' size, and in their colour.
    const int inside = litPixels(74, 74, 127, 127);
    EXPECT_GT(inside, 100);
    // An equal count over the whole frame means that no particle was drawn outside the window.
    EXPECT_EQ(litPixels(0, 0, 200, 200), inside);
    // Positions vary within the spread, so the window is searched for one pixel of the right
    // colour instead of probing a fixed point.
    bool magenta = false;
    for (int y = 74; y < 127 && !magenta; ++y)
        for (int x = 74; x < 127 && !magenta; ++x) magenta = near(at(x, y), 255, 0, 255);
    EXPECT_TRUE(magenta);
}

TEST_F(NodeRenderTest, AMotionStreakLeavesARibbonAlongItsPath) {
    auto* streak = eng::MotionStreak::create(2.f, 1.f, 10.f, eng::Color3B(255, 255, 255),
                                             solidTexture(4, 4, eng::Color4B::WHITE));
    ASSERT_NE(streak, nullptr);
    scene->addChild(streak);
    for (int i = 0; i <= 10; ++i) {
        // The node moves before each step, so every frame sees a new position: 20, 36 and so on up
        // to 180.
        streak->setPosition(20.f + 16.f * i, 100.f);
        eng::Director::getInstance()->step(1.f / 60.f);
    }
    draw();
    // The ribbon runs along y = 100 from x 20 to 180, brightest at the newest end.
    EXPECT_GT(litPixels(100, 96, 180, 104), 200);
    EXPECT_EQ(litPixels(0, 120, 200, 200), 0);
    EXPECT_EQ(litPixels(0, 0, 200, 80), 0);
    // The trail fades with age, so the part laid down first must be darker than the newest. Only
    // about 0.18 s pass in all, hence a comparison instead of fixed values.
    EXPECT_GT(at(175, 100).r, at(40, 100).r);
}

} // namespace
