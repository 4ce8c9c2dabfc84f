// Reverses undo their action, copies run on their own, and custom timed actions fit into compositions.
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace eng;
using actiontest::expectState;
using actiontest::NodeState;

namespace {

class ReverseCloneTest : public actiontest::ActionFixture {
protected:
    // Starts the action with a 0 s frame, then ends it with one 1000 s frame, so the action must
    // last no longer than that. A failed ASSERT leaves only this helper; the calling test goes on.
    void runToEnd(Action* a, Node* n) {
        run(a, n);
        frames(1, 0.f);
        frames(1, 1000.f);
        ASSERT_EQ(0u, running(n));
    }
};

struct ReverseCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;
};

TEST_F(ReverseCloneTest, AnActionFollowedByItsReverseEndsWhereItStarted) {
    NodeState start;
    start.position = {10, 20};
    start.scaleX = 2.f;
    start.scaleY = 0.5f;
    start.rotation = 15.f;
    // FadeIn followed by its reverse ends at opacity 0, so only a start of 0 can come back. The
    // color of 100 keeps TintBy's 150, 40 and 170 within a channel; a clamped sum could not be
    // undone.
    start.opacity = 0;
    start.color = {100, 100, 100};
    BezierConfig curve{{0, 100}, {50, 120}, {80, -20}};
    std::vector<ReverseCase> cases = {
        {"MoveBy", [] { return MoveBy::create(1.f, {30, -5}); }},
        {"ScaleBy", [] { return ScaleBy::create(1.f, 4.f, 0.5f); }},
        {"RotateBy", [] { return RotateBy::create(1.f, -400.f); }},
        {"TintBy", [] { return TintBy::create(1.f, 50, -60, 70); }},
        {"BezierBy", [&] { return BezierBy::create(1.f, curve); }},
        {"JumpBy", [] { return JumpBy::create(1.f, {40, 10}, 30.f, 3); }},
        {"FadeIn", [] { return FadeIn::create(1.f); }},
        {"Show", [] { return Show::create(); }},
        {"DelayTime", [] { return DelayTime::create(1.f); }},
        {"Sequence",
         [] { return Sequence::create(MoveBy::create(1.f, {5, 5}), RotateBy::create(0.5f, 90.f), ScaleBy::create(1.f, 3.f), nullptr); }},
        {"Spawn", [] { return Spawn::create(MoveBy::create(1.f, {5, 5}), TintBy::create(2.f, 10, 10, 10), nullptr); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.5f, {2, 1}), 3); }},
        {"Ease", [] { return EaseBounceOut::create(MoveBy::create(1.f, {9, 9})); }},
    };
    for (const ReverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n(Node::create());
        start.applyTo(n.get());
        FiniteTimeAction* forward = c.make();
        // The reverse is taken before the forward action has run, so it can depend only on the
        // parameters, not on the state a node had.
        FiniteTimeAction* back = forward->reverse();
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(forward->getDuration(), back->getDuration());
        runToEnd(forward, n.get());
        runToEnd(back, n.get());
        NodeState want = start;
        if (c.name == "Show") want.visible = false;  // shown, then hidden
        expectState(want, n.get(), "after the reverse");
    }
}

TEST_F(ReverseCloneTest, ActionsToAnAbsoluteStateHaveNoReverseAndNeitherDoCompositionsOfThem) {
    std::vector<ReverseCase> cases = {
        {"MoveTo", [] { return MoveTo::create(1.f, {}); }},
        {"ScaleTo", [] { return ScaleTo::create(1.f, 2.f); }},
        {"RotateTo", [] { return RotateTo::create(1.f, 2.f); }},
        {"FadeTo", [] { return FadeTo::create(1.f, 20); }},
        {"TintTo", [] { return TintTo::create(1.f, Color3B::RED); }},
        {"BezierTo", [] { return BezierTo::create(1.f, {}); }},
        {"JumpTo", [] { return JumpTo::create(1.f, {}, 1.f, 1); }},
        {"Sequence", [] { return Sequence::create(MoveBy::create(1.f, {}), MoveTo::create(1.f, {}), nullptr); }},
        {"Spawn", [] { return Spawn::create(TintTo::create(1.f, Color3B::RED), nullptr); }},
        {"Repeat", [] { return Repeat::create(ScaleTo::create(1.f, 2.f), 2); }},
        {"Ease", [] { return EaseIn::create(RotateTo::create(1.f, 2.f), 2.f); }},
    };
    // One absolute action is enough to deny a whole composition its reverse: the Sequence row also
    // holds a MoveBy, which could be reversed alone.
    for (const ReverseCase& c : cases) EXPECT_EQ(nullptr, c.make()->reverse()) << c.name;
    EXPECT_EQ(nullptr, RepeatForever::create(MoveTo::create(1.f, {}))->reverse());
    EXPECT_EQ(nullptr, Speed::create(MoveTo::create(1.f, {}), 2.f)->reverse());
    // A scale of 0 wipes out the size, and no factor leads back from it.
    EXPECT_EQ(nullptr, ScaleBy::create(1.f, 0.f)->reverse());
}

TEST_F(ReverseCloneTest, ABezierReversedWalksTheSameCurveBackwards) {
    BezierConfig curve{{0, 100}, {50, 120}, {80, -20}};
    RefPtr<Node> forward(Node::create()), backward(Node::create());
    // The reversed curve is relative too, so its node has to start where the forward one ends.
    backward->setPosition(80, -20);
    run(BezierBy::create(1.f, curve), forward.get());
    run(BezierBy::create(1.f, curve)->reverse(), backward.get());
    frames(1, 0.f);
    frames(1, 0.25f);
    // Read now, because both nodes move on in the next frames. Backwards at 0.25 must equal
    // forwards at 0.75, where the weights 9/64, 27/64 and 27/64 give x = 3510/64 = 54.84 and y =
    // 3600/64 = 56.25.
    Vec2 backAtQuarter = backward->getPosition();
    frames(2, 0.25f);
    EXPECT_NEAR(forward->getPositionX(), backAtQuarter.x, 1e-3f);
    EXPECT_NEAR(forward->getPositionY(), backAtQuarter.y, 1e-3f);
}

TEST_F(ReverseCloneTest, CopiesRunIndependentlyFromTheirOwnStart) {
    int calls = 0;
    auto* original = Sequence::create(MoveBy::create(1.f, {10, 0}), CallFunc::create([&] { ++calls; }), nullptr);
    RefPtr<Node> a(Node::create()), b(Node::create());
    b->setPosition(100, 0);
    run(original, a.get());
    frames(1, 0.f);
    frames(1, 0.5f);
    Sequence* copy = original->clone();  // taken half-way: the copy starts afresh
    ASSERT_NE(nullptr, copy);
    // The copy needs child actions of its own: a shared MoveBy would be driven on two nodes at
    // once.
    EXPECT_NE(original->getActions()[0], copy->getActions()[0]);
    EXPECT_EQ(original->getDuration(), copy->getDuration());
    run(copy, b.get());
    frames(1, 0.f);
    EXPECT_EQ(Vec2(5, 0), a->getPosition());
    EXPECT_EQ(Vec2(100, 0), b->getPosition());
    // The original reaches 1 s and calls back; the copy is only at 0.5 s, so the count stays at 1
    // until the next step ends the copy as well.
    frames(1, 0.5f);
    EXPECT_EQ(Vec2(10, 0), a->getPosition());
    EXPECT_EQ(Vec2(105, 0), b->getPosition());
    EXPECT_EQ(1, calls);
    frames(1, 0.5f);
    EXPECT_EQ(2, calls);  // the copy shares the callback
    EXPECT_EQ(Vec2(110, 0), b->getPosition());
}

TEST_F(ReverseCloneTest, CopiesKeepTheirParameters) {
    RefPtr<Node> other(Node::create());
    struct CopyCase {
        std::string name;
        Action* action;
        std::function<void(Node*)> check;  // run on a fresh node at (0, 0), to its end
    };
    std::vector<CopyCase> cases = {
        {"Repeat", Repeat::create(MoveBy::create(0.25f, {1, 0}), 5), [](Node* n) { EXPECT_EQ(5.f, n->getPositionX()); }},
        {"JumpTo", JumpTo::create(1.f, {7, 8}, 50.f, 2), [](Node* n) { EXPECT_EQ(Vec2(7, 8), n->getPosition()); }},
        {"TintBy", TintBy::create(1.f, -5, -10, -15), [](Node* n) { EXPECT_EQ(Color3B(250, 245, 240), n->getColor()); }},
        {"RemoveSelf kept", RemoveSelf::create(false), [](Node* n) { EXPECT_EQ(nullptr, n->getParent()); }},
        {"Place", Place::create({3, 4}), [](Node* n) { EXPECT_EQ(Vec2(3, 4), n->getPosition()); }},
        {"TargetedAction", TargetedAction::create(other.get(), MoveBy::create(1.f, {0, 2})),
         [&](Node* n) { EXPECT_EQ(Vec2(0, 0), n->getPosition()); }},
        {"Speed", Speed::create(MoveBy::create(1.f, {2, 0}), 4.f), [](Node* n) { EXPECT_EQ(Vec2(2, 0), n->getPosition()); }},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Action* copy = c.action->clone();
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(c.action->getDescription(), copy->getDescription());
        // RemoveSelf needs a parent to leave, and the RefPtr keeps the node alive for the check
        // after it has been removed.
        RefPtr<Node> parent(Node::create());
        RefPtr<Node> n(Node::create());
        parent->addChild(n.get());
        runToEnd(copy, n.get());
        c.check(n.get());
    }
    // TargetedAction moved its own target instead of the node it was run on. Exactly 2 also shows
    // that the copy ran and the action it was taken from did not.
    EXPECT_EQ(Vec2(0, 2), other->getPosition());
}

/// A custom timed action written the way game code writes its own: it records what the engine calls.
struct Recorder : ActionInterval {
    // The log belongs to the caller and must outlive the action and its copies. Until autorelease
    // is called the object is owned by this function alone, hence the plain delete when the init
    // fails.
    static Recorder* create(float duration, std::vector<std::string>* log) {
        auto* a = new Recorder();
        if (!a->initWithDuration(duration)) {
            delete a;
            return nullptr;
        }
        a->log = log;
        a->autorelease();
        return a;
    }
    // The copy writes to the same log, so a test sees the calls on a copy without reaching into
    // it.
    Recorder* clone() const override { return Recorder::create(_duration, log); }
    ActionInterval* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        log->push_back("start");
    }
    // Logs progress in percent; adding 0.5 before the cast rounds to the nearest whole number
    // instead of cutting off.
    void update(float t) override { log->push_back(std::to_string(static_cast<int>(t * 100.f + 0.5f))); }
    void stop() override {
        log->push_back("stop");
        ActionInterval::stop();
    }
    std::vector<std::string>* log = nullptr;
};

/// One that overrides update only, with no copy or reverse of its own.
struct Bare : ActionInterval {
    void update(float) override {}
};

TEST_F(ReverseCloneTest, CustomTimedActionsGetStartUpdatesAndStopAlsoInsideCompositions) {
    std::vector<std::string> log;
    run(Recorder::create(1.f, &log));
    frames(1, 0.f);
    frames(4, 0.25f);
    // The starting frame logs both the start and an update at 0; four steps of 0.25 s follow, and
    // stop comes in the same frame as 100.
    EXPECT_EQ((std::vector<std::string>{"start", "0", "25", "50", "75", "100", "stop"}), log);

    log.clear();
    run(Repeat::create(Sequence::create(Recorder::create(0.5f, &log), nullptr), 2));
    frames(1, 0.f);
    // Each step fills one 0.5 s round, and each round must log a full start, 0, 100, stop.
    frames(2, 0.5f);
    EXPECT_EQ((std::vector<std::string>{"start", "0", "100", "stop", "start", "0", "100", "stop"}), log);

    log.clear();
    auto* seq = Sequence::create(Recorder::create(0.5f, &log), DelayTime::create(0.5f), nullptr);
    Sequence* copy = seq->clone();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(nullptr, seq->reverse());
    run(copy);
    frames(1, 0.f);
    // 0.75 s jumps over the child's end at 0.5 s. It still gets its last update at 1 and a single
    // stop, and nothing more while the delay runs. The entries come from the copy, as seq itself
    // is never run.
    frames(1, 0.75f);
    EXPECT_EQ((std::vector<std::string>{"start", "0", "100", "stop"}), log);

    auto* bare = new Bare();
    bare->initWithDuration(1.f);
    bare->autorelease();
    // Without overrides both calls give null, and the containers pass a child's null on instead of
    // copying around it.
    EXPECT_EQ(nullptr, bare->clone());
    EXPECT_EQ(nullptr, bare->reverse());
    EXPECT_EQ(nullptr, Sequence::create(bare, nullptr)->clone());
    EXPECT_EQ(nullptr, RepeatForever::create(bare)->clone());
}

} // namespace
