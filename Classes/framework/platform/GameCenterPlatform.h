// The game-service bridge: sign-in, leaderboards and achievements through the Java part, with the
// service's answers delivered on the main thread to callbacks the requesting screens stored here.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "framework/platform/CJavaHelper.h"

class GameCenterPlatform : public eng::Ref {
public:
    static constexpr const char* kClassPath = "org/tessarin/app/GameServiceLibrary";

    /// Created on first use; only ever on the main thread.
    static GameCenterPlatform* getInstance();
    /// Drops the instance (tests only).
    static void resetForTests();

    ~GameCenterPlatform() override;

    virtual int getTopScore() const { return TopScore; }
    virtual void setTopScore(int score) { TopScore = score; }
    virtual int getTmpRank() const { return TmpRank; }
    virtual void setTmpRank(int rank) { TmpRank = rank; }

    void init() {}
    bool isConnected();
    void connectForcely();
    void reConnectGameService();
    bool isGooglePlayServicesAvailable();
    void submitScore(std::string boardId, int score);
    void showLeaderboard(std::string boardId);
    void unlockAchievement(std::string achievementId);
    void incrementAchievement(std::string achievementId, int steps);
    void showAchievements();
    /// Stores the callback (replacing the last one), then asks for the list, which arrives through it.
    void getAchievementInfos(std::function<void(std::string)> done);
    /// The player's top score on a leaderboard as text ("" when there is none).
    std::string getTopScore(std::string boardId);
    std::string getRank(std::string boardId);
    void sendActivityEvent(const std::string& name, int value);

    void getNetworkTime(std::function<void(std::string)> callback) { networkTime = std::move(callback); }
    void setAchievementShowed(std::function<void(bool)> callback) { achievementShowed = std::move(callback); }
    void setLeaderboardShowed(std::function<void(bool)> callback) { leaderboardShowed = std::move(callback); }
    /// Kept: run with every unlock report until replaced.
    void setAchievementUnlock(std::function<void(std::string)> callback) { achievementUnlock = std::move(callback); }

    // Deliveries: the first four at once, the two screen-closed reports queued for the main thread.
    void onGameCenterConnected();
    void onAchievementInfos(const std::string& infos);
    void onAchievementUnlock(const std::string& achievementId);
    void onUpdateNetworkTime(const std::string& time);
    void onAchievementShowed(bool shown);
    void onLeaderboardShowed(bool shown);

private:
    GameCenterPlatform();

    /// Runs and empties a one-shot callback.
    static void runOnce(std::function<void(bool)>& slot, bool flag);

    std::function<void(bool)> achievementShowed;
    std::function<void(bool)> leaderboardShowed;
    int TopScore = 88245;
    int TmpRank = -1;

public:
    /// Run on every sign-in report until an owner clears or replaces it.
    std::function<void()> connected;

private:
    std::function<void(std::string)> achievementInfos;
    std::function<void(std::string)> achievementUnlock;
    CJavaHelper javaHelper;
    std::function<void(std::string)> networkTime;

    friend struct GameCenterDelivery;
};

// The game-service bridge's native callbacks (also bound with RegisterNatives when the JVM starts).
extern "C" {
JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onGameServiceConnected(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onAchievementInfosCallback(JNIEnv* env, jclass cls,
                                                                                          jstring infos);
JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onUnlockAchievementSucc(JNIEnv* env, jclass cls,
                                                                                       jstring achievementId);
JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onAchievementShowed(JNIEnv* env, jclass cls,
                                                                                    jboolean shown);
JNIEXPORT void JNICALL Java_org_tessarin_app_GameServiceLibrary_onLeaderboardShowed(JNIEnv* env, jclass cls,
                                                                                    jboolean shown);
}
