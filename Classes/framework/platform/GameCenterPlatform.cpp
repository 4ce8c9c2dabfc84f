// Game-service requests, and the five Java reports: copied on the Java thread, delivered on the main one.
#include "framework/platform/GameCenterPlatform.h"

#include "engine/jni/JniHelper.h"

namespace {
// Carries requests to the Java game service and brings its reports back to stored callbacks. A
// request is a direct call through javaHelper, which names the Java method as text. A report
// enters through one of the exported JNI functions, is posted as a lambda, and reaches the
// instance through GameCenterDelivery. The sign-in, list and unlock callbacks stay stored after
// they run, while the two screen-closed callbacks are emptied by runOnce. The instance pointer has
// no lock, so the code depends on getInstance being called on the main thread alone.
GameCenterPlatform* s_instance = nullptr;
} // namespace

// The main-thread side of the Java reports; the instance is reached (or created) only here.
struct GameCenterDelivery {
    static void connected() { GameCenterPlatform::getInstance()->onGameCenterConnected(); }
    static void infos(const std::string& text) { GameCenterPlatform::getInstance()->onAchievementInfos(text); }
    static void unlocked(const std::string& text) { GameCenterPlatform::getInstance()->onAchievementUnlock(text); }
    static void achievementsClosed(bool shown) {
        // Goes straight to the slot: onAchievementShowed would post this same delivery again,
        // without end. The slot is private, hence the friend declaration in the class.
        GameCenterPlatform::runOnce(GameCenterPlatform::getInstance()->achievementShowed, shown);
    }
    static void leaderboardClosed(bool shown) {
        GameCenterPlatform::runOnce(GameCenterPlatform::getInstance()->leaderboardShowed, shown);
    }
};

extern "C" {

JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onGameServiceConnected(JNIEnv*, jclass) {
    eng::JniHelper::postToMainThread([] { GameCenterDelivery::connected(); });
}

JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onAchievementInfosCallback(JNIEnv* env, jclass,
                                                                                          jstring infos) {
    // Copied before returning: the Java string is not ours once this call ends. A null list reads "".
    std::string text = eng::JniHelper::jstringToString(env, infos);
    // The lambda owns its text and captures neither env nor infos, because a JNIEnv belongs to its
    // thread and a local reference to its call.
    eng::JniHelper::postToMainThread([text = std::move(text)] { GameCenterDelivery::infos(text); });
}

JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onUnlockAchievementSucc(JNIEnv* env, jclass,
                                                                                       jstring achievementId) {
    std::string text = eng::JniHelper::jstringToString(env, achievementId);
    eng::JniHelper::postToMainThread([text = std::move(text)] { GameCenterDelivery::unlocked(text); });
}

JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onAchievementShowed(JNIEnv*, jclass, jboolean shown) {
    // jboolean is an unsigned byte, so the comparison turns any nonzero value into true.
    const bool flag = shown != JNI_FALSE;
    eng::JniHelper::postToMainThread([flag] { GameCenterDelivery::achievementsClosed(flag); });
}

JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onLeaderboardShowed(JNIEnv*, jclass, jboolean shown) {
    const bool flag = shown != JNI_FALSE;
    eng::JniHelper::postToMainThread([flag] { GameCenterDelivery::leaderboardClosed(flag); });
}

} // extern "C"

namespace {
// The constant exists for its initializer, which runs during static initialization and so hands
// over the table without anyone calling it.
const bool s_nativesDeclared = [] {
    auto fn = [](auto f) { return reinterpret_cast<void*>(f); };
    // Each entry pairs a Java method name with its JNI signature: (Z)V takes a boolean and returns
    // nothing. RegisterNatives fails on a name or signature that differs from the Java
    // declaration.
    eng::JniHelper::addNativeMethods(GameCenterPlatform::kClassPath, {
        {"onGameServiceConnected", "()V", fn(&Java_org_tessarin_app_GameServiceLibrary_onGameServiceConnected)},
        {"onAchievementInfosCallback", "(Ljava/lang/String;)V",
         fn(&Java_org_tessarin_app_GameServiceLibrary_onAchievementInfosCallback)},
        {"onUnlockAchievementSucc", "(Ljava/lang/String;)V",
         fn(&Java_org_tessarin_app_GameServiceLibrary_onUnlockAchievementSucc)},
        {"onAchievementShowed", "(Z)V", fn(&Java_org_tessarin_app_GameServiceLibrary_onAchievementShowed)},
        {"onLeaderboardShowed", "(Z)V", fn(&Java_org_tessarin_app_GameServiceLibrary_onLeaderboardShowed)},
    });
    return true;
}();
} // namespace

GameCenterPlatform* GameCenterPlatform::getInstance() {
    if (!s_instance) s_instance = new GameCenterPlatform();
    return s_instance;
}

void GameCenterPlatform::resetForTests() {
    // A report still queued at this point creates a fresh instance when it runs, finds its
    // callback slot empty and does nothing more.
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

GameCenterPlatform::GameCenterPlatform() : javaHelper(kClassPath) {}

GameCenterPlatform::~GameCenterPlatform() = default;

bool GameCenterPlatform::isConnected() { return javaHelper.call_Java_Bool_Void("isConnected"); }

void GameCenterPlatform::connectForcely() { javaHelper.call_Java_Void_Void("connectForcely"); }

void GameCenterPlatform::reConnectGameService() { javaHelper.call_Java_Void_Void("reConnectGameService"); }

bool GameCenterPlatform::isGooglePlayServicesAvailable() {
    return javaHelper.call_Java_Bool_Void("isGooglePlayServicesAvailable");
}

void GameCenterPlatform::submitScore(std::string boardId, int score) {
    javaHelper.call_Java_Void_StringInt("submitScore", boardId, score);
}

void GameCenterPlatform::showLeaderboard(std::string boardId) {
    javaHelper.call_Java_Void_String("showLeaderboard", boardId);
}

void GameCenterPlatform::unlockAchievement(std::string achievementId) {
    javaHelper.call_Java_Void_String("unlockAchievement", achievementId);
}

void GameCenterPlatform::incrementAchievement(std::string achievementId, int steps) {
    javaHelper.call_Java_Void_StringInt("incrementAchievement", achievementId, steps);
}

void GameCenterPlatform::showAchievements() { javaHelper.call_Java_Void_Void("showAchievement"); }

void GameCenterPlatform::getAchievementInfos(std::function<void(std::string)> done) {
    // Stored before the request, so that even an early answer finds it. There is one slot: with
    // two requests open, both answers go to the second callback.
    achievementInfos = std::move(done);
    javaHelper.call_Java_Void_Void("getAchievementInfos");
}

// Asks Java and returns its text, unlike the overload without arguments, which returns the
// TopScore member.
std::string GameCenterPlatform::getTopScore(std::string boardId) {
    return javaHelper.call_Java_String_String("getTopScore", boardId);
}

std::string GameCenterPlatform::getRank(std::string boardId) {
    return javaHelper.call_Java_String_String("getLeaderboardRank", boardId);
}

void GameCenterPlatform::sendActivityEvent(const std::string& name, int value) {
    javaHelper.call_Java_Void_StringInt("sendActivityEvent", name, value);
}

void GameCenterPlatform::onGameCenterConnected() {
    // A copy runs, so the callback may clear or replace itself while it runs.
    std::function<void()> callback = connected;
    if (callback) callback();
}

void GameCenterPlatform::onAchievementInfos(const std::string& infos) {
    // Copied for the same reason as in onGameCenterConnected. The slot stays filled, and an empty
    // list still runs the callback with "".
    std::function<void(std::string)> callback = achievementInfos;
    if (callback) callback(infos);
}

void GameCenterPlatform::onAchievementUnlock(const std::string& achievementId) {
    std::function<void(std::string)> callback = achievementUnlock;
    if (callback) callback(achievementId);
}

void GameCenterPlatform::onUpdateNetworkTime(const std::string& time) {
    std::function<void(std::string)> callback = networkTime;
    if (callback) callback(time);
}

void GameCenterPlatform::onAchievementShowed(bool shown) {
    eng::JniHelper::postToMainThread([shown] { GameCenterDelivery::achievementsClosed(shown); });
}

void GameCenterPlatform::onLeaderboardShowed(bool shown) {
    eng::JniHelper::postToMainThread([shown] { GameCenterDelivery::leaderboardClosed(shown); });
}

void GameCenterPlatform::runOnce(std::function<void(bool)>& slot, bool flag) {
    // Emptied before the call, so a callback that stores a successor keeps it; clearing afterwards
    // would erase the new one. A second report for the same screen finds the slot empty and runs
    // nothing.
    std::function<void(bool)> callback = std::move(slot);
    // A moved-from std::function is valid but unspecified, so it is this assignment that
    // guarantees an empty slot.
    slot = nullptr;
    if (callback) callback(flag);
}
