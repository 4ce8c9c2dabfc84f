// Listeners and nodes that come and go while events are being delivered, and touches that must end.
#include "InputFixture.h"

#include "engine/base/AutoreleasePool.h"

namespace inputtest {
namespace {

// The front node was added last, so its listener is asked first. Its claim counts for nothing once
// it has removed itself, so no move or end may reach it, while the back listener sees the whole
// touch.
TEST_F(InputTest, ListenerRemovingItselfInItsCallbackIsNotCalledAgain) {
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    listen(back, "back");
    auto* self = EventListenerTouchOneByOne::create();
    std::string name = "front"; // touched after the removal: the listener must still be alive
    self->onTouchBegan = [&, self](Touch*, Event*) {
        dispatcher->removeEventListener(self);
        calls.push_back(name + ":began");
        return true;
    };
    self->onTouchMoved = [&](Touch*, Event*) { calls.push_back(name + ":moved"); };
    self->onTouchEnded = [&](Touch*, Event*) { calls.push_back(name + ":ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(self, front);
    // Without this, the pool would keep the listener alive through the callback and hide a
    // dispatcher that let go of it too soon.
    AutoreleasePool::getInstance()->clear(); // the dispatcher holds the only reference now
    tap();
    EXPECT_EQ(take(), (Calls{"front:began", "back:began", "back:moved", "back:ended"}));
    EXPECT_EQ(dispatcher->getListenerCountForTarget(front), 0u);
}

TEST_F(InputTest, NodeRemovedFromItsOwnTouchHandlerGoesSafely) {
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    listen(back, "back");
    auto* l = EventListenerTouchOneByOne::create();
    // Swallowing must still count after the node has gone; otherwise the back listener would log a
    // began for the first tap.
    l->setSwallowTouches(true);
    l->onTouchBegan = [this, front](Touch*, Event*) {
        front->removeFromParent(); // the parent held the last reference: the node is gone now
        calls.push_back("front:began");
        return true;
    };
    l->onTouchEnded = [this](Touch*, Event*) { calls.push_back("front:ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, front);
    AutoreleasePool::getInstance()->clear();
    tap();
    // It claimed and swallowed before it went: the touch is spent, nobody below sees it.
    EXPECT_EQ(take(), Calls{"front:began"});
    // A new touch finds no front listener any more, so the one behind it gets all three phases.
    tap();
    EXPECT_EQ(take(), (Calls{"back:began", "back:moved", "back:ended"}));
}

// The last child added lies in front and is asked first. It removes all three, so the listeners of
// the other two, still waiting for their turn in the same dispatch, must be skipped. The layer
// itself stays, and being behind its children it is asked after them.
TEST_F(InputTest, RemovingEveryChildFromOneChildsHandlerIsSafe) {
    Node* layer = addNode(scene);
    for (int i = 0; i < 3; ++i) {
        Node* child = addNode(layer);
        auto* l = EventListenerTouchOneByOne::create();
        // The index and the layer are captured by value, since the loop variables are gone by the
        // time a tap arrives.
        l->onTouchBegan = [this, layer, i](Touch*, Event*) {
            calls.push_back("child" + std::to_string(i));
            layer->removeAllChildren();
            return true;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(l, child);
    }
    listen(layer, "layer");
    AutoreleasePool::getInstance()->clear();
    tap();
    EXPECT_EQ(take(), (Calls{"child2", "layer:began", "layer:moved", "layer:ended"}));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(InputTest, ListenersAddedOrRemovedDuringADispatchTakeEffectSafely) {
    Node* back = addNode(scene);
    Node* middle = addNode(scene);
    Node* front = addNode(scene);
    auto* lower = listen(back, "back");
    listen(middle, "middle");
    auto* l = EventListenerTouchOneByOne::create();
    int began = 0;
    l->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("front:began");
        // The lists are changed on the first touch alone, so the second tap shows the settled
        // state.
        if (++began == 1) {
            dispatcher->removeEventListener(lower);
            listen(front, "added");
        }
        // Without a claim this listener gets no move or end, so it appears once per tap in the
        // log.
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, front);
    AutoreleasePool::getInstance()->clear();
    tap();
    // The removed back listener is skipped at once, while the added one is not asked until the
    // next touch begins.
    EXPECT_EQ(take(), (Calls{"front:began", "middle:began", "middle:moved", "middle:ended"}));
    tap();
    // Both listeners of the front node are asked in the order they were added. Each phase then
    // runs through all claimers, front to back, before the next phase starts.
    EXPECT_EQ(take(), (Calls{"front:began", "added:began", "middle:began", "added:moved", "middle:moved",
                             "added:ended", "middle:ended"}));
}

TEST_F(InputTest, ClaimerWhoseNodeLeavesMidTouchGetsNothingMoreAndLetsGo) {
    struct Case {
        const char* what;
        bool cleanup;
    };
    for (const Case c : {Case{"kept for later", false}, Case{"cleaned up", true}}) {
        SCOPED_TRACE(c.what);
        Director::resetForTests();
        // The framework has called SetUp for the first case alone, so each round builds a fresh
        // scene and dispatcher by hand.
        SetUp();
        Node* n = addNode(scene);
        // These references keep the listener and the node alive after a removal with cleanup, so
        // that both can still be examined.
        RefPtr<EventListenerTouchOneByOne> l(listen(n, "n"));
        RefPtr<Node> keep(n);
        TouchInput::designBegan(0, Vec2(1, 1));
        EXPECT_EQ(l->getClaimedTouchCount(), 1u);
        n->removeFromParentAndCleanup(c.cleanup);
        TouchInput::designMoved(0, Vec2(2, 2));
        TouchInput::designEnded(0, Vec2(2, 2));
        EXPECT_EQ(take(), Calls{"n:began"});
        // The claim must be given up although no end was delivered; a count left at 1 would tie
        // the listener to a finger that has gone.
        EXPECT_EQ(l->getClaimedTouchCount(), 0u);
        EXPECT_EQ(l->isRegistered(), !c.cleanup);
        // Without cleanup the listener is still registered, and once its node is back it must take
        // a whole new touch.
        if (!c.cleanup) {
            scene->addChild(n);
            tap();
            EXPECT_EQ(take(), (Calls{"n:began", "n:moved", "n:ended"}));
        }
    }
}

TEST_F(InputTest, CleanupRemovesANodesListenersWhileLeavingKeepsThem) {
    Node* layer = addNode(scene);
    Node* child = addNode(layer);
    listen(layer, "layer");
    listen(child, "child");
    RefPtr<Node> keep(layer);
    layer->removeFromParentAndCleanup(false);
    EXPECT_EQ(dispatcher->getListenerCountForTarget(layer), 1u);
    EXPECT_EQ(dispatcher->getListenerCountForTarget(child), 1u);
    // The layer has to be back in the scene before it can be removed a second time, now with
    // cleanup, which also reaches the child's listener.
    scene->addChild(layer);
    layer->removeFromParentAndCleanup(true);
    EXPECT_EQ(dispatcher->getListenerCountForTarget(layer), 0u);
    EXPECT_EQ(dispatcher->getListenerCountForTarget(child), 0u);

    Node* other = addNode(scene);
    Node* otherChild = addNode(other);
    listen(other, "other");
    listen(otherChild, "otherChild");
    // The nodes stay in the scene here and just their listeners go. The total can reach 0 because
    // the cleanup above has already removed the first two.
    dispatcher->removeEventListenersForTarget(other, /*recursive=*/true);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(InputTest, CancelAllEndsEveryClaimedTouch) {
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    Node* top = addNode(scene);
    listen(back, "back");
    listen(front, "front");
    // This one is asked first but claims nothing, so it must not be told of the cancel.
    listen(top, "look", {false, false, false});
    TouchInput::designBegan(0, Vec2(1, 1));
    TouchInput::designBegan(1, Vec2(2, 2));
    // Drops the began entries, so that the next take() holds nothing but what the cancel caused.
    take();
    TouchInput::cancelAll();
    // The log goes touch by touch, and within each touch from the front claimer to the back one.
    EXPECT_EQ(take(), (Calls{"front:cancelled", "back:cancelled", "front:cancelled", "back:cancelled"}));
    EXPECT_EQ(TouchInput::activeTouchCount(), 0u);
    // Both fingers are unknown after the cancel, so a late move or end, or a second cancel, must
    // reach nobody.
    TouchInput::designMoved(0, Vec2(3, 3));
    TouchInput::designEnded(1, Vec2(3, 3));
    TouchInput::cancelAll();
    EXPECT_TRUE(take().empty());
}

TEST_F(InputTest, TouchCancelledFromInsideItsOwnBeganStillEndsForItsClaimer) {
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    listen(back, "back");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("front:began");
        // The cancel arrives before the listener has returned its claim, so at this point there is
        // no recorded claimer to notify.
        TouchInput::cancelAll(); // say the window lost focus while the handler ran
        return true;
    };
    l->onTouchCancelled = [this](Touch*, Event*) { calls.push_back("front:cancelled"); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, front);
    TouchInput::designBegan(0, Vec2(1, 1));
    TouchInput::designEnded(0, Vec2(1, 1));
    // The claimer gets its cancel once began has returned, and the later end adds nothing. The
    // back listener is not asked, because the touch was over before its turn.
    EXPECT_EQ(take(), (Calls{"front:began", "front:cancelled"}));
    EXPECT_EQ(l->getClaimedTouchCount(), 0u);
}

TEST_F(InputTest, FingerGoingDownAgainCancelsTheOneThatNeverEnded) {
    Node* n = addNode(scene);
    listen(n, "n");
    TouchInput::designBegan(0, Vec2(1, 1));
    // The same id goes down without an end in between. The old touch must be cancelled first, or
    // its claimer would wait for an end that cannot come.
    TouchInput::designBegan(0, Vec2(9, 9));
    TouchInput::designEnded(0, Vec2(9, 9));
    EXPECT_EQ(take(), (Calls{"n:began", "n:cancelled", "n:began", "n:ended"}));
}

TEST_F(InputTest, EndReachesEveryClaimerEvenPastAStop) {
    // A claimer that stops propagation in its end must not leave the claimers below without theirs.
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    listen(back, "back");
    auto* l = listen(front, "front");
    // Replaces the end callback alone; began and moved still log as listen() set them up.
    l->onTouchEnded = [this](Touch*, Event* e) {
        calls.push_back("front:ended");
        e->stopPropagation();
    };
    tap();
    EXPECT_EQ(take(),
              (Calls{"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}));
}

} // namespace
} // namespace inputtest
