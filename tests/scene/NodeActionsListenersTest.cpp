// A node's actions and listeners follow its life cycle: paused off the scene, resumed on entering, gone on cleanup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

/// Slides the target's x from 0 to 100 over its duration.
struct SlideX : ActionInterval {
    // The pool takes over the reference that new created, so callers never release the action and
    // can pass it straight to runAction.
    static SlideX* create(float duration) {
        auto* a = new SlideX();
        a->initWithDuration(duration);
        a->autorelease();
        return a;
    }
    // t is the finished fraction of the duration, not seconds, so 0.5 puts x at 50 whatever the
    // duration is.
    void update(float t) override { getTarget()->setPositionX(100.f * t); }
};

struct NodeLifeCycle : ::testing::Test {
    void SetUp() override {
        Director::resetForTests();
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { Director::resetForTests(); }
    // Fetched while the fixture is constructed, which is before SetUp resets the director, so the
    // tests rely on the reset keeping the same instance.
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
};

TEST_F(NodeLifeCycle, ActionsWaitOffTheSceneAndStopOnCleanup) {
    Node* n = Node::create();
    // Off the scene no parent holds the node, and a director step empties the autorelease pool, so
    // this reference keeps n alive.
    RefPtr<Node> keep(n);
    Action* slide = n->runAction(SlideX::create(1.f));
    slide->setTag(7);
    EXPECT_EQ(n->getActionByTag(7), slide);
    // Time spent off the scene must not count: if this half second aged the slide, x would read
    // 100 instead of 50 after the steps below.
    director->step(0.5f);
    EXPECT_EQ(n->getPositionX(), 0.f);  // off the scene: paused

    scene->addChild(n);
    director->step(0.f);  // the first step of a timed action is its start
    director->step(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 50.f);

    // Without cleanup the action stays attached but paused at 0.5 s. The next quarter second is
    // ignored and the one after re-entry counts, giving 0.75 s and x = 75.
    n->removeFromParentAndCleanup(false);
    director->step(0.25f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 50.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    scene->addChild(n);
    director->step(0.25f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 75.f);

    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // Two actions share tag 3, and one stopActionByTag call removes a single one of them, so the
    // count goes from 2 to 1. Paused actions count too, since n is off the scene here.
    n->runAction(SlideX::create(1.f))->setTag(3);
    n->runAction(SlideX::create(1.f))->setTag(3);
    n->stopActionByTag(3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->runAction(nullptr), nullptr);
}

TEST_F(NodeLifeCycle, TimersRunBeforeActionsInAFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(SlideX::create(1.f));
    // Starts the slide before the watcher exists, so the watcher's two entries come from the two
    // half-second frames alone.
    director->step(0.f);
    std::vector<float> seen;
    n->schedule([&](float) { seen.push_back(n->getPositionX()); }, "watch");
    director->step(0.5f);
    director->step(0.5f);
    // The timer sees x as the previous frame left it: 0 in the first frame and 50 in the second,
    // although the slide ends that second frame at 100.
    EXPECT_EQ(seen, (std::vector<float>{0.f, 50.f}));
    EXPECT_FLOAT_EQ(n->getPositionX(), 100.f);
}

TEST_F(NodeLifeCycle, ListenersHearOnlyWhileTheNodeIsOnTheSceneAndGoWithCleanup) {
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Node* n = Node::create();
    RefPtr<Node> keep(n);
    int heard = 0;
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerCustom::create("ping", [&](EventCustom*) { ++heard; }), n);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 0);
    scene->addChild(n);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 1);

    n->removeFromParentAndCleanup(false);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(dispatcher->getListenerCountForTarget(n), 1u);  // kept, not delivered to
    scene->addChild(n);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 2);

    n->pause();  // paused on the scene: not delivered either
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 2);
    n->resume();

    n->removeFromParent();
    EXPECT_EQ(dispatcher->getListenerCountForTarget(n), 0u);

    // A node that dies with listeners (never cleaned up) takes them along.
    Node* gone = Node::create();
    // The step below drains the pool's reference, which leaves this one as the last, so release
    // destroys the node at a known point.
    gone->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerCustom::create("ping", [](EventCustom*) {}), gone);
    director->step(0.f);
    gone->release();
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(NodeLifeCycle, ActionRemovingItsOwnNodeFromTheSceneIsSafe) {
    struct RemoveSelfAtEnd : SlideX {
        void update(float t) override {
            // The base update writes to the target, so it must come first: the removal may free
            // the node, and nothing here touches it afterwards.
            SlideX::update(t);
            if (t >= 1.f) getTarget()->removeFromParent();
        }
    };
    Node* n = Node::create();
    scene->addChild(n);
    auto* action = new RemoveSelfAtEnd();
    action->initWithDuration(0.1f);
    action->autorelease();
    n->runAction(action);
    // The first step starts the action and the next two cover its 0.1 s, so the removal falls in
    // the third. The last two steps would expose an action still ticking on the removed node.
    for (int i = 0; i < 5; ++i) director->step(0.05f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

} // namespace
