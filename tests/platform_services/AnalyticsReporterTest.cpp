// The analytics reporter's milestones, counters and play-time tick, on their tables.
#include <gtest/gtest.h>

#include <map>

#include "ServicesFixture.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scheduler.h"
#include "framework/helper/GameData.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/SendEventMgr.h"

namespace {

using Events = std::vector<std::string>;

// Recorded events are compared as tab-separated text: the kind of call (name, value, param or
// adjust), then the event name or token, then the keys and values, with several of them joined by
// &. A take() is expected to return only what was sent since the one before it, so an unexpected
// event fails the next comparison.
class AnalyticsReporterTest : public services::ServicesTest {
protected:
    static SendEventMgr* mgr() { return SendEventMgr::getInstance(); }
    static GameData* data() { return GameData::getInstance(); }
    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    /// As a restart: the reporter reads its counters again.
    static void relaunch() { SendEventMgr::resetForTests(); }
    // The tick is looked up by its key and its target. Passing mgr() creates the reporter if there
    // is none yet, so merely asking this question can start the tick.
    static bool ticking() {
        return eng::Director::getInstance()->getScheduler()->isScheduled(SendEventMgr::kTickKey, mgr());
    }
};

TEST_F(AnalyticsReporterTest, StartReadsTheCountersWithTheirDefaults) {
    // The store is filled before the first mgr() call because the counters are read when the
    // reporter is created. A value stored later is seen only after a relaunch or an explicit read
    // call.
    store()->setIntegerForKey("key_4073_clg_finish", 3);
    store()->setIntegerForKey("key_4092_classic_score", 15000);
    store()->setBoolForKey("key_4086_enter_event", true);
    EXPECT_EQ(mgr()->getClgFinish4073(), 3);
    EXPECT_EQ(mgr()->getClassicScore4092(), 15000);
    EXPECT_TRUE(mgr()->getIsEnterEvent4086());
    EXPECT_FALSE(mgr()->getIsEnterChallenge4086());
    // Nothing was stored for this key, so the getter answers its default, which is true here,
    // unlike the other flags.
    EXPECT_TRUE(mgr()->getIsFirstHalloween());
    EXPECT_EQ(mgr()->getPlayTime4081(), 0);
    EXPECT_TRUE(ticking());
    EXPECT_TRUE(take().empty());
}

TEST_F(AnalyticsReporterTest, AccessorsWriteAsTheConventionSays) {
    mgr()->setGameFinish4081(0); // unchanged: nothing written
    mgr()->setIsFirstHalloween(true);
    EXPECT_FALSE(store()->hasKey("key_4081_game_finish"));
    EXPECT_FALSE(store()->hasKey("key_4093_enter_halloween"));
    mgr()->addGameFinish4081(0); // add always writes
    EXPECT_TRUE(store()->hasKey("key_4081_game_finish"));
    // The counter stands at 0, so one decrement stores -1. The fallback 99 would come back only if
    // nothing had been written.
    mgr()->lessWatchRewardNum4086();
    EXPECT_EQ(store()->getIntegerForKey("key_4086_watch_reward", 99), -1);
    mgr()->setIsFirstHalloween(false);
    EXPECT_FALSE(store()->getBoolForKey("key_4093_enter_halloween", true));
    // This goes to the store directly, so the reporter still holds its old number until the read
    // call fetches the 7. The argument of that call is used only when the key is absent.
    store()->setIntegerForKey("key_4092_play_event", 7);
    mgr()->readPlayEventNum4092(0);
    EXPECT_EQ(mgr()->getPlayEventNum4092(), 7);
    mgr()->readPlayChallengeNum4086(5); // absent key: the default
    EXPECT_EQ(mgr()->getPlayChallengeNum4086(), 5);
}

// The stored number is the highest level already reported, and it moves up to the last level sent.
// With 0 stored, a score of 15010 sends 10000 and 15000 and stores 15000. With 20000 stored, 26000
// sends only 25000. A score below the stored level sends nothing and never lowers it, and 30000 is
// the end of the ladder.
TEST_F(AnalyticsReporterTest, ClassicScoreLevelsGoOutOnceInAscendingOrder) {
    const struct {
        int stored;
        int score;
        Events sent;
        int storedAfter;
    } cases[] = {
        {0, 9999, {}, 0},
        {0, 15010, {"name\tcamp_classic_max_score_10000", "name\tcamp_classic_max_score_15000"}, 15000},
        {15000, 12000, {}, 15000},
        {20000, 26000, {"name\tcamp_classic_max_score_25000"}, 25000},
        {0, 30000,
         {"name\tcamp_classic_max_score_10000", "name\tcamp_classic_max_score_15000",
          "name\tcamp_classic_max_score_20000", "name\tcamp_classic_max_score_25000",
          "name\tcamp_classic_max_score_30000"},
         30000},
        {30000, 99999, {}, 30000},
        {12345, 50000, {}, 12345}, // not a level the ladder knows: nothing matches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        store()->setIntegerForKey("key_4092_classic_score", c.stored);
        // The reporter keeps the level in memory, so the row's stored value takes effect only once
        // the reporter is created again.
        relaunch();
        mgr()->trySendClassicGameScore(c.score);
        EXPECT_EQ(take(), c.sent);
        // The fallback -9 is no row's expected value, so a missing key cannot pass for a stored 0.
        EXPECT_EQ(store()->getIntegerForKey("key_4092_classic_score", -9), c.storedAfter);
    }
}

// A boundary is reported when it lies above the current score and at or below the new total: 0 to
// 1000 reports 1000, while 5000 to 5000 reports nothing. The gaps widen with the score. In these
// rows they are 1000 up to 3000, 5000 from 20000 to 25000, and 10000 from 100000 to 110000. The
// extra first_point_1000 follows the 1000 event only when no game has been played before.
TEST_F(AnalyticsReporterTest, ScorePhasesReportTheBoundariesPassed) {
    const struct {
        int current;
        int total;
        int played;
        Events sent;
    } cases[] = {
        {0, 999, 0, {}},
        {0, 1000, 0, {"value\tpoint_score\tscore\t1000", "name\tfirst_point_1000"}},
        {0, 1000, 1, {"value\tpoint_score\tscore\t1000"}},
        {0, 3500, 0,
         {"value\tpoint_score\tscore\t1000", "name\tfirst_point_1000", "value\tpoint_score\tscore\t2000",
          "value\tpoint_score\tscore\t3000"}},
        {19500, 26000, 3, {"value\tpoint_score\tscore\t20000", "value\tpoint_score\tscore\t25000"}},
        {99000, 111000, 3, {"value\tpoint_score\tscore\t100000", "value\tpoint_score\tscore\t110000"}},
        {5000, 5000, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // The score before the gain comes from GameData and only the new total is passed in, so
        // this has to be set before the call.
        data()->setCurScoreNum(c.current);
        data()->setGamePlayedTimes(c.played);
        mgr()->sendRecordScorePhase(c.total);
        EXPECT_EQ(take(), c.sent);
    }
}

// Seconds are divided by 60 and the rest is cut off, so 59 gives 0 and 3599 gives 59. Longer games
// stay at 60: 7200 seconds would be 120 minutes but are reported as 60.
TEST_F(AnalyticsReporterTest, GameTimeIsReportedInWholeMinutesUpToAnHour) {
    const std::pair<int, const char*> cases[] = {{0, "0"}, {59, "0"}, {60, "1"}, {3599, "59"}, {3600, "60"}, {7200, "60"}};
    for (const auto& [seconds, minutes] : cases) {
        data()->setCurGameUsedTime(seconds);
        mgr()->sendGameOverTime();
        EXPECT_EQ(take(), Events{std::string("value\tduration_m\ttime\t") + minutes}) << seconds;
    }
}

// Only mode 0 reports, and a loaded video changes the event name but not the score. Scores are cut
// to whole thousands, and in the rows past 100000 only multiples of ten thousand go out: 105300
// becomes 105000 and is dropped, while 110400 becomes 110000 and is sent.
TEST_F(AnalyticsReporterTest, FirstGameOverReportsTheRoundedScore) {
    const struct {
        int mode;
        int score;
        bool videoLoaded;
        Events sent;
    } cases[] = {
        {0, 999, false, {"value\tfirst_over\tscore\t999"}},
        {0, 5500, true, {"value\tfirst_over_adv\tscore\t5000"}},
        {0, 100999, false, {"value\tfirst_over\tscore\t100000"}},
        {0, 101000, false, {}},
        {0, 105300, false, {}},
        {0, 110400, false, {"value\tfirst_over\tscore\t110000"}},
        {1, 5000, false, {}},
        {2, 5000, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        data()->setGameMode(c.mode);
        data()->setCurScoreNum(c.score);
        AdmobManager::getInstance()->setVideoLoaded(c.videoLoaded);
        mgr()->sendClassicGameOverScore();
        EXPECT_EQ(take(), c.sent);
    }
    // Below 1000 the score is kept as it is, since cutting it to thousands would turn each of
    // those scores into 0. From there on it is rounded down, so 1999 gives 1000 and not 2000.
    data()->setCurScoreNum(999);
    EXPECT_EQ(mgr()->formatScore(), 999);
    data()->setCurScoreNum(1999);
    EXPECT_EQ(mgr()->formatScore(), 1000);
}

// The rows are one continuous history: no relaunch or store reset comes between them, so the marks
// left by one row decide what the next one sends. A score of 0 is what makes a call count as the
// start of a game, which is why the row with 120 points sends nothing.
TEST_F(AnalyticsReporterTest, FirstAndSecondClassicGamesAreReportedOnce) {
    const struct {
        int played;
        int score;
        Events sent;
    } games[] = {
        {0, 0, {"name\tgame_start", "name\tgame_first_play"}},
        {0, 120, {}}, // later points of the same game
        {1, 0, {"name\tgame_start", "name\tgame_second_play"}},
        {2, 0, {"name\tgame_start"}},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(g.played);
        data()->setGamePlayedTimes(g.played);
        data()->setCurScoreNum(g.score);
        mgr()->sendClassicFirstPlayGame();
        EXPECT_EQ(take(), g.sent);
    }
    // Both marks must be present and false. The fallback is true, so a key that was never written
    // would fail here.
    EXPECT_FALSE(store()->getBoolForKey("game_first_play", true));
    EXPECT_FALSE(store()->getBoolForKey("game_second_play", true));
}

TEST_F(AnalyticsReporterTest, PlayerWithGamesButNoFirstPlayMarkSendsNeitherOneTimeEvent) {
    // Four games played but no game_first_play key describes a player whose first game was never
    // marked. Each call still sends game_start, but neither one-time event is sent late and
    // neither key is created.
    data()->setGamePlayedTimes(4);
    mgr()->sendClassicFirstPlayGame();
    mgr()->sendClassicFirstPlayGame();
    EXPECT_EQ(take(), (Events{"name\tgame_start", "name\tgame_start"}));
    EXPECT_FALSE(store()->hasKey("game_first_play"));
    EXPECT_FALSE(store()->hasKey("game_second_play"));
}

// Tokens go out at the third and fifth game. After that the counter holds -1 as an end mark, which
// has to be recognised before adding. Otherwise the count would climb again from 0 and send the
// first token a second time. The relaunch shows that the mark is honoured when it is read back
// from the store.
TEST_F(AnalyticsReporterTest, ClassicGameCountSendsItsTokensAndRetires) {
    for (int round = 1; round <= 6; ++round) {
        mgr()->addPlayGameCount();
        const Events expected = round == 3 ? Events{"adjust\tk7wpta"} : round == 5 ? Events{"adjust\tj9rnbu"} : Events{};
        EXPECT_EQ(take(), expected) << round;
    }
    EXPECT_EQ(store()->getIntegerForKey("key_4081_game_finish", 0), -1);
    relaunch();
    mgr()->addPlayGameCount();
    EXPECT_TRUE(take().empty());
}

TEST_F(AnalyticsReporterTest, ChallengeGameCountRunsTwoSeries) {
    // Rounds missing from this map must send nothing, and the loop checks that as strictly as the
    // rounds listed.
    const std::map<int, Events> sent = {
        {1, {"name\tfinish_daily_challenge"}},
        {2, {"adjust\tw8ybne"}},
        {4, {"adjust\tr2umzk"}},
    };
    for (int round = 1; round <= 6; ++round) {
        mgr()->addPlayChallengeCount();
        auto it = sent.find(round);
        EXPECT_EQ(take(), it == sent.end() ? Events{} : it->second) << round;
    }
    // The two series finish with different end marks. In key_4073_clg_finish it is -2, because a
    // stored -1 there means counting again from zero.
    EXPECT_EQ(store()->getIntegerForKey("key_4073_clg_finish", 0), -2);
    EXPECT_EQ(store()->getIntegerForKey("key_4086_play_challenge", 0), -1);
}

TEST_F(AnalyticsReporterTest, StoredMinusOneChallengeMarkCountsAgainFromZero) {
    // The same -1 means different things under the two keys. For key_4073_clg_finish it restarts
    // the count, so the first add stores 1 rather than 0 and the second reaches 2 and sends its
    // token. For key_4086_play_challenge it is the end mark, so finish_daily_challenge is not sent
    // again in the first round.
    store()->setIntegerForKey("key_4073_clg_finish", -1);
    store()->setIntegerForKey("key_4086_play_challenge", -1);
    mgr()->addPlayChallengeCount();
    EXPECT_EQ(store()->getIntegerForKey("key_4073_clg_finish", 0), 1);
    EXPECT_TRUE(take().empty());
    mgr()->addPlayChallengeCount();
    EXPECT_EQ(take(), Events{"adjust\tw8ybne"});
}

TEST_F(AnalyticsReporterTest, EventLevelCountRunsTwoSeries) {
    std::map<int, Events> sent = {
        {3, {"name\tevent_play_three_round"}},
        {5, {"name\tevent_play_five_round"}},
    };
    // Indexing the map adds an entry for each of these rounds, none of which overlaps with 3 or 5,
    // so no round expects more than one event.
    for (int n : {8, 12, 16, 20, 25, 50}) sent[n].push_back("name\tcamp_event_settle_count_" + std::to_string(n));
    // The loop runs two rounds past 50, the last milestone, so that both series have ended and
    // their keys hold -1.
    for (int round = 1; round <= 52; ++round) {
        mgr()->addPlayEventCount();
        auto it = sent.find(round);
        EXPECT_EQ(take(), it == sent.end() ? Events{} : it->second) << round;
    }
    EXPECT_EQ(store()->getIntegerForKey("key_4086_play_event", 0), -1);
    EXPECT_EQ(store()->getIntegerForKey("key_4092_play_event", 0), -1);
}

TEST_F(AnalyticsReporterTest, WatchedRewardVideosAreReportedAtOneAndThree) {
    for (int round = 1; round <= 4; ++round) {
        mgr()->trySendFinishWatchRewardAd();
        const Events expected = round == 1   ? Events{"name\twatch_one_reward_video_finish"}
                                : round == 3 ? Events{"name\twatch_three_reward_video_finish"}
                                             : Events{};
        EXPECT_EQ(take(), expected) << round;
    }
    // The count ends at -1 instead of 4, which keeps further videos silent.
    EXPECT_EQ(mgr()->getWatchRewardNum4086(), -1);
}

TEST_F(AnalyticsReporterTest, FirstVisitsAreReportedOncePerInstallation) {
    mgr()->enterChallengeView();
    mgr()->enterChallengeView();
    mgr()->enterEventView();
    // The relaunch drops what the reporter holds in memory, so the later visits stay silent only
    // if the marks were stored. Five visits give two events.
    relaunch();
    mgr()->enterEventView();
    mgr()->enterChallengeView();
    EXPECT_EQ(take(), (Events{"name\topen_daily_challenge", "name\tenter_event"}));
}

TEST_F(AnalyticsReporterTest, ParameterEventsCarryTheirKeysAndValuesInOrder) {
    mgr()->sendEnterEventView(3, true, "home");
    mgr()->sendEnterEventView(4, false, "dialog");
    // Times are divided by 60 and cut, so 125 is reported as 2 and the 59 of the challenge below
    // as 0.
    mgr()->sendEventWin(2, 1003, 125);
    mgr()->sendChallengeWin("2024,3,5", 59);
    data()->setGameMode(0);
    // In mode 0 the line has no event_id and the 0 passed for it is left out. In mode 2 the 12
    // appears between the mode and the level.
    mgr()->sendUseRotateProp(0, 0, "7");
    data()->setGameMode(2);
    mgr()->sendUseRotateProp(2, 12, "1003");
    EXPECT_EQ(take(), (Events{
                          "param\tevents_enter_view\tevent_id&first_open&location\t3&T&home",
                          "param\tevents_enter_view\tevent_id&first_open&location\t4&F&dialog",
                          "param\tevent_win_level\tevent_id&level_id&time\t2&1003&2",
                          "param\tchallenge_win_level\tlevel_id&time\t2024,3,5&0",
                          "param\titem_spin_consume\tmode&level_id\tclassic&7",
                          "param\titem_spin_consume\tmode&event_id&level_id\tevents&12&1003",
                      }));
}

TEST_F(AnalyticsReporterTest, PlayTimeTickSendsItsTokenAt4500SecondsAndStops) {
    // The start value is 15 short of 4500, so one tick must not be enough: 4485 + 10 = 4495 sends
    // nothing, and the next tick gives 4505 and sends the token. It has to be stored before
    // ticking() creates the reporter.
    store()->setIntegerForKey("key_4081_play_time", 4485);
    ASSERT_TRUE(ticking());
    step(10.9f); // whole seconds only
    EXPECT_EQ(store()->getIntegerForKey("key_4081_play_time", 0), 4495);
    EXPECT_TRUE(take().empty());
    step(10.0f);
    EXPECT_EQ(take(), Events{"adjust\tm4hqze"});
    EXPECT_EQ(store()->getIntegerForKey("key_4081_play_time", 0), -1);
    EXPECT_FALSE(ticking());
    step(10.0f);
    EXPECT_TRUE(take().empty());
    // With -1 stored, a newly created reporter does not schedule the tick at all.
    relaunch();
    EXPECT_FALSE(ticking());
}

TEST_F(AnalyticsReporterTest, TickFiresEveryTenSecondsFromTheReportersCreation) {
    step(30.0f); // before the reporter exists nothing counts
    // This call creates the reporter, so the ten seconds are counted from here and the 30 seconds
    // above are lost.
    ASSERT_TRUE(ticking());
    // 4 + 5 = 9 seconds is one short of a tick, so neither the counter nor the store may change.
    // The single second further down completes the ten.
    step(4.0f);
    step(5.0f);
    EXPECT_EQ(mgr()->getPlayTime4081(), 0);
    EXPECT_FALSE(store()->hasKey("key_4081_play_time"));
    step(1.0f);
    EXPECT_EQ(mgr()->getPlayTime4081(), 10);
    EXPECT_EQ(store()->getIntegerForKey("key_4081_play_time", 0), 10);
}

} // namespace
