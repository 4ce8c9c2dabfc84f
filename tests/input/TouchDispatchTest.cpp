// Touch delivery: claiming, swallowing, stop-propagation, front-most-first order and the one-finger filter.
#include "InputFixture.h"

#include "engine/base/Log.h"

namespace inputtest {
namespace {

// A TouchRole's three flags are, in order, claim the touch, swallow it, and stop the event's
// propagation, as the rows below use them.
struct ClaimCase {
    const char* what;
    TouchRole front;
    TouchRole back;
    Calls expected;
};

// Claiming decides who hears the moves and the end; swallowing and stopping decide whether the
// node behind is asked at all. A swallow counts only together with a claim, so in the third row
// back gets the whole touch. A stop needs no claim: in the fourth row nobody hears the rest.
TEST_F(InputTest, ClaimSwallowAndStopDecideWhoFollowsTheTouch) {
    const ClaimCase cases[] = {
        {"both claim",
         {true, false, false},
         {true, false, false},
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        {"front swallows",
         {true, true, false},
         {true, false, false},
         {"front:began", "front:moved", "front:ended"}},
        {"swallowing needs a claim",
         {false, true, false},
         {true, false, false},
         {"front:began", "back:began", "back:moved", "back:ended"}},
        {"stop without a claim", {false, false, true}, {true, false, false}, {"front:began"}},
        {"stop and claim",
         {true, false, true},
         {true, false, false},
         {"front:began", "front:moved", "front:ended"}},
        {"nobody claims", {false, false, false}, {false, false, false}, {"front:began", "back:began"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest runs SetUp once per TEST_F, so each row resets the director and calls it again;
        // otherwise listeners of the row before could still answer.
        Director::resetForTests();
        SetUp();
        // Both nodes have the same z, so the order of adding puts the second one in front.
        // Swapping these two lines would swap who is asked first.
        Node* back = addNode(scene);
        Node* front = addNode(scene);
        listen(back, "back", c.back);
        listen(front, "front", c.front);
        tap();
        EXPECT_EQ(take(), c.expected);
    }
}

// Negative fixed priorities come first in rising order, then the scene graph from front to back,
// then the positive ones, again rising.
TEST_F(InputTest, AsksFrontMostFirstThenFixedPrioritiesAroundTheSceneGraph) {
    Node* layer = addNode(scene, 0, "layer");
    Node* under = addNode(layer, -1);
    Node* c1 = addNode(layer, 0);
    // A child with a negative z lies behind its own parent, so c1neg is asked after c1 while c1g,
    // at z 0, is asked before it.
    Node* c1neg = addNode(c1, -1);
    Node* c1g = addNode(c1, 0);
    Node* c2 = addNode(layer, 0); // same z as c1, arrived later: in front of it
    Node* top = addNode(layer, 5);
    Node* overlay = addNode(scene, 1000000);
    const TouchRole look{false, false, false};
    // Registered out of order on purpose: the tree decides, not the order of adding.
    listenFixed(3, "fixed+3", look);
    listen(c1, "c1", look);
    listen(layer, "layer", look);
    listen(under, "under", look);
    listenFixed(-1, "fixed-1", look);
    listen(top, "top", look);
    listen(c1g, "c1g", look);
    listen(overlay, "overlay", look);
    listen(c2, "c2", look);
    listen(c2, "c2-second", look);
    listen(c1neg, "c1neg", look);
    listenFixed(-5, "fixed-5", look);
    auto* fixed1 = listenFixed(1, "fixed+1", look);

    TouchInput::designBegan(0, Vec2(1, 1));
    TouchInput::designEnded(0, Vec2(1, 1));
    EXPECT_EQ(take(), (Calls{"fixed-5:began", "fixed-1:began", "overlay:began", "top:began", "c2:began",
                             "c2-second:began", "c1g:began", "c1:began", "c1neg:began", "layer:began",
                             "under:began", "fixed+1:began", "fixed+3:began"}));

    // z-orders change at run time, and fixed priorities can be moved.
    c1->setLocalZOrder(10);
    // Going from 1 to -10 takes this listener from behind the scene graph to the very front, ahead
    // of -5. The text "fixed+1" is just its label and doesn't change.
    dispatcher->setPriority(fixed1, -10);
    // The next touch must follow both changes without new registrations. At z 10 c1 passes top at
    // 5 and takes its children along, but stays behind overlay, which is compared with layer and
    // not with c1.
    TouchInput::designBegan(0, Vec2(1, 1));
    TouchInput::designEnded(0, Vec2(1, 1));
    EXPECT_EQ(take(), (Calls{"fixed+1:began", "fixed-5:began", "fixed-1:began", "overlay:began", "c1g:began",
                             "c1:began", "c1neg:began", "top:began", "c2:began", "c2-second:began",
                             "layer:began", "under:began", "fixed+3:began"}));
}

TEST_F(InputTest, ChildClaimsBeforeItsSwallowingParentLayer) {
    // An open dialog shields the screen below, except through its own widgets, which come first.
    Node* screen = addNode(scene, 0);
    Node* dialog = addNode(scene, 101);
    // At z -1 the mask is behind the dialog it belongs to, so a swallowing dialog keeps the touch
    // from it as well as from the screen.
    Node* mask = addNode(dialog, -1);
    Node* button = addNode(dialog, 0);
    listen(screen, "screen", {true, true, false});
    listen(dialog, "dialog", {true, true, false});
    listen(mask, "mask", {false, false, false});
    listen(button, "button", {true, true, false});
    tap();
    EXPECT_EQ(take(), (Calls{"button:began", "button:moved", "button:ended"}));

    dispatcher->removeEventListenersForTarget(button);
    tap();
    EXPECT_EQ(take(), (Calls{"dialog:began", "dialog:moved", "dialog:ended"}));
}

TEST_F(InputTest, OverlayFilterLetsOnlyTheFirstFingerThrough) {
    // The scene's overlay: asked first, never swallows, stops every finger after the first one.
    int down = 0;
    int firstFingers = 0;
    Node* overlay = addNode(scene, 1000000);
    auto* filter = EventListenerTouchOneByOne::create();
    // The filter claims each finger, even one it stops, because the count falls in ended and
    // cancelled, which go to claiming listeners. A stopped finger left unclaimed would keep down
    // above zero and block later touches.
    filter->onTouchBegan = [&](Touch*, Event* e) {
        if (down <= 0)
            ++firstFingers;
        else
            e->stopPropagation();
        ++down;
        return true;
    };
    filter->onTouchEnded = [&](Touch*, Event*) { --down; };
    // A cancelled finger has to be counted off too, or down would never return to zero.
    filter->onTouchCancelled = [&](Touch*, Event*) { --down; };
    dispatcher->addEventListenerWithSceneGraphPriority(filter, overlay);
    Node* screen = addNode(scene, 0);
    listen(screen, "screen", {true, true, false});

    TouchInput::designBegan(0, Vec2(5, 5));
    TouchInput::designBegan(1, Vec2(50, 50));
    TouchInput::designMoved(1, Vec2(60, 60));
    // Finger 1 was stopped before the screen was asked, so the screen has no claim on it and does
    // not hear its move.
    EXPECT_EQ(take(), Calls{"screen:began"});
    EXPECT_EQ(down, 2);
    EXPECT_EQ(firstFingers, 1);

    TouchInput::designEnded(1, Vec2(60, 60));
    EXPECT_EQ(down, 1);
    TouchInput::designMoved(0, Vec2(6, 6));
    TouchInput::designEnded(0, Vec2(6, 6));
    EXPECT_EQ(take(), (Calls{"screen:moved", "screen:ended"}));
    EXPECT_EQ(down, 0);

    // With the count back at zero the next finger is a first finger again, whatever its id.
    TouchInput::designBegan(1, Vec2(5, 5));
    EXPECT_EQ(firstFingers, 2);
    EXPECT_EQ(take(), Calls{"screen:began"});
    // The first finger lifts while a stopped second finger is still down: the second stays filtered.
    TouchInput::designBegan(0, Vec2(7, 7));
    // Finger 1 is the one the screen claimed, so its end is delivered and down drops from 2 to 1.
    // That does not hand finger 0 over: its move and end stay unheard.
    TouchInput::designEnded(1, Vec2(5, 5));
    TouchInput::designMoved(0, Vec2(8, 8));
    TouchInput::designEnded(0, Vec2(8, 8));
    EXPECT_EQ(take(), Calls{"screen:ended"});
    EXPECT_EQ(down, 0);
    EXPECT_EQ(firstFingers, 2);
}

TEST_F(InputTest, ListenersOfNodesOffTheScenePausedOrDisabledGetNothing) {
    RefPtr<Node> detached(Node::create());
    listen(detached.get(), "detached");
    Node* paused = addNode(scene);
    listen(paused, "paused");
    paused->pause();
    Node* disabledNode = addNode(scene);
    listen(disabledNode, "disabled")->setEnabled(false);
    Node* parked = addNode(scene);
    listen(parked, "parked");
    RefPtr<Node> keep(parked);
    // Removed without cleanup: its listener must outlive the removal, since nothing registers it
    // again before the second tap.
    parked->removeFromParentAndCleanup(false);
    tap();
    EXPECT_TRUE(take().empty());

    // A kept node that comes back on the scene hears touches again; so does a resumed one.
    scene->addChild(parked);
    paused->resume();
    tap();
    EXPECT_EQ(take(), (Calls{"parked:began", "paused:began", "parked:moved", "paused:moved", "parked:ended",
                             "paused:ended"}));

    // A node in a tree that is not the running scene is not running either.
    detached->addChild(Node::create());
    listen(detached->getChildren()[0], "detached-child");
    tap();
    // Six calls are the three each of parked and paused; detached and its child add none.
    EXPECT_EQ(take().size(), 6u);
}

TEST_F(InputTest, TouchLocationsAreTrackedPerFinger) {
    Node* n = addNode(scene);
    std::vector<std::pair<Vec2, Vec2>> seen; // (location, delta) per callback
    Vec2 start, previous;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.emplace_back(t->getLocation(), t->getDelta());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.emplace_back(t->getLocation(), t->getDelta()); };
    l->onTouchEnded = [&](Touch* t, Event*) {
        seen.emplace_back(t->getLocation(), t->getDelta());
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    TouchInput::designBegan(3, Vec2(10, 20));
    TouchInput::designBegan(4, Vec2(500, 500));
    // The delta is taken from this finger's own last point, (15, 18) - (10, 20) = (5, -2), not
    // from finger 4, which touched down in between.
    TouchInput::designMoved(3, Vec2(15, 18));
    TouchInput::designMoved(4, Vec2(0, 0));
    // The end brings a point of its own: its delta is (16, 28) - (15, 18) = (1, 10), and the
    // previous location is the last move, not the start.
    TouchInput::designEnded(3, Vec2(16, 28));
    EXPECT_EQ(seen, (std::vector<std::pair<Vec2, Vec2>>{{{10, 20}, {0, 0}},
                                                        {{500, 500}, {0, 0}},
                                                        {{15, 18}, {5, -2}},
                                                        {{0, 0}, {-500, -500}},
                                                        {{16, 28}, {1, 10}}}));
    EXPECT_EQ(start, Vec2(10, 20));
    EXPECT_EQ(previous, Vec2(15, 18));
    EXPECT_EQ(TouchInput::activeTouchCount(), 1u);
    EXPECT_TRUE(TouchInput::isTouchActive(4));
    EXPECT_EQ(l->getClaimedTouchCount(), 1u);
}

TEST_F(InputTest, CurrentTargetIsTheListenersNodeDuringItsCall) {
    Node* n = addNode(scene);
    std::vector<Node*> targets;
    auto record = [&](Touch*, Event* e) {
        targets.push_back(e->getCurrentTarget());
        return true;
    };
    auto* onNode = EventListenerTouchOneByOne::create();
    onNode->onTouchBegan = record;
    onNode->onTouchEnded = [&](Touch* t, Event* e) { record(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(onNode, n);
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = record;
    dispatcher->addEventListenerWithFixedPriority(fixed, 1);
    TouchInput::designBegan(0, Vec2(1, 1));
    TouchInput::designEnded(0, Vec2(1, 1));
    // The node's began, the fixed listener's began with no node to name, then the node's ended.
    // The fixed listener claims too but sets no ended callback, so it adds no fourth entry.
    EXPECT_EQ(targets, (std::vector<Node*>{n, nullptr, n}));
}

TEST_F(InputTest, BadRegistrationsAreRefusedWithALogLine) {
    LogCapture::start(true);
    Node* n = addNode(scene);
    auto* l = listen(n, "n");
    dispatcher->addEventListenerWithSceneGraphPriority(l, n); // twice
    dispatcher->addEventListenerWithFixedPriority(l, 1);      // and once more elsewhere
    dispatcher->addEventListenerWithSceneGraphPriority(nullptr, n);
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), nullptr);
    dispatcher->addEventListenerWithFixedPriority(nullptr, 1);
    // The five calls above are all refused, which leaves the first registration in place.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    EXPECT_TRUE(LogCapture::contains("registered only once"));
    LogCapture::stop();
    tap();
    EXPECT_EQ(take(), (Calls{"n:began", "n:moved", "n:ended"}));
    // A removed listener may be registered again.
    dispatcher->removeEventListener(l);
    dispatcher->addEventListenerWithFixedPriority(l, -1);
    tap();
    EXPECT_EQ(take(), (Calls{"n:began", "n:moved", "n:ended"}));
}

TEST_F(InputTest, MovesAndEndsOfUnknownFingersAreIgnored) {
    Node* n = addNode(scene);
    listen(n, "n");
    // No began was sent for id 7, so there is no touch to continue, end or cancel.
    TouchInput::designMoved(7, Vec2(1, 1));
    TouchInput::designEnded(7, Vec2(1, 1));
    TouchInput::designCancelled(7, Vec2(1, 1));
    EXPECT_TRUE(take().empty());
}

} // namespace
} // namespace inputtest
