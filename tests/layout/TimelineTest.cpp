// Timelines step frame by frame at 60 a second: keyframes, named animations, frame events and callbacks.
#include <string>
#include <vector>

#include "LayoutFixture.h"

using namespace eng;

namespace {

// Loads a small node tree and a timeline from JSON text, plays stretches of it, and compares node
// properties, frame numbers and callback records with values worked out by hand. TimelineTest
// builds the nodes and the timeline; its tests start a stretch and advance it with frames(n) or
// one long Director step. The first step after a start only enters the start frame, so n steps
// leave the timeline n - 1 frames further on: 4 steps into "tail" give 43, not 44. The closing
// test uses the plain LayoutTest fixture because it picks the node that runs the timeline itself.
const char* kTree = R"({"kind": "Node", "name": "root", "children": [
    {"kind": "Node", "name": "box", "children": [{"kind": "Node", "name": "dot"}]}]})";

// The tests depend on the layout of this data. Events are listed out of frame order (10, 5, 10),
// which the event order test needs. The order of the tracks gives the index used with
// getTrackNode: 0 is the box position, 2 and 3 are the dot's visibility and rotation. An "ease" on
// a key shapes the stretch from that key to the next, so "quadIn" bends opacity between frames 0
// and 10, and "hold" keeps the scale at 1 until frame 10.
const char* kTimeline = R"({
  "duration": 60,
  "animations": [{"name": "get", "start": 0, "end": 10}, {"name": "loop", "start": 20, "end": 29},
                 {"name": "tail", "start": 40, "end": 60}],
  "events": [{"frame": 10, "name": "finish"}, {"frame": 5, "name": "half"}, {"frame": 10, "name": "finish2"},
             {"frame": 25, "name": "mid", "node": "box/dot"}, {"frame": 45, "name": "tail_event"}],
  "tracks": [
    {"node": "box", "property": "position", "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 10, "value": [100, 50]}]},
    {"node": "box", "property": "opacity", "keys": [{"frame": 0, "value": 0, "ease": "quadIn"}, {"frame": 10, "value": 255}]},
    {"node": "box/dot", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 5, "value": true}]},
    {"node": "box/dot", "property": "rotation", "keys": [{"frame": 20, "value": 0}, {"frame": 29, "value": 90}]},
    {"node": "box", "property": "scale", "keys": [{"frame": 0, "value": 1, "ease": "hold"}, {"frame": 10, "value": [2, 3]}]},
    {"node": "box", "property": "color", "keys": [{"frame": 40, "value": [0, 0, 0]}, {"frame": 60, "value": [200, 100, 50]}]}
  ]
})";

struct TimelineTest : LayoutTest {
    void SetUp() override {
        LayoutTest::SetUp();
        timeline = runLayout(layoutDoc(kTree, kTimeline), &root);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null timeline.
        ASSERT_NE(timeline, nullptr);
        box = root->getChildByName("box");
        dot = box->getChildByName("dot");
    }
    Node* root = nullptr;
    Node* box = nullptr;
    Node* dot = nullptr;
    ActionTimeline* timeline = nullptr;
};

} // namespace

// Plays "get" (frames 0 to 10) in 1 + 1 + 4 + 5 = 11 steps, which ends exactly on frame 10. Colour
// and rotation are left out because their keys start later.
TEST_F(TimelineTest, KeyframesInterpolateFrameByFrame) {
    EXPECT_EQ(timeline->getDuration(), 60);
    timeline->play("get", false);
    // The start frame shows at once.
    EXPECT_EQ(box->getPosition(), Vec2(0, 0));
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_FALSE(dot->isVisible());

    frames(1);  // the first step enters frame 0
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 1);
    EXPECT_TRUE(box->getPosition().fuzzyEquals(Vec2(10, 5), 1e-4f));
    EXPECT_EQ(box->getOpacity(), 3);  // quadratic in: 0.1^2 of 255
    EXPECT_FALSE(dot->isVisible());

    // Frame 5 is halfway: the linear position is at 50%, while the eased opacity is at 0.5^2 =
    // 0.25, so 63.75 rounds to 64. The dot becomes visible on the very frame of its key.
    frames(4);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    EXPECT_TRUE(box->getPosition().fuzzyEquals(Vec2(50, 25), 1e-4f));
    EXPECT_EQ(box->getOpacity(), 64);  // 0.25 of 255
    EXPECT_TRUE(dot->isVisible());
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.f);  // held until its next keyframe

    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(box->getPosition(), Vec2(100, 50));
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_FLOAT_EQ(box->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(box->getScaleY(), 3.f);
    EXPECT_FALSE(timeline->isPlaying());
    // Steps after the end must neither run on into frame 11 nor wrap round to 0.
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
}

TEST_F(TimelineTest, NamedAnimationsPlayTheirStretchOnceOrLooped) {
    ASSERT_TRUE(timeline->IsAnimationInfoExists("loop"));
    AnimationInfo info = timeline->getAnimationInfo("loop");
    EXPECT_EQ(info.startIndex, 20);
    EXPECT_EQ(info.endIndex, 29);
    EXPECT_FALSE(timeline->IsAnimationInfoExists("nope"));
    EXPECT_EQ(timeline->getAnimationInfo("nope").name, "");

    timeline->play("loop", true);
    EXPECT_EQ(timeline->getStartFrame(), 20);
    EXPECT_EQ(timeline->getEndFrame(), 29);
    // Ten steps cover the ten frames 20 to 29, both ends included; the eleventh wraps to 20
    // without a pause in between.
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 29);
    EXPECT_FLOAT_EQ(dot->getRotation(), 90.f);
    frames(1);  // round two
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
    EXPECT_FLOAT_EQ(dot->getRotation(), 0.f);
    // A round is 10 frames long, so 25 steps from frame 20 are two full rounds and 5 frames more:
    // 25.
    frames(25);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
    EXPECT_TRUE(timeline->isPlaying());

    // Replaces the running loop with an explicit stretch that needs no animation name. Eleven
    // steps reach frame 50, halfway between the colour keys at 40 and 60, hence half of (200, 100,
    // 50).
    timeline->gotoFrameAndPlay(40, 60, false);
    frames(11);
    EXPECT_EQ(timeline->getCurrentFrame(), 50);
    EXPECT_EQ(box->getColor(), Color3B(100, 50, 25));
    frames(20);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_FALSE(timeline->isPlaying());

    // Paused on a frame: it shows that frame and stays there.
    timeline->gotoFrameAndPause(5);
    EXPECT_TRUE(box->getPosition().fuzzyEquals(Vec2(50, 25), 1e-4f));
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, PauseAndResumeHoldTheFrame) {
    // Steps taken while paused do not count: 4 steps reach 43, the 10 paused ones add nothing, and
    // 2 more give 45. Resuming goes on from the held frame and has no extra step for entering it.
    timeline->play("tail", false);
    frames(4);
    timeline->pause();
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 43);
    timeline->resume();
    frames(2);
    EXPECT_EQ(timeline->getCurrentFrame(), 45);
}

TEST_F(TimelineTest, UnknownAnimationNameChangesNothing) {
    timeline->play("get", false);
    frames(3);
    // The failed call passes true for looping while "get" plays once, so the isLooping check shows
    // that not even the loop flag was taken over. The old stretch then moves on from frame 2 to 3.
    timeline->play("nope", true);
    EXPECT_TRUE(env.logContains("no animation named \"nope\""));
    EXPECT_EQ(timeline->getCurrentFrame(), 2);
    EXPECT_FALSE(timeline->isLooping());
    frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 3);

    // Nothing was playing: nothing starts.
    ActionTimeline* idle = LayoutLoader::createTimeline(bytes(layoutDoc(kTree, kTimeline)));
    idle->play("nope", false);
    EXPECT_FALSE(idle->isPlaying());
}

TEST_F(TimelineTest, FrameEventsFireInFrameOrderEvenWhenOneStepPassesSeveral) {
    std::vector<std::string> seen;
    std::vector<int> seenFrames;
    std::vector<Node*> seenNodes;
    timeline->setFrameEventCallFunc([&](Frame* frame) {
        auto* event = dynamic_cast<EventFrame*>(frame);
        // ASSERT_NE returns from the lambda only, not from the test, so a wrong frame type leaves
        // the lists short and the comparisons below fail as well.
        ASSERT_NE(event, nullptr);
        seen.push_back(event->getEvent());
        seenFrames.push_back(event->getFrameIndex());
        seenNodes.push_back(event->getNode());
    });
    timeline->play("get", false);
    frames(1);
    // One second is worth 60 frames, but the stretch ends at 10, so the events at 25 and 45 must
    // not fire. Those passed are sorted by frame, and the two on frame 10 keep their order in the
    // JSON.
    Director::getInstance()->step(1.f);  // one long step from frame 0 past the end
    EXPECT_EQ(seen, (std::vector<std::string>{"half", "finish", "finish2"}));
    EXPECT_EQ(seenFrames, (std::vector<int>{5, 10, 10}));
    EXPECT_EQ(seenNodes[0], root);  // events that name no node belong to the node the timeline runs on

    seen.clear();
    seenNodes.clear();
    timeline->play("loop", true);
    // Seven steps reach frame 26, just past "mid" at 25. Ten more are one whole round, back to 26,
    // and pass 25 a second time.
    frames(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"mid"}));
    EXPECT_EQ(seenNodes[0], dot);
    frames(10);  // the next round fires it again
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TimelineTest, LastFrameCallbackRunsOnceForAOncePlayedStretch) {
    int last = 0;
    timeline->setLastFrameCallFunc([&] { ++last; });
    timeline->play("get", false);
    // Ten steps reach only frame 9, so the callback is still due; the eleventh enters frame 10 and
    // runs it.
    frames(10);
    EXPECT_EQ(last, 0);
    frames(1);
    EXPECT_EQ(last, 1);
    frames(30);
    EXPECT_EQ(last, 1);

    timeline->play("loop", true);
    frames(50);
    EXPECT_EQ(last, 1);  // looped play never reaches a last frame

    timeline->play("get", false);
    // The zero-length step enters the start frame, and the 5 second step then jumps over the whole
    // stretch. The end must still be reported exactly once, which makes 2 in total.
    Director::getInstance()->step(0.f);
    Director::getInstance()->step(5.f);
    EXPECT_EQ(last, 2);
}

TEST_F(TimelineTest, OneShotFrameCallbacksFireOnceAlsoWhenAStepJumpsPastThem) {
    std::vector<std::string> calls;
    timeline->addOnceFrameCallFunc(7, [&] { calls.push_back("once7"); });
    timeline->addFrameEndCallFunc(7, "second", [&] { calls.push_back("key7"); });
    timeline->addFrameEndCallFunc(3, "gone", [&] { calls.push_back("gone3"); });
    timeline->addFrameEndCallFunc(2, "early", [&] { calls.push_back("old"); });
    timeline->addFrameEndCallFunc(2, "early", [&] { calls.push_back("early2"); });  // replaces
    timeline->removeFrameEndCallFunc(3, "gone");
    // Five registrations leave three: the second "early" on frame 2 took the place of the first,
    // and "gone" was removed. Both kinds of callback, with and without a key, are in this count.
    EXPECT_EQ(timeline->getFrameEndCallFuncCount(), 3u);

    timeline->play("get", false);
    frames(1);
    EXPECT_TRUE(calls.empty());
    Director::getInstance()->step(0.5f);  // frame 0 to 10 in one step
    EXPECT_EQ(calls, (std::vector<std::string>{"early2", "once7", "key7"}));
    EXPECT_EQ(timeline->getFrameEndCallFuncCount(), 0u);

    timeline->play("get", false);
    frames(20);
    EXPECT_EQ(calls.size(), 3u);  // each ran once

    // One already behind the current frame runs at the next step; removed and cleared ones never do.
    timeline->play("tail", false);
    frames(3);
    // Three steps into "tail" the timeline is on frame 42, so frame 1 is long past. It is not
    // dropped but runs on the next step, and it is the fourth and last call recorded.
    timeline->addOnceFrameCallFunc(1, [&] { calls.push_back("behind"); });
    timeline->addOnceFrameCallFunc(50, [&] { calls.push_back("removed"); });
    timeline->removeOnceFrameCallfunc(50);
    timeline->addOnceFrameCallFunc(55, [&] { calls.push_back("cleared"); });
    frames(1);
    EXPECT_EQ(calls.back(), "behind");
    timeline->clearOnceFrameCallfuncs();
    frames(30);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TimelineTest, CallbacksMayJumpOrRemoveTheNode) {
    // A frame event that plays another animation: the rest of the old stretch does not fire.
    std::vector<std::string> seen;
    timeline->setFrameEventCallFunc([&](Frame* f) {
        seen.push_back(static_cast<EventFrame*>(f)->getEvent());
        // Starts another stretch from inside the step that is delivering events. The step must
        // notice this and stop: "finish" and "finish2" on frame 10 stay silent, and the timeline
        // stands on 40, the start of "tail".
        if (seen.back() == "half") timeline->play("tail", false);
    });
    timeline->play("get", false);
    frames(1);
    Director::getInstance()->step(1.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"half"}));
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
    frames(7);
    EXPECT_EQ(seen.back(), "tail_event");

    // The last frame removes the whole layout from the scene; the timeline, kept, is no longer stepped
    // and may still be played without harm.
    RefPtr<ActionTimeline> keep(timeline);
    // Holds the root once its parent lets go of it, so that getParent can still be asked after the
    // removal.
    RefPtr<Node> keepRoot(root);
    // The handler set above would otherwise switch to "tail" at frame 5, and "get" would never
    // reach the last frame that removes the node.
    timeline->clearFrameEventCallFunc();
    timeline->setLastFrameCallFunc([&] { root->removeFromParent(); });
    timeline->play("get", false);
    frames(20);
    EXPECT_EQ(root->getParent(), nullptr);
    // Gives up this test's hold on the root. From here on root, box and dot must not be used, and
    // the play call below has to work without them.
    keepRoot = nullptr;
    timeline->play("get", false);
    frames(5);
    // The play call sets frame 0 at once, and the five steps do not move it because the timeline
    // is no longer being stepped.
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
}

TEST_F(LayoutTest, TimelineRunsOnAnInnerNodeOrAboveTheRoot) {
    std::string doc = layoutDoc(kTree, kTimeline);
    RefPtr<Node> root(LayoutLoader::createNode(bytes(doc)));
    ASSERT_TRUE(root);
    scene->addChild(root.get());
    Node* box = root->getChildByName("box");
    Node* dot = box->getChildByName("dot");

    // On the "box" node: its own tracks and those of its subtree.
    ActionTimeline* inner = LayoutLoader::createTimeline(bytes(doc));
    box->runAction(inner);
    // Run on the box itself, the path "box" must resolve to the running node and "box/dot" to its
    // child, although both paths are written as seen from the root.
    EXPECT_EQ(inner->getTrackNode(0), box);
    EXPECT_EQ(inner->getTrackNode(2), dot);
    inner->play("get", false);
    frames(12);
    EXPECT_EQ(box->getPosition(), Vec2(100, 50));
    EXPECT_TRUE(dot->isVisible());
    box->stopAllActions();

    // Above the root (the root renamed, as a layout cache names nodes after their file).
    root->setName("ui/panel.csb");
    Node* holder = Node::create();
    scene->addChild(holder);
    // The RefPtr keeps the root alive between its two parents; passing false moves it without
    // cleaning it up.
    root->removeFromParentAndCleanup(false);
    holder->addChild(root.get());
    // Runs a clone, so the checks also show that the animation list and the tracks survive
    // cloning.
    ActionTimeline* outer = LayoutLoader::createTimeline(bytes(doc))->clone();
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->IsAnimationInfoExists("get"));
    holder->runAction(outer);
    EXPECT_EQ(outer->getTrackNode(0), box);
    EXPECT_EQ(outer->getTrackNode(3), dot);
    // The inner timeline left the box at (100, 50), so reading (0, 0) proves that the outer one
    // drives it.
    outer->gotoFrameAndPause(0);
    EXPECT_EQ(box->getPosition(), Vec2(0, 0));
}
