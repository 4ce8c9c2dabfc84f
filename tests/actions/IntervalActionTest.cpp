// Timed and instant actions: the first frame, the half-way state, the exact end state and the end time.
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace eng;
using actiontest::expectState;
using actiontest::NodeState;

namespace {

// Like the four helpers after it, sets one group of fields and leaves the rest at the NodeState
// defaults, so a table row spells out only what its action changes.
NodeState at(Vec2 p) {
    NodeState s;
    s.position = p;
    return s;
}
NodeState scaled(float sx, float sy) {
    NodeState s;
    s.scaleX = sx;
    s.scaleY = sy;
    return s;
}
NodeState turned(float r) {
    NodeState s;
    s.rotation = r;
    return s;
}
NodeState opaque(int o) {
    NodeState s;
    s.opacity = o;
    return s;
}
NodeState tinted(Color3B c) {
    NodeState s;
    s.color = c;
    return s;
}

struct IntervalCase {
    std::string name;
    NodeState start;
    std::function<Action*()> make;  // lasts 1 s
    NodeState half;
    NodeState end;
};

// At t = 0.5 a cubic curve from the origin weighs its points 1/8, 3/8, 3/8 and 1/8: x = 37.5 +
// 12.5 = 50 and y = 37.5 + 37.5 = 75. BezierBy adds its start (10, 10) to that, hence (60, 85).
BezierConfig arch() { return {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}; }

std::vector<IntervalCase> intervalCases() {
    // Halves that are not whole round up: FadeIn at 127.5 expects 128. TintBy is held within 0 to
    // 255: 200 + 150 = 350 expects 255. RotateTo from 350 to 10 turns by +20, so it passes 360 on
    // the way, yet must end at 10 and not at 370. Jumps add their height to the straight line:
    // JumpTo's half is (20, 10) plus 10 upwards.
    return {
        {"MoveBy", at({5, 5}), [] { return MoveBy::create(1.f, {10, -20}); }, at({10, -5}), at({15, -15})},
        {"MoveTo", at({0.1f, 0.1f}), [] { return MoveTo::create(1.f, {0.3f, 0.7f}); }, at({0.2f, 0.4f}),
         at({0.3f, 0.7f})},
        {"ScaleTo", scaled(1, 1), [] { return ScaleTo::create(1.f, 2.f, 3.f); }, scaled(1.5f, 2), scaled(2, 3)},
        {"ScaleTo uniform", scaled(2, 4), [] { return ScaleTo::create(1.f, 1.f); }, scaled(1.5f, 2.5f),
         scaled(1, 1)},
        {"ScaleBy", scaled(1.5f, 2), [] { return ScaleBy::create(1.f, 2.f); }, scaled(2.25f, 3), scaled(3, 4)},
        {"RotateTo the short way over 0", turned(350), [] { return RotateTo::create(1.f, 10.f); }, turned(360),
         turned(10)},
        {"RotateTo half a turn", turned(90), [] { return RotateTo::create(1.f, -90.f); }, turned(0), turned(-90)},
        {"RotateBy", turned(30), [] { return RotateBy::create(1.f, 720.f); }, turned(390), turned(750)},
        {"FadeIn", opaque(0), [] { return FadeIn::create(1.f); }, opaque(128), opaque(255)},
        {"FadeOut", opaque(255), [] { return FadeOut::create(1.f); }, opaque(128), opaque(0)},
        {"FadeTo", opaque(200), [] { return FadeTo::create(1.f, 100); }, opaque(150), opaque(100)},
        {"TintTo", tinted({255, 255, 255}), [] { return TintTo::create(1.f, 0, 100, 255); },
         tinted({128, 178, 255}), tinted({0, 100, 255})},
        {"TintBy stays within a channel", tinted({200, 200, 200}), [] { return TintBy::create(1.f, -100, 50, 300); },
         tinted({150, 225, 255}), tinted({100, 250, 255})},
        {"BezierBy", at({10, 10}), [] { return BezierBy::create(1.f, arch()); }, at({60, 85}), at({110, 10})},
        {"BezierTo", at({0, 0}), [] { return BezierTo::create(1.f, arch()); }, at({50, 75}), at({100, 0})},
        {"JumpBy", at({0, 0}), [] { return JumpBy::create(1.f, {100, 0}, 50.f, 1); }, at({50, 50}), at({100, 0})},
        {"JumpTo", at({0, 0}), [] { return JumpTo::create(1.f, {40, 20}, 10.f, 1); }, at({20, 20}), at({40, 20})},
        {"DelayTime", at({3, 4}), [] { return DelayTime::create(1.f); }, at({3, 4}), at({3, 4})},
    };
}

class IntervalActionTest : public actiontest::ActionFixture {};

TEST_F(IntervalActionTest, FirstFrameHalfWayAndEnd) {
    // 1/8 s frames add up exactly: the action ends on the 8th frame after the one that starts it.
    const float dt = 0.125f;
    for (const IntervalCase& c : intervalCases()) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n(Node::create());
        c.start.applyTo(n.get());
        Action* a = run(c.make(), n.get());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(1.f, static_cast<FiniteTimeAction*>(a)->getDuration());

        // The frame that starts an action does not count its own dt: it applies progress 0. The
        // next four bring the elapsed time to 4 * 0.125 = 0.5.
        frames(1, dt);
        expectState(c.start, n.get(), "first frame");
        frames(4, dt);
        expectState(c.half, n.get(), "half way");
        frames(3, dt);
        // After eight frames 7 * 0.125 = 0.875 s have passed, so the action must still be there;
        // the ninth frame reaches 1 s and removes it.
        EXPECT_EQ(1u, running(n.get())) << "ended early";
        frames(1, dt);
        expectState(c.end, n.get(), "end");
        EXPECT_EQ(0u, running(n.get()));
    }
}

TEST_F(IntervalActionTest, ToActionsLandExactlyOnTheirTarget) {
    // Interpolating start + (end - start) would miss by a rounding step.
    node->setPosition(0.1f, 0.2f);
    node->setScale(0.3f);
    node->setRotation(0.7f);
    run(MoveTo::create(0.3f, {0.7f, 0.9f}));
    run(ScaleTo::create(0.3f, 1.1f));
    run(RotateTo::create(0.3f, 33.3f));
    // One starting frame and 39 steps of 1/60 s make 0.65 s, well past the 0.3 s of the actions.
    // The checks below compare floats without a tolerance.
    frames(40, 1.f / 60.f);
    EXPECT_EQ(0u, running());
    EXPECT_EQ(Vec2(0.7f, 0.9f), node->getPosition());
    EXPECT_EQ(1.1f, node->getScaleX());
    EXPECT_EQ(1.1f, node->getScaleY());
    EXPECT_EQ(33.3f, node->getRotation());
}

TEST_F(IntervalActionTest, AFrameLongerThanTheActionEndsItAtItsEndState) {
    node->setPosition(1, 1);
    run(MoveBy::create(0.5f, {10, 0}));
    frames(1, 0.f);
    // Twenty times the duration in one step: progress has to stop at 1, which gives 1 + 10 = 11
    // and not 201.
    frames(1, 10.f);
    EXPECT_EQ(Vec2(11, 1), node->getPosition());
    EXPECT_EQ(0u, running());
}

TEST_F(IntervalActionTest, ZeroAndNegativeDurationsEndOnTheFirstFrame) {
    for (float d : {0.f, -1.f}) {
        RefPtr<Node> n(Node::create());
        auto* move = MoveBy::create(d, {4, 2});
        EXPECT_EQ(0.f, move->getDuration());
        run(move, n.get());
        // A step of 0 s is enough to apply the whole move and end the action; with no duration,
        // progress cannot be elapsed time over duration.
        frames(1, 0.f);
        EXPECT_EQ(Vec2(4, 2), n->getPosition());
        EXPECT_EQ(0u, running(n.get()));
    }
}

TEST_F(IntervalActionTest, JumpsComeDownBetweenHops) {
    // Three hops of 1/3 s. At t = 1/6 the line is at (15, 5) and the first hop at its top, 40
    // higher, hence (15, 45); at 1/3 the height is 0 again, hence (30, 10).
    run(JumpBy::create(1.f, {90, 30}, 40.f, 3));
    frames(1, 0.f);
    // Hop boundaries at t = 1/3 and 2/3: on the straight line; the middle of a hop: the height above it.
    std::vector<std::pair<float, Vec2>> probes = {
        {1.f / 6.f, {15, 45}}, {1.f / 3.f, {30, 10}}, {0.5f, {45, 55}}, {2.f / 3.f, {60, 20}}, {1.f, {90, 30}}};
    float elapsed = 0.f;
    for (auto [t, want] : probes) {
        // The probes are absolute times but frames takes a step, so each step is the distance from
        // the last probe. Rounding in these differences is absorbed by the 1e-3 below.
        frames(1, t - elapsed);
        elapsed = t;
        EXPECT_NEAR(want.x, node->getPositionX(), 1e-3f) << t;
        EXPECT_NEAR(want.y, node->getPositionY(), 1e-3f) << t;
    }
}

TEST_F(IntervalActionTest, MovesAddUpWithOtherMovesAndWithPositionsSetMeanwhile) {
    run(MoveBy::create(1.f, {100, 0}));
    run(MoveBy::create(1.f, {0, 50}));
    frames(1, 0.f);
    frames(2, 0.25f);
    // Both moves are half done: 50 of 100 to the right, 25 of 50 up. After the push to (40, 25)
    // they still add their remaining (50, 25) and arrive at (90, 50); a move that wrote start plus
    // progress would wipe the push out.
    EXPECT_EQ(Vec2(50, 25), node->getPosition());
    node->setPosition(node->getPosition() + Vec2(-10, 0));  // pushed by someone else mid-way
    frames(2, 0.25f);
    EXPECT_EQ(Vec2(90, 50), node->getPosition());

    // A move to a point ends there, shifted by what others moved meanwhile.
    RefPtr<Node> other(Node::create());
    run(MoveTo::create(1.f, {10, 10}), other.get());
    run(MoveBy::create(1.f, {5, 0}), other.get());
    frames(1, 0.f);
    frames(4, 0.25f);
    EXPECT_EQ(Vec2(15, 10), other->getPosition());
}

TEST_F(IntervalActionTest, BlinkTogglesAndGivesBackTheVisibilityItFound) {
    run(Blink::create(1.f, 2));
    std::vector<bool> seen;
    frames(1, 0.f);
    seen.push_back(node->isVisible());
    // Samples are taken every 1/8 s, with blinks of 0.5 s. The one at 0.25 s, exactly the middle
    // of the first blink, still counts as hidden; the one at 0.375 s is shown.
    for (int i = 0; i < 8; ++i) {
        frames(1, 0.125f);
        seen.push_back(node->isVisible());
    }
    // Each blink: hidden for its first half, shown for its second; the end gives back the start state.
    EXPECT_EQ((std::vector<bool>{false, false, false, true, false, false, false, true, true}), seen);
    EXPECT_EQ(0u, running());

    node->setVisible(false);
    run(Blink::create(1.f, 3));
    frames(1, 0.f);
    frames(1, 0.3f);
    EXPECT_TRUE(node->isVisible());
    frames(1, 0.7f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(0u, running());
    EXPECT_EQ(nullptr, Blink::create(1.f, 0));
}

struct InstantCase {
    std::string name;
    NodeState start;
    std::function<Action*()> make;
    NodeState end;
};

TEST_F(IntervalActionTest, InstantActionsActOnTheFirstFrameAndEnd) {
    NodeState hidden;
    hidden.visible = false;
    std::vector<InstantCase> cases = {
        {"Show", hidden, [] { return Show::create(); }, NodeState()},
        {"Hide", NodeState(), [] { return Hide::create(); }, hidden},
        {"ToggleVisibility from shown", NodeState(), [] { return ToggleVisibility::create(); }, hidden},
        {"ToggleVisibility from hidden", hidden, [] { return ToggleVisibility::create(); }, NodeState()},
        {"Place", at({1, 2}), [] { return Place::create({-7, 9}); }, at({-7, 9})},
    };
    for (const InstantCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n(Node::create());
        c.start.applyTo(n.get());
        Action* a = run(c.make(), n.get());
        EXPECT_EQ(0.f, static_cast<FiniteTimeAction*>(a)->getDuration());
        // Calling run alone must not touch the node; the change comes with the first frame.
        expectState(c.start, n.get(), "before the frame");
        frames(1, 0.016f);
        expectState(c.end, n.get(), "after the frame");
        EXPECT_EQ(0u, running(n.get()));
    }
}

TEST_F(IntervalActionTest, CallbacksRunOnceAndCallFuncNGetsItsTarget) {
    int calls = 0;
    Node* seen = nullptr;
    // The lambdas hold references to the locals above. Three frames are run so that a second call
    // would show in the count.
    run(CallFunc::create([&] { ++calls; }));
    run(CallFuncN::create([&](Node* n) { seen = n; }));
    frames(3, 0.1f);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(node.get(), seen);
    EXPECT_EQ(0u, running());
}

} // namespace
