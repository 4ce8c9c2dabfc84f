// Consent rules without the Java part: the day stamps, the offer levels, the rewards and the completion slot.
#include <gtest/gtest.h>

#include <thread>

#include "ServicesFixture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "framework/platform/GDPRSdk.h"

namespace {

// Noon UTC of the given days.
constexpr double k2025Feb03 = 1738584000;
constexpr double k2025Feb02 = 1738497600;
// 33 days before the first constant, which matches the zero-based day number 33 in the stamps of 3
// February.
constexpr double k2025Jan01 = 1735732800;

class ConsentTest : public services::ServicesTest {
protected:
    void SetUp() override {
        // Fixing the zone and the time keeps the day number independent of the machine and the
        // date on which the tests run.
        eng::Clock::setTimeZoneOffset(0);
        eng::Clock::setFixed(k2025Feb03);
    }
    static GDPRSdk* sdk() { return GDPRSdk::getInstance(); }
    static void storeState(int state) {
        eng::UserDefault::getInstance()->setIntegerForKey(GDPRSdk::kStateKey, state);
        // The state is held in memory, so the instance is dropped to make the next sdk() call read
        // the new value.
        GDPRSdk::resetForTests();
    }
};

TEST_F(ConsentTest, TodaysStampIsYearDayOfYearAndLevel) {
    // The stamp is the two-digit year, three digits for the day counted from 0, and one digit for
    // the level. 3 February 2025 is day 33, giving 250330, and level 2 makes it 250332.
    EXPECT_EQ(GDPRSdk::todayStamp(), 25 * 10000 + 33 * 10);
    sdk()->updateGDPRState(2);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey(GDPRSdk::kStateKey, 0), 250332);
    eng::Clock::setFixed(k2025Jan01);
    EXPECT_EQ(GDPRSdk::todayStamp(), 250000);
}

TEST_F(ConsentTest, OfferLevelIsDueOnceADayUntilLevelFour) {
    // The last digit is returned when it is below 4 and the digits before it differ from today's.
    // For 250321 on 3 February, 25032 is not 25033, so level 1 is due. The year counts too: 240332
    // has the same day number but is still due. In 243651 the day is 365, which only a leap year
    // reaches. A result of 0 means that nothing is due.
    const struct {
        const char* name;
        double today;
        int state;
        int due;
    } cases[] = {
        {"nothing recorded", k2025Feb03, 0, 0},
        {"level 1 stamped yesterday", k2025Feb03, 250321, 1},
        {"level 1 stamped today", k2025Feb03, 250331, 0},
        {"level 3 stamped yesterday", k2025Feb03, 250323, 3},
        {"level 4: offers are over", k2025Feb03, 250324, 0},
        {"level 5", k2025Feb03, 250325, 0},
        {"same day number last year", k2025Feb03, 240332, 2},
        {"31 December of a leap year on 1 January", k2025Jan01, 243651, 1},
        {"stamped today, another day of the year", k2025Feb02, 250322, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Clock::setFixed(c.today);
        storeState(c.state);
        EXPECT_EQ(sdk()->checkGDPRState(), c.due);
    }
}

TEST_F(ConsentTest, RewardForEachLevel) {
    // Only levels 2 and 3 have a reward of their own. Values outside the known levels, even
    // negative ones, fall back to 5.
    const std::pair<int, int> cases[] = {{0, 5}, {1, 5}, {2, 10}, {3, 15}, {4, 5}, {-1, 5}};
    for (const auto& [level, reward] : cases) EXPECT_EQ(GDPRSdk::getGDPRReward(level), reward) << level;
}

TEST_F(ConsentTest, StateIsWrittenOnlyWhenItChanges) {
    // Setting 0 over the default 0 is no change and creates no key, whereas adding 0 writes
    // regardless.
    sdk()->setGDPRState(0);
    EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey(GDPRSdk::kStateKey));
    sdk()->addGDPRState(0);
    EXPECT_TRUE(eng::UserDefault::getInstance()->hasKey(GDPRSdk::kStateKey));
    sdk()->setGDPRState(250331);
    sdk()->lessGDPRState();
    EXPECT_EQ(sdk()->getGDPRState(), 250330);
    GDPRSdk::resetForTests();
    EXPECT_EQ(sdk()->getGDPRState(), 250330);
}

TEST_F(ConsentTest, OutsideTheRegionBothFormsCompleteWithTrueBeforeReturning) {
    ASSERT_FALSE(sdk()->isGDPRCountry());
    std::vector<bool> answers;
    sdk()->startGDPR([&](bool done) { answers.push_back(done); });
    // The answer is already there when startGDPR() returns, so a caller must be ready for its
    // completion to run inside the call.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(sdk()->getIsCheckedGDPR());
    EXPECT_EQ(sdk()->getGDPRState(), 0); // no form was shown, so nothing is stamped
    sdk()->updateGDPR([&](bool done) { answers.push_back(done); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(env.logContains("GdprManager is not EU"));
}

TEST_F(ConsentTest, ConsentFlowIsOffUnlessTheRemoteValueIsOne) {
    EXPECT_FALSE(GDPRSdk::supportGDPR());
    EXPECT_TRUE(env.logContains("GdprManager getRemoteInt supportGDPR: 0"));
}

TEST_F(ConsentTest, FormEndFromAnotherThreadTakesEffectOnlyOnTheMainThread) {
    GDPRSdk* instance = sdk();
    ASSERT_FALSE(instance->getIsCheckedGDPR());
    // The form is reported as not shown, yet the check still counts as finished once the report is
    // delivered.
    std::thread java([] { Java_org_tessarin_app_sdk_GdprSdk_onGDPRShowed(nullptr, nullptr, JNI_FALSE); });
    java.join();
    EXPECT_FALSE(instance->getIsCheckedGDPR()); // nothing changes on the Java thread
    step();
    EXPECT_TRUE(instance->getIsCheckedGDPR());
}

TEST_F(ConsentTest, ClearedCompletionIsNeverCalled) {
    int calls = 0;
    sdk()->updateGDPR([&](bool) { ++calls; });
    EXPECT_EQ(calls, 1);
    // The completion stays in its slot after it has been called. Without this line the direct call
    // below would reach it and raise the count to 2.
    GDPRSdk::ClearCompletedFunc();
    GDPRSdk::CallCompletedFunc(true);
    EXPECT_EQ(calls, 1);
}

} // namespace
