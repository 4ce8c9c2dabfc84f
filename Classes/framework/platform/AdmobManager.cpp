// Rewarded videos and their one-shot callbacks; the six Java reports reach the main thread before any state.
#include "framework/platform/AdmobManager.h"

#include <atomic>
#include <mutex>

#include "engine/app/GLView.h"
#include "engine/jni/JniHelper.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "framework/platform/PlatformHelper.h"

namespace {

// Gives the rest of the app one advertising object whose calls go out to a static Java class and
// whose reports come back through exported native functions. A report travels from the exported
// function to a static handler, which queues a lambda, and the lambda then runs the matching
// private method on the main thread. The callbacks sit in members from request to report and are
// moved out before they run, so each runs at most once. init() empties every callback slot on its
// first run, so callbacks must be set after it.
std::mutex s_instanceMutex;
std::atomic<AdmobManager*> s_instance{nullptr};

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onRewardedAdLoaded(JNIEnv*, jclass) {
    AdmobManager::onVideoAdLoaded();
}

JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished(JNIEnv*, jclass) {
    AdmobManager::onVideoAdFinish();
}

JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onRewardedAdCanceled(JNIEnv*, jclass) {
    AdmobManager::onVideoAdCancel();
}

JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onInterstitialClosed(JNIEnv*, jclass) {
    AdmobManager::onFullAdClose();
}

JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onBannerShow(JNIEnv*, jclass) { AdmobManager::onBannerShow(); }

JNIEXPORT void JNICALL Java_org_tessarin_app_ads_AdsBridge_onBannerHide(JNIEnv*, jclass) { AdmobManager::onBannerHide(); }

} // extern "C"

namespace {
// The initialiser of this constant runs while the library's statics are set up, so the table is
// handed over without an explicit call. Each entry's name and signature must match the Java
// declaration exactly; a new report needs an entry here as well as its exported function.
const bool s_nativesDeclared = [] {
    auto fn = [](auto f) { return reinterpret_cast<void*>(f); };
    eng::JniHelper::addNativeMethods(AdmobManager::kClassPath, {
        {"onRewardedAdLoaded", "()V", fn(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdLoaded)},
        {"onRewardedAdFinished", "()V", fn(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdFinished)},
        {"onRewardedAdCanceled", "()V", fn(&Java_org_tessarin_app_ads_AdsBridge_onRewardedAdCanceled)},
        {"onInterstitialClosed", "()V", fn(&Java_org_tessarin_app_ads_AdsBridge_onInterstitialClosed)},
        {"onBannerShow", "()V", fn(&Java_org_tessarin_app_ads_AdsBridge_onBannerShow)},
        {"onBannerHide", "()V", fn(&Java_org_tessarin_app_ads_AdsBridge_onBannerHide)},
    });
    return true;
}();
} // namespace

// Double-checked creation: once the object exists, callers return at the first load without
// touching the mutex. The acquire load pairs with the release store below, so a thread that sees
// the pointer also sees the fully constructed object.
AdmobManager* AdmobManager::getInstance() {
    AdmobManager* instance = s_instance.load(std::memory_order_acquire);
    if (instance) return instance;
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    // Read again under the lock, because another thread may have created the object between the
    // first load and the lock. Relaxed order is enough here, as the mutex already orders the two
    // threads.
    instance = s_instance.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new AdmobManager();
        s_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

void AdmobManager::resetForTests() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    AdmobManager* instance = s_instance.exchange(nullptr);
    if (instance) instance->release();
}

bool AdmobManager::hasInstance() { return s_instance.load() != nullptr; }

AdmobManager::AdmobManager() : javaHelper(kClassPath) {}

AdmobManager::~AdmobManager() = default;

// Converts frame units to design units. With a design width of 720 and a frame width of 1080 the
// ratio is 720 / 1080 = 0.667, so a 50 unit banner becomes about 33.3. A missing view or a zero
// width answers 1, which also avoids a division by zero.
float AdmobManager::designPerFramePoint() const {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    if (!view || view->getFrameSize().width <= 0.0f) return 1.0f;
    return director->getWinSize().width / view->getFrameSize().width;
}

void AdmobManager::init() {
    if (inited) return;
    inited = true;
    fullAdClosed = nullptr;
    videoLoadedCallback = nullptr;
    videoFinished = nullptr;
    videoCanceled = nullptr;
    videoUnavailable = nullptr;
    // Computed once, so the ratio of this moment stays in bannerH: if the view does not exist yet,
    // the height stays 50 even after the view appears. getTopSpaceH() instead asks for the ratio
    // at each call.
    bannerH = designPerFramePoint() * getBannerHeight();
    phoneBottomH = PlatformHelper::getInstance()->getPhoneBottomH();
    phoneTopH = PlatformHelper::getInstance()->getPhoneTopH();
    adPlacement = 0;
    bannerShow = false;
    bannerIsLoading = false;
    fullIsLoading = false;
    videoIsLoading = false;
    // videoLoaded stays: only a load report sets it, and one that came before the set-up still holds.
}

void AdmobManager::doShowVideoAd(std::function<void()> onFinish, std::function<void()> onCancel,
                                 std::function<void()> onUnavailable) {
    // The slots are overwritten before anything is decided, so callbacks of an earlier request
    // that is still open are dropped without being run.
    videoFinished = std::move(onFinish);
    videoCanceled = std::move(onCancel);
    videoUnavailable = std::move(onUnavailable);
    // Without an unavailable callback the request goes to Java even when no load was reported,
    // since there is nobody to tell otherwise.
    if (!videoUnavailable || videoLoaded) {
        // One load report pays for one show: the flag drops before the call, and the next request
        // with an unavailable callback needs a fresh report.
        videoLoaded = false;
        javaHelper.call_Java_Void_Int("doShowVideoAd", adPlacement);
        return;
    }
    // Moved to a local and the slots emptied before it runs, so the callback may call
    // doShowVideoAd() again and its new callbacks survive.
    std::function<void()> unavailable = std::move(videoUnavailable);
    clearVideoAdCallback();
    unavailable();
}

void AdmobManager::clearVideoAdCallback() {
    videoFinished = nullptr;
    videoCanceled = nullptr;
    videoUnavailable = nullptr;
}

void AdmobManager::toLoadVideoAd() { javaHelper.call_Java_Void_Void("toLoadVideoAd"); }

void AdmobManager::loadAppOpenAds() { javaHelper.call_Java_Void_Void("loadAppOpenAds"); }

int AdmobManager::getVideoLoadErrorCode() { return javaHelper.call_Java_Int_Void("getVideoLoadErrorCode"); }

void AdmobManager::setSupportAdmob(bool support) { javaHelper.call_Java_Void_Bool("setSupportAdmob", support); }

void AdmobManager::forbidVideoAds() { javaHelper.call_Java_Void_Void("forbidVideoAds"); }

float AdmobManager::getTopSpaceH() const { return designPerFramePoint() * phoneTopH; }

void AdmobManager::onVideoAdLoaded() {
    eng::JniHelper::postToMainThread([] { getInstance()->videoAdLoaded(); });
}

void AdmobManager::onVideoAdFinish() {
    eng::JniHelper::postToMainThread([] { getInstance()->videoAdFinished(); });
}

void AdmobManager::onVideoAdCancel() {
    eng::JniHelper::postToMainThread([] { getInstance()->videoAdCanceled(); });
}

void AdmobManager::onFullAdClose() {
    eng::JniHelper::postToMainThread([] { getInstance()->fullAdClosedReport(); });
}

void AdmobManager::onBannerShow() {
    eng::JniHelper::postToMainThread([] { getInstance()->bannerShown(true); });
}

void AdmobManager::onBannerHide() {
    eng::JniHelper::postToMainThread([] { getInstance()->bannerShown(false); });
}

void AdmobManager::videoAdLoaded() {
    videoLoaded = true;
    std::function<void()> callback = std::move(videoLoadedCallback);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly. It
    // happens before the call, which lets the callback register a successor.
    videoLoadedCallback = nullptr;
    if (callback) callback();
}

void AdmobManager::videoAdFinished() {
    // All three are taken out before the one that runs: it may close its dialog (clearing them) or ask
    // for a new video, whose callbacks then stay.
    std::function<void()> finished = std::move(videoFinished);
    clearVideoAdCallback();
    if (finished) finished();
}

// Whichever of finish and cancel arrives first empties all three slots, so a second report for the
// same video finds nothing to run.
void AdmobManager::videoAdCanceled() {
    std::function<void()> canceled = std::move(videoCanceled);
    clearVideoAdCallback();
    if (canceled) canceled();
}

void AdmobManager::fullAdClosedReport() {
    std::function<void()> closed = std::move(fullAdClosed);
    fullAdClosed = nullptr;
    if (closed) closed();
}

void AdmobManager::bannerShown(bool shown) {
    // Set before the notification goes out, so an observer that asks getBannerShow() during it
    // already gets the new value.
    bannerShow = shown;
    eng::NotificationCenter::getInstance()->postNotification(shown ? "msg_app_bannerShow" : "msg_app_bannerHide");
}
