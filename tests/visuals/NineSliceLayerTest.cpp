// Nine-slice sprites (corners kept, edges and centre stretched, borders shrunk when too big) and colour layers.
#include <gtest/gtest.h>

#include "VisualFixtures.h"
#include "engine/render/GLProgram.h"
#include "engine/render/NullRenderer.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Scale9Sprite.h"
#include "engine/visual/SpriteFrameCache.h"

using namespace eng;

namespace {

struct NineSliceLayerTest : ::testing::Test {
    void SetUp() override {
        visuals_test::writePng(env, "img/common/tips_bg.png", 40, 40);
        visuals_test::writePng(env, "t/ui.png", 100, 100);
        visuals_test::writeFile(env, "t/ui.plist",
                                visuals_test::atlasText({{"img/common/panel.png", 10, 20, 40, 40},
                                                         {"img/common/turned.png", 60, 0, 40, 20, true}},
                                                        100, 100));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("t/ui.plist"));
    }
    NullRenderer drawn(Node* n) {
        NullRenderer r;
        r.beginFrame();
        n->draw(&r, AffineTransform::identity());
        r.endFrame();
        return r;
    }
    harness::TestEnvironment env;
};

bool near(const Vec2& a, const Vec2& b) { return a.fuzzyEquals(b, 1e-4f); }

} // namespace

TEST_F(NineSliceLayerTest, CornersKeepTheirSizeWhileTheMiddleStretches) {
    // Cap insets x 10, y 10, width 20, height 20 of a 40 x 40 picture: 10-point borders all round.
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName("img/common/panel.png", Rect(10, 10, 20, 20));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 40));
    EXPECT_EQ(s->getInsetLeft(), 10);
    EXPECT_EQ(s->getInsetBottom(), 10);
    s->setPreferredSize(Size(200, 60));
    NullRenderer r = drawn(s);
    ASSERT_EQ(r.drawCount(), 1u);
    const RenderCommand& c = *r.drawCommands()[0];
    ASSERT_EQ(c.vertexCount, 9u * 4u);
    const Vertex* v = r.verticesOf(c);
    // Bottom-left corner: 10 x 10 on screen, the picture's bottom-left 10 x 10 in the atlas (rows from the top).
    EXPECT_TRUE(near(v[0].position, Vec2(0, 0)));
    EXPECT_TRUE(near(v[3].position, Vec2(10, 10)));
    EXPECT_TRUE(near(v[0].texCoord, Vec2(0.10f, 0.60f)));
    EXPECT_TRUE(near(v[3].texCoord, Vec2(0.20f, 0.50f)));
    // The centre slice: 180 x 40 on screen from the picture's middle 20 x 20.
    const Vertex* centre = v + 4 * 4;
    EXPECT_TRUE(near(centre[0].position, Vec2(10, 10)));
    EXPECT_TRUE(near(centre[3].position, Vec2(190, 50)));
    EXPECT_TRUE(near(centre[0].texCoord, Vec2(0.20f, 0.50f)));
    EXPECT_TRUE(near(centre[3].texCoord, Vec2(0.40f, 0.30f)));
    // Top-right corner.
    EXPECT_TRUE(near(v[8 * 4 + 3].position, Vec2(200, 60)));
    EXPECT_TRUE(near(v[8 * 4 + 3].texCoord, Vec2(0.50f, 0.20f)));
}

TEST_F(NineSliceLayerTest, BordersShrinkWhenThePreferredSizeIsSmaller) {
    Scale9Sprite* s = Scale9Sprite::create("img/common/tips_bg.png", Rect::ZERO, Rect(10, 10, 20, 20));
    ASSERT_NE(s, nullptr);
    s->setPreferredSize(Size(10, 40));  // left and right borders want 20 together
    NullRenderer r = drawn(s);
    Rect b = r.boundsOf(*r.drawCommands()[0]);
    EXPECT_EQ(b.size, Size(10, 40));
    EXPECT_EQ(r.drawCommands()[0]->vertexCount, 6u * 4u);  // no centre column left
    // Without nine-slicing: one stretched quad. Zero insets: the middle third.
    s->setScale9Enabled(false);
    EXPECT_EQ(drawn(s).drawCommands()[0]->vertexCount, 4u);
    Scale9Sprite* thirds = Scale9Sprite::create("img/common/tips_bg.png");
    EXPECT_FLOAT_EQ(thirds->getInsetLeft(), 40.f / 3);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("img/common/none.png"), nullptr);
    EXPECT_TRUE(env.logContains("no sprite frame named 'img/common/none.png'"));
}

TEST_F(NineSliceLayerTest, TurnedFramesSliceTheRightPartOfTheAtlas) {
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName("img/common/turned.png", Rect(5, 5, 30, 10));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    NullRenderer r = drawn(s);
    const Vertex* v = r.verticesOf(*r.drawCommands()[0]);
    // The picture's bottom-left corner is the region's top-left (60, 0) in a 100 x 100 atlas; its
    // top-right corner is the region's bottom-right (80, 40).
    EXPECT_TRUE(near(v[0].texCoord, Vec2(0.60f, 0.0f)));
    EXPECT_TRUE(near(v[8 * 4 + 3].texCoord, Vec2(0.80f, 0.40f)));
}

TEST_F(NineSliceLayerTest, ColourLayersDrawTheirColourPremultipliedOverTheirSize) {
    LayerColor* l = LayerColor::create(Color4B(0, 0, 0, 153), 720, 1280);
    ASSERT_NE(l, nullptr);
    NullRenderer r = drawn(l);
    const RenderCommand& c = *r.drawCommands()[0];
    EXPECT_EQ(c.texture.get(), nullptr);
    EXPECT_EQ(c.program->getName(), GLProgram::SHADER_NAME_POSITION_COLOR);
    EXPECT_EQ(r.boundsOf(c), Rect(0, 0, 720, 1280));
    EXPECT_EQ(r.colorOf(c), Color4B(0, 0, 0, 153));
    l->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(drawn(l).colorOf(*drawn(l).drawCommands()[0]), Color4B(153, 0, 0, 153));
    l->changeWidthAndHeight(10, 20);
    EXPECT_EQ(drawn(l).boundsOf(*drawn(l).drawCommands()[0]).size, Size(10, 20));

    LayerGradient* g = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    g->changeWidthAndHeight(10, 10);
    NullRenderer rg = drawn(g);
    const Vertex* v = rg.verticesOf(*rg.drawCommands()[0]);
    EXPECT_EQ(v[2].color, Color4B(255, 0, 0, 255));  // top: the start colour (the default runs downwards)
    EXPECT_EQ(v[0].color, Color4B(0, 0, 255, 255));  // bottom: the end colour
}
