// A transition keeps both scenes on the screen until it finishes, then hands over to the incoming one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"

using namespace eng;

namespace {

std::vector<std::string> g_log;

// Enter, arrived and leaving are logged after the base hook but exit before it, so the log
// positions are relative to what the base class does in each hook.
struct Stage : Scene {
    static Stage* create(const std::string& name) {
        auto* s = createAndInit<Stage>();
        s->setName(name);
        return s;
    }
    ~Stage() override { g_log.push_back("dtor:" + _name); }
    void onEnter() override {
        Scene::onEnter();
        g_log.push_back("enter:" + _name);
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        g_log.push_back("arrived:" + _name);
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        g_log.push_back("leaving:" + _name);
    }
    void onExit() override {
        g_log.push_back("exit:" + _name);
        Scene::onExit();
    }
    void draw(Renderer*, const AffineTransform&) override { g_log.push_back("draw:" + _name); }
};

struct NullRenderer : Renderer {};

struct Transition : ::testing::Test {
    void SetUp() override {
        Director::resetForTests();
        // Cleared after the reset, because scenes destroyed by the reset write to the log as well.
        g_log.clear();
    }
    void TearDown() override { Director::resetForTests(); }
    Director* director = Director::getInstance();
};

TEST_F(Transition, BothScenesShowUntilFinishThenTheIncomingOneRuns) {
    NullRenderer renderer;
    director->setRenderer(&renderer);
    director->runWithScene(Stage::create("old"));
    Stage* incoming = Stage::create("new");
    TransitionScene* t = TransitionScene::create(0.5f, incoming);
    ASSERT_NE(t, nullptr);
    // The timer sits on the transition itself, which is not on the screen yet, so its half second
    // starts once replaceScene enters it. The two steps of 0.25 then reach it exactly.
    t->scheduleOnce([t](float) { t->finish(); }, 0.5f, "finish");
    g_log.clear();
    director->replaceScene(t);
    // Replacing tells the old scene that it is leaving but does not exit it, which is why both
    // scenes are drawn in the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"leaving:old", "enter:new"}));
    g_log.clear();
    director->step(0.25f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw:old", "draw:new"}));
    g_log.clear();
    // The timer runs before drawing, so the hand-over is complete when this frame is drawn and the
    // old scene no longer appears in it.
    director->step(0.25f);
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(incoming->isRunning());
    // The incoming scene is not entered twice; the old one leaves and dies with the frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit:old", "arrived:new", "draw:new", "dtor:old"}));
}

TEST_F(Transition, DroppedBeforeFinishingTakesBothScenesOut) {
    director->runWithScene(Stage::create("old"));
    director->replaceScene(TransitionScene::create(1.f, Stage::create("new")));
    // Drops the entries from starting the transition, leaving just those of the reset. No arrival
    // is expected for the new scene, since the transition never finished.
    g_log.clear();
    Director::resetForTests();
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit:old", "exit:new", "dtor:new", "dtor:old"}));
    EXPECT_EQ(TransitionScene::create(1.f, nullptr), nullptr);
}

} // namespace
