// Draw nodes, motion streaks and frame animations.
#include <gtest/gtest.h>

#include "VisualFixtures.h"
#include "engine/render/GLProgram.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/Animation.h"
#include "engine/visual/DrawNode.h"
#include "engine/visual/MotionStreak.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrameCache.h"

using namespace eng;

namespace {

struct ShapesAnimationTest : ::testing::Test {
    void SetUp() override {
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

} // namespace

TEST_F(ShapesAnimationTest, DrawNodeShapesBecomeOneTriangleCommand) {
    DrawNode* d = DrawNode::create();
    d->drawSolidRect(Vec2(10, 10), Vec2(30, 20), Color4F(1, 0, 0, 0.5f));
    EXPECT_EQ(d->getTriangleCount(), 2u);
    d->drawDot(Vec2(100, 100), 5, Color4F::GREEN);
    d->drawSegment(Vec2(0, 200), Vec2(50, 200), 4, Color4F::BLUE);
    const Vec2 tri[3] = {{0, 0}, {10, 0}, {5, 8}};
    d->drawPolygon(tri, 3, Color4F(1, 1, 1, 1), 1.f, Color4F::BLACK);
    d->drawCircle(Vec2(300, 300), 20, 0, 16, true, Color4F::RED);
    scene->addChild(d);
    frame();
    const RenderCommand* c = renderer.commandOf(d);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, CommandType::Triangles);
    EXPECT_EQ(c->texture.get(), nullptr);
    EXPECT_EQ(c->program->getName(), GLProgram::SHADER_NAME_POSITION_COLOR);
    EXPECT_EQ(c->indexCount, d->getTriangleCount() * 3);
    EXPECT_EQ(renderer.colorOf(*c), Color4B(128, 0, 0, 128));  // premultiplied half red
    Rect b = renderer.boundsOf(*c);
    EXPECT_NEAR(b.getMinY(), -1.f, 0.5f);      // the triangle's border reaches below 0
    EXPECT_NEAR(b.getMaxX(), 320.5f, 0.5f);     // the circle's outline, half a line width out
    EXPECT_NEAR(b.getMinX(), -4.f, 0.5f);       // the segment's round end
    // The node's opacity scales the shapes; clear() empties it.
    d->setOpacity(0);
    frame();
    EXPECT_EQ(renderer.colorOf(*renderer.commandOf(d)).a, 0);
    d->clear();
    frame();
    EXPECT_EQ(renderer.commandOf(d), nullptr);
}

TEST_F(ShapesAnimationTest, AStreakFollowsItsNodeAndFades) {
    MotionStreak* s = MotionStreak::create(0.5f, 1.f, 10.f, Color3B(255, 255, 0), nullptr);
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    for (int i = 0; i < 5; ++i) {
        s->setPosition(100.f + 20.f * float(i), 100.f);
        frame(0.1f);
    }
    EXPECT_EQ(s->getPointCount(), 5u);
    const RenderCommand* c = renderer.commandOf(s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->primitive, Primitive::TriangleStrip);
    EXPECT_EQ(c->vertexCount, 10u);
    Rect b = renderer.boundsOf(*c);
    EXPECT_EQ(b, Rect(100, 95, 80, 10));
    // The newest point is opaque, the oldest nearly transparent.
    const Vertex* v = renderer.verticesOf(*c);
    EXPECT_LT(v[0].color.a, v[9].color.a);
    EXPECT_EQ(v[9].color, Color4B(255, 255, 0, 255));
    // Standing still, the old points fade out.
    frame(0.3f);
    frame(0.3f);
    EXPECT_EQ(s->getPointCount(), 1u);
    s->reset();
    EXPECT_EQ(s->getPointCount(), 0u);
}

TEST_F(ShapesAnimationTest, AnimateShowsEachFrameInTurnAndTheLastAtTheEnd) {
    visuals_test::writePng(env, "t/wood.png", 100, 10);
    std::vector<visuals_test::FrameSpec> specs;
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "img/block/wood/wood_%02d.png", i);
        names.push_back(name);
        specs.push_back({name, (i - 1) * 10, 0, 10, 10});
    }
    visuals_test::writeFile(env, "t/wood.plist", visuals_test::atlasText(specs, 100, 10));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("t/wood.plist"));
    Animation* anim = Animation::createWithSpriteFrameNames(names, 1.f / 12.f);
    ASSERT_NE(anim, nullptr);
    RefPtr<Animation> keep(anim);
    EXPECT_FLOAT_EQ(anim->getDuration(), 10.f / 12.f);
    Sprite* sprite = Sprite::createWithSpriteFrameName(names[0]);
    scene->addChild(sprite);
    Animate* animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 10.f / 12.f);
    sprite->runAction(animate);
    frame(0.f);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 0);
    frame(2.5f / 12.f);  // into the third frame
    EXPECT_EQ(sprite->getTextureRect().origin.x, 20);
    frame(4.f / 12.f);  // a step that jumps over three frames lands on the right one
    EXPECT_EQ(sprite->getTextureRect().origin.x, 60);
    frame(1.f);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 90);  // the last frame stays
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // Two loops take twice as long; restoring puts the first picture back at the end.
    Animation* twice = Animation::createWithSpriteFrameNames({names[3], names[4]}, 0.1f, 2);
    twice->setRestoreOriginalFrame(true);
    sprite->setSpriteFrame(names[9]);
    Animate* a2 = Animate::create(twice);
    EXPECT_FLOAT_EQ(a2->getDuration(), 0.4f);
    sprite->runAction(a2);
    frame(0.f);
    frame(0.25f);  // second loop, first frame
    EXPECT_EQ(sprite->getTextureRect().origin.x, 30);
    frame(0.3f);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 90);
    // Missing names are left out; none at all gives no animation; no frames gives no action.
    EXPECT_EQ(Animation::createWithSpriteFrameNames({"nope.png"}, 0.1f), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    AnimationCache::getInstance()->addAnimation(anim, "wood");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("wood"), anim);
    AnimationCache::getInstance()->removeAnimation("wood");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("wood"), nullptr);
}
