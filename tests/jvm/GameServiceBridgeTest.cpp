// The game service through the desktop Java part: sign-in, leaderboards and achievements kept in a local
// file, and every answer delivered from a Java thread to the main thread.
#include <gtest/gtest.h>

#include "JvmTestSupport.h"
#include "framework/platform/GameCenterPlatform.h"

namespace {

using Lines = std::vector<std::string>;
constexpr const char* kBoard = "CgkIboard000000001";

class GameServiceBridgeTest : public jvmtest::JvmTest {
protected:
    static GameCenterPlatform* gs() { return GameCenterPlatform::getInstance(); }
    /// What a leaderboard button does.
    static void pressLeaderboard(int best) {
        if (gs()->isConnected()) {
            gs()->submitScore(kBoard, best);
            gs()->showLeaderboard(kBoard);
            return;
        }
        gs()->connected = [best] {
            gs()->submitScore(kBoard, best);
            gs()->showLeaderboard(kBoard);
        };
        gs()->connectForcely();
    }
};

TEST_F(GameServiceBridgeTest, LeaderboardPressWhileSignedOutSignsInThenSubmitsAndShows) {
    EXPECT_FALSE(gs()->isConnected());
    pressLeaderboard(1234);
    awaitJava();
    EXPECT_EQ(serviceCalls(), Lines{"gs\tconnect"});
    step(); // the sign-in report runs the stored callback
    EXPECT_TRUE(gs()->isConnected());
    EXPECT_EQ(serviceCalls(), (Lines{"gs\tsubmit\tCgkIboard000000001\t1234", "gs\tshow_leaderboard\tCgkIboard000000001"}));
    EXPECT_EQ(gs()->getTopScore(kBoard), "1234");
    EXPECT_EQ(gs()->getRank(kBoard), "1");

    // A second sign-in report while the callback is still set submits and opens the leaderboard again.
    fire("gs.connected");
    step();
    EXPECT_EQ(serviceCalls().size(), 2u);
    gs()->connected = nullptr;
    fire("gs.connected");
    step();
    EXPECT_TRUE(serviceCalls().empty());
}

TEST_F(GameServiceBridgeTest, FailedSignInNeverReportsAndNoScoreReadsEmpty) {
    setSetting("sign_in_succeeds", "false");
    int runs = 0;
    gs()->connected = [&] { ++runs; };
    gs()->connectForcely();
    awaitJava();
    step();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(gs()->isConnected());
    // No score on the board: the Java part answers null strings, read as "".
    EXPECT_EQ(gs()->getTopScore("CgkIother00000000"), "");
    EXPECT_EQ(gs()->getRank("CgkIother00000000"), "");
    serviceCalls();
}

TEST_F(GameServiceBridgeTest, AchievementsAreKeptAndListedBackOnTheMainThread) {
    std::vector<std::string> lists;
    std::vector<std::string> unlocked;
    gs()->unlockAchievement("CgkImonth202101000");
    gs()->incrementAchievement("CgkImonth202102000", 3);
    gs()->getAchievementInfos([&](std::string text) { lists.push_back(text); });
    awaitJava();
    EXPECT_TRUE(lists.empty());
    step();
    EXPECT_EQ(lists, Lines{"CgkImonth202101000|1,CgkImonth202102000|0"});
    EXPECT_EQ(serviceCalls(), (Lines{"gs\tunlock\tCgkImonth202101000", "gs\tincrement\tCgkImonth202102000\t3",
                                     "gs\tachievement_infos"}));

    // A scripted list, a null list, and a Java thread's string outside the BMP all arrive as text.
    setSetting("achievement_list", "\"a|1,b|2\"");
    gs()->getAchievementInfos([&](std::string text) { lists.push_back(text); });
    awaitJava(); // the list is read when the answer is given
    setSetting("achievement_list", "null");
    gs()->getAchievementInfos([&](std::string text) { lists.push_back(text); });
    fireNull("gs.achievementInfos");
    fire("gs.achievementInfos", "id\xF0\x9F\x98\x80|1");
    step();
    EXPECT_EQ(lists, (Lines{"CgkImonth202101000|1,CgkImonth202102000|0", "a|1,b|2", "", "", "id\xF0\x9F\x98\x80|1"}));
    serviceCalls();
}

TEST_F(GameServiceBridgeTest, UnlockReportsWithNullOrUnicodeTextsReachTheCallback) {
    // Nothing in the game sets the unlock callback; a report must still be safe with any text.
    fireNull("gs.unlock");
    step();
    std::vector<std::string> unlocked;
    gs()->setAchievementUnlock([&](std::string id) { unlocked.push_back(id); });
    fireNull("gs.unlock");
    fire("gs.unlock", "\xE4\xB8\xAD");
    EXPECT_TRUE(unlocked.empty()); // arrived on a Java thread: nothing before the main thread's frame
    step();
    EXPECT_EQ(unlocked, (Lines{"", "\xE4\xB8\xAD"}));
    // The report of an unlock request made here arrives the same way and the callback stays.
    gs()->unlockAchievement("CgkImonth202103000");
    awaitJava();
    step();
    EXPECT_EQ(unlocked, (Lines{"", "\xE4\xB8\xAD", "CgkImonth202103000"}));
    serviceCalls();
}

TEST_F(GameServiceBridgeTest, ScreenClosedReportsRunTheirCallbackOnce) {
    std::vector<std::string> log;
    gs()->setLeaderboardShowed([&](bool shown) { log.push_back(shown ? "leaderboard" : "leaderboard false"); });
    gs()->setAchievementShowed([&](bool shown) { log.push_back(shown ? "achievements" : "achievements false"); });
    gs()->showLeaderboard(kBoard);
    gs()->showAchievements();
    awaitJava();
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (Lines{"leaderboard", "achievements"}));
    fire("gs.leaderboardShowed", "false");
    fire("gs.achievementShowed", "false");
    step();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(serviceCalls(), (Lines{"gs\tshow_leaderboard\tCgkIboard000000001", "gs\tshow_achievements"}));
}

TEST_F(GameServiceBridgeTest, RemainingRequestsReachJava) {
    EXPECT_TRUE(gs()->isGooglePlayServicesAvailable());
    gs()->reConnectGameService();
    gs()->sendActivityEvent("event_win", 3);
    awaitJava();
    step();
    EXPECT_TRUE(gs()->isConnected());
    EXPECT_EQ(serviceCalls(), (Lines{"gs\treconnect", "gs\tactivity\tevent_win\t3"}));
}

} // namespace
