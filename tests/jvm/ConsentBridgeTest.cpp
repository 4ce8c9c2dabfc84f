// Consent through the desktop Java part: the region and form answers come from its settings, and the form's
// end comes back from a Java thread and completes only on the main thread.
#include <gtest/gtest.h>

#include "JvmTestSupport.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "framework/platform/GDPRSdk.h"

namespace {

using Lines = std::vector<std::string>;

class ConsentBridgeTest : public jvmtest::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        eng::Clock::setTimeZoneOffset(0);
        eng::Clock::setFixed(1738584000); // 3 February 2025, day 33
    }
    /// A player in the consent region: the instance asks the region when it is created.
    static GDPRSdk* inRegion() {
        setSetting("consent_region", "true");
        GDPRSdk::resetForTests();
        return GDPRSdk::getInstance();
    }
};

TEST_F(ConsentBridgeTest, FormInTheRegionStampsLevelOneAndCompletesOnTheMainThread) {
    setRemote("showCMP", "1");
    EXPECT_TRUE(GDPRSdk::supportGDPR());
    GDPRSdk* sdk = inRegion();
    ASSERT_TRUE(sdk->isGDPRCountry());
    EXPECT_FALSE(sdk->isShowedGDPR());
    EXPECT_EQ(sdk->getAdLevels(), 0);

    std::vector<bool> answers;
    sdk->startGDPR([&](bool done) { answers.push_back(done); });
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey(GDPRSdk::kStateKey, 0), 250331);
    awaitJava(); // the form was answered on a Java thread
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(sdk->getIsCheckedGDPR());
    step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(sdk->getIsCheckedGDPR());
    EXPECT_TRUE(sdk->isShowedGDPR());
    EXPECT_EQ(sdk->getAdLevels(), 2);
    EXPECT_EQ(sdk->checkGDPRState(), 0); // same day
    EXPECT_EQ(serviceCalls(), Lines{"gdpr\tstart"});
    // The answer is kept by the Java part across runs.
    EXPECT_NE(eng::FileUtils::getInstance()->getStringFromFile(env.writablePath() + "consent.json"), "");
}

TEST_F(ConsentBridgeTest, OnlyARemoteValueOfExactlyOneTurnsTheConsentFlowOn) {
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}};
    for (const auto& [value, on] : cases) {
        SCOPED_TRACE(value);
        setRemote("showCMP", value);
        EXPECT_EQ(GDPRSdk::supportGDPR(), on);
    }
    jvmtest::control().call_Java_Void_String("clearRemoteValue", "showCMP");
    EXPECT_FALSE(GDPRSdk::supportGDPR()); // absent
}

TEST_F(ConsentBridgeTest, DismissedFormCompletesWithFalseAndReopeningKeepsTheStamp) {
    setSetting("consent_answer_done", "false");
    GDPRSdk* sdk = inRegion();
    sdk->setGDPRState(250321);
    std::vector<bool> answers;
    sdk->updateGDPR([&](bool done) { answers.push_back(done); });
    awaitJava();
    step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(sdk->getGDPRState(), 250321);
    EXPECT_FALSE(sdk->isShowedGDPR());
    EXPECT_EQ(serviceCalls(), Lines{"gdpr\tupdate"});
}

TEST_F(ConsentBridgeTest, OutsideTheRegionTheJavaFormIsNeverCalled) {
    GDPRSdk* sdk = GDPRSdk::getInstance();
    int calls = 0;
    sdk->startGDPR([&](bool) { ++calls; });
    sdk->updateGDPR([&](bool) { ++calls; });
    EXPECT_EQ(calls, 2);
    awaitJava();
    EXPECT_TRUE(serviceCalls().empty());
}

TEST_F(ConsentBridgeTest, CompletionOfAnOwnerThatWentIsNeverCalled) {
    GDPRSdk* sdk = inRegion();
    int calls = 0;
    sdk->startGDPR([&](bool) { ++calls; });
    GDPRSdk::ClearCompletedFunc(); // the owner's destructor
    awaitJava();
    step();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sdk->getIsCheckedGDPR());
    serviceCalls();
}

TEST_F(ConsentBridgeTest, FormShownButNeverRecordedIsStampedWithoutAnOffer) {
    setSetting("consent_showed", "true");
    GDPRSdk* sdk = inRegion();
    ASSERT_EQ(sdk->getGDPRState(), 0);
    EXPECT_EQ(sdk->checkGDPRState(), 0);
    EXPECT_EQ(sdk->getGDPRState(), 250331);
    EXPECT_TRUE(sdk->canShowLocation() == false); // in the region without level 2
}

TEST_F(ConsentBridgeTest, FormEndFiredFromJavaWithoutARequestOnlySettlesTheQuestion) {
    GDPRSdk* sdk = GDPRSdk::getInstance();
    fire("gdpr.showed", "true");
    EXPECT_FALSE(sdk->getIsCheckedGDPR());
    step();
    EXPECT_TRUE(sdk->getIsCheckedGDPR());
}

} // namespace
