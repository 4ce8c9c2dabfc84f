// The player's settings store: defaults, the accessor families, what is written when, and the run state.
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "framework/helper/GameData.h"
#include "support/TestEnvironment.h"

namespace {

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

/// A new instance on the same store, as after a restart.
GameData* restart() {
    // Ends the current GameData, so pointers taken earlier must not be used after this call. Go on
    // with the returned one or ask getInstance() again.
    harness::TestEnvironment::dropGameSingletons();
    return GameData::getInstance();
}

// Holds pointers to the methods of one counter, so that a single test can put all the counters
// through the same steps. The def field is the value expected while the store has no such key.
struct IntFamily {
    const char* key;
    int def;
    int (GameData::*get)() const;
    void (GameData::*set)(int);
    void (GameData::*add)(int);
    // Takes no amount: it lowers the value by one.
    void (GameData::*less)();
    // The argument is the fallback for an absent key, not a value to store.
    void (GameData::*read)(int);
};

// The ## operator pastes Name onto each prefix, so RotateNum gives getRotateNum, setRotateNum and
// so on, and a missing method stops the build. The key is passed separately because it need not
// resemble the name: "playTimes" belongs to GamePlayedTimes.
#define INT_FAMILY(key, def, Name)                                                                         \
    IntFamily{key, def, &GameData::get##Name, &GameData::set##Name, &GameData::add##Name,                   \
              &GameData::less##Name, &GameData::read##Name}

// A new counter belongs in this table to be covered by the shared tests. All defaults are 0 except
// rotate_num, which starts at 3.
const IntFamily kIntFamilies[] = {
    INT_FAMILY("use_revive_times", 0, UseReviveTimes),
    INT_FAMILY("revive_before_score", 0, ReviveBeforeScore),
    INT_FAMILY("revive_later_add_score", 0, ReviveLaterAddScore),
    INT_FAMILY("combo_count", 0, ComboCount),
    INT_FAMILY("star_number", 0, StarNum),
    INT_FAMILY("used_power_box_id", 0, UsedPowerBoxId),
    INT_FAMILY("playTimes", 0, GamePlayedTimes),
    INT_FAMILY("bestScoreNum", 0, BestScoreNum),
    INT_FAMILY("rotate_num", 3, RotateNum),
    INT_FAMILY("ads_click_num", 0, AdsClickNum),
    INT_FAMILY("show_rate_play_times", 0, ShowRatePlayedTimes),
    INT_FAMILY("in_app_review_times", 0, InAppReviewTimes),
    INT_FAMILY("cur_game_used_time", 0, CurGameUsedTime),
};

// Flags have no add or less, so here a write can come only from set.
struct BoolFamily {
    const char* key;
    bool def;
    bool (GameData::*get)() const;
    void (GameData::*set)(bool);
    void (GameData::*read)(bool);
};

#define BOOL_FAMILY(key, def, Name)                                                                        \
    BoolFamily{key, def, &GameData::get##Name, &GameData::set##Name, &GameData::read##Name}

const BoolFamily kBoolFamilies[] = {
    BOOL_FAMILY("isReplay", false, IsReplayRotate),
    BOOL_FAMILY("toturialGuided", false, IsToturialGuided),
    BOOL_FAMILY("shake", true, IsShake),
    BOOL_FAMILY("is_first_rate", true, IsFirstRate),
    BOOL_FAMILY("finish_vote_state", false, FinishVoteState),
    BOOL_FAMILY("firebase_cleared", false, IsClearedFirebase),
};

class GameDataTest : public ::testing::Test {
protected:
    // Built anew for each test, which is why the tests can count on an empty store at their start.
    harness::TestEnvironment env;
};

TEST_F(GameDataTest, FirstLaunchGivesEveryDefaultAndWritesNothing) {
    GameData* data = GameData::getInstance();
    for (const IntFamily& f : kIntFamilies) EXPECT_EQ((data->*f.get)(), f.def) << f.key;
    for (const BoolFamily& f : kBoolFamilies) EXPECT_EQ((data->*f.get)(), f.def) << f.key;
    EXPECT_EQ(data->getGameMode(), 0);
    EXPECT_EQ(data->getChallengeKey(), "");
    EXPECT_FALSE(data->getChallengeFinish());
    EXPECT_EQ(data->getEventsKey(), 0);
    EXPECT_EQ(data->getCurScoreNum(), 0);
    EXPECT_FALSE(data->getHasLoadVedioAds());
    EXPECT_EQ(data->getPreAdsState(), 0);
    EXPECT_TRUE(data->getIsFirstOpen());
    EXPECT_FALSE(data->getIsWaitQuiting());
    EXPECT_FALSE(data->debugBuild);
    EXPECT_EQ(data->getShowFullTime(), 0);
    // Checked after all the getters have run, so it also shows that asking for a value does not
    // write its default.
    EXPECT_TRUE(store()->allKeys().empty());
}

TEST_F(GameDataTest, IntFamiliesWriteOnChangeAlwaysOnAddAndLessAndSurviveARestart) {
    for (const IntFamily& f : kIntFamilies) {
        SCOPED_TRACE(f.key);
        // Fetched inside the loop because restart() below drops the instance on every pass, and a
        // pointer kept from the pass before would be stale.
        GameData* data = GameData::getInstance();
        (data->*f.set)(f.def); // unchanged: not written
        EXPECT_FALSE(store()->hasKey(f.key));
        (data->*f.add)(0); // always written, even without a change
        EXPECT_TRUE(store()->hasKey(f.key));
        // The fallback -99 is a value that no step here produces, so a missing key cannot pass for
        // a stored one.
        EXPECT_EQ(store()->getIntegerForKey(f.key, -99), f.def);

        (data->*f.set)(40);
        (data->*f.add)(5);
        (data->*f.less)();
        // 40 + 5 - 1 = 44, in memory and in the store alike.
        EXPECT_EQ((data->*f.get)(), 44);
        EXPECT_EQ(store()->getIntegerForKey(f.key, -99), 44);

        store()->setIntegerForKey(f.key, 7); // behind the object's back: get answers memory only
        EXPECT_EQ((data->*f.get)(), 44);
        (data->*f.set)(44); // equal to memory: nothing written, the store keeps 7
        EXPECT_EQ(store()->getIntegerForKey(f.key, -99), 7);
        // The new instance loads from the store, so it sees 7 and not the 44 that only the old
        // object held.
        EXPECT_EQ((restart()->*f.get)(), 7);

        (GameData::getInstance()->*f.read)(123); // read of a present key takes the store's value
        EXPECT_EQ((GameData::getInstance()->*f.get)(), 7);
        // With the key gone, the next read has to fall back on its argument, which differs from
        // the 7 still in memory.
        store()->deleteValueForKey(f.key);
        (GameData::getInstance()->*f.read)(123); // absent: the default given, nothing written
        EXPECT_EQ((GameData::getInstance()->*f.get)(), 123);
        EXPECT_FALSE(store()->hasKey(f.key));
    }
}

TEST_F(GameDataTest, BoolFamiliesWriteOnlyOnChangeAndSurviveARestart) {
    for (const BoolFamily& f : kBoolFamilies) {
        SCOPED_TRACE(f.key);
        GameData* data = GameData::getInstance();
        (data->*f.set)(f.def);
        EXPECT_FALSE(store()->hasKey(f.key));
        (data->*f.set)(!f.def);
        // The fallback is the default, the opposite of the value just set, so a write that did not
        // happen would show.
        EXPECT_EQ(store()->getBoolForKey(f.key, f.def), !f.def);
        EXPECT_EQ((restart()->*f.get)(), !f.def);
        // Removing the key makes the read below bring the default back into memory, and the last
        // check shows that read itself writes nothing.
        store()->deleteValueForKey(f.key);
        (GameData::getInstance()->*f.read)(f.def);
        EXPECT_EQ((GameData::getInstance()->*f.get)(), f.def);
        EXPECT_FALSE(store()->hasKey(f.key));
    }
}

TEST_F(GameDataTest, RotateNumDefaultIsNotWrittenUntilAddAndLessHasNoFloor) {
    GameData* data = GameData::getInstance();
    // 3 is already the value in memory, so this counts as no change and is not written.
    data->setRotateNum(3);
    EXPECT_FALSE(store()->hasKey("rotate_num"));
    data->addRotateNum(0);
    // addRotateNum(0) writes although the value stays the same, and what it writes is the full
    // value 3, not the amount added.
    EXPECT_EQ(store()->getIntegerForKey("rotate_num", 0), 3);

    // The star count starts at 0, so one step down gives -1, which is stored as it is.
    data->lessStarNum();
    EXPECT_EQ(data->getStarNum(), -1);
    EXPECT_EQ(store()->getIntegerForKey("star_number", 0), -1);
}

TEST_F(GameDataTest, CountersWrapInsteadOfOverflowing) {
    GameData* data = GameData::getInstance();
    data->setGamePlayedTimes(INT_MAX);
    // INT_MAX + 1 must come out as INT_MIN. Plain signed overflow is undefined in C++, so the
    // counter has to wrap by other means, and this test holds it to that.
    data->addGamePlayedTimes(1);
    EXPECT_EQ(data->getGamePlayedTimes(), INT_MIN);
    // The way back wraps as well: INT_MIN - 1 gives INT_MAX, which is also what ends up in the
    // store.
    data->lessGamePlayedTimes();
    EXPECT_EQ(data->getGamePlayedTimes(), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("playTimes", 0), INT_MAX);
}

TEST_F(GameDataTest, RunStateTouchesMemoryOnlyAndStartsAnewEachLaunch) {
    GameData* data = GameData::getInstance();
    data->setGameMode(2);
    data->setChallengeKey("2023,5,17");
    data->setChallengeFinish(true);
    data->setEventsKey(1001);
    data->setCurScoreNum(950);
    data->setHasLoadVedioAds(true);
    data->setPreAdsState(3);
    data->setIsFirstOpen(false);
    data->setIsWaitQuiting(true);
    data->setShowFullTime();
    // Ten setters have run and the store still has no key, so this state lives in the object
    // alone.
    EXPECT_TRUE(store()->allKeys().empty());
    EXPECT_EQ(data->getChallengeKey(), "2023,5,17");
    EXPECT_EQ(data->getEventsKey(), 1001);

    GameData* next = restart();
    EXPECT_EQ(next->getGameMode(), 0);
    EXPECT_EQ(next->getChallengeKey(), "");
    EXPECT_FALSE(next->getChallengeFinish());
    EXPECT_EQ(next->getEventsKey(), 0);
    EXPECT_EQ(next->getCurScoreNum(), 0);
    EXPECT_FALSE(next->getIsWaitQuiting());
    // True again although it was set to false above: the flag is not stored, and the tutorial has
    // not been finished in this store.
    EXPECT_TRUE(next->getIsFirstOpen());
}

TEST_F(GameDataTest, FirstOpenFollowsTheTutorialStateAtStartOnly) {
    GameData* data = GameData::getInstance();
    EXPECT_TRUE(data->getIsFirstOpen());
    data->setIsToturialGuided(true); // finishing the tutorial does not end this launch's first open
    EXPECT_TRUE(data->getIsFirstOpen());
    // The tutorial flag was stored by the setter above, and the new instance reads it at its
    // start, so this launch no longer counts as the first.
    EXPECT_FALSE(restart()->getIsFirstOpen());
}

TEST_F(GameDataTest, GameModeAsAnalyticsText) {
    // Modes outside 0 to 2, negative ones included, share one fallback text. Its spelling "unknow"
    // is part of what is expected.
    const std::pair<int, const char*> cases[] = {
        {0, "classic"}, {1, "challenge"}, {2, "events"}, {7, "unknow"}, {-1, "unknow"}};
    GameData* data = GameData::getInstance();
    for (const auto& [mode, text] : cases) {
        data->setGameMode(mode);
        EXPECT_EQ(data->getGameModeStr(), text) << mode;
    }
}

TEST_F(GameDataTest, ShowFullCountdownLastsNinetySeconds) {
    // A fixed clock moves only through advance(), so the edge of the countdown can be hit to the
    // second.
    eng::Clock::setFixed(1'700'000'000.0);
    GameData* data = GameData::getInstance();
    data->setShowFullTime();
    EXPECT_EQ(data->getShowFullTime(), 1'700'000'000);
    eng::Clock::advance(89);
    EXPECT_TRUE(data->isShowFullCD());
    // Now exactly 90 seconds have passed and the countdown is over: 89 still counts, 90 does not.
    eng::Clock::advance(1);
    EXPECT_FALSE(data->isShowFullCD());
}

TEST_F(GameDataTest, Base64EncodesAndDecodesStandardText) {
    // The lengths cover each kind of padding: one leftover byte ends in "==", two in "=", none in
    // nothing. The last case has bytes above 127: FF FE 3F splits into the six-bit values 63, 63,
    // 56, 63, which are "//4/".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
        {"\xff\xfe?", "//4/"}};
    for (const auto& [plain, encoded] : cases) {
        std::string bytes(plain);
        EXPECT_EQ(GameData::rokaSaveData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
                  encoded);
        EXPECT_EQ(GameData::rokaParseData(encoded), bytes);
    }
    // A null pointer gives an empty text even when the length says 4, so the data is not read.
    EXPECT_EQ(GameData::rokaSaveData(nullptr, 4), "");
    // Decoding stops at the first "=" or at the first character outside the alphabet.
    EXPECT_EQ(GameData::rokaParseData("Zm9v=YmFy"), "foo");
    EXPECT_EQ(GameData::rokaParseData("Zm9v YmFy"), "foo");
    EXPECT_EQ(GameData::rokaParseData("Zm9v*"), "foo");
}

TEST_F(GameDataTest, EncodedEntriesRoundTripAndFallBackToTheDefault) {
    GameData::saveDataByKeyValue("coins", -1234);
    // The number is first written as decimal text and then encoded: "-1234" is five bytes, which
    // make eight characters with one "=" at the end.
    EXPECT_EQ(store()->getStringForKey("coins"), "LTEyMzQ=");
    EXPECT_EQ(GameData::loadIntDataByKey("coins", 0), -1234);
    // The same entry can be read as text, which gives the decoded digits with their sign.
    EXPECT_EQ(GameData::loadStringDataByKey("coins", ""), "-1234");
    EXPECT_EQ(GameData::loadIntDataByKey("absent", 55), 55);
    EXPECT_EQ(GameData::loadStringDataByKey("absent", "none"), "none");
    store()->setStringForKey("coins", "bm90IGEgbnVtYmVy"); // "not a number"
    // The entry exists and decodes, but its text is not a number, so the caller's default of 9
    // comes back.
    EXPECT_EQ(GameData::loadIntDataByKey("coins", 9), 9);
    // The fallback is not silent: the log names the key, which tells a damaged entry from an
    // absent one.
    EXPECT_TRUE(env.logContains("coins"));
}

} // namespace
