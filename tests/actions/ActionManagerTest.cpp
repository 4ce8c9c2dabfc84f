// The action manager: tags, refusals, pausing, lifetimes, and actions that change the manager while stepping.
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/base/Log.h"

using namespace eng;
using actiontest::MortalNode;

namespace {

/// Counts its steps and says when it dies; never done unless told.
struct CountingAction : ActionInterval {
    static CountingAction* create(int* steps, bool* dead = nullptr) {
        auto* a = new CountingAction();
        a->initWithDuration(1000.f);
        a->steps = steps;
        a->dead = dead;
        a->autorelease();
        return a;
    }
    ~CountingAction() override {
        if (dead) *dead = true;
    }
    void step(float dt) override {
        ActionInterval::step(dt);
        if (steps) ++*steps;
    }
    int* steps = nullptr;
    bool* dead = nullptr;
};

class ActionManagerTest : public actiontest::ActionFixture {
protected:
    void drainPool() { AutoreleasePool::getInstance()->clear(); }
};

TEST_F(ActionManagerTest, TagsFindAndRemoveTheFirstOrEveryMatch) {
    int steps = 0;
    Action* a = run(CountingAction::create(&steps));
    Action* b = run(CountingAction::create(&steps));
    Action* c = run(CountingAction::create(&steps));
    Action* untagged = run(CountingAction::create(&steps));
    a->setTag(5);
    b->setTag(9);
    c->setTag(5);
    EXPECT_EQ(a, manager.getActionByTag(5, node.get()));
    EXPECT_EQ(b, node->getActionByTag(9));
    EXPECT_EQ(nullptr, manager.getActionByTag(4, node.get()));
    EXPECT_EQ(nullptr, manager.getActionByTag(Action::INVALID_TAG, node.get()));
    EXPECT_EQ(4u, running());

    manager.removeActionByTag(Action::INVALID_TAG, node.get());  // would hit every untagged action
    manager.removeAllActionsByTag(Action::INVALID_TAG, node.get());
    EXPECT_EQ(4u, running());
    manager.removeActionByTag(5, node.get());
    EXPECT_EQ(c, manager.getActionByTag(5, node.get()));
    EXPECT_EQ(3u, running());
    run(CountingAction::create(&steps))->setTag(9);
    manager.removeAllActionsByTag(9, node.get());
    EXPECT_EQ(2u, running());
    manager.removeAction(c);
    manager.removeAction(c);  // no longer running: nothing happens
    EXPECT_EQ(1u, running());
    EXPECT_EQ(nullptr, manager.getActionByTag(5, node.get()));
    manager.removeAction(untagged);
    EXPECT_EQ(0u, running());
    EXPECT_EQ(0u, manager.getNumberOfRunningActions());
}

TEST_F(ActionManagerTest, RefusesMissingPartsAndAnActionThatIsAlreadyRunning) {
    LogCapture::start(true);
    LogCapture::clear();
    int steps = 0;
    Action* a = CountingAction::create(&steps);
    manager.addAction(nullptr, node.get(), false);
    manager.addAction(a, nullptr, false);
    EXPECT_EQ(0u, manager.getNumberOfRunningActions());
    run(a);
    RefPtr<Node> other(Node::create());
    run(a, other.get());
    run(a);
    EXPECT_EQ(1u, running());
    EXPECT_EQ(0u, running(other.get()));
    EXPECT_TRUE(LogCapture::contains("already running"));
    frames(1, 0.1f);
    EXPECT_EQ(1, steps);

    // Once it has ended it may run again, from its start.
    auto* move = MoveBy::create(0.5f, {1, 0});
    run(move);
    frames(2, 0.5f);
    EXPECT_EQ(Vec2(1, 0), node->getPosition());
    run(move);
    frames(2, 0.5f);
    EXPECT_EQ(Vec2(2, 0), node->getPosition());
    LogCapture::stop();
}

TEST_F(ActionManagerTest, PausedTargetsKeepTheirActionsAndTheirTime) {
    RefPtr<Node> other(Node::create());
    manager.addAction(MoveBy::create(1.f, {10, 0}), node.get(), true);
    manager.addAction(MoveBy::create(1.f, {10, 0}), other.get(), false);
    EXPECT_TRUE(manager.isTargetPaused(node.get()));
    frames(1, 0.f);
    frames(2, 0.25f);
    EXPECT_EQ(Vec2(0, 0), node->getPosition());
    EXPECT_EQ(Vec2(5, 0), other->getPosition());

    // The paused flag of a later addAction does not change a target that already has actions.
    manager.addAction(MoveBy::create(1.f, {0, 10}), node.get(), false);
    EXPECT_TRUE(manager.isTargetPaused(node.get()));

    manager.resumeTarget(node.get());
    frames(1, 0.f);
    frames(2, 0.25f);
    EXPECT_EQ(Vec2(5, 5), node->getPosition());
    manager.pauseTarget(node.get());
    frames(10, 0.25f);
    EXPECT_EQ(Vec2(5, 5), node->getPosition());
    manager.resumeTarget(node.get());
    frames(2, 0.25f);
    EXPECT_EQ(Vec2(10, 10), node->getPosition());
    EXPECT_EQ(0u, running());

    // Pausing a target without actions leaves nothing behind to pause its next ones.
    manager.pauseTarget(node.get());
    run(MoveBy::create(0.f, {1, 1}));
    frames(1, 0.f);
    EXPECT_EQ(Vec2(11, 11), node->getPosition());
}

TEST_F(ActionManagerTest, RunningTargetsAndActionsLiveUntilTheirLastActionEnds) {
    bool nodeDead = false, actionDead = false;
    int steps = 0;
    Node* n = MortalNode::create(&nodeDead);
    auto* action = CountingAction::create(&steps, &actionDead);
    action->setDuration(0.5f);
    run(action, n);
    drainPool();  // only the manager holds them now
    frames(1, 0.f);
    frames(1, 0.25f);
    EXPECT_FALSE(nodeDead);
    EXPECT_FALSE(actionDead);
    frames(1, 0.25f);
    EXPECT_TRUE(nodeDead);
    EXPECT_TRUE(actionDead);
    EXPECT_EQ(3, steps);
    EXPECT_EQ(0u, manager.getNumberOfRunningActions());
}

struct ReentryCase {
    std::string name;
    // Called from a callback of the fixture's node in the middle of a frame; `later` is a target whose
    // actions come after the node's, `earlier` one whose actions come before.
    std::function<void(ActionManager&, Node* self, Node* earlier, Node* later)> during;
    int selfMoves;     // frames in which the node's own move still ran (of 3)
    int earlierMoves;  // the same for the earlier target
    int laterMoves;
};

TEST_F(ActionManagerTest, CallbacksMayChangeTheManagerWhileItSteps) {
    std::vector<ReentryCase> cases = {
        {"nothing", [](ActionManager&, Node*, Node*, Node*) {}, 3, 3, 3},
        {"stop own actions", [](ActionManager&, Node* self, Node*, Node*) { self->stopAllActions(); }, 0, 3, 3},
        {"stop a later target's actions", [](ActionManager&, Node*, Node*, Node* later) { later->stopAllActions(); }, 3, 3, 0},
        {"stop an earlier target's actions", [](ActionManager&, Node*, Node* earlier, Node*) { earlier->stopAllActions(); },
         3, 0, 3},
        {"stop everything", [](ActionManager& m, Node*, Node*, Node*) { m.removeAllActions(); }, 0, 0, 0},
        {"pause own node", [](ActionManager& m, Node* self, Node*, Node*) { m.pauseTarget(self); }, 0, 3, 3},
        {"remove own node from its parent", [](ActionManager&, Node* self, Node*, Node*) { self->removeFromParent(); }, 0, 3, 3},
        {"run a new action on itself",
         [](ActionManager& m, Node* self, Node*, Node*) { m.addAction(MoveBy::create(10.f, {0, 1}), self, false); }, 3, 3, 3},
    };
    for (const ReentryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Director::resetForTests();
        RefPtr<Node> parent(Node::create());
        RefPtr<Node> earlier(Node::create()), self(Node::create()), later(Node::create());
        parent->addChild(self.get());
        // One frame's move is 1 along x: the count of frames each move ran is its x.
        run(MoveBy::create(3.f, {3, 0}), earlier.get());
        run(Sequence::create(CallFunc::create([&] { c.during(manager, self.get(), earlier.get(), later.get()); }),
                             nullptr),
            self.get());
        run(MoveBy::create(3.f, {3, 0}), self.get());
        run(MoveBy::create(3.f, {3, 0}), later.get());
        frames(1, 0.f);  // the start, and the callback
        frames(3, 1.f);
        EXPECT_EQ(static_cast<float>(c.selfMoves), self->getPositionX());
        EXPECT_EQ(static_cast<float>(c.earlierMoves), earlier->getPositionX());
        EXPECT_EQ(static_cast<float>(c.laterMoves), later->getPositionX());
    }
}

TEST_F(ActionManagerTest, AnActionAddedDuringAFrameGetsItsFirstStepInThatFrame) {
    std::vector<std::string> seen;
    run(CallFunc::create([&] {
        seen.push_back("first");
        manager.addAction(CallFunc::create([&] { seen.push_back("second"); }), node.get(), false);
        RefPtr<Node> fresh(Node::create());
        manager.addAction(CallFunc::create([&] { seen.push_back("fresh"); }), fresh.get(), false);
    }));
    frames(1, 0.f);
    EXPECT_EQ((std::vector<std::string>{"first", "second", "fresh"}), seen);
    EXPECT_EQ(0u, manager.getNumberOfRunningActions());
}

TEST_F(ActionManagerTest, ACallbackMayRunAgainTheVeryActionItBelongsTo) {
    // A repeating call built by re-running its own sequence: once per second, not once per frame.
    int calls = 0;
    Sequence* again = nullptr;
    again = Sequence::create(DelayTime::create(1.f), CallFunc::create([&] {
                                 ++calls;
                                 node->stopAllActions();
                                 node->runAction(again);
                                 manager.resumeTarget(node.get());
                             }),
                             nullptr);
    RefPtr<Sequence> keep(again);
    run(again);
    frames(1, 0.f);
    frames(14, 0.25f);  // 3.5 s
    EXPECT_EQ(3, calls);

    // The same inside a repeat and a spawn.
    calls = 0;
    node->stopAllActions();
    Repeat* rounds = nullptr;
    rounds = Repeat::create(Spawn::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                              if (++calls % 2) return;
                                              node->stopAllActions();
                                              node->runAction(rounds);
                                              manager.resumeTarget(node.get());
                                          }),
                                          nullptr),
                            4);
    RefPtr<Repeat> keepRounds(rounds);
    run(rounds);
    frames(1, 0.f);
    frames(8, 0.25f);
    // Each round calls at its start; every second call restarts the repeat, whose first round calls
    // again at once: one call at 0 s, then two at each half second up to 2 s.
    EXPECT_EQ(9, calls);
    EXPECT_EQ(1u, running());
}

TEST_F(ActionManagerTest, ACallbackMayDropTheLastOutsideReferenceToItsNodeAndItsAction) {
    bool nodeDead = false;
    Node* n = MortalNode::create(&nodeDead);
    n->retain();
    drainPool();
    Vec2 seenAfter;
    auto* seq = Sequence::create(CallFuncN::create([&](Node* self) { self->release(); }),
                                 CallFuncN::create([&](Node* self) { seenAfter = self->getPosition() + Vec2(1, 1); }),
                                 MoveBy::create(1.f, {5, 0}), nullptr);
    run(seq, n);
    drainPool();
    frames(1, 0.f);
    EXPECT_FALSE(nodeDead);
    EXPECT_EQ(Vec2(1, 1), seenAfter);
    frames(2, 0.5f);
    EXPECT_TRUE(nodeDead);
}

TEST_F(ActionManagerTest, NestedUpdateIsIgnored) {
    LogCapture::start(true);
    int steps = 0;
    run(CountingAction::create(&steps));
    run(CallFunc::create([&] { manager.update(1.f); }));
    frames(1, 0.f);
    EXPECT_EQ(1, steps);
    EXPECT_TRUE(LogCapture::contains("update called from inside an action"));
    LogCapture::stop();
}

} // namespace
