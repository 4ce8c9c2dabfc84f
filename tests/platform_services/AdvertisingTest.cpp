// The advertising bridge's rules without the Java part: one-shot video callbacks, the reports' hand-over
// to the main thread, the one-time set-up and the heights.
#include <gtest/gtest.h>

#include <thread>

#include "ServicesFixture.h"
#include "engine/app/GLView.h"
#include "engine/notify/NotificationCenter.h"
#include "framework/platform/AdmobManager.h"

namespace {

// Plays the Java side by calling the exported report functions on a separate thread, then steps
// the main loop and looks at what the manager did. A report alone changes nothing visible; its
// effect comes with the next step(), so every test checks state in that order. The video callbacks
// append a word to a shared log, which shows which of them ran, how often and in what order.
class AdvertisingTest : public services::ServicesTest {
protected:
    // Looked up on each call instead of kept in a member, because asking creates the manager and
    // the first test needs to start without one.
    static AdmobManager* ads() { return AdmobManager::getInstance(); }
    /// Runs an export on a thread of its own, as the Java part would, and waits for it to return.
    static void fromJava(void (*report)(JNIEnv*, jclass)) {
        std::thread java([report] { report(nullptr, nullptr); });
        // Waiting here fixes the order of successive reports and means that anything still undone
        // afterwards was queued, not merely late.
        java.join();
    }
    std::vector<std::string> log;
    void request() {
        ads()->doShowVideoAd([this] { log.push_back("finish"); }, [this] { log.push_back("cancel"); },
                             [this] { log.push_back("unavailable"); });
    }
};

TEST_F(AdvertisingTest, ReportFromAJavaThreadCreatesAndChangesNothingUntilTheMainThreadRuns) {
    ASSERT_FALSE(AdmobManager::hasInstance());
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdLoaded);
    EXPECT_FALSE(AdmobManager::hasInstance());
    step();
    ASSERT_TRUE(AdmobManager::hasInstance());
    EXPECT_TRUE(ads()->isVideoAdLoaded());
}

TEST_F(AdvertisingTest, SetUpRunsOnceAndKeepsALoadReportThatCameBefore) {
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdLoaded);
    step();
    ads()->setAdPlacement(6);
    ads()->init();
    EXPECT_TRUE(ads()->isVideoAdLoaded());
    // The first init() puts the placement back to 0 but leaves the loaded flag alone; the second
    // one below changes neither placement nor banner flag.
    EXPECT_EQ(ads()->getAdPlacement(), 0);
    ads()->setAdPlacement(7);
    ads()->setBannerShow(true);
    ads()->init();
    EXPECT_EQ(ads()->getAdPlacement(), 7);
    EXPECT_TRUE(ads()->getBannerShow());
}

TEST_F(AdvertisingTest, WithoutAnUnavailableCallbackTheVideoIsAskedForEvenWhenNoneIsLoaded) {
    ads()->doShowVideoAd([this] { log.push_back("finish"); }, nullptr, nullptr);
    // Nothing is loaded and there is no callback to say so, so the request stays open until a
    // report answers it.
    EXPECT_TRUE(log.empty());
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished);
    step();
    EXPECT_EQ(log, std::vector<std::string>{"finish"});
}

TEST_F(AdvertisingTest, NoLoadedVideoRunsTheUnavailableCallbackAtOnceAndDropsTheOthers) {
    request();
    // Runs inside the request itself, with no step() in between.
    EXPECT_EQ(log, std::vector<std::string>{"unavailable"});
    // Both late reports find their callbacks already dropped, so the log does not grow.
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished);
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdCanceled);
    step();
    EXPECT_EQ(log, std::vector<std::string>{"unavailable"});
}

TEST_F(AdvertisingTest, VideoCallbacksAreOneShot) {
    const struct {
        const char* name;
        std::vector<void (*)(JNIEnv*, jclass)> reports;
        std::vector<std::string> ran;
    } cases[] = {
        {"finished", {&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished}, {"finish"}},
        {"cancelled", {&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdCanceled}, {"cancel"}},
        {"finish after cancel",
         {&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdCanceled, &Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished},
         {"cancel"}},
        {"twice finished",
         {&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished, &Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished},
         {"finish"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Needed in every round, because showing a video uses up the loaded flag.
        ads()->setVideoLoaded(true);
        request();
        EXPECT_FALSE(ads()->isVideoAdLoaded()); // shown: no longer waiting
        // All reports of a case are queued before the single step(), so the second one runs right
        // after the first and must find no callback left, neither its own nor the other kind.
        for (auto report : c.reports) fromJava(report);
        EXPECT_TRUE(log.empty());
        step();
        EXPECT_EQ(log, c.ran);
    }
}

TEST_F(AdvertisingTest, CallbackMayClearOrRequestAgainFromWithinItself) {
    ads()->setVideoLoaded(true);
    ads()->doShowVideoAd(
        [this] {
            log.push_back("first");
            // Clears while this very callback is running. It must not be destroyed by that, as the
            // next line still uses the captured this.
            ads()->clearVideoAdCallback();
            // The first video used up the loaded flag; with no unavailable callback the new
            // request is kept anyway.
            ads()->doShowVideoAd([this] { log.push_back("second"); }, nullptr, nullptr);
        },
        nullptr, nullptr);
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished);
    step();
    // The report that ran the first callback does not run the one registered from within it; that
    // takes a report of its own.
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdvertisingTest, ClearedCallbacksOfAGoneDialogNeverRun) {
    ads()->setVideoLoaded(true);
    request();
    ads()->clearVideoAdCallback();
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished);
    step();
    EXPECT_TRUE(log.empty());
}

TEST_F(AdvertisingTest, LoadedAndClosedCallbacksRunOnce) {
    int loaded = 0;
    int closed = 0;
    ads()->setVideoLoadedCallback([&] { ++loaded; });
    ads()->setFullAdClosedCallback([&] { ++closed; });
    // Two reports of each kind are queued before one step(), so a callback that stayed registered
    // would count to 2.
    for (int i = 0; i < 2; ++i) {
        fromJava(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdLoaded);
        fromJava(&Java_org_tessarin_app_ads_AdsBridge_onInterstitialClosed);
    }
    step();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(closed, 1);
    // The flag is set by the report itself and does not depend on a callback being there.
    EXPECT_TRUE(ads()->isVideoAdLoaded());
}

TEST_F(AdvertisingTest, BannerReportsSetTheFlagAndNotify) {
    std::vector<std::string> posted;
    auto* center = eng::NotificationCenter::getInstance();
    for (const char* name : {"msg_app_bannerShow", "msg_app_bannerHide"})
        center->addObserver(this, name, [&posted, name](eng::Ref*) { posted.push_back(name); });
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onBannerShow);
    step();
    EXPECT_TRUE(ads()->getBannerShow());
    fromJava(&Java_org_tessarin_app_ads_AdsBridge_onBannerHide);
    step();
    EXPECT_FALSE(ads()->getBannerShow());
    EXPECT_EQ(posted, (std::vector<std::string>{"msg_app_bannerShow", "msg_app_bannerHide"}));
    // The observers hold a reference to the local list and the center is shared, so they must be
    // gone before this test returns.
    center->removeAllObservers(this);
}

TEST_F(AdvertisingTest, HeightsFollowTheViewScale) {
    eng::GLView* view = eng::GLView::create("test", eng::Size(360.f, 640.f));
    // 360 / 720 and 640 / 1280 both give a scale of 0.5, so the expected 100 design units cover 50
    // units of the view.
    view->setDesignResolutionSize(720.f, 1280.f, eng::ResolutionPolicy::SHOW_ALL);
    eng::Director::getInstance()->setOpenGLView(view);
    // Called once the view is in place, so that its scale is there for the heights.
    ads()->init();
    EXPECT_FLOAT_EQ(ads()->getBottomSpaceH(true), 100.f);
    EXPECT_FLOAT_EQ(ads()->getBottomSpaceH(false), 0.f);
    EXPECT_FLOAT_EQ(ads()->getUnsafeAreaH(), 0.f);
    EXPECT_FLOAT_EQ(ads()->getTopSpaceH(), 0.f);
}

TEST_F(AdvertisingTest, WithoutAViewTheBannerKeepsItsDesignHeight) {
    ads()->init();
    // With no view there is no scale to apply, so the design height comes back unchanged.
    EXPECT_FLOAT_EQ(ads()->getBottomSpaceH(true), AdmobManager::getBannerHeight());
}

} // namespace
