// The toolkit's custom timed actions: counting text, bars driven past 100, and circling by frames.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/ui/CircleBy.h"
#include "support/TestEnvironment.h"

using eng::Vec2;

namespace {

struct CustomActionsTest : ::testing::Test {
    void TearDown() override { eng::Director::getInstance()->setAnimationInterval(1.0 / 60.0); }
    harness::TestEnvironment env;
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_F(CustomActionsTest, CircleTurnsClockwiseFromTheTopOneStepPerUpdate) {
    eng::Node* node = eng::Node::create();
    const Vec2 centre(100, 200);
    CircleBy* circle = CircleBy::create(1.f, centre, 50.f, 0.f);  // 60 frames at 60 a second
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->getAngleStep(), 2.0 * std::numbers::pi / 60.0, 1e-7);
    EXPECT_EQ(circle->getFrameCount(), 1.f);
    circle->startWithTarget(node);

    circle->update(0.f);  // the first update is already one step along
    expectNear(node->getPosition(), Vec2(100 + 50 * std::sin(float(std::numbers::pi) / 30.f),
                                         200 + 50 * std::cos(float(std::numbers::pi) / 30.f)));
    for (int i = 2; i <= 15; ++i) circle->update(0.9f);  // t plays no part
    expectNear(node->getPosition(), Vec2(150, 200));     // a quarter turn: to the right
    for (int i = 16; i <= 30; ++i) circle->update(0.f);
    expectNear(node->getPosition(), Vec2(100, 150));  // half: below the centre
    for (int i = 31; i <= 60; ++i) circle->update(1.f);
    expectNear(node->getPosition(), Vec2(100, 250));  // a full turn in 60 updates
    EXPECT_EQ(circle->getFrameCount(), 61.f);

    // Clones are not offered: the base answers null.
    EXPECT_EQ(circle->clone(), nullptr);
    EXPECT_EQ(circle->reverse(), nullptr);
}

TEST_F(CustomActionsTest, CircleStepFollowsTheFrameRateNotTheElapsedTime) {
    eng::Director* director = eng::Director::getInstance();
    director->setAnimationInterval(1.0 / 30.0);
    CircleBy* slow = CircleBy::create(2.f, Vec2::ZERO, 10.f, float(std::numbers::pi) / 2.f);
    EXPECT_NEAR(slow->getAngleStep(), 2.0 * std::numbers::pi / 60.0, 1e-7);
    EXPECT_EQ(CircleBy::create(0.f, Vec2::ZERO, 10.f, 0.f)->getAngleStep(), 0.f);  // no frames, no step

    director->setAnimationInterval(1.0 / 60.0);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    // Starting at a quarter turn (to the right of the centre), 4 frames of 60 a second each.
    node->runAction(CircleBy::create(1.f, Vec2(0, 0), 10.f, float(std::numbers::pi) / 2.f));
    director->step(0.5f);
    director->step(0.25f);
    director->step(0.125f);
    // Three updates, whatever the frame lengths: three steps of 6 degrees past the quarter.
    float angle = float(std::numbers::pi) / 2.f + 3.f * float(2.0 * std::numbers::pi / 60.0);
    expectNear(node->getPosition(), Vec2(10 * std::sin(angle), 10 * std::cos(angle)));
}
