// Milestone rules of the analytics reporter; every counter lives in the key-value store so that each
// milestone goes out once per installation.
#include "framework/platform/SendEventMgr.h"

#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"

namespace {

// Turns game progress into analytics events and attribution tokens, sent through PlatformHelper.
// getInstance creates the object and runs init, which loads the play-time total from the store
// before deciding whether to start the tick. Callers then use the add, enter and send methods; the
// counting ones compare a stored value with fixed milestones and write it back. A finished count
// is replaced by a negative mark, -2 for ClgFinish4073 and -1 for the others, which stops further
// counting across restarts too. Other send methods keep no state and report on each call.
SendEventMgr* s_instance = nullptr;

PlatformHelper* platform() { return PlatformHelper::getInstance(); }
GameData* gameData() { return GameData::getInstance(); }
eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

} // namespace

SendEventMgr* SendEventMgr::getInstance() {
    if (!s_instance) {
        s_instance = new SendEventMgr();
        s_instance->init();
    }
    return s_instance;
}

void SendEventMgr::resetForTests() {
    if (!s_instance) return;
    // The tick's lambda holds a bare this, so it has to be unscheduled before the object is
    // released.
    s_instance->stopTick();
    s_instance->release();
    s_instance = nullptr;
}

SendEventMgr::~SendEventMgr() = default;

void SendEventMgr::storeInt(const char* key, int& field, int value, bool always) {
    if (!always && field == value) return;
    field = value;
    store()->setIntegerForKey(key, value);
}

int SendEventMgr::readInt(const char* key, int def) { return store()->getIntegerForKey(key, def); }

void SendEventMgr::storeBool(const char* key, bool& field, bool value) {
    if (field == value) return;
    field = value;
    store()->setBoolForKey(key, value);
}

bool SendEventMgr::readBool(const char* key, bool def) { return store()->getBoolForKey(key, def); }

void SendEventMgr::init() {
    readClgFinish4073(0);
    readGameFinish4081(0);
    readPlayTime4081(0);
    readIsFirstHalloween(true);
    // -1 means the play-time token has gone out, so no tick is needed. The total must have been
    // read by now: the member starts at 0, which would start the tick regardless.
    if (getPlayTime4081() != -1) {
        eng::Director::getInstance()->getScheduler()->schedule([this](float dt) { updateTime(dt); }, this,
                                                               kTickInterval, false, kTickKey);
    }
    readWatchRewardNum4086(0);
    readIsEnterChallenge4086(false);
    readIsEnterEvent4086(false);
    readPlayChallengeNum4086(0);
    readPlayEventNum4086(0);
    readPlayEventNum4092(0);
    readClassicScore4092(0);
}

void SendEventMgr::stopTick() { eng::Director::getInstance()->getScheduler()->unschedule(kTickKey, this); }

void SendEventMgr::updateTime(float dt) {
    if (getPlayTime4081() == -1) {
        stopTick();
        return;
    }
    const int old = getPlayTime4081();
    setPlayTime4081(old + static_cast<int>(dt));
    // Tests the crossing, not equality, since steps of about 10 can jump over 4500: from 4495 a
    // tick of 10 gives 4505, the token goes out and -1 replaces the total.
    if (old <= 4499 && getPlayTime4081() >= 4500) {
        platform()->doEventAdjust(kTokenPlayTime);
        setPlayTime4081(-1);
    }
    if (getPlayTime4081() == -1) stopTick();
}

void SendEventMgr::sendClassicFirstPlayGame() {
    if (gameData()->getCurScoreNum() != 0) return;
    platform()->doEventByName("game_start");
    // Read once, before the flag is cleared below, so the first game cannot also count as the
    // second. The start that sends game_first_play clears it, and the next start finds it false
    // and sends game_second_play.
    const bool firstPending = store()->getBoolForKey("game_first_play", true);
    if (!firstPending && store()->getBoolForKey("game_second_play", true)) {
        platform()->doEventByName("game_second_play");
        store()->setBoolForKey("game_second_play", false);
    }
    if (firstPending && gameData()->getGamePlayedTimes() <= 0) {
        platform()->doEventByName("game_first_play");
        store()->setBoolForKey("game_first_play", false);
    }
}

void SendEventMgr::trySendClassicGameScore(int score) {
    if (getClassicScore4092() > 29999) return;
    static constexpr int kLevels[] = {10000, 15000, 20000, 25000, 30000};
    int previous = 0;
    for (int level : kLevels) {
        // Levels go out in order, since each needs the one before it as the stored value. With 0
        // stored and a score of 17000, 10000 is sent and stored, then 15000; 20000 is not reached.
        if (score >= level && getClassicScore4092() == previous) {
            platform()->doEventByName("camp_classic_max_score_" + std::to_string(level));
            setClassicScore4092(level);
        }
        previous = level;
    }
}

void SendEventMgr::sendRecordScorePhase(int score) {
    // Must run while GameData still holds the score before the change, because the range covers
    // the thousands passed between that and the new score.
    const int from = gameData()->getCurScoreNum() / 1000;
    const int to = score / 1000;
    for (int k = from + 1; k <= to; ++k) {
        // The steps widen: every 1000 up to 20000, every 5000 up to 100000, then every 10000.
        // Going from 19500 to 26000 tests k = 20 to 26 and sends 20000 and 25000.
        if (k <= 20 || (k <= 100 && k % 5 == 0) || (k > 100 && k % 10 == 0)) {
            platform()->doEventByValue("point_score", "score", k * 1000);
            if (k == 1 && gameData()->getGamePlayedTimes() <= 0) platform()->doEventByName("first_point_1000");
        }
    }
}

void SendEventMgr::sendGameOverTime() {
    const int seconds = gameData()->getCurGameUsedTime();
    int minutes = 0;
    // Under a minute gives 0, 125 seconds give 2, and an hour or more is reported as 60.
    if (seconds >= 3600) {
        minutes = 60;
    } else if (seconds >= 60) {
        minutes = seconds / 60;
    }
    platform()->doEventByValue("duration_m", "time", minutes);
}

int SendEventMgr::formatScore() {
    const int score = gameData()->getCurScoreNum();
    return score < 1000 ? score : score / 1000 * 1000;
}

void SendEventMgr::sendClassicGameOverScore() {
    if (gameData()->getGameMode() != 0) return;
    const int score = formatScore();
    // From 101000 on, only multiples of 10000 are sent: 104000 is dropped, 110000 goes out.
    if (score >= 101000 && (score / 1000) % 10 != 0) return;
    platform()->doEventByValue(AdmobManager::getInstance()->isVideoAdLoaded() ? "first_over_adv" : "first_over",
                               "score", score);
}

void SendEventMgr::addPlayGameCount() {
    if (getGameFinish4081() == -1) return;
    addGameFinish4081(1);
    if (getGameFinish4081() == 3) platform()->doEventAdjust(kTokenThirdGame);
    if (getGameFinish4081() == 5) {
        platform()->doEventAdjust(kTokenFifthGame);
        setGameFinish4081(-1);
    }
}

void SendEventMgr::addPlayChallengeCount() {
    if (getClgFinish4073() != -2) {
        // Set in the member alone, as the add on the next line writes the store. Without it, -1 +
        // 1 would give 0 and this challenge would go uncounted.
        if (getClgFinish4073() == -1) m_ClgFinish4073 = 0; // an old retired mark counts again
        addClgFinish4073(1);
        if (getClgFinish4073() == 2) platform()->doEventAdjust(kTokenSecondChallenge);
        if (getClgFinish4073() == 4) {
            platform()->doEventAdjust(kTokenFourthChallenge);
            setClgFinish4073(-2);
        }
    }
    if (getPlayChallengeNum4086() != -1) {
        addPlayChallengeNum4086(1);
        if (getPlayChallengeNum4086() == 1) {
            platform()->doEventByName("finish_daily_challenge");
            setPlayChallengeNum4086(-1);
        }
    }
}

void SendEventMgr::addPlayEventCount() {
    if (getPlayEventNum4086() != -1) {
        addPlayEventNum4086(1);
        if (getPlayEventNum4086() == 3) platform()->doEventByName("event_play_three_round");
        if (getPlayEventNum4086() == 5) {
            platform()->doEventByName("event_play_five_round");
            setPlayEventNum4086(-1);
        }
    }
    // A separate count with its own end at 50, so it goes on after the one above has retired at 5.
    if (getPlayEventNum4092() != -1) {
        addPlayEventNum4092(1);
        const int count = getPlayEventNum4092();
        if (count == 8 || count == 12 || count == 16 || count == 20 || count == 25 || count == 50)
            platform()->doEventByName("camp_event_settle_count_" + std::to_string(count));
        if (count == 50) setPlayEventNum4092(-1);
    }
}

void SendEventMgr::trySendFinishWatchRewardAd() {
    if (getWatchRewardNum4086() == -1) return;
    addWatchRewardNum4086(1);
    if (getWatchRewardNum4086() == 1) platform()->doEventByName("watch_one_reward_video_finish");
    if (getWatchRewardNum4086() == 3) {
        platform()->doEventByName("watch_three_reward_video_finish");
        setWatchRewardNum4086(-1);
    }
}

void SendEventMgr::enterChallengeView() {
    if (getIsEnterChallenge4086()) return;
    setIsEnterChallenge4086(true);
    platform()->doEventByName("open_daily_challenge");
}

void SendEventMgr::enterEventView() {
    if (getIsEnterEvent4086()) return;
    setIsEnterEvent4086(true);
    platform()->doEventByName("enter_event");
}

void SendEventMgr::sendEnterEventView(int eventId, bool firstOpen, std::string location) {
    platform()->doEventByParam("events_enter_view", std::vector<std::string>{"event_id", "first_open", "location"},
                               std::vector<std::string>{std::to_string(eventId), firstOpen ? "T" : "F", location});
}

void SendEventMgr::sendEventWin(int eventId, int levelKey, int seconds) {
    platform()->doEventByParam(
        "event_win_level", std::vector<std::string>{"event_id", "level_id", "time"},
        std::vector<std::string>{std::to_string(eventId), std::to_string(levelKey), std::to_string(seconds / 60)});
}

void SendEventMgr::sendChallengeWin(std::string dayKey, int seconds) {
    // The vector type is written out because two bare literals in braces could also be taken as a
    // std::string built from a pointer range.
    platform()->doEventByParam(kChallengeWinEvent, std::vector<std::string>{"level_id", "time"},
                               std::vector<std::string>{dayKey, std::to_string(seconds / 60)});
}

void SendEventMgr::sendUseRotateProp(eGameMode mode, int eventId, std::string level) {
    std::vector<std::string> keys{"mode"};
    std::vector<std::string> values{gameData()->getGameModeStr()};
    // Keys and values grow in pairs, so the same position matches in both lists. Mode 2 gives
    // mode, event_id, level_id; any other gives mode, level_id.
    if (mode == 2) {
        keys.push_back("event_id");
        values.push_back(std::to_string(eventId));
    }
    keys.push_back("level_id");
    values.push_back(level);
    platform()->doEventByParam("item_spin_consume", keys, values);
}
