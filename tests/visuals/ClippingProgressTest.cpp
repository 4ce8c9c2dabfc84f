// Clipping nodes (the stencil brackets the children, threshold and inversion recorded, the stencil's
// life cycle) and progress timers (bar and radial regions, reversed, and their actions).
#include <gtest/gtest.h>

#include <algorithm>

#include "VisualFixtures.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/ClippingNode.h"
#include "engine/visual/ProgressTimer.h"
#include "engine/visual/Sprite.h"

using namespace eng;

namespace {

struct ClippingProgressTest : ::testing::Test {
    void SetUp() override {
        visuals_test::writePng(env, "img/cup.png", 100, 200);
        director->setRenderer(&renderer);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { director->setRenderer(nullptr); }
    void frame(float dt = 1.f / 60.f) { director->step(dt); }

    harness::TestEnvironment env;
    Director* director = Director::getInstance();
    NullRenderer renderer;
    Scene* scene = nullptr;
};

bool near(const Vec2& a, const Vec2& b) { return a.fuzzyEquals(b, 1e-3f); }
bool near(const Rect& a, const Rect& b) {
    return near(a.origin, b.origin) && near(Vec2(a.size.width, a.size.height), Vec2(b.size.width, b.size.height));
}

/// The bounds of a set of vertices.
Rect boundsOf(const std::vector<Vertex>& v) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& p : v) {
        x0 = std::min(x0, p.position.x);
        y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x);
        y1 = std::max(y1, p.position.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

TEST_F(ClippingProgressTest, TheStencilBracketsTheClippedChildren) {
    Sprite* stencil = Sprite::create("img/cup.png");
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.9f);
    clip->setPosition(50, 60);
    Sprite* inside = Sprite::create("img/cup.png");
    Sprite* after = Sprite::create("img/cup.png");
    clip->addChild(inside);
    scene->addChild(clip);
    scene->addChild(after);
    EXPECT_TRUE(stencil->isRunning());  // it enters with the clipping node though it is not a child
    frame();
    EXPECT_EQ(renderer.commandKinds(),
              (std::vector<std::string>{"clip-begin", "quads", "clip-stencil-done", "quads", "clip-end", "quads"}));
    const auto& cmds = renderer.getCommands();
    EXPECT_FLOAT_EQ(cmds[0].alphaThreshold, 0.9f);
    EXPECT_FALSE(cmds[0].inverted);
    EXPECT_EQ(cmds[0].clipDepth, 1);
    EXPECT_EQ(cmds[1].node, stencil);
    EXPECT_EQ(cmds[3].node, inside);
    EXPECT_EQ(cmds[5].node, after);
    // The stencil is drawn with the clipping node's transform.
    EXPECT_EQ(renderer.boundsOf(cmds[1]), Rect(50 - 50, 60 - 100, 100, 200));

    clip->setInverted(true);
    ClippingNode* nested = ClippingNode::create(Sprite::create("img/cup.png"));
    nested->addChild(Sprite::create("img/cup.png"));
    inside->addChild(nested);
    frame();
    EXPECT_TRUE(renderer.getCommands()[0].inverted);
    int deepest = 0;
    for (const auto& c : renderer.getCommands()) deepest = std::max(deepest, c.clipDepth);
    EXPECT_EQ(deepest, 2);

    RefPtr<ClippingNode> kept(clip);
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
}

TEST_F(ClippingProgressTest, WithoutAVisibleStencil) {
    ClippingNode* clip = ClippingNode::create();
    Sprite* child = Sprite::create("img/cup.png");
    clip->addChild(child);
    scene->addChild(clip);
    frame();
    EXPECT_EQ(renderer.commandKinds(), (std::vector<std::string>{"quads"}));  // no stencil: unclipped
    RefPtr<Sprite> stencil(Sprite::create("img/cup.png"));
    stencil->setVisible(false);
    clip->setStencil(stencil.get());
    EXPECT_TRUE(stencil->isRunning());
    frame();
    EXPECT_TRUE(renderer.getCommands().empty());  // a hidden stencil shows nothing...
    clip->setInverted(true);
    frame();
    EXPECT_EQ(renderer.commandKinds(), (std::vector<std::string>{"quads"}));  // ...or, inverted, everything
    clip->setStencil(nullptr);
    EXPECT_FALSE(stencil->isRunning());
}

TEST_F(ClippingProgressTest, BarTimersRevealFromTheMidpointAlongChangingAxes) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create("img/cup.png"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getContentSize(), Size(100, 200));
    p->setType(ProgressTimer::Type::BAR);
    p->setMidpoint(Vec2(0, 0));
    p->setBarChangeRate(Vec2(0, 1));  // fills from the bottom
    struct Case {
        float percent;
        Rect region;
    } cases[] = {{0, Rect::ZERO}, {50, Rect(0, 0, 100, 100)}, {100, Rect(0, 0, 100, 200)}, {150, Rect(0, 0, 100, 200)}};
    std::vector<Vertex> v;
    std::vector<uint16_t> idx;
    for (const Case& c : cases) {
        p->setPercentage(c.percent);
        p->buildGeometry(v, idx);
        if (c.region.size == Size::ZERO) {
            EXPECT_TRUE(idx.empty()) << c.percent;
            continue;
        }
        EXPECT_EQ(boundsOf(v), c.region) << c.percent;
    }
    EXPECT_EQ(p->getPercentage(), 100.f);  // clamped
    // The texture follows: the lower half of the picture is its lower rows.
    p->setPercentage(50);
    p->buildGeometry(v, idx);
    float vMin = 1, vMax = 0;
    for (const Vertex& x : v) {
        vMin = std::min(vMin, x.texCoord.y);
        vMax = std::max(vMax, x.texCoord.y);
    }
    EXPECT_FLOAT_EQ(vMin, 0.5f);
    EXPECT_FLOAT_EQ(vMax, 1.f);
    // From the centre on both axes, 50 % is the middle half each way; reversed, the rest around it.
    p->setMidpoint(Vec2(0.5f, 0.5f));
    p->setBarChangeRate(Vec2(1, 0));
    p->buildGeometry(v, idx);
    EXPECT_EQ(boundsOf(v), Rect(25, 0, 50, 200));
    p->setReverseDirection(true);
    p->buildGeometry(v, idx);
    EXPECT_EQ(idx.size(), 12u);  // two strips
    EXPECT_EQ(boundsOf(v), Rect(0, 0, 100, 200));
}

TEST_F(ClippingProgressTest, RadialTimersSweepFromStraightUp) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create("img/cup.png"));
    std::vector<Vertex> v;
    std::vector<uint16_t> idx;
    p->setPercentage(25);  // clockwise from 12 to 3 o'clock: the top-right quarter
    p->buildGeometry(v, idx);
    EXPECT_TRUE(near(boundsOf(v), Rect(50, 100, 50, 100)));
    EXPECT_TRUE(near(v[0].position, Vec2(50, 100)));  // the fan's centre is the midpoint
    p->setReverseDirection(true);
    p->buildGeometry(v, idx);
    EXPECT_TRUE(near(boundsOf(v), Rect(0, 100, 50, 100)));
    p->setReverseDirection(false);
    p->setPercentage(12.5f);
    p->buildGeometry(v, idx);
    // The sweep is worked out in the unit square: an eighth of a turn from the centre reaches the corner.
    EXPECT_TRUE(near(v.back().position, Vec2(100, 200)));
    p->setPercentage(100);
    p->buildGeometry(v, idx);
    EXPECT_EQ(boundsOf(v), Rect(0, 0, 100, 200));
    EXPECT_EQ(idx.size(), 5u * 3u);  // centre fan over top, four corners, top again
    p->setPercentage(0);
    p->buildGeometry(v, idx);
    EXPECT_TRUE(idx.empty());

    // On the scene: one triangle command with the sprite's texture and the timer's colour.
    p->setPercentage(60);
    p->setOpacity(128);
    scene->addChild(p);
    frame();
    const RenderCommand* c = renderer.commandOf(p);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, CommandType::Triangles);
    EXPECT_EQ(c->texture.get(), p->getSprite()->getTexture());
    EXPECT_EQ(renderer.colorOf(*c), Color4B(128, 128, 128, 128));
}

TEST_F(ClippingProgressTest, ProgressActionsRunThePercentage) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create("img/cup.png"));
    scene->addChild(p);
    p->setPercentage(20);
    p->runAction(ProgressTo::create(1.f, 60));
    frame(0.f);
    frame(0.5f);
    EXPECT_NEAR(p->getPercentage(), 40.f, 0.01f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(p->getPercentage(), 60.f);
    p->runAction(ProgressFromTo::create(1.f, 100, 0));
    frame(0.f);
    frame(0.25f);
    EXPECT_NEAR(p->getPercentage(), 75.f, 0.01f);
    auto* back = ProgressFromTo::create(2.f, 10, 90)->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDuration(), 2.f);
}
