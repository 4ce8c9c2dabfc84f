// The director's frame: its order, stopping and starting, scene replacement and drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

using namespace eng;

namespace {

// Global because node destructors write to it too, at moments when no test object is at hand. The
// tests compare it as one sequence, which is how they check order.
std::vector<std::string> g_log;

struct Recorder : Renderer {
    void beginFrame() override { g_log.push_back("begin"); }
    void endFrame() override { g_log.push_back("end"); }
};

struct Drawn : Node {
    static Drawn* create(const std::string& name) {
        auto* d = createAndInit<Drawn>();
        d->setName(name);
        return d;
    }
    // Logged when the last reference goes, so the position of this entry shows exactly when a node
    // was let go.
    ~Drawn() override { g_log.push_back("dtor:" + _name); }
    void update(float) override { g_log.push_back("update:" + _name); }
    void draw(Renderer*, const AffineTransform& world) override {
        g_log.push_back("draw:" + _name);
        lastWorld = world;
    }
    AffineTransform lastWorld;
};

struct DirectorFrame : ::testing::Test {
    void SetUp() override {
        Director::resetForTests();
        // Cleared after the reset, since nodes destroyed by the reset may still log their
        // destructors.
        g_log.clear();
    }
    void TearDown() override { Director::resetForTests(); }
    // Fetched when the fixture is constructed, before SetUp() resets the director. The pointer is
    // used afterwards, so resetForTests() has to clear the instance in place, not replace it.
    Director* director = Director::getInstance();
};

TEST_F(DirectorFrame, StepRunsQueueUpdatesTimersDrawingThenThePool) {
    Recorder renderer;
    director->setRenderer(&renderer);
    Scene* scene = Scene::create();
    Drawn* node = Drawn::create("n");
    scene->addChild(node);
    director->runWithScene(scene);
    node->scheduleUpdate();
    // A delay of 0 still waits for the timer phase of the next step, after the updates. The
    // function queued below runs ahead of both although it is registered last.
    node->scheduleOnce([](float) { g_log.push_back("timer"); }, 0.f, "once");
    director->getScheduler()->performFunctionInMainThread([] { g_log.push_back("queued"); });
    Drawn::create("temp");  // only the pool holds it
    director->step(1.f / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"queued", "update:n", "timer", "begin", "draw:n", "end", "dtor:temp"}));
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.f / 60.f);
}

TEST_F(DirectorFrame, NothingRunsWhileTheAnimationIsStopped) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    int fired = 0, queued = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 1.f, "__delay__");
    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    director->getScheduler()->performFunctionInMainThread([&] { ++queued; });
    // 120 steps of 1/60 are 2 seconds, twice the timer's delay, so it would have fired if stopped
    // time counted.
    for (int i = 0; i < 120; ++i) director->step(1.f / 60.f);
    EXPECT_EQ(fired + queued, 0);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    director->startAnimation();
    director->step(0.5f);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(fired, 0);  // the stopped time did not count
    // Only now do the running steps add up to the full second: 0.5 + 0.5.
    director->step(0.5f);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorFrame, ReplacingTheSceneFromItsOwnCallbackIsSafe) {
    Scene* first = Scene::create();
    Drawn* old = Drawn::create("old");
    first->addChild(old);
    director->runWithScene(first);
    Scene* second = Scene::create();
    // Holds the second scene for the whole test, so the raw pointer used in the callback and in
    // the checks does not depend on the pool.
    RefPtr<Scene> keep(second);
    first->scheduleOnce([&](float) {
        director->replaceScene(second);
        // Asks the old scene right after the swap, from inside its own timer. It must have stopped
        // already but not be destroyed: "dtor:old" comes later, once the callback has returned.
        g_log.push_back(first->isRunning() ? "first running" : "first stopped");
    }, 0.f, "swap");
    director->step(0.1f);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(g_log, (std::vector<std::string>{"first stopped", "dtor:old"}));
}

TEST_F(DirectorFrame, VisitDrawsNegativeZChildrenFirstAndSkipsHiddenSubtrees) {
    Recorder renderer;
    director->setRenderer(&renderer);
    Scene* scene = Scene::create();
    Drawn* parent = Drawn::create("parent");
    parent->setPosition(10, 20);
    scene->addChild(parent);
    Drawn* names[] = {Drawn::create("front"), Drawn::create("back"), Drawn::create("hidden"), Drawn::create("mid")};
    // The children are added out of z order on purpose. Back, at -1, is drawn before the parent
    // itself; mid at 0 and front at 5 follow it. Hidden, at 1, drops out together with its child.
    parent->addChild(names[0], 5);
    parent->addChild(names[1], -1);
    parent->addChild(names[2], 1);
    parent->addChild(names[3], 0);
    names[2]->addChild(Drawn::create("under-hidden"));
    names[2]->setVisible(false);
    names[0]->setPosition(1, 1);
    director->runWithScene(scene);
    director->step(0.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin", "draw:back", "draw:parent", "draw:mid", "draw:front", "end"}));
    // The world transform adds up the positions on the way down: (10, 20) + (1, 1) = (11, 21).
    EXPECT_EQ(names[0]->lastWorld.apply({0, 0}), Vec2(11, 21));
}

TEST_F(DirectorFrame, NodesRemovedByOthersDuringUpdatesOrDrawingAreSkippedSafely) {
    // Removes one sibling from its update and another from its draw, each while the director is
    // still walking the nodes. The pointers are cleared after use because the removal destroys the
    // node.
    struct Remover : Drawn {
        Node* victimOfUpdate = nullptr;
        Node* victimOfDraw = nullptr;
        void update(float dt) override {
            Drawn::update(dt);
            if (victimOfUpdate) victimOfUpdate->removeFromParent();
            victimOfUpdate = nullptr;
        }
        void draw(Renderer* r, const AffineTransform& t) override {
            Drawn::draw(r, t);
            if (victimOfDraw) victimOfDraw->removeFromParent();
            victimOfDraw = nullptr;
        }
    };
    Recorder renderer;
    director->setRenderer(&renderer);
    Scene* scene = Scene::create();
    auto* remover = createAndInit<Remover>();
    remover->setName("r");
    Drawn* b = Drawn::create("b");
    Drawn* c = Drawn::create("c");
    scene->addChild(remover);
    scene->addChild(b);
    scene->addChild(c);
    director->runWithScene(scene);
    remover->scheduleUpdate();
    b->scheduleUpdate();
    // After this step the tree holds the only reference to b and c. Removing them then destroys
    // them at once, so "dtor:b" follows "update:r" directly instead of coming at the end of the
    // step.
    director->step(0.f);  // the pool lets go of the create() references
    remover->victimOfUpdate = b;
    remover->victimOfDraw = c;
    g_log.clear();
    director->step(0.f);
    // There is no "update:b" and no "draw:c": both nodes were gone before their turn came.
    EXPECT_EQ(g_log, (std::vector<std::string>{"update:r", "dtor:b", "begin", "draw:r", "dtor:c", "end"}));
}

TEST_F(DirectorFrame, SizesComeFromTheViewAndResetStartsClean) {
    EXPECT_EQ(director->getWinSize(), Size::ZERO);
    GLView* view = GLView::create("Tessarin", {1080, 2400});
    // 1080 x 2400 and 720 x 1600 have the same shape, so there are no bars: the visible size is
    // the whole design and its origin is zero.
    view->setDesignResolutionSize(720, 1600, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    EXPECT_EQ(director->getWinSize(), Size(720, 1600));
    EXPECT_EQ(director->getVisibleSize(), Size(720, 1600));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
    Scene* scene = Scene::create();
    // The scene takes its size from the director when it is created, so the view has to be set
    // first.
    EXPECT_EQ(scene->getContentSize(), Size(720, 1600));
    director->runWithScene(scene);

    int observed = 0;
    // From here on state is left behind in several places, an observer, a repeating timer, a
    // stopped animation and an ended director, and the reset has to clear all of it.
    NotificationCenter::getInstance()->addObserver(scene, "app_enter_background", [&](Ref*) { ++observed; });
    scene->schedule([](float) {}, 1.f, "tick");
    director->stopAnimation();
    director->end();
    Director::resetForTests();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isEnded());
    EXPECT_EQ(director->getScheduler()->timerCount(), 0u);
    // Posted after the reset: an observer still registered would raise the count.
    NotificationCenter::getInstance()->postNotification("app_enter_background");
    EXPECT_EQ(observed, 0);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
}

} // namespace
