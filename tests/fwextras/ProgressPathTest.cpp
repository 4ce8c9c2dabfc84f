// The path progress timers: where their bands reach for a percentage, what they draw, and when they rebuild.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrame.h"
#include "framework/ui/MyProgressTimer.h"
#include "framework/ui/MyProgressTimerFillet.h"
#include "support/TestEnvironment.h"

using eng::Vec2;

namespace {

// One float step below the nearest float to pi. The gap is far smaller than the tolerances used
// below, so the path lengths worked out from it still match.
constexpr float kPi = 3.1415925f;

// Makes an opaque white texture, four bytes of 255 to a pixel. The width is widened to size_t
// before the multiplication, so the byte count is not worked out in 32 bits. The texture is
// autoreleased: a test that needs it must let a sprite or frame hold it, and must not release it
// itself.
eng::Texture2D* whiteTexture(uint32_t w, uint32_t h) {
    std::vector<uint8_t> px(size_t(w) * h * 4, 255);
    auto* t = new eng::Texture2D();
    t->initWithData(px.data(), w, h, true);
    t->autorelease();
    return t;
}

// The side is cut to whole pixels. With the default of 100, one pixel is 0.01 of an edge, so a
// distance along the path can be read straight off the expected points.
eng::Sprite* squareSprite(float side = 100.f) {
    return eng::Sprite::createWithTexture(whiteTexture(uint32_t(side), uint32_t(side)));
}

// The alpha points of a timer's vertices (its sprite's quad runs from (0, 0) to (W, H)).
template <typename Timer> std::vector<Vec2> alphaPoints(const Timer* timer) {
    // Dividing by the content size makes the expected points independent of the sprite's pixels,
    // but it needs a width and height above zero. A timer that has built nothing returns null
    // vertex data and gives an empty list, which then fails on its size in expectPoints.
    std::vector<Vec2> out;
    const eng::Size size = timer->getContentSize();
    const eng::Vertex* v = timer->getVertexData();
    for (int i = 0; v && i < timer->getVertexDataCount(); ++i)
        out.emplace_back(v[i].position.x / size.width, v[i].position.y / size.height);
    return out;
}

// The size check comes first because the loop indexes both lists by the same i. A failed ASSERT
// leaves just this helper, so the calling test goes on to its next case. The default tolerance is
// 0.01 pixel on a side of 100.
void expectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected, float eps = 1e-4f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(actual[i].fuzzyEquals(expected[i], eps))
            << "vertex " << i << ": (" << actual[i].x << ", " << actual[i].y << ") instead of (" << expected[i].x
            << ", " << expected[i].y << ")";
}

// Pads a fillet strip to its twelve vertices with the last one.
std::vector<Vec2> padded(std::vector<Vec2> v) {
    while (v.size() < size_t(MyProgressTimerFillet::VERTEX_COUNT)) v.push_back(v.back());
    // The list must hold at least one point, since back() on an empty vector is undefined. A
    // single {0, 0} becomes twelve equal points, a strip that covers no area.
    return v;
}

// GoogleTest builds a new fixture object for each test, so the environment is set up before the
// test body and torn down after it, and no timer or sprite carries over.
struct ProgressPathTest : ::testing::Test {
    harness::TestEnvironment env;
};

} // namespace

// A 100 x 100 sprite with a band of 20 and no cropping: both sides 80 long, the corner 2 x 20 x pi/4.
TEST_F(ProgressPathTest, TopRightBandFollowsTheRightEdgeTheCornerAndTheTop) {
    auto* timer = MyProgressTimer::create(squareSprite(), MyProgressTimer::ProgressType::TL, 20.f, 0.f);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer->getContentSize(), eng::Size(100, 100));
    // The corner is walked in two halves, and q is the length of one: an eighth of a circle of
    // radius 20, about 15.708. Two of them and the two straight sides make the whole path.
    const float q = 20.f * kPi * 0.25f, total = 80.f + 2.f * q + 80.f;
    EXPECT_NEAR(total, 191.4159f, 1e-3f);
    // Turns a distance along the path into the percentage that reaches it: the middle of the
    // corner's first half lies at 80 + 7.854 = 87.854, which is about 45.9 percent.
    auto pct = [&](float o) { return o * 100.f / total; };
    const float tan22 = std::tan(kPi / 8.f);  // half way round each half of the corner

    // The points are listed in strip order, so a band with the right outline but its vertices in
    // another order still fails.
    struct Case {
        const char* what;
        float percentage;
        std::vector<Vec2> points;
    };
    // At 20 percent the band has gone 0.2 x 191.4159 = 38.283 pixels up the right edge. A straight
    // piece needs four vertices, so the fifth repeats the fourth; the second half of the corner
    // needs all five to go round the outer corner. The empty case stands between the two full ones
    // so that the clamped value has to build the full strip again instead of finding it already
    // there.
    const Case cases[] = {
        {"up the right edge", 20.f, {{1, 0}, {1, 0.38283f}, {0.8f, 0}, {0.8f, 0.38283f}, {0.8f, 0.38283f}}},
        {"first half of the corner", pct(80.f + q / 2.f),
         {{1, 0}, {1, (80.f + 20.f * tan22) / 100.f}, {0.8f, 0}, {0.8f, 0.8f}, {0.8f, 0.8f}}},
        {"second half of the corner", pct(80.f + 1.5f * q),
         {{1, 0}, {0.8f, 0}, {1, 1}, {0.8f, 0.8f}, {(80.f + 20.f * tan22) / 100.f, 1}}},
        {"along the top", pct(80.f + 2.f * q + 40.f), {{1, 0}, {1, 1}, {0.4f, 0}, {0.4f, 1}, {0.4f, 1}}},
        {"full", 100.f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}}},
        {"empty again", 0.f, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"clamped above", 250.f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        timer->setPercentage(c.percentage);
        // The stored percentage must be clamped too, not just the band: after 250 the getter may
        // not return more than 100.
        EXPECT_LE(timer->getPercentage(), 100.f);
        expectPoints(alphaPoints(timer), c.points);
    }
}

// This band starts at the bottom right, runs left, turns at the bottom-left corner and climbs the
// left edge. Its vertices pair an inner point with an outer one, where the other type begins with
// the outer edge.
TEST_F(ProgressPathTest, LeftBottomBandFollowsTheBottomTheCornerAndTheLeftEdge) {
    auto* timer = MyProgressTimer::create(squareSprite(), MyProgressTimer::ProgressType::LT, 20.f, 0.f);
    // The same lengths as for the other type, because the sprite is square and nothing is cropped.
    const float q = 20.f * kPi * 0.25f, total = 80.f + 2.f * q + 80.f;
    auto pct = [&](float o) { return o * 100.f / total; };
    const float tan22 = std::tan(kPi / 8.f);
    struct Case {
        const char* what;
        float percentage;
        std::vector<Vec2> points;
    };
    // Distances count leftwards from x = 100, so 30 pixels end at 0.7. In the corner the outer
    // point sits 20 x 0.41421 = 8.284 pixels past x = 20, at 0.11716, and in the second half the
    // same value appears as the height on the left edge. Forty pixels beyond the corner, the band
    // stands at 20 + 40 = 60, or 0.6.
    const Case cases[] = {
        {"leftwards along the bottom", pct(30.f), {{1, 0.2f}, {1, 0}, {0.7f, 0.2f}, {0.7f, 0}, {0.7f, 0}}},
        {"first half of the corner", pct(80.f + q / 2.f),
         {{1, 0.2f}, {1, 0}, {0.2f, 0.2f}, {(20.f - 20.f * tan22) / 100.f, 0}, {(20.f - 20.f * tan22) / 100.f, 0}}},
        {"second half of the corner", pct(80.f + 1.5f * q),
         {{1, 0.2f}, {1, 0}, {0.2f, 0.2f}, {0, 0}, {0, (20.f - 20.f * tan22) / 100.f}}},
        {"up the left edge", pct(80.f + 2.f * q + 40.f), {{1, 0.6f}, {1, 0}, {0, 0.6f}, {0, 0}, {0, 0}}},
        {"full", 100.f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        timer->setPercentage(c.percentage);
        expectPoints(alphaPoints(timer), c.points);
    }
}

TEST_F(ProgressPathTest, CroppingHeightRaisesTheStartOfOneBandAndLowersTheEndOfTheOther) {
    auto* tl = MyProgressTimer::create(squareSprite(), MyProgressTimer::ProgressType::TL, 20.f, 30.f);
    // The right edge now runs 100 - 30 - 20 = 50 from y = 30.
    const float q = 20.f * kPi * 0.25f, totalTL = 50.f + 2.f * q + 80.f;
    // Twenty-five pixels up from the cropped start at 30 end at y = 55. The total is now 50 +
    // 31.416 + 80 = 161.416, so this is about 15.5 percent; dividing by the uncropped total would
    // stop short.
    tl->setPercentage(25.f * 100.f / totalTL);
    expectPoints(alphaPoints(tl), {{1, 0.3f}, {1, 0.55f}, {0.8f, 0.3f}, {0.8f, 0.55f}, {0.8f, 0.55f}});
    tl->setPercentage(100.f);
    expectPoints(alphaPoints(tl), {{0, 0.3f}, {1, 0.3f}, {0, 1}, {1, 1}, {1, 1}});
    // An empty band collapses to one point on the cropped bottom line, at 0.3, not to the sprite's
    // origin.
    tl->setPercentage(0.f);
    expectPoints(alphaPoints(tl), {{0, 0.3f}, {0, 0.3f}, {0, 0.3f}, {0, 0.3f}, {0, 0.3f}});

    // For this type the left edge is the last stretch, so cropping takes 30 pixels off the far end
    // and a full band stops at y = 0.7.
    auto* lt = MyProgressTimer::create(squareSprite(), MyProgressTimer::ProgressType::LT, 20.f, 30.f);
    lt->setPercentage(100.f);
    expectPoints(alphaPoints(lt), {{0, 0}, {1, 0}, {0, 0.7f}, {1, 0.7f}, {1, 0.7f}});
    // Changing the cropping height rebuilds the band.
    lt->setCroppingH(0.f);
    // No setPercentage call comes between, so the setter itself must have rebuilt the strip at the
    // 100 percent already set.
    expectPoints(alphaPoints(lt), {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}});
}

TEST_F(ProgressPathTest, TimerRebuildsOnlyWhenThePercentageChangesWhileTheFilletAlwaysDoes) {
    eng::Sprite* sprite = squareSprite();
    auto* timer = MyProgressTimer::create(sprite, MyProgressTimer::ProgressType::TL, 20.f, 0.f);
    EXPECT_EQ(timer->getVertexData(), nullptr);  // nothing built before the first change
    timer->setPercentage(50.f);
    ASSERT_NE(timer->getVertexData(), nullptr);
    EXPECT_EQ(timer->getVertexData()[0].color, eng::Color4B(255, 255, 255, 255));

    // Changed behind the timer's back: only a rebuild picks the sprite's colour up.
    sprite->setColor(eng::Color3B(255, 0, 0));
    // Setting the same value again must leave the built vertices alone, so the white from the
    // first build is still there.
    timer->setPercentage(50.f);
    EXPECT_EQ(timer->getVertexData()[0].color, eng::Color4B(255, 255, 255, 255));
    timer->setPercentage(60.f);
    // Index 4 is the last of the five vertices, so a rebuild that stopped early would show here.
    EXPECT_EQ(timer->getVertexData()[4].color, eng::Color4B(255, 0, 0, 255));

    eng::Sprite* filletSprite = squareSprite();
    auto* fillet = MyProgressTimerFillet::create(filletSprite);
    fillet->setPercentage(50.f);
    filletSprite->setColor(eng::Color3B(0, 0, 255));
    // The same repeated value does rebuild the fillet: its twelfth and last vertex has taken the
    // sprite's new blue.
    fillet->setPercentage(50.f);
    EXPECT_EQ(fillet->getVertexData()[11].color, eng::Color4B(0, 0, 255, 255));
}

TEST_F(ProgressPathTest, ColourAndOpacityGoThroughTheSprite) {
    eng::Sprite* sprite = squareSprite();
    auto* timer = MyProgressTimer::create(sprite, MyProgressTimer::ProgressType::LT, 10.f, 0.f);
    // A strip has to exist before the colour changes, or the loop at the end would have no
    // vertices to check.
    timer->setPercentage(40.f);
    timer->setOpacity(128);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(timer->getOpacity(), 128);
    timer->setColor(eng::Color3B(0, 255, 0));
    EXPECT_EQ(sprite->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(timer->getColor(), eng::Color3B(0, 255, 0));
    // Neither setter is followed by a new percentage, so they must refresh the built vertices
    // themselves. Green at full strength with opacity 128 becomes 255 x 128 / 255 = 128, and red
    // and blue stay 0.
    for (int i = 0; i < timer->getVertexDataCount(); ++i)
        EXPECT_EQ(timer->getVertexData()[i].color, eng::Color4B(0, 128, 0, 128));  // premultiplied
}

TEST_F(ProgressPathTest, ANewSpriteDropsTheStripAndRebuildsOnlyWhenOneWasBuilt) {
    auto* timer = MyProgressTimer::create(squareSprite(), MyProgressTimer::ProgressType::TL, 20.f, 0.f);
    // No strip exists yet, so the swap takes over the new sprite's size and leaves the vertex data
    // null.
    timer->setSprite(eng::Sprite::createWithTexture(whiteTexture(50, 80)));
    EXPECT_EQ(timer->getContentSize(), eng::Size(50, 80));
    EXPECT_EQ(timer->getVertexData(), nullptr);
    timer->setPercentage(100.f);
    // With a full strip built, the swap must build it again for the new sprite at once. Vertex 3
    // of a full band is the top-right corner, so it moves to (40, 40).
    timer->setSprite(squareSprite(40.f));
    ASSERT_NE(timer->getVertexData(), nullptr);
    EXPECT_EQ(timer->getVertexData()[3].position, Vec2(40, 40));

    auto* fillet = MyProgressTimerFillet::create(squareSprite());
    ASSERT_NE(fillet->getVertexData(), nullptr);  // built at creation
    // Unlike the band timer, the fillet drops its strip on a swap and leaves it null until the
    // next setPercentage. Setting 0 is enough, although it stood at 0 before, because the fillet
    // does not skip an unchanged value.
    fillet->setSprite(squareSprite(40.f));
    EXPECT_EQ(fillet->getVertexData(), nullptr);
    fillet->setPercentage(0.f);
    EXPECT_EQ(fillet->getVertexData()[3].position, Vec2(40, 40));

    // Without a sprite, creation fails as a whole and returns null, so callers must check the
    // result before they use it.
    EXPECT_EQ(MyProgressTimer::create(nullptr, MyProgressTimer::ProgressType::TL, 1.f, 0.f), nullptr);
    EXPECT_EQ(MyProgressTimerFillet::create(nullptr), nullptr);
}

// A 100 x 100 sprite: corner radius 5, so origin (0.05, 0.05) and top (0.95, 0.95).
TEST_F(ProgressPathTest, FilletShowsWhatThePointHasNotYetCovered) {
    auto* fillet = MyProgressTimerFillet::create(squareSprite());
    ASSERT_NE(fillet, nullptr);
    EXPECT_TRUE(fillet->getOrigin().fuzzyEquals(Vec2(0.05f, 0.05f), 1e-6f));
    EXPECT_TRUE(fillet->getTop().fuzzyEquals(Vec2(0.95f, 0.95f), 1e-6f));
    EXPECT_EQ(fillet->getVertexDataCount(), 12);
    const float lo = 0.05f, hi = 0.95f;
    // The path is four straight edges of 90 and four corners of two halves each, 3.927 per half,
    // about 391.416 in all. It starts at the top centre and runs clockwise, so the first stretch
    // is half an edge, 45 pixels.
    const float half = 5.f * kPi * 0.25f, total = 4.f * 90.f + 8.f * half;
    auto pct = [&](float o) { return o * 100.f / total; };
    // Each pair holds the outer corner and then the inner one, which is the order in which the
    // strip crosses the rim.
    const Vec2 TL[2] = {{0, 1}, {lo, hi}}, BL[2] = {{0, 0}, {lo, lo}}, BR[2] = {{1, 0}, {hi, lo}},
               TR[2] = {{1, 1}, {hi, hi}};
    // Halfway through the first half of the corner the ray stands at 22.5 degrees, so the outer
    // point lies 5 x 0.41421 = 2.071 pixels past 95, at 0.97071.
    const float cornerX = (95.f + 5.f * std::tan(kPi / 8.f)) / 100.f;

    struct Case {
        const char* what;
        float percentage;
        std::vector<Vec2> points;
    };
    // The strip shows what is left: it begins at the top centre, runs anticlockwise through the
    // corners and ends at the moving point, so it loses corners from its far end as the percentage
    // grows. At 25 percent the point has gone 97.854 = 45 + 7.854 + 45 pixels, the middle of the
    // right edge. Vertices no longer needed repeat the last one, which keeps the count at twelve.
    const Case cases[] = {
        {"whole sprite", 0.f, padded({{0, 0}, {1, 0}, {0, 1}, {1, 1}})},
        {"just right of the top centre", pct(20.f),
         {{0.5f, 1}, {0.5f, hi}, TL[0], TL[1], BL[0], BL[1], BR[0], BR[1], TR[0], TR[1], {0.7f, 1}, {0.7f, hi}}},
        {"in the top-right corner", pct(45.f + half / 2.f),
         {{0.5f, 1}, {0.5f, hi}, TL[0], TL[1], BL[0], BL[1], BR[0], BR[1], TR[0], TR[1], {cornerX, 1}, TR[1]}},
        {"middle of the right edge", 25.f,
         padded({{0.5f, 1}, {0.5f, hi}, TL[0], TL[1], BL[0], BL[1], BR[0], BR[1], {1, 0.5f}, {hi, 0.5f}})},
        {"bottom centre", 50.f, padded({{0.5f, 1}, {0.5f, hi}, TL[0], TL[1], BL[0], BL[1], {0.5f, 0}, {0.5f, lo}})},
        {"middle of the left edge", 75.f, padded({{0.5f, 1}, {0.5f, hi}, TL[0], TL[1], {0, 0.5f}, {lo, 0.5f}})},
        {"nearly back at the top centre", pct(total - 20.f), padded({{0.5f, 1}, {0.5f, hi}, {0.3f, 1}, {0.3f, hi}})},
        {"nothing", 100.f, padded({{0, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillet->setPercentage(c.percentage);
        expectPoints(alphaPoints(fillet), c.points);
    }
}

TEST_F(ProgressPathTest, FilletCornersStayCircular) {
    // The sides differ on purpose: a radius equal in pixels is a different fraction of the width
    // than of the height.
    auto* fillet = MyProgressTimerFillet::create(eng::Sprite::createWithTexture(whiteTexture(100, 200)));
    // x is clamped to 0.5; both radii become max(0.5 x 100, 0.1 x 200) = 50.
    fillet->setOrigin(Vec2(0.8f, 0.1f));
    // A radius of 50 pixels is 50 / 100 = 0.5 of the width but 50 / 200 = 0.25 of the height.
    EXPECT_TRUE(fillet->getOrigin().fuzzyEquals(Vec2(0.5f, 0.25f), 1e-6f));
    // 0.9 is 0.1 from the edge; 0.3 is below the middle and counts as 0.5: k = max(10, 100).
    fillet->setTop(Vec2(0.9f, 0.3f));
    // With a radius of 100 the top becomes 1 - 100 / 100 = 0 across and 1 - 100 / 200 = 0.5 up.
    EXPECT_TRUE(fillet->getTop().fuzzyEquals(Vec2(0.f, 0.5f), 1e-6f));
    // Here both distances are 10 pixels, 0.1 x 100 and 0.05 x 200, so the corner is already
    // circular and the value stays as given.
    fillet->setTop(Vec2(0.9f, 0.95f));
    EXPECT_TRUE(fillet->getTop().fuzzyEquals(Vec2(0.9f, 0.95f), 1e-6f));
}

TEST_F(ProgressPathTest, TextureCoordinatesFollowTheQuadAlsoForTurnedFrames) {
    eng::Texture2D* atlas = whiteTexture(64, 128);
    for (bool rotated : {false, true}) {
        SCOPED_TRACE(rotated ? "turned in its atlas" : "upright");
        // The rectangle fits the 64 x 128 atlas either way round: 2 + 60 = 62 is still inside the
        // width.
        auto* frame = eng::SpriteFrame::createWithTexture(atlas, eng::Rect(2, 4, 50, 60), rotated, Vec2::ZERO,
                                                          eng::Size(50, 60));
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
        ASSERT_EQ(sprite->isTextureRectRotated(), rotated);
        auto* fillet = MyProgressTimerFillet::create(sprite);  // 0%: the four corners in strip order
        // The sprite's own quad is the reference, so the test need not know which way a frame is
        // turned. In a turned frame a step along x changes the other texture axis, and a fillet
        // that mapped x straight to u would fail here.
        const eng::Quad& quad = sprite->getQuad();
        const eng::Vertex* v = fillet->getVertexData();
        EXPECT_TRUE(v[0].texCoord.fuzzyEquals(quad.bl.texCoord, 1e-6f));
        EXPECT_TRUE(v[1].texCoord.fuzzyEquals(quad.br.texCoord, 1e-6f));
        EXPECT_TRUE(v[2].texCoord.fuzzyEquals(quad.tl.texCoord, 1e-6f));
        EXPECT_TRUE(v[3].texCoord.fuzzyEquals(quad.tr.texCoord, 1e-6f));
        EXPECT_EQ(v[3].position, quad.tr.position);
    }
}

TEST_F(ProgressPathTest, DrawsOneStripInWorldSpaceWithTheSpritesTexture) {
    eng::NullRenderer renderer;
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(&renderer);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);

    eng::Sprite* sprite = squareSprite();
    auto* timer = MyProgressTimer::create(sprite, MyProgressTimer::ProgressType::TL, 20.f, 0.f);
    // The position must reach the vertices the renderer gets: the centre less half of 100 gives
    // 150 and 250.
    timer->setPosition(200, 300);  // anchored at its centre: the band's square runs from (150, 250)
    scene->addChild(timer);
    auto* fillet = MyProgressTimerFillet::create(squareSprite());
    fillet->setPosition(50, 50);
    // Scaling works about the centre: 100 pixels become 200, so the square runs from 50 - 100 =
    // -50 on both axes.
    fillet->setScale(2.f);
    scene->addChild(fillet);
    director->step(1.f / 60.f);
    // A timer that has built nothing yet draws nothing; the fillet draws its whole sprite.
    ASSERT_EQ(renderer.drawnNodes(), (std::vector<const eng::Node*>{fillet}));
    const eng::RenderCommand* f = renderer.commandOf(fillet);
    EXPECT_EQ(f->primitive, eng::Primitive::TriangleStrip);
    EXPECT_EQ(f->vertexCount, 12u);
    EXPECT_EQ(renderer.boundsOf(*f), eng::Rect(-50, -50, 200, 200));

    // The first change builds the strip, so from the next step on the timer has something to draw.
    timer->setPercentage(100.f);
    director->step(1.f / 60.f);
    const eng::RenderCommand* c = renderer.commandOf(timer);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->primitive, eng::Primitive::TriangleStrip);
    EXPECT_EQ(c->vertexCount, 5u);
    EXPECT_EQ(c->texture.get(), sprite->getTexture());
    EXPECT_EQ(c->blend, sprite->getBlendFunc());
    // The program is compared by address, so the timer must use the cached one and not build its
    // own.
    EXPECT_EQ(c->program.get(),
              eng::GLProgramCache::getInstance()->getGLProgram(eng::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    EXPECT_EQ(renderer.boundsOf(*c), eng::Rect(150, 250, 100, 100));
    // The renderer lives on this test's stack, so the director has to let go of its address before
    // the function returns.
    director->setRenderer(nullptr);
}

TEST_F(ProgressPathTest, BoundaryCornersComeFromTheBitTable) {
    // Indices 0 to 3 go anticlockwise from the top left, the order in which the fillet's strip
    // passes the corners. Values on either side of that range give (0, 0), the same answer as
    // index 1.
    const std::pair<char, Vec2> cases[] = {{0, {0, 1}}, {1, {0, 0}}, {2, {1, 0}}, {3, {1, 1}}, {4, {0, 0}}, {-1, {0, 0}}};
    // The index is printed as an int, because a char this small would come out as a control
    // character.
    for (const auto& [index, corner] : cases)
        EXPECT_EQ(MyProgressTimerFillet::boundaryTexCoord(index), corner) << int(index);
}
