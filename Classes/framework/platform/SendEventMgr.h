// The analytics reporter: one-shot and counted milestones, score levels and phases, play time, and the
// attribution tokens, each reported once per installation through the platform delegate.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "framework/helper/GameData.h"

// get answers the member; set stores and writes only on a change; add(n) and less() always write;
// read(default) loads the key into the member.
#define SENDEVENT_INT_FAMILY(Name, key)                                                                     \
    virtual int get##Name() const { return m_##Name; }                                                      \
    virtual void set##Name(int value) { storeInt(key, m_##Name, value, false); }                            \
    virtual void add##Name(int amount) { storeInt(key, m_##Name, m_##Name + amount, true); }                \
    virtual void less##Name() { storeInt(key, m_##Name, m_##Name - 1, true); }                              \
    virtual void read##Name(int def) { m_##Name = readInt(key, def); }

#define SENDEVENT_BOOL_FAMILY(Name, key)                                                                    \
    virtual bool get##Name() const { return m_##Name; }                                                     \
    virtual void set##Name(bool value) { storeBool(key, m_##Name, value); }                                 \
    virtual void read##Name(bool def) { m_##Name = readBool(key, def); }

class SendEventMgr : public eng::Ref {
public:
    /// Created on first use, which reads the counters and starts the play-time tick.
    static SendEventMgr* getInstance();
    /// Drops the instance and its tick (tests only: the next getInstance reads the store again).
    static void resetForTests();

    /// The attribution tokens.
    static constexpr const char* kTokenPlayTime = "m4hqze";
    static constexpr const char* kTokenThirdGame = "k7wpta";
    static constexpr const char* kTokenFifthGame = "j9rnbu";
    static constexpr const char* kTokenSecondChallenge = "w8ybne";
    static constexpr const char* kTokenFourthChallenge = "r2umzk";
    /// The event of a won daily challenge.
    static constexpr const char* kChallengeWinEvent = "challenge_win_level";
    /// The scheduler key of the play-time tick.
    static constexpr const char* kTickKey = "SendEventMgr_updateTime";
    static constexpr float kTickInterval = 10.0f;

    ~SendEventMgr() override;

    SENDEVENT_INT_FAMILY(ClgFinish4073, "key_4073_clg_finish")
    SENDEVENT_INT_FAMILY(PlayTime4081, "key_4081_play_time")
    SENDEVENT_INT_FAMILY(GameFinish4081, "key_4081_game_finish")
    SENDEVENT_INT_FAMILY(WatchRewardNum4086, "key_4086_watch_reward")
    SENDEVENT_BOOL_FAMILY(IsEnterEvent4086, "key_4086_enter_event")
    SENDEVENT_INT_FAMILY(PlayEventNum4086, "key_4086_play_event")
    SENDEVENT_BOOL_FAMILY(IsEnterChallenge4086, "key_4086_enter_challenge")
    SENDEVENT_INT_FAMILY(PlayChallengeNum4086, "key_4086_play_challenge")
    SENDEVENT_INT_FAMILY(PlayEventNum4092, "key_4092_play_event")
    SENDEVENT_INT_FAMILY(ClassicScore4092, "key_4092_classic_score")
    SENDEVENT_BOOL_FAMILY(IsFirstHalloween, "key_4093_enter_halloween")

    void init();
    /// The play-time tick: adds the whole seconds of dt, sends the play-time token at 4500 s.
    void updateTime(float dt);

    void sendClassicFirstPlayGame();
    void trySendClassicGameScore(int score);
    void sendRecordScorePhase(int score);
    void sendGameOverTime();
    /// The current score for analytics: as it is below 1000, else rounded down to whole thousands.
    int formatScore();
    void sendClassicGameOverScore();
    void addPlayGameCount();
    void addPlayChallengeCount();
    void addPlayEventCount();
    void trySendFinishWatchRewardAd();
    void enterChallengeView();
    void enterEventView();
    void sendEnterEventView(int eventId, bool firstOpen, std::string location);
    void sendEventWin(int eventId, int levelKey, int seconds);
    void sendChallengeWin(std::string dayKey, int seconds);
    void sendUseRotateProp(eGameMode mode, int eventId, std::string level);

private:
    SendEventMgr() = default;

    static void storeInt(const char* key, int& field, int value, bool always);
    static int readInt(const char* key, int def);
    static void storeBool(const char* key, bool& field, bool value);
    static bool readBool(const char* key, bool def);
    void stopTick();

    int m_ClgFinish4073 = 0;
    int m_PlayTime4081 = 0;
    int m_GameFinish4081 = 0;
    int m_WatchRewardNum4086 = 0;
    bool m_IsEnterEvent4086 = false;
    int m_PlayEventNum4086 = 0;
    bool m_IsEnterChallenge4086 = false;
    int m_PlayChallengeNum4086 = 0;
    int m_PlayEventNum4092 = 0;
    int m_ClassicScore4092 = 0;
    bool m_IsFirstHalloween = true;
};

#undef SENDEVENT_INT_FAMILY
#undef SENDEVENT_BOOL_FAMILY
