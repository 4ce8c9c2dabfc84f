// Easing curves (end points, known values, mirror symmetry) and the ease actions built on them.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace eng;

namespace {

// Tests easing in two layers: the plain functions that map time 0..1 to progress, then the actions
// that bend an inner action's time with them. A table of curves is checked at both ends, at values
// worked out by hand and for mirror symmetry. A second table pairs each ease action with its curve
// and with the class its reverse should have. One loop then runs every row forwards and back on a
// node and compares positions with the curve, so the action tests rely on the curve tests being
// right.
struct Curve {
    std::string name;
    // A std::function, so that plain functions and lambdas that fix a rate or period fit the same
    // table.
    std::function<float(float)> f;
    std::vector<std::pair<float, float>> known;  // (t, f(t)) worked out from the formula by hand
};

std::vector<Curve> curves() {
    using namespace tween;
    // Some values worked through: easeIn with rate 2 is t squared, so 0.1 gives 0.01, while
    // easeOut with rate 2 is the square root, so 0.25 gives 0.5. easeInOut squares 2t and halves
    // it: at 0.25 that is 0.25 / 2 = 0.125. Values below 0 or above 1 in the back and elastic rows
    // are intended overshoot. The bounce row at 1 / 2.75 is the moment the curve first touches 1.
    return {
        {"easeIn 2", [](float t) { return easeIn(t, 2.f); }, {{0.5f, 0.25f}, {0.1f, 0.01f}}},
        {"easeOut 2", [](float t) { return easeOut(t, 2.f); }, {{0.25f, 0.5f}}},
        {"easeInOut 2", [](float t) { return easeInOut(t, 2.f); }, {{0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}}},
        {"easeInOut 1.5", [](float t) { return easeInOut(t, 1.5f); }, {{0.25f, 0.1767767f}, {0.5f, 0.5f}}},
        {"sineEaseIn", sineEaseIn, {{0.5f, 0.2928932f}}},
        {"sineEaseOut", sineEaseOut, {{0.5f, 0.7071068f}}},
        {"sineEaseInOut", sineEaseInOut, {{0.25f, 0.1464466f}, {0.5f, 0.5f}}},
        {"expoEaseIn", expoEaseIn, {{0.5f, 0.03125f}}},
        {"expoEaseOut", expoEaseOut, {{0.5f, 0.96875f}}},
        {"expoEaseInOut", expoEaseInOut, {{0.25f, 0.015625f}, {0.5f, 0.5f}}},
        {"backEaseIn", backEaseIn, {{0.5f, -0.0876975f}}},
        {"backEaseOut", backEaseOut, {{0.5f, 1.0876975f}}},
        {"backEaseInOut", backEaseInOut, {{0.5f, 0.5f}}},
        {"elasticEaseIn 0.3", [](float t) { return elasticEaseIn(t, 0.3f); }, {{0.5f, -0.015625f}}},
        {"elasticEaseOut 0.3", [](float t) { return elasticEaseOut(t, 0.3f); }, {{0.5f, 1.015625f}}},
        {"elasticEaseInOut 0.3", [](float t) { return elasticEaseInOut(t, 0.3f); }, {{0.5f, 0.5f}}},
        {"bounceEaseIn", bounceEaseIn, {{0.5f, 0.234375f}}},
        {"bounceEaseOut", bounceEaseOut, {{0.5f, 0.765625f}, {1.f / 2.75f, 1.f}}},
        {"bounceEaseInOut", bounceEaseInOut, {{0.5f, 0.5f}, {0.25f, 0.1171875f}}},
        {"quadraticIn", quadraticIn, {{0.5f, 0.25f}}},
        {"quadraticOut", quadraticOut, {{0.5f, 0.75f}}},
        {"quadraticInOut", quadraticInOut, {{0.25f, 0.125f}, {0.75f, 0.875f}}},
        {"cubicEaseIn", cubicEaseIn, {{0.5f, 0.125f}}},
        {"cubicEaseOut", cubicEaseOut, {{0.5f, 0.875f}}},
        {"cubicEaseInOut", cubicEaseInOut, {{0.25f, 0.0625f}, {0.75f, 0.9375f}}},
        {"quartEaseIn", quartEaseIn, {{0.5f, 0.0625f}}},
        {"quartEaseOut", quartEaseOut, {{0.5f, 0.9375f}}},
        {"quartEaseInOut", quartEaseInOut, {{0.25f, 0.03125f}, {0.75f, 0.96875f}}},
    };
}

TEST(EaseCurveTest, EndPointsAndKnownValues) {
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        // The ends need their own check, as a formula may miss them: 2^(10(t - 1)) for the
        // exponential curve gives about 0.001 at t = 0, not 0.
        EXPECT_NEAR(0.f, c.f(0.f), 1e-6f);
        EXPECT_NEAR(1.f, c.f(1.f), 1e-6f);
        // The tolerance is wider here because the table's values are rounded to about seven
        // digits.
        for (auto [t, want] : c.known) EXPECT_NEAR(want, c.f(t), 1e-5f) << "t = " << t;
    }
}

TEST(EaseCurveTest, OutCurvesMirrorInCurvesAndInOutCurvesAreSymmetric) {
    using namespace tween;
    using F = std::function<float(float)>;
    // Each pair must satisfy in(t) = 1 - out(1 - t); for the quadratic one, in(0.25) = 0.0625 and
    // out(0.75) = 0.9375. easeIn and easeOut are left out because they are inverse powers and not
    // mirrors: easeOut(0.25, 2) is 0.5, but 1 - easeIn(0.75, 2) is 0.4375.
    std::vector<std::pair<F, F>> pairs = {
        {sineEaseIn, sineEaseOut},
        {expoEaseIn, expoEaseOut},
        {backEaseIn, backEaseOut},
        {[](float t) { return elasticEaseIn(t, 0.45f); }, [](float t) { return elasticEaseOut(t, 0.45f); }},
        {bounceEaseIn, bounceEaseOut},
        {quadraticIn, quadraticOut},
        {cubicEaseIn, cubicEaseOut},
        {quartEaseIn, quartEaseOut},
    };
    // An in-out curve is its own mirror, so f(t) + f(1 - t) = 1, as in 0.125 + 0.875 for easeInOut
    // with rate 2 at 0.25.
    std::vector<F> inOut = {sineEaseInOut,  expoEaseInOut, backEaseInOut,
                            [](float t) { return elasticEaseInOut(t, 0.3f); },
                            bounceEaseInOut, quadraticInOut, cubicEaseInOut, quartEaseInOut,
                            [](float t) { return easeInOut(t, 1.5f); }};
    // Ten samples from 0.05 to 0.95, which avoid both ends and the middle, where the two halves of
    // an in-out curve join.
    for (float t = 0.05f; t < 1.f; t += 0.1f) {
        for (size_t i = 0; i < pairs.size(); ++i)
            EXPECT_NEAR(pairs[i].first(t), 1.f - pairs[i].second(1.f - t), 1e-5f) << "pair " << i << " t " << t;
        for (size_t i = 0; i < inOut.size(); ++i)
            EXPECT_NEAR(1.f, inOut[i](t) + inOut[i](1.f - t), 1e-5f) << "in-out " << i << " t " << t;
    }
}

// A suite of its own, as GoogleTest does not allow TEST and TEST_F to share one suite name.
class EaseActionTest : public actiontest::ActionFixture {};

// One ease action and what is expected of it. The factory takes and returns base class pointers,
// so that a single loop can handle every class.
struct EaseCase {
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<float(float)> curve;
    std::string reverseName;
    std::function<float(float)> reverseCurve = nullptr;  // null: the mirror of the curve
};

std::vector<EaseCase> easeCases() {
    using namespace tween;
    // The rate or period in a row's curve must match the one its factory passes, such as 0.45 for
    // EaseElasticIn. Where the factory passes none, as for EaseElasticOut, the 0.3 in the curve
    // checks the default period. Only EaseIn and EaseOut give a reverse curve: their reverse keeps
    // the class and inverts the rate from 3 to 1/3, while the others turn into their mirror.
    return {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 3.f); }, [](float t) { return easeIn(t, 3.f); }, "EaseIn",
         [](float t) { return easeIn(t, 1.f / 3.f); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3.f); }, [](float t) { return easeOut(t, 3.f); }, "EaseOut",
         [](float t) { return easeOut(t, 1.f / 3.f); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 1.5f); },
         [](float t) { return easeInOut(t, 1.5f); }, "EaseInOut"},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, sineEaseIn, "EaseSineOut"},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, sineEaseOut, "EaseSineIn"},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, sineEaseInOut, "EaseSineInOut"},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, expoEaseIn, "EaseExponentialOut"},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, expoEaseOut, "EaseExponentialIn"},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, expoEaseInOut,
         "EaseExponentialInOut"},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, backEaseIn, "EaseBackOut"},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, backEaseOut, "EaseBackIn"},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, backEaseInOut, "EaseBackInOut"},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.45f); },
         [](float t) { return elasticEaseIn(t, 0.45f); }, "EaseElasticOut"},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         [](float t) { return elasticEaseOut(t, 0.3f); }, "EaseElasticIn"},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         [](float t) { return elasticEaseInOut(t, 0.3f); }, "EaseElasticInOut"},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, bounceEaseIn, "EaseBounceOut"},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, bounceEaseOut, "EaseBounceIn"},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, bounceEaseInOut, "EaseBounceInOut"},
        {"EaseQuadraticActionIn", [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }, quadraticIn,
         "EaseQuadraticActionOut"},
        {"EaseQuadraticActionOut", [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }, quadraticOut,
         "EaseQuadraticActionIn"},
        {"EaseQuadraticActionInOut", [](ActionInterval* a) { return EaseQuadraticActionInOut::create(a); },
         quadraticInOut, "EaseQuadraticActionInOut"},
        {"EaseCubicActionIn", [](ActionInterval* a) { return EaseCubicActionIn::create(a); }, cubicEaseIn, "EaseCubicActionOut"},
        {"EaseCubicActionOut", [](ActionInterval* a) { return EaseCubicActionOut::create(a); }, cubicEaseOut, "EaseCubicActionIn"},
        {"EaseCubicActionInOut", [](ActionInterval* a) { return EaseCubicActionInOut::create(a); }, cubicEaseInOut,
         "EaseCubicActionInOut"},
        {"EaseQuarticActionIn", [](ActionInterval* a) { return EaseQuarticActionIn::create(a); }, quartEaseIn,
         "EaseQuarticActionOut"},
        {"EaseQuarticActionOut", [](ActionInterval* a) { return EaseQuarticActionOut::create(a); }, quartEaseOut,
         "EaseQuarticActionIn"},
        {"EaseQuarticActionInOut", [](ActionInterval* a) { return EaseQuarticActionInOut::create(a); }, quartEaseInOut,
         "EaseQuarticActionInOut"},
    };
}

TEST_F(EaseActionTest, EaseActionsMoveAlongTheirCurveAndUndoWithTheirReverse) {
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        // A new node per row, so that no position or running action carries over from the row
        // before.
        RefPtr<Node> n(Node::create());
        n->setPosition(20, 0);
        // The move starts at 20 and not 0, so that an ease which ignored the starting position
        // would be noticed.
        ActionEase* ease = c.make(MoveBy::create(1.f, {100, 0}));
        ASSERT_NE(nullptr, ease);
        EXPECT_EQ(c.name, ease->getDescription());
        EXPECT_EQ(1.f, ease->getDuration());
        run(ease, n.get());
        frames(1, 0.f);
        frames(1, 0.25f);
        // With EaseQuadraticActionIn, for example, the curve gives 0.0625 at 0.25 s, so x is
        // 26.25.
        EXPECT_NEAR(20.f + 100.f * c.curve(0.25f), n->getPositionX(), 1e-3f);
        frames(3, 0.25f);
        EXPECT_NEAR(120.f, n->getPositionX(), 1e-4f);
        EXPECT_EQ(0u, running(n.get()));

        ActionEase* back = ease->reverse();
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(c.reverseName, back->getDescription());
        // The reverse is a relative move of -100 from where the node now stands, so it has to run
        // after the forward one has reached 120.
        run(back, n.get());
        frames(1, 0.f);
        frames(1, 0.25f);
        // Played back, the path is the mirror of the forward one (the power eases invert their rate).
        float back25 = c.reverseCurve ? c.reverseCurve(0.25f) : 1.f - c.curve(0.75f);
        // For EaseQuadraticActionIn the mirror is 1 - 0.5625 = 0.4375, so x is 120 - 43.75 =
        // 76.25, the same place the forward run passes at 0.75 s.
        EXPECT_NEAR(120.f - 100.f * back25, n->getPositionX(), 1e-3f);
        frames(3, 0.25f);
        EXPECT_NEAR(20.f, n->getPositionX(), 1e-4f);

        ActionEase* copy = ease->clone();
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(c.name, copy->getDescription());
        // A copy needs an inner action of its own, so that the two eases do not drive the same
        // one.
        EXPECT_NE(ease->getInnerAction(), copy->getInnerAction());
    }
}

TEST_F(EaseActionTest, RatesAndPeriodsCarryIntoCopiesAndReverses) {
    auto* in = EaseIn::create(MoveBy::create(1.f, {}), 4.f);
    // clone() and reverse() are cast down here to reach the rate. static_cast does not check the
    // class, so this relies on them returning the kinds of ease that the test above confirms by
    // name.
    EXPECT_EQ(4.f, static_cast<EaseRateAction*>(in->clone())->getRate());
    // The reverse of a rate of 4 is 1 / 4. An in-out ease is symmetric and keeps its rate, as the
    // next check shows.
    EXPECT_EQ(0.25f, static_cast<EaseRateAction*>(in->reverse())->getRate());
    auto* inOut = EaseInOut::create(MoveBy::create(1.f, {}), 1.5f);
    EXPECT_EQ(1.5f, static_cast<EaseRateAction*>(inOut->reverse())->getRate());
    // Uses a period other than the default, so that a copy or reverse which fell back to the
    // default would fail.
    auto* elastic = EaseElasticOut::create(MoveBy::create(1.f, {}), 0.45f);
    EXPECT_EQ(0.45f, static_cast<EaseElastic*>(elastic->clone())->getPeriod());
    EXPECT_EQ(0.45f, static_cast<EaseElastic*>(elastic->reverse())->getPeriod());
    EXPECT_EQ(EaseElastic::DEFAULT_PERIOD, EaseElasticIn::create(MoveBy::create(1.f, {}))->getPeriod());
    // Without a reverse of the inner action there is none of the ease either.
    EXPECT_EQ(nullptr, EaseSineIn::create(MoveTo::create(1.f, {}))->reverse());
}

TEST_F(EaseActionTest, OvershootingEasesGoPastTheEndAndComeBack) {
    run(EaseBackOut::create(MoveTo::create(1.f, {100, 0})));
    frames(1, 0.f);
    float farthest = 0.f;
    // Sixteen steps of 0.0625 s make exactly 1 s. The curve is at about 1.088 halfway, so one
    // sample is near 108.8, well past the 105 asked for, before the node settles at 100.
    for (int i = 0; i < 16; ++i) {
        frames(1, 0.0625f);
        farthest = std::max(farthest, node->getPositionX());
    }
    EXPECT_GT(farthest, 105.f);
    EXPECT_EQ(Vec2(100, 0), node->getPosition());
}

} // namespace
