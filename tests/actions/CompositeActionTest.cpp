// Sequences, spawns, repeats, speed, reversed time and targeted actions: durations and their boundaries.
#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace eng;

namespace {

// Checks how actions that contain other actions share out time: when each inner action starts and
// ends, what one long frame does, and how often callbacks fire. The tests hand an action to run(),
// which uses the fixture's node unless another is given, and then step frames of a chosen length.
// Callbacks made by note() append words to a shared list, so both the order and the number of
// calls can be compared. As in the scene tests, a first frame of zero length starts an action
// without moving its clock.
class CompositeActionTest : public actiontest::ActionFixture {
protected:
    // The word is captured by value, since the argument may be a temporary that is gone long
    // before the callback runs.
    CallFunc* note(const std::string& word) {
        return CallFunc::create([this, word] { events.push_back(word); });
    }
    std::vector<std::string> events;
};

TEST_F(CompositeActionTest, DurationsOfCompositions) {
    auto* move = MoveBy::create(0.5f, {1, 0});
    // A sequence adds its parts, 0.5 + 1.25 + 0, as a callback takes no time, even one made from a
    // null function.
    EXPECT_EQ(1.75f, Sequence::create(move, DelayTime::create(1.25f), CallFunc::create(nullptr), nullptr)->getDuration());
    // A spawn lasts as long as its longest part.
    EXPECT_EQ(1.25f, Spawn::create(MoveBy::create(0.5f, {}), DelayTime::create(1.25f), nullptr)->getDuration());
    EXPECT_EQ(1.5f, Repeat::create(MoveBy::create(0.5f, {}), 3)->getDuration());
    EXPECT_EQ(0.5f, EaseSineIn::create(MoveBy::create(0.5f, {}))->getDuration());
    EXPECT_EQ(0.5f, ReverseTime::create(MoveBy::create(0.5f, {}))->getDuration());
    // The list ends at the first null, as in Sequence::create(a, b, nullptr).
    EXPECT_EQ(1u, Sequence::create(MoveBy::create(0.5f, {}), nullptr, DelayTime::create(1.f), nullptr)->getActions().size());
    // A vector knows its own size and needs no closing null.
    EXPECT_EQ(1u, Sequence::createWithVector({DelayTime::create(1.f)})->getActions().size());
    EXPECT_EQ(2u, Spawn::create(MoveBy::create(0.5f, {}), DelayTime::create(1.f), NULL)->getActions().size());
    // Wrapping a null action gives null and not an empty wrapper, so callers have to check the
    // result.
    EXPECT_EQ(nullptr, Repeat::create(nullptr, 2));
    EXPECT_EQ(nullptr, RepeatForever::create(nullptr));
    EXPECT_EQ(nullptr, EaseIn::create(nullptr, 2.f));
}

TEST_F(CompositeActionTest, SequenceRunsEachActionToItsEndAndEachCallbackOnceOnTime) {
    run(Sequence::create(note("start"), MoveBy::create(1.f, {10, 0}), note("moved"), MoveBy::create(1.f, {0, 10}),
                         note("end"), nullptr));
    // One row per frame: dt is the length of that step, while events holds all the words so far,
    // not just the new ones.
    struct Frame {
        float dt;
        Vec2 position;
        std::vector<std::string> events;
    };
    std::vector<Frame> expected = {
        {0.f, {0, 0}, {"start"}},
        {0.5f, {5, 0}, {"start"}},
        {0.5f, {10, 0}, {"start", "moved"}},
        {0.5f, {10, 5}, {"start", "moved"}},
        {0.5f, {10, 10}, {"start", "moved", "end"}},
    };
    // The rows build on each other and must run in order. The third one reaches 1 s exactly, where
    // the first move ends and "moved" has to come in the same frame, not the next.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        frames(1, expected[i].dt);
        EXPECT_EQ(expected[i].position, node->getPosition());
        EXPECT_EQ(expected[i].events, events);
    }
    EXPECT_EQ(0u, running());
}

TEST_F(CompositeActionTest, OneLongFrameFinishesEverySkippedActionInOrder) {
    run(Sequence::create(MoveBy::create(1.f, {10, 0}), note("a"), ScaleTo::create(1.f, 2.f), note("b"),
                         MoveBy::create(1.f, {0, 10}), nullptr));
    frames(1, 0.f);
    // The frame covers the first move (1 s) and the scaling (1 s) and leaves 0.5 s for the last
    // move, hence y = 5. That move must start from where the first one ended, x = 10.
    frames(1, 2.5f);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), events);
    EXPECT_EQ(Vec2(10, 5), node->getPosition());
    EXPECT_EQ(2.f, node->getScale());
    // Far more time than is left must stop at the end point and not overshoot.
    frames(1, 100.f);
    EXPECT_EQ(Vec2(10, 10), node->getPosition());
    EXPECT_EQ(0u, running());
}

TEST_F(CompositeActionTest, SequenceOfInstantActionsRunsAllOfThemOnTheFirstFrame) {
    run(Sequence::create(note("1"), Place::create({3, 3}), note("2"), Hide::create(), note("3"), nullptr));
    frames(1, 0.016f);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), events);
    EXPECT_EQ(Vec2(3, 3), node->getPosition());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(0u, running());
    // A sequence of zero length is finished after one frame, so further frames must not replay it.
    frames(2, 0.016f);
    EXPECT_EQ(3u, events.size());
}

TEST_F(CompositeActionTest, SpawnRunsTogetherAndCallsItsCallbackOnce) {
    node->setOpacity(0);
    run(Spawn::create(MoveBy::create(1.f, {8, 0}), FadeTo::create(2.f, 200), note("go"), nullptr));
    frames(1, 0.f);
    EXPECT_EQ((std::vector<std::string>{"go"}), events);
    // At 1 s the move is complete and the fade of 2 s is halfway from 0 to 200. The spawn keeps
    // running for the fade while the move rests at its end.
    frames(2, 0.5f);
    EXPECT_EQ(Vec2(8, 0), node->getPosition());
    EXPECT_EQ(100, node->getOpacity());
    frames(1, 0.5f);
    EXPECT_EQ(1u, running());
    frames(1, 0.5f);
    EXPECT_EQ(200, node->getOpacity());
    EXPECT_EQ(Vec2(8, 0), node->getPosition());
    EXPECT_EQ(1u, events.size());
    EXPECT_EQ(0u, running());
}

TEST_F(CompositeActionTest, RepeatPlaysEachRoundToItsEnd) {
    int rounds = 0;
    run(Repeat::create(Sequence::create(MoveBy::create(0.5f, {1, 0}), CallFunc::create([&] { ++rounds; }), nullptr), 3));
    frames(1, 0.f);
    // Rounds last 0.5 s, so the first ends here and the next begins at x = 1. One more frame of
    // 0.25 s then gives 1.5.
    frames(2, 0.25f);
    EXPECT_EQ(1, rounds);
    EXPECT_EQ(Vec2(1, 0), node->getPosition());
    frames(1, 0.25f);
    EXPECT_EQ(Vec2(1.5f, 0), node->getPosition());
    frames(3, 0.25f);
    EXPECT_EQ(3, rounds);
    EXPECT_EQ(Vec2(3, 0), node->getPosition());
    EXPECT_EQ(0u, running());

    // Every round still ends when one frame covers them all.
    rounds = 0;
    RefPtr<Node> other(Node::create());
    run(Repeat::create(Sequence::create(MoveBy::create(0.5f, {1, 0}), CallFunc::create([&] { ++rounds; }), nullptr), 4),
        other.get());
    frames(1, 0.f);
    // The four rounds need 2 s in all. Skipping straight to the last one would lose three
    // callbacks and three steps of the move.
    frames(1, 60.f);
    EXPECT_EQ(4, rounds);
    EXPECT_EQ(Vec2(4, 0), other->getPosition());
}

TEST_F(CompositeActionTest, RepeatOfAnInstantActionAndRepeatOfNone) {
    int calls = 0;
    run(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    // Adding 100 makes even one stray call from a repeat of zero rounds show up in the count.
    run(Repeat::create(CallFunc::create([&] { calls += 100; }), 0));
    frames(1, 0.016f);
    EXPECT_EQ(4, calls);
    EXPECT_EQ(0u, running());
}

TEST_F(CompositeActionTest, RepeatForeverNeverEndsAndCarriesLeftOverTime) {
    int ticks = 0;
    auto* forever = RepeatForever::create(Sequence::create(DelayTime::create(1.f), CallFunc::create([&] { ++ticks; }), nullptr));
    run(forever);
    frames(1, 0.f);
    // 0.75 s frames: a round that ends mid-frame starts the next one with the rest of the frame.
    frames(4, 0.75f);
    // Four frames make 3 s and so three ticks. If the left-over time were thrown away, a round
    // would take two frames and there would be two ticks.
    EXPECT_EQ(3, ticks);
    frames(8, 0.75f);
    EXPECT_EQ(9, ticks);
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(1u, running());

    // The rotate icon's turn: 360 degrees every 2 s, forever.
    RefPtr<Node> icon(Node::create());
    run(RepeatForever::create(RotateBy::create(2.f, 360.f)), icon.get());
    frames(1, 0.f);
    frames(12, 0.25f);
    // Three seconds are one and a half turns, and the angle keeps growing past 360 without
    // wrapping.
    EXPECT_EQ(540.f, icon->getRotation());
}

TEST_F(CompositeActionTest, RepeatForeverOfTheBounceHint) {
    // Up and down by 30 over 0.3 s each, eased in and out: the hint is back home after every round.
    run(RepeatForever::create(Sequence::create(EaseInOut::create(MoveBy::create(0.3f, {0, 30}), 1.5f),
                                               EaseInOut::create(MoveBy::create(0.3f, {0, -30}), 1.5f), nullptr)));
    frames(1, 0.f);
    // Nine frames of 1/30 s make the 0.3 s up. That step is not exact in binary, so the checks
    // allow a tolerance, and a wider one after the ten further rounds below.
    frames(9, 1.f / 30.f);
    EXPECT_NEAR(30.f, node->getPositionY(), 1e-3f);
    frames(9, 1.f / 30.f);
    EXPECT_NEAR(0.f, node->getPositionY(), 1e-3f);
    frames(180, 1.f / 30.f);
    EXPECT_NEAR(0.f, node->getPositionY(), 1e-2f);
}

TEST_F(CompositeActionTest, SpeedScalesTime) {
    auto* fast = Speed::create(MoveBy::create(1.f, {10, 0}), 2.f);
    run(fast);
    frames(1, 0.f);
    frames(1, 0.25f);
    EXPECT_EQ(Vec2(5, 0), node->getPosition());
    // A new speed applies to the time from here on and does not move the node by itself. The inner
    // clock stands at 0.5 s and gains 0.5 x 0.5 = 0.25 s from the next frame, which gives 7.5.
    fast->setSpeed(0.5f);
    frames(1, 0.5f);
    EXPECT_EQ(Vec2(7.5f, 0), node->getPosition());
    frames(2, 0.5f);
    EXPECT_EQ(Vec2(10, 0), node->getPosition());
    EXPECT_EQ(0u, running());
    EXPECT_EQ(nullptr, Speed::create(nullptr, 1.f));
}

TEST_F(CompositeActionTest, ReverseTimePlaysBackwards) {
    node->setPosition(1, 1);
    run(ReverseTime::create(MoveBy::create(1.f, {10, 0})));
    frames(1, 0.f);
    // Playing backwards starts at the end of the inner move, so the zero frame already jumps to 1
    // + 10 = 11. After 0.25 s the inner move is at 0.75, which gives 8.5.
    EXPECT_EQ(Vec2(11, 1), node->getPosition());
    frames(1, 0.25f);
    EXPECT_EQ(Vec2(8.5f, 1), node->getPosition());
    frames(3, 0.25f);
    EXPECT_EQ(Vec2(1, 1), node->getPosition());
    EXPECT_EQ(0u, running());

    // A callback in a sequence played backwards runs once.
    RefPtr<Node> other(Node::create());
    run(ReverseTime::create(Sequence::create(DelayTime::create(1.f), note("middle"), DelayTime::create(1.f), nullptr)),
        other.get());
    frames(1, 0.f);
    frames(4, 0.5f);
    EXPECT_EQ((std::vector<std::string>{"middle"}), events);
}

TEST_F(CompositeActionTest, TargetedActionChangesItsOwnTarget) {
    RefPtr<Node> other(Node::create());
    // Both moves belong to one sequence run on the fixture's node, but the first one must change
    // the other node and leave this one at zero until the second begins.
    run(Sequence::create(TargetedAction::create(other.get(), MoveBy::create(1.f, {4, 4})), MoveBy::create(1.f, {1, 0}),
                         nullptr));
    frames(1, 0.f);
    frames(4, 0.5f);
    EXPECT_EQ(Vec2(4, 4), other->getPosition());
    EXPECT_EQ(Vec2(1, 0), node->getPosition());
    EXPECT_EQ(nullptr, TargetedAction::create(nullptr, MoveBy::create(1.f, {})));
}

} // namespace
