// Rewarded videos through the desktop Java part: loaded after a delay and reported from a Java thread,
// finished or cancelled as scripted, every effect taking place on the main thread.
#include <gtest/gtest.h>

#include "JvmTestSupport.h"
#include "engine/notify/NotificationCenter.h"
#include "framework/platform/AdmobManager.h"

namespace {

using Lines = std::vector<std::string>;

class AdsBridgeTest : public jvmtest::JvmTest {
protected:
    static AdmobManager* ads() { return AdmobManager::getInstance(); }
    Lines log;
    void show(int placement) {
        // The placement is set apart from the show and travels to Java with it: show(6) is
        // recorded there as "show_video" with 6.
        ads()->setAdPlacement(placement);
        ads()->doShowVideoAd([this] { log.push_back("finish"); }, [this] { log.push_back("cancel"); },
                             [this] { log.push_back("unavailable"); });
    }
    // awaitJava() lets the Java thread deliver its report and step() runs the main thread's frame
    // that applies it, so both are needed, in this order. A failing assertion ends just this
    // helper; the calling test goes on.
    void loadVideo() {
        ads()->toLoadVideoAd();
        awaitJava();
        step();
        ASSERT_TRUE(ads()->isVideoAdLoaded());
    }
};

TEST_F(AdsBridgeTest, VideoLoadedReportArrivesFromJavaAndTakesEffectOnTheMainThread) {
    ads()->init();
    int loadedCallbacks = 0;
    ads()->setVideoLoadedCallback([&] { ++loadedCallbacks; });
    ads()->toLoadVideoAd();
    awaitJava();
    // Java has its video by now while the flag on this side is still false: the report waits for
    // the next step().
    EXPECT_TRUE(jvmtest::control().call_Java_Bool_Void("hasLoadedVideo"));
    EXPECT_FALSE(ads()->isVideoAdLoaded());
    step();
    EXPECT_TRUE(ads()->isVideoAdLoaded());
    EXPECT_EQ(loadedCallbacks, 1);
    EXPECT_EQ(ads()->getVideoLoadErrorCode(), 0);
    EXPECT_EQ(serviceCalls(), Lines{"ads\tload_video"});
}

TEST_F(AdsBridgeTest, VideoThatDoesNotLoadLeavesAnErrorCodeAndNoReport) {
    setSetting("video_available", "false");
    ads()->toLoadVideoAd();
    awaitJava();
    step();
    EXPECT_FALSE(ads()->isVideoAdLoaded());
    EXPECT_EQ(ads()->getVideoLoadErrorCode(), 3);
    // With an unavailable callback given and no video loaded, the show answers at once: no step()
    // is needed before the check.
    show(6);
    EXPECT_EQ(log, Lines{"unavailable"});
    EXPECT_EQ(serviceCalls(), Lines{"ads\tload_video"}); // the show never reached Java
}

TEST_F(AdsBridgeTest, WatchedVideoRewardsOnTheMainThread) {
    loadVideo();
    show(6);
    // The flag falls with the show call itself, not with a report from Java.
    EXPECT_FALSE(ads()->isVideoAdLoaded());
    awaitJava();
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, Lines{"finish"});
    EXPECT_EQ(serviceCalls(), (Lines{"ads\tload_video", "ads\tshow_video\t6"}));
}

TEST_F(AdsBridgeTest, CancelledVideoRunsOnlyTheCancelCallback) {
    setSetting("video_outcome", "cancelled");
    loadVideo();
    show(8);
    awaitJava();
    step();
    EXPECT_EQ(log, Lines{"cancel"});
    // A late finish report for the same video runs nothing: the callbacks went with the cancel.
    fire("ads.finished");
    step();
    EXPECT_EQ(log, Lines{"cancel"});
    serviceCalls();
}

TEST_F(AdsBridgeTest, ShowWithoutALoadedVideoAndNoUnavailableCallbackStillAsksJava) {
    ads()->setAdPlacement(11);
    // With nullptr as the third callback the request goes on to Java even without a video, and the
    // answer comes back as a cancel.
    ads()->doShowVideoAd([this] { log.push_back("finish"); }, [this] { log.push_back("cancel"); }, nullptr);
    awaitJava();
    step();
    EXPECT_EQ(log, Lines{"cancel"}); // the desktop part had nothing to show
    EXPECT_EQ(serviceCalls(), Lines{"ads\tshow_video\t11"});
}

TEST_F(AdsBridgeTest, JavaReloadsAfterAShowWhenSetTo) {
    setSetting("video_reload_after_show", "true");
    loadVideo();
    show(6);
    awaitJava();
    step();
    EXPECT_EQ(log, Lines{"finish"});
    // The show cleared this flag; it is true again without a second toLoadVideoAd() from the test.
    EXPECT_TRUE(ads()->isVideoAdLoaded());
    serviceCalls();
}

TEST_F(AdsBridgeTest, EveryOtherReportFromJavaTakesEffectOnTheMainThread) {
    std::vector<std::string> posted;
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, "msg_app_bannerShow", [&](eng::Ref*) { posted.push_back("show"); });
    center->addObserver(this, "msg_app_bannerHide", [&](eng::Ref*) { posted.push_back("hide"); });
    int closed = 0;
    ads()->setFullAdClosedCallback([&] { ++closed; });
    fire("ads.bannerShow");
    fire("ads.interstitialClosed");
    EXPECT_FALSE(ads()->getBannerShow());
    EXPECT_EQ(closed, 0);
    // One step applies both waiting reports.
    step();
    EXPECT_TRUE(ads()->getBannerShow());
    EXPECT_EQ(closed, 1);
    fire("ads.bannerHide");
    EXPECT_TRUE(ads()->getBannerShow());
    step();
    EXPECT_FALSE(ads()->getBannerShow());
    EXPECT_EQ(posted, (std::vector<std::string>{"show", "hide"}));
    // The observers hold references to the local posted, so they must go before the test returns.
    center->removeAllObservers(this);
}

TEST_F(AdsBridgeTest, OtherRequestsReachJava) {
    ads()->loadAppOpenAds();
    ads()->setSupportAdmob(false);
    ads()->toLoadVideoAd(); // switched off: nothing loads
    ads()->setSupportAdmob(true);
    // Forbidding holds although support was switched on again just before: the load below still
    // reaches Java, as the recorded lines show, but no video is loaded.
    ads()->forbidVideoAds();
    ads()->toLoadVideoAd();
    awaitJava();
    step();
    EXPECT_FALSE(ads()->isVideoAdLoaded());
    EXPECT_EQ(serviceCalls(), (Lines{"ads\tload_app_open", "ads\tsupport\tfalse", "ads\tload_video", "ads\tsupport\ttrue",
                                     "ads\tforbid_video", "ads\tload_video"}));
}

} // namespace
