// The player's persisted settings and counters, and the state of the current run shared by the screens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using eGameMode = int; // 0 classic, 1 daily challenge, 2 events

// An int property X gets getX, setX, addX, lessX and readX; a bool property getX, setX and readX.
// set writes only on a change, add and less always write, read loads from the store (or the default)
// without writing.
#define GAMEDATA_INT_FAMILY(Name, field, key)                                                              \
    virtual int get##Name() const { return field; }                                                         \
    virtual void set##Name(int value) { setInt(key, field, value); }                                        \
    virtual void add##Name(int amount) { addInt(key, field, amount); }                                       \
    virtual void less##Name() { addInt(key, field, -1); }                                                    \
    virtual void read##Name(int def) { field = readInt(key, def); }

#define GAMEDATA_BOOL_FAMILY(Name, field, key)                                                             \
    virtual bool get##Name() const { return field; }                                                        \
    virtual void set##Name(bool value) { setBool(key, field, value); }                                      \
    virtual void read##Name(bool def) { field = readBool(key, def); }

// Final: it has no virtual destructor, so nothing may derive from it.
class GameData final {
public:
    static GameData* getInstance();
    /// Drops the instance so that the next getInstance reads the current store again (tests only).
    static void resetForTests();

    void initData();

    virtual int64_t getShowFullTime() const { return showFullTime; }

    virtual eGameMode getGameMode() const { return gameMode; }
    virtual void setGameMode(eGameMode mode) { gameMode = mode; }
    virtual std::string getChallengeKey() const { return challengeKey; }
    virtual void setChallengeKey(const std::string& key) { challengeKey = key; }
    virtual bool getChallengeFinish() const { return challengeFinish; }
    virtual void setChallengeFinish(bool finish) { challengeFinish = finish; }
    virtual int getEventsKey() const { return eventsKey; }
    virtual void setEventsKey(int key) { eventsKey = key; }

    GAMEDATA_INT_FAMILY(UseReviveTimes, useReviveTimes, "use_revive_times")

    virtual int getCurScoreNum() const { return curScoreNum; }
    virtual void setCurScoreNum(int score) { curScoreNum = score; }

    GAMEDATA_INT_FAMILY(ReviveBeforeScore, reviveBeforeScore, "revive_before_score")
    GAMEDATA_INT_FAMILY(ReviveLaterAddScore, reviveLaterAddScore, "revive_later_add_score")
    GAMEDATA_INT_FAMILY(ComboCount, comboCount, "combo_count")
    GAMEDATA_BOOL_FAMILY(IsReplayRotate, isReplayRotate, "isReplay")
    GAMEDATA_INT_FAMILY(StarNum, starNum, "star_number")
    GAMEDATA_INT_FAMILY(UsedPowerBoxId, usedPowerBoxId, "used_power_box_id")
    GAMEDATA_BOOL_FAMILY(IsToturialGuided, isToturialGuided, "toturialGuided")
    GAMEDATA_INT_FAMILY(GamePlayedTimes, gamePlayedTimes, "playTimes")
    GAMEDATA_INT_FAMILY(BestScoreNum, bestScoreNum, "bestScoreNum")
    GAMEDATA_INT_FAMILY(RotateNum, rotateNum, "rotate_num")
    GAMEDATA_BOOL_FAMILY(IsShake, isShake, "shake")

    virtual bool getHasLoadVedioAds() const { return hasLoadVedioAds; }
    virtual void setHasLoadVedioAds(bool loaded) { hasLoadVedioAds = loaded; }
    virtual int getPreAdsState() const { return preAdsState; }
    virtual void setPreAdsState(int state) { preAdsState = state; }

    GAMEDATA_INT_FAMILY(AdsClickNum, adsClickNum, "ads_click_num")

    virtual bool getIsFirstOpen() const { return isFirstOpen; }
    virtual void setIsFirstOpen(bool first) { isFirstOpen = first; }

    GAMEDATA_INT_FAMILY(ShowRatePlayedTimes, showRatePlayedTimes, "show_rate_play_times")
    GAMEDATA_BOOL_FAMILY(IsFirstRate, isFirstRate, "is_first_rate")
    GAMEDATA_INT_FAMILY(InAppReviewTimes, inAppReviewTimes, "in_app_review_times")
    GAMEDATA_BOOL_FAMILY(FinishVoteState, finishVoteState, "finish_vote_state")

    virtual bool getIsWaitQuiting() const { return isWaitQuiting; }
    virtual void setIsWaitQuiting(bool waiting) { isWaitQuiting = waiting; }

    GAMEDATA_INT_FAMILY(CurGameUsedTime, curGameUsedTime, "cur_game_used_time")
    GAMEDATA_BOOL_FAMILY(IsClearedFirebase, isClearedFirebase, "firebase_cleared")

    /// Whether fewer than 90 seconds have passed since setShowFullTime.
    bool isShowFullCD() const;
    void setShowFullTime();
    /// The mode as analytics text: "classic", "challenge", "events", or "unknow".
    std::string getGameModeStr() const;

    /// Standard Base64 of the bytes, padded with "=".
    static std::string rokaSaveData(const unsigned char* bytes, size_t length);
    /// Decodes standard Base64, stopping at the first "=" or the first character outside the alphabet.
    static std::string rokaParseData(const std::string& text);
    /// Stores the Base64 of the value's decimal text as a string entry.
    static void saveDataByKeyValue(const std::string& key, int value);
    static int loadIntDataByKey(const std::string& key, int def);
    static std::string loadStringDataByKey(const std::string& key, const std::string& def);

private:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    static void setInt(const char* key, int& field, int value);
    /// Wraps around like the 32-bit counter it is instead of overflowing.
    static void addInt(const char* key, int& field, int amount);
    static int readInt(const char* key, int def);
    static void setBool(const char* key, bool& field, bool value);
    static bool readBool(const char* key, bool def);

    int64_t showFullTime = 0;

public:
    /// Set once at start-up from the platform's debug answer; unlocks the debug aids.
    bool debugBuild = false;

private:
    eGameMode gameMode = 0;
    std::string challengeKey;
    bool challengeFinish = false;
    int eventsKey = 0;
    int useReviveTimes = 0;
    int curScoreNum = 0;
    int reviveBeforeScore = 0;
    int reviveLaterAddScore = 0;
    int comboCount = 0;
    bool isReplayRotate = false;
    int starNum = 0;
    int usedPowerBoxId = 0;
    bool isToturialGuided = false;
    int gamePlayedTimes = 0;
    int bestScoreNum = 0;
    int rotateNum = 0;
    bool isShake = false;
    bool hasLoadVedioAds = false;
    int preAdsState = 0;
    int adsClickNum = 0;
    bool isFirstOpen = false;
    int showRatePlayedTimes = 0;
    bool isFirstRate = false;
    int inAppReviewTimes = 0;
    bool finishVoteState = false;
    bool isWaitQuiting = false;
    int curGameUsedTime = 0;
    bool isClearedFirebase = false;
};

#undef GAMEDATA_INT_FAMILY
#undef GAMEDATA_BOOL_FAMILY
