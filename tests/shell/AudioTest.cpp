// The sound switches and effects over the engine's audio (its headless recorder stands in for speakers).
#include <gtest/gtest.h>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "framework/helper/Audio.h"
#include "support/TestEnvironment.h"

namespace {

using Kind = eng::AudioEvent::Kind;

// Each test gets a new fixture object, so the sandbox in env and the sound files written by SetUp
// are made afresh for every case.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = eng::FileUtils::getInstance();
        // ASSERT ends SetUp on failure, since the effects below need these files on disk:
        // playEffect on a missing path plays nothing. The text "sound" is enough as content
        // because the recorder only notes the calls.
        ASSERT_TRUE(files->createDirectory(env.writablePath() + "audio"));
        for (const char* name : {"click.ogg", "place.ogg", "combo1.ogg", "combo2.ogg", "combo3.ogg"})
            ASSERT_TRUE(files->writeStringToFile("sound", env.writablePath() + "audio/" + name));
    }
    static eng::AudioRecorder& recorder() { return eng::AudioEngine::recorder(); }
    // Looked up on each call rather than kept in a field, because some tests purge the instance
    // halfway and must then talk to the new one.
    static Audio* audio() { return Audio::getInstance(); }

    harness::TestEnvironment env;
};

TEST_F(AudioTest, SwitchesStartOnAndFollowTheStore) {
    EXPECT_TRUE(audio()->getMusicCanPlay());
    EXPECT_TRUE(audio()->getSoundCanPlay());
    // The checks above have already created an instance with both switches on. Purging it makes
    // the next audio() call build a new one, which takes its switches from the store values
    // written below.
    Audio::purgeInstance();
    eng::UserDefault::getInstance()->setBoolForKey("sound", false);
    eng::UserDefault::getInstance()->setBoolForKey("music", false);
    EXPECT_FALSE(audio()->getSoundCanPlay());
    EXPECT_FALSE(audio()->getMusicCanPlay());
}

TEST_F(AudioTest, SwitchesAreWrittenOnlyWhenTheyChange) {
    auto* store = eng::UserDefault::getInstance();
    audio()->setSoundCanPlay(true);
    audio()->setMusicCanPlay(true);
    // Both switches start on, so setting them to true changes nothing and the store must stay
    // without a single key.
    EXPECT_TRUE(store->allKeys().empty());
    audio()->setSoundCanPlay(false);
    audio()->setMusicCanPlay(false);
    // The fallback passed is true, the opposite of what is expected, so a key that was not written
    // would fail the check.
    EXPECT_FALSE(store->getBoolForKey("sound", true));
    EXPECT_FALSE(store->getBoolForKey("music", true));
    Audio::purgeInstance();
    EXPECT_FALSE(audio()->getSoundCanPlay());
    // No music file is ever set, so switching music changes only the stored switch.
    audio()->setMusicCanPlay(true);
    EXPECT_EQ(recorder().count(Kind::Play), 0u);
}

TEST_F(AudioTest, EffectsPlayOnlyWhileTheSoundSwitchIsOn) {
    unsigned id = audio()->playEffect("audio/place.ogg", true);
    ASSERT_NE(id, Audio::kNoEffect);
    auto plays = recorder().entries(Kind::Play);
    // ASSERT rather than EXPECT, because plays[0] below would read past the end of an empty list.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "audio/place.ogg");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.f);
    EXPECT_FLOAT_EQ(plays[0].pan, 0.f);

    audio()->setSoundCanPlay(false); // does not stop what is playing
    EXPECT_EQ(recorder().count(Kind::Stop), 0u);
    // With the switch off, the caller gets the no-effect id back and nothing reaches the engine,
    // so the play count below stays at 1 from the first call.
    EXPECT_EQ(audio()->playEffect("audio/place.ogg", false), 0xFFFFFFFFu);
    EXPECT_EQ(recorder().count(Kind::Play), 1u);
    audio()->stopEffect(id); // ignored while the switch is off
    EXPECT_EQ(recorder().count(Kind::Stop), 0u);
    audio()->stopAllEffects(); // but this stops what played before the switch went off
    // The recorder keeps StopAll as a kind of its own, apart from Stop. The playing count of 0
    // then shows that the looped effect has really ended.
    EXPECT_EQ(recorder().count(Kind::StopAll), 1u);
    EXPECT_EQ(eng::AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(AudioTest, StopEffectIgnoresIdZeroAndStopsOthers) {
    unsigned id = audio()->playEffect("audio/place.ogg", true);
    // Zero is taken as "no effect": even with the switch on and an effect playing, no Stop reaches
    // the engine.
    audio()->stopEffect(0);
    EXPECT_EQ(recorder().count(Kind::Stop), 0u);
    audio()->stopEffect(id);
    auto stops = recorder().entries(Kind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    // The recorder holds signed ids while playEffect hands out unsigned ones, hence the cast.
    EXPECT_EQ(stops[0].id, static_cast<int>(id));
}

TEST_F(AudioTest, AMissingFileGivesTheEnginesNoIdAndNoError) {
    // Converted to a 32-bit unsigned, -1 is 0xFFFFFFFF, the same value playEffect gives while the
    // sound switch is off. The id alone does not tell a caller which of the two happened.
    EXPECT_EQ(audio()->playEffect("audio/missing.ogg", false), static_cast<unsigned>(-1));
    EXPECT_EQ(recorder().count(Kind::Play), 0u);
}

TEST_F(AudioTest, PreloadingWaitsForTheSoundSwitch) {
    audio()->setSoundCanPlay(false);
    // A preload asked for while the switch is off is dropped, not queued. The single entry found
    // at the end comes from the second call.
    audio()->preloadEffect("audio/click.ogg");
    EXPECT_EQ(recorder().count(Kind::Preload), 0u);
    audio()->setSoundCanPlay(true);
    audio()->preloadEffect("audio/click.ogg");
    auto preloads = recorder().entries(Kind::Preload);
    ASSERT_EQ(preloads.size(), 1u);
    EXPECT_EQ(preloads[0].path, "audio/click.ogg");
}

TEST_F(AudioTest, ClickPlaysOnlyOnceAClickFileIsSet) {
    audio()->playClickEffect();
    EXPECT_EQ(recorder().count(Kind::Play), 0u);
    audio()->initClickFile("audio/click.ogg");
    audio()->playClickEffect();
    EXPECT_EQ(recorder().playedPaths(), std::vector<std::string>{"audio/click.ogg"});
    audio()->init(); // forgets the click file again
    audio()->playClickEffect();
    // Still the one play from before init(), so the third click was silent.
    EXPECT_EQ(recorder().count(Kind::Play), 1u);
}

TEST_F(AudioTest, KeepEffectWithoutResetTimeClimbsAndStartsAgain) {
    // The numbers are the first index, the last index and the reset time; the index replaces %d in
    // the pattern. With a reset time of 0 the sequence wraps after the last file, so five plays
    // give 1, 2, 3, 1, 2.
    audio()->initKeepFile("combo", "audio/combo%d.ogg", 1, 3, 0);
    for (int i = 0; i < 5; ++i) audio()->playKeepEffect("combo");
    audio()->playKeepEffect("nothing"); // a name without a sequence does nothing
    EXPECT_EQ(recorder().playedPaths(),
              (std::vector<std::string>{"audio/combo1.ogg", "audio/combo2.ogg", "audio/combo3.ogg",
                                        "audio/combo1.ogg", "audio/combo2.ogg"}));
}

TEST_F(AudioTest, KeepEffectWithResetTimeClampsAtTheTopAndRestartsAfterAPause) {
    eng::Clock::setTimeZoneOffset(0);
    // The remainder is 80000, so midnight is 1699920000 and noon 1699963200. Starting at noon
    // keeps the few seconds the test advances within one day.
    eng::Clock::setFixed(1'700'000'000.0 - 1'700'000'000 % 86400 + 12 * 3600); // noon
    audio()->initKeepFile("combo", "audio/combo%d.ogg", 1, 3, 2);
    for (int i = 0; i < 4; ++i) {
        audio()->playKeepEffect("combo");
        // One second between plays is under the reset time of 2, so the index climbs 1, 2, 3 and
        // then stays at 3 instead of wrapping.
        eng::Clock::advance(1);
    }
    eng::Clock::advance(5); // longer than the reset time
    // The pause since the fourth play is 6 seconds, one from the last pass of the loop and five
    // from the advance above, so the sequence starts at combo1 again.
    audio()->playKeepEffect("combo");
    EXPECT_EQ(recorder().playedPaths(),
              (std::vector<std::string>{"audio/combo1.ogg", "audio/combo2.ogg", "audio/combo3.ogg",
                                        "audio/combo3.ogg", "audio/combo1.ogg"}));
}

} // namespace
