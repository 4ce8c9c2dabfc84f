// The injectable clock and local dates, the shared random engine's draws and the rand() seam.
#include "TempFolder.h"

#include "engine/platform/Random.h"

#include <cmath>
#include <climits>
#include <ctime>
#include <limits>
#include <set>

using eng::Clock;
using eng::LocalDate;

namespace {

// Pins the clock, local dates and random helpers to exact results for chosen inputs. The clock
// tests share a fixture whose SetUp resets the clock, so a time or zone offset set in one test
// does not reach the next. The random tests have no such fixture: they seed the shared engine
// themselves before drawing, and the last one removes its scripted rand() sequence before it turns
// to the C library.
class ClockTest : public platform_test::PlatformTest {};

TEST_F(ClockTest, FixedTimeStandsStillUntilAdvanced) {
    Clock::setFixed(1738540800.75);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), 1738540800.75);
    // A fraction of .75 is exact in a double, so now() can be compared with EXPECT_EQ while the
    // whole seconds show that the fraction is dropped.
    EXPECT_EQ(Clock::nowSeconds(), 1738540800);
    Clock::advance(86400);
    EXPECT_EQ(Clock::now(), 1738627200.75);
    Clock::advance(-1.0);
    EXPECT_EQ(Clock::nowSeconds(), 1738627199);

    Clock::setFixed(-0.5); // before the epoch rounds down, not toward zero
    EXPECT_EQ(Clock::nowSeconds(), -1);

    Clock::useSystem();
    EXPECT_FALSE(Clock::isFixed());
    double system = static_cast<double>(std::time(nullptr));
    // time() drops the fraction and is read first, so one second of slack is enough below; the 600
    // above leaves room for a slow run.
    EXPECT_GE(Clock::now(), system - 1);
    EXPECT_LT(Clock::now(), system + 600);
    // Advancing the system clock shifts it by the step.
    Clock::advance(10 * 86400.0);
    EXPECT_GE(Clock::now(), system + 10 * 86400.0 - 1);
    // This has to drop the ten-day shift as well, or now() would land far above the 600-second
    // bound.
    Clock::useSystem();
    EXPECT_LT(Clock::now(), system + 600);
}

TEST_F(ClockTest, LocalDateFollowsTheZoneOffset) {
    struct Case {
        double seconds;
        int offset;
        LocalDate expected; // year, month, day, hour, minute, second, weekday, yearDay
    };
    // Months count from 1, weekdays from Sunday as 0 and yearDay from 0, so 3 February is 31 + 2 =
    // 33 and the last day of a leap year is 365. One second of offset is enough to carry the fifth
    // row over into the new year.
    const Case cases[] = {
        {1738540800, 0, {2025, 2, 3, 0, 0, 0, 1, 33}},
        {1738540800, -3600, {2025, 2, 2, 23, 0, 0, 0, 32}},
        {1709208000, 8 * 3600, {2024, 2, 29, 20, 0, 0, 4, 59}},
        {1735689599, 0, {2024, 12, 31, 23, 59, 59, 2, 365}},
        {1735689599, 1, {2025, 1, 1, 0, 0, 0, 3, 0}},
        {1609459200.9, 0, {2021, 1, 1, 0, 0, 0, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " @" + std::to_string(c.offset));
        Clock::setFixed(c.seconds);
        Clock::setTimeZoneOffset(c.offset);
        LocalDate d = Clock::localDate();
        EXPECT_EQ(d.year, c.expected.year);
        EXPECT_EQ(d.month, c.expected.month);
        EXPECT_EQ(d.day, c.expected.day);
        EXPECT_EQ(d.hour, c.expected.hour);
        EXPECT_EQ(d.minute, c.expected.minute);
        EXPECT_EQ(d.second, c.expected.second);
        EXPECT_EQ(d.weekday, c.expected.weekday);
        EXPECT_EQ(d.yearDay, c.expected.yearDay);
    }
}

TEST_F(ClockTest, MomentsBeyondTheCalendarAnswerItsNearestEnd) {
    // With a zone west of UTC the NaN row, which stands for the epoch, would fall on 31 December
    // 1969.
    Clock::setTimeZoneOffset(0);
    struct Case {
        double seconds;
        int year, month, day;
        int64_t whole;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The date and the whole seconds clamp separately: 1e12 lies past year 9999 but still fits in
    // 64 bits, so its count comes back unchanged.
    const Case cases[] = {
        {1e300, 9999, 12, 31, INT64_MAX},  {inf, 9999, 12, 31, INT64_MAX},
        {-1e300, 1, 1, 1, INT64_MIN},      {-inf, 1, 1, 1, INT64_MIN},
        {std::nan(""), 1970, 1, 1, 0},     {1e12, 9999, 12, 31, 1000000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        LocalDate d = Clock::localDateAt(c.seconds);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        Clock::setFixed(c.seconds);
        EXPECT_EQ(Clock::nowSeconds(), c.whole);
    }
}

TEST_F(ClockTest, WithoutAnOffsetTheSystemZoneApplies) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether TZ was set at all.
    std::string saved = old ? old : "";
    ::setenv("TZ", "XST-5", 1); // five hours east of UTC
    ::tzset();
    Clock::setFixed(1738540800);
    LocalDate d = Clock::localDate();
    // The checks here are EXPECT, not ASSERT, so a failure does not return before TZ is put back.
    EXPECT_EQ(d.day, 3);
    EXPECT_EQ(d.hour, 5);
    Clock::setTimeZoneOffset(0);
    EXPECT_EQ(Clock::localDate().hour, 0);
    Clock::useSystemTimeZone();
    EXPECT_EQ(Clock::localDate().hour, 5);
    if (old) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST(RandomTest, SeedReproducesTheSequenceOfTheSharedMersenneTwister) {
    eng::Random::seed(2024);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(eng::random_int(0, 87));
    // Drawn after the 50 integers, so the replay below has to make the same draws in the same
    // order to match.
    double real = eng::random_real(0.0, 1.0);

    eng::Random::seed(2024);
    std::vector<int> again;
    for (int i = 0; i < 50; ++i) again.push_back(eng::random_int(0, 87));
    EXPECT_EQ(first, again);
    EXPECT_EQ(eng::random_real(0.0, 1.0), real);

    // The engine is the standard one, so a plain std::mt19937 with the same seed agrees.
    std::mt19937 reference(2024);
    eng::Random::seed(2024);
    EXPECT_EQ(eng::Random::engine()(), reference());

    eng::Random::seed(2025);
    std::vector<int> other;
    for (int i = 0; i < 50; ++i) other.push_back(eng::random_int(0, 87));
    EXPECT_NE(first, other);
}

TEST(RandomTest, IntegersCoverTheClosedRangeAndRealsStayBelowTheTop) {
    eng::Random::seed(7);
    struct Range {
        int a, b;
    };
    for (Range r : {Range{0, 0}, Range{-3, 3}, Range{5, 1}, Range{0, 87}, Range{INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(r.a) + ".." + std::to_string(r.b));
        int lo = std::min(r.a, r.b), hi = std::max(r.a, r.b);
        std::set<int> seen;
        // The draws are seeded, so the outcome repeats; 4000 of them over at most 88 values make a
        // missed value vanishingly unlikely.
        for (int i = 0; i < 4000; ++i) {
            int v = eng::random_int(r.a, r.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        // Widened first, because INT_MAX - INT_MIN overflows an int. That range also holds far
        // more values than 4000 draws could reach.
        if (static_cast<int64_t>(hi) - lo < 100) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1)); // both ends are reached
        }
    }
    for (int i = 0; i < 4000; ++i) {
        double v = eng::random_real(-2.0, 3.0);
        ASSERT_GE(v, -2.0);
        ASSERT_LT(v, 3.0);
        // Swapped bounds mean the same interval, and the larger one stays excluded whichever side
        // it is given on.
        double w = eng::random_real(3.0, -2.0);
        ASSERT_GE(w, -2.0);
        ASSERT_LT(w, 3.0);
    }
    EXPECT_EQ(eng::random_real(1.5, 1.5), 1.5);
    // No double lies between 1.0 and next, so 1.0 is the one valid answer; a result rounded up to
    // the top would show here.
    const double next = std::nextafter(1.0, 2.0);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(eng::random_real(1.0, next), 1.0);
}

TEST(RandomTest, CRandAnswersASetSequenceInTurnOrTheCLibrary) {
    eng::setCRandSequence({0, 1073741824, RAND_MAX, -5});
    EXPECT_EQ(eng::crand(), 0);
    EXPECT_EQ(eng::crand(), 1073741824);
    EXPECT_EQ(eng::crand(), RAND_MAX);
    EXPECT_EQ(eng::crand(), 0); // clamped into the rand() range
    EXPECT_EQ(eng::crand(), 0); // and round again
    EXPECT_EQ(eng::crand(), 1073741824);
    // Without the restart the next value would be RAND_MAX, the third of the sequence.
    eng::csrand(1);
    EXPECT_EQ(eng::crand(), 0); // reseeding starts the sequence again

    eng::clearCRandSequence();
    eng::csrand(99);
    // Each declarator is finished before the next begins, so a is the first draw. Both must be
    // taken before srand restarts the same generator.
    int a = eng::crand(), b = eng::crand();
    std::srand(99);
    EXPECT_EQ(a, std::rand());
    EXPECT_EQ(b, std::rand());
}

} // namespace
