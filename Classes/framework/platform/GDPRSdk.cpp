// Consent: the region and form calls to the Java consent component, the stamp arithmetic of the reward
// offers, and the form's end handed from the Java thread to the main thread.
#include "framework/platform/GDPRSdk.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "framework/platform/PlatformHelper.h"

namespace {

// Decides whether the consent form is needed, opens it through Java, and reports its end to one
// waiting completion. Starting or updating stores the completion first; inside the region it waits
// for the Java report, outside it runs before the call returns. A single persisted number carries
// year, day and reward level, and the level is paid out only on a day other than the stamped one.
// The instance and the completion slot have no lock, so they belong to the main thread, and the
// Java report is queued there before touching either.
GDPRSdk* s_instance = nullptr;
std::function<void(bool)> s_completion;

// The consent component is called directly rather than through CJavaHelper; the lookup and the
// failure rules are the same (missing -> false or 0, exceptions cleared).
template <typename R, typename Call> R callGdpr(const char* method, const char* signature, Call call, R missing) {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, GDPRSdk::kClassPath, method, signature)) return missing;
    // R is taken from the fallback value, so the lambda's result must convert to the fallback's
    // type. The exception is cleared right after the call, before the class reference is released.
    R result = call(info.env, info.classID, info.methodID);
    const bool threw = eng::JniHelper::clearPendingException(info.env, method);
    info.env->DeleteLocalRef(info.classID);
    return threw ? missing : result;
}

bool callBool(const char* method) {
    return callGdpr(method, "()Z", [](JNIEnv* env, jclass cls, jmethodID id) {
        return env->CallStaticBooleanMethod(cls, id) != JNI_FALSE;
    }, false);
}

int callInt(const char* method) {
    return callGdpr(method, "()I", [](JNIEnv* env, jclass cls, jmethodID id) {
        return static_cast<int>(env->CallStaticIntMethod(cls, id));
    }, 0);
}

void callVoid(const char* method) {
    callGdpr(method, "()V", [](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id);
        // callGdpr() needs a value to store, and a variable cannot be void, so the lambda returns
        // a dummy that is then dropped.
        return true;
    }, false);
}

} // namespace

extern "C" JNIEXPORT void JNICALL Java_org_tessarin_app_sdk_GdprSdk_onGDPRShowed(JNIEnv*, jclass, jboolean done) {
    // Converted to a plain bool and captured by value, because the lambda runs after this native
    // call has returned. The JNIEnv and the class reference are valid only during it and must not
    // be captured.
    const bool ended = done != JNI_FALSE;
    eng::JniHelper::postToMainThread([ended] { GDPRSdk::getInstance()->onGDPRShowed(ended); });
}

namespace {
const bool s_nativesDeclared = [] {
    eng::JniHelper::addNativeMethods(GDPRSdk::kClassPath,
                                     {{"onGDPRShowed", "(Z)V", reinterpret_cast<void*>(&Java_org_tessarin_app_sdk_GdprSdk_onGDPRShowed)}});
    return true;
}();
} // namespace

GDPRSdk* GDPRSdk::getInstance() {
    if (!s_instance) s_instance = new GDPRSdk();
    return s_instance;
}

void GDPRSdk::resetForTests() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
    s_completion = nullptr;
}

GDPRSdk::GDPRSdk() {
    readGDPRState(0);
    gdprCountry = callBool("isGDPRCountry");
}

GDPRSdk::~GDPRSdk() = default;

bool GDPRSdk::init() {
    readGDPRState(0);
    gdprCountry = callBool("isGDPRCountry");
    return true;
}

void GDPRSdk::setGDPRState(int state) {
    if (state == gdprState) return;
    gdprState = state;
    eng::UserDefault::getInstance()->setIntegerForKey(kStateKey, gdprState);
}

void GDPRSdk::addGDPRState(int amount) {
    // Unlike setGDPRState(), this writes the store even when the amount is 0. The amount is added
    // to the whole stamp, so adding 1 to 240451 gives 240452: same day, level 2.
    gdprState += amount;
    eng::UserDefault::getInstance()->setIntegerForKey(kStateKey, gdprState);
}

void GDPRSdk::lessGDPRState() { addGDPRState(-1); }

void GDPRSdk::readGDPRState(int def) { gdprState = eng::UserDefault::getInstance()->getIntegerForKey(kStateKey, def); }

bool GDPRSdk::checkIsGDPRCountry() { return callBool("isGDPRCountry"); }

bool GDPRSdk::supportGDPR() {
    const int show = PlatformHelper::getInstance()->getRemoteInt("showCMP");
    eng::log("GdprManager getRemoteInt supportGDPR: %d", show);
    return show == 1;
}

bool GDPRSdk::isShowedGDPR() { return callBool("isShowedGDPR"); }

int GDPRSdk::getAdLevels() { return callInt("getAdLevels"); }

bool GDPRSdk::canShowLocation() { return callBool("canShowLocation"); }

void GDPRSdk::startGDPR(std::function<void(bool)> completion) {
    // Stored before either path, since outside the region it is run further down in this same
    // call. A completion still waiting from an earlier form is replaced without being called.
    s_completion = std::move(completion);
    if (gdprCountry) {
        // Only a state of 0 is stamped, so reopening the form keeps an earlier date and level.
        if (gdprState == 0) setGDPRState(todayStamp() + 1);
        callVoid("startGDPR");
        return;
    }
    eng::log("GdprManager is not EU");
    CallCompletedFunc(true);
}

void GDPRSdk::updateGDPR(std::function<void(bool)> completion) {
    s_completion = std::move(completion);
    if (gdprCountry) {
        callVoid("updateGDPR");
        return;
    }
    eng::log("GdprManager is not EU");
    CallCompletedFunc(true);
}

void GDPRSdk::CallCompletedFunc(bool done) {
    // Set before the completion runs, so code inside it already sees the question as settled.
    getInstance()->setIsCheckedGDPR(true);
    // Taken out first: the completion may start another form, whose completion must then stay.
    std::function<void(bool)> completion = std::move(s_completion);
    s_completion = nullptr;
    if (completion) completion(done);
}

void GDPRSdk::ClearCompletedFunc() { s_completion = nullptr; }

// Day 45 of 2024 gives 24 * 10000 + 45 * 10 = 240450. The day part stays below 10000, so it never
// reaches the year digits, and the last digit is left free for the level.
int GDPRSdk::todayStamp() {
    const eng::LocalDate today = eng::Clock::localDate();
    return (today.year % 100) * 10000 + today.yearDay * 10;
}

int GDPRSdk::checkGDPRState() {
    // Covers a form that Java knows was shown while no stamp is stored: today is stamped with
    // level 1 and nothing is due until the day changes.
    if (gdprState == 0 && isShowedGDPR()) {
        setGDPRState(todayStamp() + 1);
        return 0;
    }
    // Takes the stamp apart: 240452 gives level 2, year 240452 / 10000 = 24 and day 24045 % 1000 =
    // 45. On day 45 of 2024 the answer is 0, on another day 2. A last digit above 3 pays nothing.
    const int level = gdprState % 10;
    if (level > 3) return 0;
    const eng::LocalDate today = eng::Clock::localDate();
    if (gdprState / 10000 == today.year % 100 && (gdprState / 10) % 1000 == today.yearDay) return 0;
    return level;
}

// The level must stay within 0 to 9; 10 would carry into the day digits.
void GDPRSdk::updateGDPRState(int level) { setGDPRState(level + todayStamp()); }

// Level 0 also gives 5, so callers have to check that checkGDPRState() returned a level before
// paying out.
int GDPRSdk::getGDPRReward(int level) {
    if (level == 3) return 15;
    if (level == 2) return 10;
    return 5;
}

void GDPRSdk::onGDPRShowed(bool done) { CallCompletedFunc(done); }
