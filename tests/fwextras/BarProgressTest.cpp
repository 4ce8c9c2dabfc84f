// The bar action: laps past 100 on loading bars and progress timers, copies, and runs through the manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/visual/ProgressTimer.h"
#include "engine/visual/Sprite.h"
#include "framework/ui/ActionProgressBy.h"
#include "support/TestEnvironment.h"

namespace {

// Drives ActionProgressBy over a percentage range and watches two things: the value the target
// shows, and the lap numbers passed to the callback. Most tests call startWithTarget and then
// update by hand, so the chosen t values decide which bars a single update passes. The last test
// lets the director's frames do the same work. The second argument of create is the value to
// reach, not an amount to add.
struct BarProgressTest : ::testing::Test {
    harness::TestEnvironment env;
};

eng::Sprite* whiteSprite() {
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    auto* t = new eng::Texture2D();
    t->initWithData(px.data(), 16, 16, true);
    t->autorelease();
    return eng::Sprite::createWithTexture(t);
}

// Runs an action's updates at t = 0, 0.01, ..., 1 on a target.
void sweep(eng::ActionInterval* action, eng::Node* target) {
    // The action must be started before its first update. Dividing a whole-number counter ends on
    // exactly 1, which adding 0.01 a hundred times would not guarantee.
    action->startWithTarget(target);
    for (int i = 0; i <= 100; ++i) action->update(float(i) / 100.f);
}

} // namespace

TEST_F(BarProgressTest, BarPassingOneHundredStartsAgainAndReportsEachFullBar) {
    eng::ui::LoadingBar* bar = eng::ui::LoadingBar::create();
    eng::ProgressTimer* timer = eng::ProgressTimer::create(whiteSprite());
    struct Target {
        const char* name;
        eng::Node* node;
        std::function<void(float)> set;
        std::function<float()> get;
    };
    // One setter and getter pair per target lets the same cases run on two classes that name their
    // percentage methods differently.
    const Target targets[] = {
        {"loading bar", bar, [&](float v) { bar->setPercent(v); }, [&] { return bar->getPercent(); }},
        {"progress timer", timer, [&](float v) { timer->setPercentage(v); }, [&] { return timer->getPercentage(); }},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        struct Case {
            float start, to;
            std::vector<int> laps;
            float end;
        };
        // From 40 to 250 the value passes 100 and 200, so laps 0 and 1 are reported and 250 - 200
        // = 50 is left showing. The other two cases stay under 100 and report nothing.
        for (const Case& c : {Case{40, 250, {0, 1}, 50}, Case{40, 80, {}, 80}, Case{0, 99, {}, 99}}) {
            target.set(c.start);
            std::vector<int> laps;
            ActionProgressBy* action = ActionProgressBy::create(1.f, c.to, [&](int n) { laps.push_back(n); });
            std::vector<float> shown;
            action->startWithTarget(target.node);
            // The start value is read from the target when the action starts, which is why the
            // target is set first.
            EXPECT_EQ(action->getStartValue(), c.start);
            for (int i = 0; i <= 100; ++i) {
                action->update(float(i) / 100.f);
                shown.push_back(target.get());
            }
            EXPECT_EQ(laps, c.laps) << c.start << " to " << c.to;
            EXPECT_NEAR(target.get(), c.end, 1e-3f);
            // A full bar is never shown as 100 in these sweeps: the value has already wrapped.
            for (float v : shown) EXPECT_LT(v, 100.f);
        }
    }
}

TEST_F(BarProgressTest, OneFramePastSeveralBarsReportsOnceWithTheOldCount) {
    eng::ui::LoadingBar* bar = eng::ui::LoadingBar::create();
    std::vector<int> laps;
    bar->setPercent(0.f);  // a new bar starts full
    ActionProgressBy* action = ActionProgressBy::create(1.f, 350.f, [&](int n) { laps.push_back(n); });
    action->startWithTarget(bar);
    action->update(0.5f);  // 175: one bar
    action->update(1.f);   // 350: two more in one frame
    // The second update raises the count from 1 to 3 but makes one call, with the count from
    // before it, 1. Lap 2 is never reported.
    EXPECT_EQ(laps, (std::vector<int>{0, 1}));
    EXPECT_EQ(action->getLaps(), 3);
    EXPECT_NEAR(bar->getPercent(), 50.f, 1e-3f);
}

TEST_F(BarProgressTest, BarCopiesLoseTheCallbackAndThereIsNoReverse) {
    int calls = 0;
    ActionProgressBy* action = ActionProgressBy::create(2.f, 300.f, [&](int) { ++calls; });
    EXPECT_EQ(action->reverse(), nullptr);
    ActionProgressBy* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 2.f);
    EXPECT_EQ(copy->getTargetValue(), 300.f);
    eng::ui::LoadingBar* bar = eng::ui::LoadingBar::create();
    sweep(copy, bar);
    EXPECT_EQ(calls, 0);
    // The copy still counts its laps: 300 is three full bars. Only the reporting is lost.
    EXPECT_EQ(copy->getLaps(), 3);

    // A target that is neither a bar nor a timer is left alone and nothing is reported.
    eng::Node* plain = eng::Node::create();
    sweep(ActionProgressBy::create(1.f, 300.f, [&](int) { ++calls; }), plain);
    EXPECT_EQ(calls, 0);
}

TEST_F(BarProgressTest, RunByTheActionManagerABarEndsOnItsLastLap) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    eng::ui::LoadingBar* bar = eng::ui::LoadingBar::create();
    bar->setPercent(40.f);
    scene->addChild(bar);
    std::vector<int> laps;
    bar->runAction(ActionProgressBy::create(0.5f, 250.f, [&](int n) { laps.push_back(n); }));
    // 40 frames of 1/60 s are about 0.67 s, enough for the 0.5 s action to finish and be removed.
    for (int i = 0; i < 40; ++i) director->step(1.f / 60.f);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(laps, (std::vector<int>{0, 1}));
    EXPECT_NEAR(bar->getPercent(), 50.f, 1e-3f);
}
