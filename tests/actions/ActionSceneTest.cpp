// Actions on nodes of the running scene, stepped by the director: leaving and entering, removal from inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;
using actiontest::MortalNode;

namespace {

// Drives actions through a real director and a running scene, to check what happens to them when
// their node leaves, enters, pauses or is destroyed, sometimes from inside one of its own
// callbacks. The fixture starts a new scene for each test, and the tests advance time by stepping
// the director. Most tests first step a frame of zero length, which starts the actions without
// using up time, and then frames of 0.25 s or 0.5 s. Those steps are exact in binary, so positions
// can be compared with EXPECT_EQ.
class ActionSceneTest : public ::testing::Test {
protected:
    // The director pointer is fetched before this runs and still used after the reset, so a reset
    // must clear the director in place and not replace it.
    void SetUp() override {
        Director::resetForTests();
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { Director::resetForTests(); }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) director->step(dt);
    }

    Director* director = Director::getInstance();
    Scene* scene = nullptr;
};

TEST_F(ActionSceneTest, ANodeMovedToAnotherParentKeepsItsActionsGoing) {
    // A square taken out of a piece and put on the board, its actions paused only while in between.
    Node* piece = Node::create();
    Node* board = Node::create();
    scene->addChild(piece);
    scene->addChild(board);
    Node* square = Node::create();
    piece->addChild(square);
    square->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    square->runAction(MoveBy::create(1.f, {100, 0}));
    frames(1, 0.f);
    frames(2, 0.25f);
    EXPECT_EQ(50.f, square->getPositionX());

    // Gives the square an owner of the test's own while it has no parent.
    RefPtr<Node> held(square);
    square->removeFromParentAndCleanup(false);
    // These four frames last 1 s, enough to finish the move if it were not paused off the scene.
    frames(4, 0.25f);
    EXPECT_EQ(50.f, square->getPositionX());
    EXPECT_EQ(2u, square->getNumberOfRunningActions());
    board->addChild(square);
    // No zero frame is needed here, as the actions have already started and carry on from 0.5 s.
    // The second half takes the move to 100 and the turn to 4 x 0.25 x 360 = 360, and the finished
    // move leaves one action.
    frames(2, 0.25f);
    EXPECT_EQ(100.f, square->getPositionX());
    EXPECT_EQ(360.f, square->getRotation());
    EXPECT_EQ(1u, square->getNumberOfRunningActions());
}

TEST_F(ActionSceneTest, ActionsRunOffTheSceneStartWhenTheNodeEnters) {
    Node* n = Node::create();
    RefPtr<Node> held(n);
    int calls = 0;
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }), nullptr));
    // Runs 2.5 s, five times the delay, to show that no time counts before the node is on the
    // scene.
    frames(10, 0.25f);
    EXPECT_EQ(0, calls);
    scene->addChild(n);
    frames(1, 0.f);
    frames(1, 0.25f);
    EXPECT_EQ(0, calls);
    frames(1, 0.25f);
    EXPECT_EQ(1, calls);

    // A node paused on the scene holds its actions too.
    n->runAction(MoveBy::create(1.f, {4, 0}));
    n->pause();
    frames(8, 0.25f);
    EXPECT_EQ(0.f, n->getPositionX());
    n->resume();
    // Four frames make up the 1 s of the move; the fifth leaves room for a frame spent on starting
    // it.
    frames(5, 0.25f);
    EXPECT_EQ(4.f, n->getPositionX());
}

TEST_F(ActionSceneTest, RemoveSelfEndsTheToastAndEveryOtherActionOfIt) {
    bool dead = false;
    Node* toast = MortalNode::create(&dead);
    toast->setScale(0.01f);
    toast->setCascadeOpacityEnabled(true);
    scene->addChild(toast);
    toast->runAction(RepeatForever::create(RotateBy::create(1.f, 10.f)));
    // The steps before RemoveSelf add up to 0.2 + 0.1 + 2 + 0.5 = 2.8 s. At 2.75 s the fade is
    // 0.45 / 0.5 = 90% through, so the toast is nearly transparent but still has its parent.
    toast->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.f), DelayTime::create(2.f),
                                      FadeOut::create(0.5f), RemoveSelf::create(), nullptr));
    frames(1, 0.f);
    frames(11, 0.25f);  // 2.75 s
    EXPECT_EQ(1.f, toast->getScale());
    EXPECT_LT(toast->getOpacity(), 255);
    EXPECT_EQ(scene, toast->getParent());
    EXPECT_FALSE(dead);
    // Reaches 3 s, so the end of the fade and the removal fall in the same frame. The test holds
    // no reference to the toast, as one would keep it alive and the flag false.
    frames(1, 0.25f);
    EXPECT_TRUE(dead);
    EXPECT_EQ(0u, scene->getChildrenCount());
    EXPECT_EQ(0u, director->getActionManager()->getNumberOfRunningActions());
}

TEST_F(ActionSceneTest, RemoveSelfWithoutCleanupLeavesTheOtherActionsPaused) {
    Node* n = Node::create();
    RefPtr<Node> held(n);
    scene->addChild(n);
    n->runAction(MoveBy::create(1.f, {8, 0}));
    n->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(false), nullptr));
    frames(1, 0.f);
    // At 0.5 s the node is removed, and the move, also stepped in that frame, stands at 8 x 0.5 =
    // 4. The sequence is finished, so the paused move is the one action left.
    frames(2, 0.25f);
    EXPECT_EQ(nullptr, n->getParent());
    EXPECT_EQ(4.f, n->getPositionX());
    frames(4, 0.25f);
    EXPECT_EQ(4.f, n->getPositionX());
    EXPECT_EQ(1u, n->getNumberOfRunningActions());
    scene->addChild(n);
    frames(2, 0.25f);
    EXPECT_EQ(8.f, n->getPositionX());
}

TEST_F(ActionSceneTest, ACallbackRemovingItsOwnNodeEndsTheRestOfItsSequence) {
    bool dead = false;
    Node* n = MortalNode::create(&dead);
    scene->addChild(n);
    int after = 0;
    // The removal destroys the node while its sequence still has a move and a call to go. From
    // then on n dangles, so the later checks read just the flag, the counter and the scene.
    n->runAction(Sequence::create(DelayTime::create(0.25f), CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                  MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++after; }), nullptr));
    n->runAction(MoveBy::create(1.f, {0, 10}));
    frames(1, 0.f);
    frames(1, 0.25f);
    EXPECT_TRUE(dead);  // gone with the frame that removed it
    frames(8, 0.25f);
    EXPECT_EQ(0, after);
    EXPECT_EQ(0u, scene->getChildrenCount());
}

TEST_F(ActionSceneTest, ACallbackRebuildingTheWholeScreenIsSafe) {
    // One child's action removes every child of the screen (itself included) and builds new ones.
    Node* screen = Node::create();
    scene->addChild(screen);
    std::vector<Node*> olds;
    int oldCallbacks = 0;
    for (int i = 0; i < 4; ++i) {
        Node* c = Node::create();
        screen->addChild(c);
        olds.push_back(c);
        c->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++oldCallbacks; }), nullptr));
    }
    Node* fresh = nullptr;
    // Runs at 0.25 s, before the 0.5 s calls of the four children are due. Children 2 and 3 vanish
    // while the same frame is still working through the actions.
    olds[1]->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                            screen->removeAllChildren();
                                            fresh = Node::create();
                                            screen->addChild(fresh);
                                            fresh->runAction(MoveBy::create(0.5f, {6, 0}));
                                        }),
                                        nullptr));
    frames(1, 0.f);
    frames(1, 0.25f);
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(1u, screen->getChildrenCount());
    // Runs to 1 s, past the 0.5 s at which the old calls would have fired, and long enough for the
    // new move of 0.5 s.
    frames(3, 0.25f);
    EXPECT_EQ(0, oldCallbacks);
    EXPECT_EQ(6.f, fresh->getPositionX());
}

TEST_F(ActionSceneTest, ACallbackMayStopItsNodesActionsAndRunNewOnes) {
    // The delayed-call pattern: a delay then a call, replaced by a new one from inside the call.
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<int> calls;
    // The function captures itself by reference to call itself again, so it has to outlive the
    // actions that use it. In the inner lambda k is copied, because the parameter is gone by the
    // time the delay ends.
    std::function<void(int)> later = [&](int k) {
        n->stopAllActions();
        calls.push_back(k);
        if (k < 3)
            n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&, k] { later(k + 1); }), nullptr));
    };
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { later(1); }), nullptr));
    // Added after the sequence and so stepped after it: the move gets the first 0.25 s, and in the
    // second frame the call stops it before its turn. That leaves x at 0.25 and not 0.5.
    n->runAction(RepeatForever::create(MoveBy::create(1.f, {1, 0})));
    frames(1, 0.f);
    frames(2, 0.25f);
    EXPECT_EQ((std::vector<int>{1}), calls);
    EXPECT_EQ(1u, n->getNumberOfRunningActions());
    frames(10, 0.25f);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), calls);
    EXPECT_EQ(0u, n->getNumberOfRunningActions());
    EXPECT_EQ(0.25f, n->getPositionX());  // the endless move was stopped by the first call
}

TEST_F(ActionSceneTest, TaggedIconTurnRunsOnce) {
    // The rotate icon: when its tagged turn is already running nothing more is started.
    Node* icon = Node::create();
    scene->addChild(icon);
    auto play = [&] {
        if (icon->getActionByTag(1001)) return;
        icon->stopAllActions();
        icon->setScale(2.f);
        icon->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)))->setTag(1001);
    };
    play();
    frames(1, 0.f);
    frames(2, 0.5f);
    play();
    frames(2, 0.5f);
    EXPECT_EQ(1u, icon->getNumberOfRunningActions());
    EXPECT_EQ(360.f, icon->getRotation());
    icon->stopActionByTag(1001);
    EXPECT_EQ(nullptr, icon->getActionByTag(1001));
}

TEST_F(ActionSceneTest, ANodeKeptAliveOnlyByItsActionsSurvivesItsOwnCleanup) {
    bool dead = false;
    Node* n = MortalNode::create(&dead);
    scene->addChild(n);
    n->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    n->removeFromParentAndCleanup(false);  // off the scene, held by nothing but its endless turn
    frames(1, 0.f);
    ASSERT_FALSE(dead);
    // Stopping the turn drops the last reference while cleanup is still running on the node, so
    // its destruction has to wait until a later frame.
    n->cleanup();  // stops its actions, then goes on to its timers and listeners
    EXPECT_FALSE(dead);
    frames(1, 0.f);
    EXPECT_TRUE(dead);
}

TEST_F(ActionSceneTest, ResettingTheDirectorDropsEveryAction) {
    bool dead = false;
    Node* n = MortalNode::create(&dead);
    scene->addChild(n);
    n->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    frames(2, 0.25f);
    Director::resetForTests();
    EXPECT_TRUE(dead);
    EXPECT_EQ(0u, director->getActionManager()->getNumberOfRunningActions());
    // The reset has let go of the scene, so the fixture drops its borrowed pointer too.
    scene = nullptr;
}

} // namespace
