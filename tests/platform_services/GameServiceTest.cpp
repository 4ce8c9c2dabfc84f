// The game-service bridge's deliveries without the Java part: kept and one-shot callbacks, null texts, threads.
#include <gtest/gtest.h>

#include <thread>

#include "ServicesFixture.h"
#include "framework/platform/GameCenterPlatform.h"

namespace {

class GameServiceTest : public services::ServicesTest {
protected:
    static GameCenterPlatform* gs() { return GameCenterPlatform::getInstance(); }
    // Runs the report on a thread of its own, as a call from Java would arrive. Joining makes sure
    // the report has been queued before the test goes on, so what is still undone afterwards is
    // waiting for step() and not for the thread.
    template <typename F> static void fromJava(F report) {
        std::thread java(report);
        java.join();
    }
};

TEST_F(GameServiceTest, PropertiesStartAtTheirValues) {
    EXPECT_EQ(gs()->getTopScore(), 88245);
    EXPECT_EQ(gs()->getTmpRank(), -1);
    gs()->setTopScore(5);
    gs()->setTmpRank(2);
    EXPECT_EQ(gs()->getTopScore(), 5);
    EXPECT_EQ(gs()->getTmpRank(), 2);
}

TEST_F(GameServiceTest, SignInReportRunsTheConnectedCallbackEveryTimeUntilItIsCleared) {
    fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); });
    step(); // nothing set: nothing happens
    int runs = 0;
    // This slot is kept after a delivery, unlike the screen-closed callbacks, so each later report
    // runs it again until it is set to null.
    gs()->connected = [&] { ++runs; };
    fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); });
    EXPECT_EQ(runs, 0);
    step();
    EXPECT_EQ(runs, 1);
    fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); });
    step();
    EXPECT_EQ(runs, 2);
    gs()->connected = nullptr;
    fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); });
    step();
    EXPECT_EQ(runs, 2);
}

// Clearing the slot from inside destroys the stored callable, so a delivery must not depend on the
// slot while the callback runs. The second report finds it empty, which leaves the count at 1.
TEST_F(GameServiceTest, ConnectedCallbackMayClearItselfWhileItRuns) {
    int runs = 0;
    gs()->connected = [&] {
        ++runs;
        gs()->connected = nullptr;
    };
    gs()->onGameCenterConnected();
    gs()->onGameCenterConnected();
    EXPECT_EQ(runs, 1);
}

TEST_F(GameServiceTest, ScreenClosedReportsAreOneShot) {
    fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onAchievementShowed(nullptr, nullptr, JNI_TRUE); });
    step(); // nothing set
    std::vector<std::string> log;
    gs()->setAchievementShowed([&](bool shown) { log.push_back(shown ? "achievements true" : "achievements false"); });
    gs()->setLeaderboardShowed([&](bool shown) { log.push_back(shown ? "leaderboard true" : "leaderboard false"); });
    // Four reports are queued before a single step. Each callback answers its first report and is
    // then gone, so the second pair finds nothing to call. The log follows the order of the
    // reports.
    for (int i = 0; i < 2; ++i) {
        fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onAchievementShowed(nullptr, nullptr, JNI_FALSE); });
        fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onLeaderboardShowed(nullptr, nullptr, JNI_TRUE); });
    }
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"achievements false", "leaderboard true"}));
    // The member forms queue too.
    gs()->setLeaderboardShowed([&](bool) { log.push_back("queued"); });
    // Unlike the other member forms used in these tests, this one waits for step() even when it is
    // called on the main thread.
    gs()->onLeaderboardShowed(true);
    EXPECT_EQ(log.size(), 2u);
    step();
    EXPECT_EQ(log.back(), "queued");
}

TEST_F(GameServiceTest, NullTextsArriveAsEmptyTextsAndListsStaySubscribed) {
    std::vector<std::string> lists;
    gs()->getAchievementInfos([&](std::string text) { lists.push_back("old " + text); });
    // There is one slot, not a list of listeners, so the "old" callback must not appear in the
    // result.
    gs()->getAchievementInfos([&](std::string text) { lists.push_back(text); }); // replaces the old one
    gs()->setAchievementUnlock([&](std::string text) { lists.push_back("unlock " + text); });
    // A null Java string must reach the callback as an empty text, since building a std::string
    // from a null pointer is undefined.
    fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onAchievementInfosCallback(nullptr, nullptr, nullptr); });
    fromJava([] { Java_org_tessarin_app_GameServiceLibrary_onUnlockAchievementSucc(nullptr, nullptr, nullptr); });
    EXPECT_TRUE(lists.empty());
    step();
    // The list callback has already been used once by the step above and still receives this text,
    // without being set again and without another step.
    gs()->onAchievementInfos("a|1");
    EXPECT_EQ(lists, (std::vector<std::string>{"", "unlock ", "a|1"}));
}

TEST_F(GameServiceTest, MemberFormsDeliverAtOnce) {
    std::string time = "unset";
    gs()->getNetworkTime([&](std::string t) { time = t; });
    // The callback runs inside this call, so the time can be checked without a step.
    gs()->onUpdateNetworkTime("12:00");
    EXPECT_EQ(time, "12:00");
    gs()->onAchievementUnlock("x"); // nothing set: nothing happens
}

} // namespace
