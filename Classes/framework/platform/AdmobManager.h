// The native half of the advertising bridge: rewarded videos with one-shot callbacks, the app-open
// advertisement, the current placement, and the Java reports handed to the main thread.
#pragma once

#include <jni.h>

#include <functional>

#include "engine/base/Ref.h"
#include "framework/platform/CJavaHelper.h"

class AdmobManager : public eng::Ref {
public:
    static constexpr const char* kClassPath = "org/tessarin/app/ads/AdsBridge";

    /// Created on first use (safe from any thread); kept for the life of the process.
    static AdmobManager* getInstance();
    /// Drops the instance (tests only).
    static void resetForTests();
    /// Whether the instance was created yet (for tests of where it is created).
    static bool hasInstance();
    static float getBannerHeight() { return 50.0f; }

    ~AdmobManager() override;

    virtual bool getBannerShow() const { return bannerShow; }
    virtual void setBannerShow(bool show) { bannerShow = show; }
    virtual bool getVideoLoaded() const { return videoLoaded; }
    virtual void setVideoLoaded(bool loaded) { videoLoaded = loaded; }
    virtual bool getBannerIsLoading() const { return bannerIsLoading; }
    virtual void setBannerIsLoading(bool loading) { bannerIsLoading = loading; }
    virtual bool getFullIsLoading() const { return fullIsLoading; }
    virtual void setFullIsLoading(bool loading) { fullIsLoading = loading; }
    virtual bool getVideoIsLoading() const { return videoIsLoading; }
    virtual void setVideoIsLoading(bool loading) { videoIsLoading = loading; }
    virtual int getAdPlacement() const { return adPlacement; }
    virtual void setAdPlacement(int placement) { adPlacement = placement; }

    /// The one-time set-up; later calls do nothing.
    void init();
    void initAds() { adsInited = true; }
    void setGameInfo() {}
    void permitOpenAd() {}

    bool isVideoAdLoaded() const { return videoLoaded; }
    /// Keeps the three callbacks of this request (replacing the last one's) and shows the video; with an
    /// unavailable callback and no loaded video, that callback runs at once instead and all three go.
    void doShowVideoAd(std::function<void()> onFinish, std::function<void()> onCancel,
                       std::function<void()> onUnavailable);
    void clearVideoAdCallback();
    void setVideoLoadedCallback(std::function<void()> callback) { videoLoadedCallback = std::move(callback); }
    void setFullAdClosedCallback(std::function<void()> callback) { fullAdClosed = std::move(callback); }

    void toLoadVideoAd();
    void loadAppOpenAds();
    int getVideoLoadErrorCode();
    void setSupportAdmob(bool support);
    void forbidVideoAds();

    float getUnsafeAreaH() const { return phoneTopH + phoneBottomH; }
    float getTopSpaceH() const;
    float getBottomSpaceH(bool withBanner) const { return withBanner ? bannerH : phoneBottomH; }

    // The Java reports. Each only queues its work for the main thread, where the instance is reached
    // (and created if need be); nothing native is touched on the calling thread.
    static void onVideoAdLoaded();
    static void onVideoAdFinish();
    static void onVideoAdCancel();
    static void onFullAdClose();
    static void onBannerShow();
    static void onBannerHide();

private:
    AdmobManager();

    // The main-thread effects of the reports.
    void videoAdLoaded();
    void videoAdFinished();
    void videoAdCanceled();
    void fullAdClosedReport();
    void bannerShown(bool shown);
    /// Ratio of the design width to the frame width of the view (1 without a view).
    float designPerFramePoint() const;

    CJavaHelper javaHelper;
    bool inited = false;
    bool adsInited = false;
    bool bannerShow = false;
    bool videoLoaded = false;
    bool bannerIsLoading = false;
    bool fullIsLoading = false;
    bool videoIsLoading = false;
    int adPlacement = 0;
    std::function<void()> fullAdClosed;
    std::function<void()> videoLoadedCallback;
    std::function<void()> videoFinished;
    std::function<void()> videoCanceled;
    std::function<void()> videoUnavailable;
    float bannerH = 0.0f;
    float phoneBottomH = 0.0f;
    float phoneTopH = 0.0f;
};

// The advertising bridge's native callbacks (also bound with RegisterNatives when the JVM starts).
extern "C" {
JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onRewardedAdLoaded(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onRewardedAdCanceled(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onInterstitialClosed(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onBannerShow(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onBannerHide(JNIEnv* env, jclass cls);
}
