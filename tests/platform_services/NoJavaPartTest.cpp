// Without the Java part every question answers its default, every request does nothing, and no JVM starts.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "WrapperDefaults.h"
#include "engine/jni/JniHelper.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/CJavaHelper.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/GameCenterPlatform.h"

namespace {

// These suites must never start a JVM (they also run under the sanitizers): point it at nothing.
const bool s_noJavaPart = [] {
    // This runs during static initialisation, before main() starts the first test, so no suite in
    // the program can use another class path first.
    eng::JniHelper::setClassPath("/nonexistent/tessarin-no-java-part.jar");
    return true;
}();

using NoJavaPartTest = services::ServicesTest;

// The missing result depends on the type asked for: false, 0, 0.0 or an empty text. Callers cannot
// tell it from a real answer of the same value.
TEST_F(NoJavaPartTest, EveryPlatformQuestionAnswersItsMissingResult) {
    ASSERT_TRUE(s_noJavaPart);
    PlatformHelper* p = PlatformHelper::getInstance();
    EXPECT_FALSE(p->isAppDebug());
    EXPECT_EQ(p->getVersionName(), "");
    EXPECT_EQ(p->getVersionCode(), 0);
    EXPECT_FALSE(p->isNetworkConnected());
    EXPECT_FALSE(p->contain7Days());
    EXPECT_FALSE(p->isChromeBook());
    EXPECT_EQ(p->getRemoteInt("showCMP"), 0);
    EXPECT_FALSE(p->getRemoteBool("any"));
    EXPECT_EQ(p->getRemoteString("event_online2"), "");
    EXPECT_EQ(p->getRemoteFloat("relive_button_delay"), 0.0f);
    EXPECT_EQ(p->getPhoneBottomH(), 0.0f);
    EXPECT_EQ(p->getPhoneTopH(), 0.0f);
    // Requests are dropped quietly.
    p->openWebUrl("https://example.org");
    p->doShareText("share");
    p->doAlert("alert");
    p->doRate(false);
    p->doSendEmail("a@example.org", "subject");
    p->clearFirebaseCache();
    p->updateRemoteConfig();
    p->doShare("t", "i", "p");

    EXPECT_FALSE(GDPRSdk::getInstance()->isGDPRCountry());
    EXPECT_FALSE(GDPRSdk::getInstance()->isShowedGDPR());
    EXPECT_EQ(GDPRSdk::getInstance()->getAdLevels(), 0);
    EXPECT_FALSE(GDPRSdk::supportGDPR());

    EXPECT_EQ(AdmobManager::getInstance()->getVideoLoadErrorCode(), 0);
    AdmobManager::getInstance()->toLoadVideoAd();
    AdmobManager::getInstance()->loadAppOpenAds();

    GameCenterPlatform* gs = GameCenterPlatform::getInstance();
    EXPECT_FALSE(gs->isConnected());
    EXPECT_FALSE(gs->isGooglePlayServicesAvailable());
    // The overload with a board name answers with text, so its missing result is empty and not the
    // number kept by the property of the same name.
    EXPECT_EQ(gs->getTopScore("board"), "");
    EXPECT_EQ(gs->getRank("board"), "");
    gs->connectForcely();
    gs->submitScore("board", 10);

    // These checks come last so that they cover all the calls above. The pointer is read first
    // because ensureStarted() itself tries to start the JVM, which must fail with this class path.
    EXPECT_EQ(eng::JniHelper::getJavaVM(), nullptr);
    EXPECT_FALSE(eng::JniHelper::ensureStarted());
}

TEST_F(NoJavaPartTest, EveryWrapperAnswersItsMissingResult) {
    CJavaHelper h("org/tessarin/app/sdk/AppPlatformDelegate");
    EXPECT_EQ(h.getClassPath(), "org/tessarin/app/sdk/AppPlatformDelegate");
    services::expectAllMissing(h, "m");
}

// Events are recorded once their parameters are packed and before the call to Java is dropped, so
// their exact text can be checked without a JVM.
TEST_F(NoJavaPartTest, AnalyticsStillPackTheirParametersBeforeTheyAreDropped) {
    PlatformHelper* p = PlatformHelper::getInstance();
    p->doEventByValue("e", "k", -5);
    p->doEventByValue2("e2", "k1", 1, "k2", -2);
    // The keys are passed out of alphabetical order to show that the order of the arguments is
    // kept: b stays before a.
    p->doEventByValue2("e3", "b", "second", "a", "first");
    p->doEventByParam("e4", std::vector<std::string>{"x"}, std::vector<std::string>{"1"});
    // Empty lists still give both fields, so the line ends in two tabs and keeps its shape.
    p->doEventByParam("e5", std::vector<std::string>{}, std::vector<std::string>{});
    p->doEventAdjust("k7wpta");
    p->doEventFacebook("fb");
    // A name of 5000 characters would overflow or be cut by a small fixed buffer. The expected
    // text holds all of it plus the _7.
    const std::string longName(5000, 'n');
    p->doEventByFormat("%s_%d", longName.c_str(), 7);
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "value\te\tk\t-5",
                          "param\te2\tk1&k2\t1&-2",
                          "param\te3\tb&a\tsecond&first",
                          "param\te4\tx\t1",
                          "param\te5\t\t",
                          "adjust\tk7wpta",
                          "facebook\tfb",
                          "name\t" + longName + "_7",
                      }));
}

// The separator follows every item and then one character is removed: "a&b&c&" becomes "a&b&c". An
// empty last item therefore still leaves its separator, as "a&&" becomes "a&". With no items there
// is nothing to remove, and the result stays empty.
TEST(VecToStr, JoinsWithTheSeparatorAndDropsOneTrailingCharacter) {
    EXPECT_EQ(Vec_To_Str({}, "&"), "");
    EXPECT_EQ(Vec_To_Str({"only"}, "&"), "only");
    EXPECT_EQ(Vec_To_Str({"a", "b", "c"}, "&"), "a&b&c");
    EXPECT_EQ(Vec_To_Str({"a", ""}, "&"), "a&");
    // Only one character goes, so a longer separator leaves part of itself at the end.
    EXPECT_EQ(Vec_To_Str({"a", "b"}, ", "), "a, b,");
}

} // namespace
