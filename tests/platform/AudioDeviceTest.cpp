// The audio engine over the headless and a scripted backend, its recorder, and the device services.
#include "TempFolder.h"

#include <cmath>
#include <thread>

using eng::AudioEngine;
using eng::AudioEvent;
using Kind = eng::AudioEvent::Kind;
using State = eng::AudioEngine::AudioState;

namespace {

// Drives the static AudioEngine through plays, stops, music and preloads, and checks the result in
// two places: the state the engine reports for an id, and the entries its recorder kept. The
// fixture writes small sound files and points the file lookup at them. The early tests use the
// headless backend; one plugs in ScriptedBackend, which logs the calls it gets from the engine.
// Several tests expect ids to start at 1, so they need an engine that has been reset. DeviceTest
// covers vibration and locale codes.
class AudioTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The files hold just the bytes "snd". They need to exist but not to be decodable, since
        // neither backend used here reads them as audio.
        for (const char* name : {"audio/click.ogg", "audio/block_place.mp3", "audio/bgm.mp3"}) platform_test::writeRaw(sounds / name, "snd");
        // The writable folder is searched as well, which lets a test add a sound later on.
        eng::FileUtils::getInstance()->setSearchPaths({writable.path(), sounds.path()});
    }
    platform_test::TempFolder sounds;
};

TEST_F(AudioTest, PlaysAreRecordedWithTheirParametersAndGetDistinctIds) {
    int a = AudioEngine::play2d("audio/block_place.mp3");
    int b = AudioEngine::play2d("audio/click.ogg", true, 0.5f, 1.25f, -0.5f);
    EXPECT_EQ(a, 1); // 0 is never an id
    EXPECT_EQ(b, 2);
    EXPECT_EQ(AudioEngine::getState(a), State::PLAYING);
    EXPECT_TRUE(AudioEngine::isLoop(b));
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);

    auto plays = AudioEngine::recorder().entries(Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "audio/block_place.mp3");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].volume, 1.f);
    EXPECT_EQ(plays[0].pitch, 1.f);
    EXPECT_EQ(plays[0].pan, 0.f);
    EXPECT_EQ(plays[1].id, b);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(plays[1].volume, 0.5f);
    EXPECT_EQ(plays[1].pitch, 1.25f);
    EXPECT_EQ(plays[1].pan, -0.5f);

    // Out-of-range parameters are clamped, not passed on.
    int c = AudioEngine::play2d("audio/click.ogg", false, 3.f, std::nanf(""), 9.f);
    // auto copies the entry, so it stays valid after the list returned by entries() is gone.
    auto last = AudioEngine::recorder().entries().back();
    EXPECT_EQ(last.id, c);
    EXPECT_EQ(last.volume, 1.f);
    EXPECT_EQ(last.pitch, 1.f);
    EXPECT_EQ(last.pan, 1.f);
}

TEST_F(AudioTest, StopPauseAndResumeChangeStatesAndAreRecorded) {
    int a = AudioEngine::play2d("audio/click.ogg");
    int b = AudioEngine::play2d("audio/block_place.mp3", true);
    AudioEngine::pause(a);
    EXPECT_EQ(AudioEngine::getState(a), State::PAUSED);
    AudioEngine::pause(a); // already paused: nothing more
    AudioEngine::resume(a);
    EXPECT_EQ(AudioEngine::getState(a), State::PLAYING);
    AudioEngine::setVolume(b, 0.25f);
    EXPECT_EQ(AudioEngine::getVolume(b), 0.25f);

    AudioEngine::stop(a);
    // A stopped id is forgotten, and the engine answers ERROR for ids it does not know. ERROR here
    // means "no such voice", not that playing failed.
    EXPECT_EQ(AudioEngine::getState(a), State::ERROR);
    AudioEngine::stop(a);    // stopped already
    AudioEngine::stop(0);    // never an id
    AudioEngine::stop(4242); // unknown
    auto stops = AudioEngine::recorder().entries(Kind::Stop);
    // Of the four stop calls only the first met a living voice, so only that one is recorded.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, a);
    EXPECT_EQ(stops[0].path, "audio/click.ogg");

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(b), State::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(b), State::PLAYING);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    EXPECT_EQ(AudioEngine::recorder().count(Kind::StopAll), 1u);
    // The second pause of a changed nothing and left no entry, and pauseAll is not counted as a
    // Pause although it paused b. The same holds for resumeAll and Resume.
    EXPECT_EQ(AudioEngine::recorder().count(Kind::Pause), 1u);
    EXPECT_EQ(AudioEngine::recorder().count(Kind::Resume), 1u);
}

TEST_F(AudioTest, MissingSoundAnswersMinusOneAndIsLoggedOncePerPath) {
    EXPECT_EQ(AudioEngine::play2d("audio/none.mp3"), -1);
    EXPECT_EQ(AudioEngine::play2d("audio/none.mp3", true), -1);
    EXPECT_EQ(AudioEngine::play2d("audio/other.mp3"), -1);
    EXPECT_EQ(AudioEngine::play2d(""), -1);
    // The log names a missing path once, however often it is asked for, while the recorder keeps
    // an entry for each of the four failed plays.
    EXPECT_EQ(logLinesContaining("cannot find the sound audio/none.mp3"), 1u);
    EXPECT_EQ(logLinesContaining("cannot find the sound audio/other.mp3"), 1u);
    EXPECT_EQ(AudioEngine::recorder().count(Kind::Play), 0u);
    EXPECT_EQ(AudioEngine::recorder().count(Kind::PlayFailed), 4u);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

    int answers = 0;
    bool ok = true;
    AudioEngine::preload("audio/none.mp3", [&](bool r) { ++answers, ok = r; });
    // The answer has already arrived when preload returns, so no waiting or update call is needed.
    // That also makes it fine for the lambda to capture locals by reference.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(ok);
    // Still one line: a failed preload shares the once-per-path memory with the failed plays.
    EXPECT_EQ(logLinesContaining("audio/none.mp3"), 1u);
    AudioEngine::preload("audio/click.ogg", [&](bool r) { ++answers, ok = r; });
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(ok);
    auto preloads = AudioEngine::recorder().entries(Kind::Preload);
    ASSERT_EQ(preloads.size(), 2u);
    EXPECT_FALSE(preloads[0].ok);
    EXPECT_EQ(preloads[1].path, "audio/click.ogg");
    EXPECT_TRUE(preloads[1].ok);

    // A file that appears later plays.
    platform_test::writeRaw(writable / "audio/none.mp3", "snd");
    // A failed lookup must not be remembered as final. Only the log line is held back for a known
    // missing path; the file itself is searched for again.
    EXPECT_GT(AudioEngine::play2d("audio/none.mp3"), 0);
}

TEST_F(AudioTest, UncacheStopsTheVoicesOfThatSoundOnly) {
    int a = AudioEngine::play2d("audio/click.ogg", true);
    int b = AudioEngine::play2d("audio/click.ogg");
    int c = AudioEngine::play2d("audio/block_place.mp3");
    AudioEngine::uncache("audio/click.ogg");
    // Both voices of the sound end, the looping one and the one played once, while the voice of
    // the other file goes on.
    EXPECT_EQ(AudioEngine::getState(a), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(b), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(c), State::PLAYING);
    EXPECT_EQ(AudioEngine::recorder().count(Kind::Uncache), 1u);
    AudioEngine::uncacheAll();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    AudioEngine::end();
    EXPECT_GT(AudioEngine::play2d("audio/click.ogg"), 0); // usable again after end
}

TEST_F(AudioTest, BackgroundMusicIsOneVoiceOfItsOwn) {
    int first = AudioEngine::playBackgroundMusic("audio/bgm.mp3");
    int effect = AudioEngine::play2d("audio/click.ogg");
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    EXPECT_TRUE(AudioEngine::isLoop(first));
    // Starting music again ends the earlier voice, even for the same file, and yields a new id.
    // Passing false turns off the looping that music has by default, as the check on the first
    // voice shows.
    int second = AudioEngine::playBackgroundMusic("audio/bgm.mp3", false);
    EXPECT_EQ(AudioEngine::getState(first), State::ERROR);
    AudioEngine::pauseBackgroundMusic();
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    // Pausing or stopping the music must leave effects alone, so the effect is checked after both.
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);
    AudioEngine::resumeBackgroundMusic();
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::stopBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(second), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);
    // Entry 0 is the first music and entry 1 the effect; the flag is what tells the two kinds of
    // play apart in the record.
    EXPECT_TRUE(AudioEngine::recorder().entries(Kind::Play)[0].music);
    EXPECT_FALSE(AudioEngine::recorder().entries(Kind::Play)[1].music);
}

// A backend that keeps what it was asked and can refuse, finish on a thread, and call back into the engine.
struct BackendLog {
    std::vector<std::string> calls;
    // Makes play answer false, so a test can see how the engine treats a sound that exists but
    // cannot be started.
    bool refuse = false;
    int updates = 0;
};

class ScriptedBackend : public eng::AudioBackend {
public:
    // Binds references to the caller's log instead of owning the data. The log can then still be
    // read after the engine has shut the backend down, but it has to outlive the backend.
    explicit ScriptedBackend(BackendLog& log) : calls(log.calls), refuse(log.refuse), updates(log.updates) {}
    bool play(int id, const std::string& fullPath, const eng::AudioPlayParams& p) override {
        // Keeps only the part after the last slash, so the temporary folder does not show up in
        // the expected text. Without a slash, npos + 1 wraps to 0 and the whole name is kept.
        calls.push_back("play " + std::to_string(id) + " " + fullPath.substr(fullPath.rfind('/') + 1) + (p.loop ? " loop" : ""));
        return !refuse;
    }
    void stop(int id) override { calls.push_back("stop " + std::to_string(id)); }
    void pause(int id) override { calls.push_back("pause " + std::to_string(id)); }
    void resume(int id) override { calls.push_back("resume " + std::to_string(id)); }
    // std::to_string prints six decimals, so 0.5 appears as "0.500000" in the expected calls.
    void setVolume(int id, float v) override { calls.push_back("volume " + std::to_string(id) + " " + std::to_string(v)); }
    void preload(const std::string& fullPath, std::function<void(bool)> done) override {
        calls.push_back("preload " + fullPath.substr(fullPath.rfind('/') + 1));
        // Answers before returning, on the caller's thread. A callback that calls the engine again
        // therefore runs inside the engine's own preload call, which would hang if a non-recursive
        // lock were held there.
        done(true);
    }
    void update(float) override { ++updates; }
    void shutdown() override { calls.push_back("shutdown"); }
    std::vector<std::string>& calls;
    bool& refuse;
    int& updates;
};

TEST_F(AudioTest, APluggedBackendPlaysTheVoicesAndReportsTheirEnd) {
    BackendLog log; // outlives the backend, which the engine owns
    BackendLog* backend = &log;
    auto owned = std::make_unique<ScriptedBackend>(log);
    // Kept only to compare addresses; ownership passes to the engine in the next call.
    eng::AudioBackend* plugged = owned.get();
    AudioEngine::setBackend(std::move(owned));
    ASSERT_EQ(AudioEngine::backend(), plugged);

    int a = AudioEngine::play2d("audio/click.ogg", true);
    AudioEngine::pause(a);
    AudioEngine::resume(a);
    AudioEngine::setVolume(a, 0.5f);
    // A preload callback may start the sound at once without deadlocking.
    int fromCallback = -1;
    AudioEngine::preload("audio/block_place.mp3", [&](bool) { fromCallback = AudioEngine::play2d("audio/block_place.mp3"); });
    EXPECT_GT(fromCallback, 0);
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"play 1 click.ogg loop", "pause 1", "resume 1", "volume 1 0.500000",
                                                         "preload block_place.mp3", "play 2 block_place.mp3"}));

    // The mixing thread reports the effect's end; the id dies at the next engine call.
    std::thread mixer([&] { AudioEngine::notifyFinished(fromCallback); });
    // Joining first makes sure the report has arrived before update runs, so the result does not
    // depend on thread timing.
    mixer.join();
    AudioEngine::update(1.f / 60);
    EXPECT_EQ(backend->updates, 1);
    EXPECT_EQ(AudioEngine::getState(fromCallback), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(a), State::PLAYING);
    EXPECT_EQ(AudioEngine::recorder().count(Kind::Finished), 1u);

    backend->refuse = true;
    // The file exists, so the engine does ask the backend. The refusal gives the same -1 as a
    // missing file but a different log message.
    EXPECT_EQ(AudioEngine::play2d("audio/bgm.mp3"), -1);
    EXPECT_EQ(logLinesContaining("cannot play the sound audio/bgm.mp3"), 1u);

    backend->calls.clear();
    AudioEngine::setBackend(nullptr); // back to headless: the old one stops its voices and shuts down
    EXPECT_NE(AudioEngine::backend(), plugged);
    // Only voice 1 is left to stop: voice 2 has finished and the refused music never became a
    // voice. The stop has to come before the shutdown.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"stop 1", "shutdown"}));
}

TEST_F(AudioTest, RecorderKeepsABoundedWindowOfTheLatestRequests) {
    // Each round records a play and a stop, so the number of requests is more than twice the
    // limit. Stopping at once keeps the voices from piling up.
    for (size_t i = 0; i < eng::AudioRecorder::kMaxEntries + 100; ++i) AudioEngine::stop(static_cast<int>(AudioEngine::play2d("audio/click.ogg")));
    auto entries = AudioEngine::recorder().entries();
    EXPECT_LE(entries.size(), eng::AudioRecorder::kMaxEntries);
    // The lower bound leaves the recorder free to drop old entries in blocks, as long as more than
    // half the window remains.
    EXPECT_GT(entries.size(), eng::AudioRecorder::kMaxEntries / 2);
    EXPECT_EQ(entries.back().kind, Kind::Stop);
    // Ids count up from 1 with one play per round, so the last stop carries the number of rounds.
    EXPECT_EQ(entries.back().id, static_cast<int>(eng::AudioRecorder::kMaxEntries + 100));
    AudioEngine::recorder().clear();
    EXPECT_TRUE(AudioEngine::recorder().empty());
}

class DeviceTest : public platform_test::PlatformTest {};

TEST_F(DeviceTest, VibrationsAreRecorded) {
    eng::Device::vibrate(0.05f);
    eng::Device::vibrate(0.2f);
    EXPECT_EQ(eng::Device::vibrations(), (std::vector<float>{0.05f, 0.2f}));
    eng::Device::clearVibrations();
    EXPECT_TRUE(eng::Device::vibrations().empty());
}

TEST_F(DeviceTest, LanguageAndCountryComeFromTheLocaleAndCanBeSet) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* language;
        const char* country;
    };
    // A null entry means that the variable is unset. The cases cover cutting the text at "." or
    // "@", the fallback to "en" for C, POSIX or no locale, and LC_ALL winning over LANG. A
    // three-letter language also falls back to "en" but keeps its country: "fil_PH" gives "en" and
    // "ph".
    const Case cases[] = {
        {nullptr, "zh_TW.UTF-8", "zh", "tw"}, {nullptr, "pt_BR", "pt", "br"}, {nullptr, "de_DE@euro", "de", "de"},
        {nullptr, "C", "en", ""},             {nullptr, "POSIX", "en", ""},   {nullptr, nullptr, "en", ""},
        {"fr_CA.UTF-8", "ru_RU.UTF-8", "fr", "ca"}, {nullptr, "IN_id", "in", "id"}, {nullptr, "fil_PH", "en", "ph"},
    };
    for (const auto& c : cases) {
        // Null pointers are shown as "-", because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + (c.lang ? c.lang : "-"));
        ::unsetenv("LC_MESSAGES");
        // LC_MESSAGES is cleared too, since by POSIX rules it ranks between LC_ALL and LANG and a
        // value from the machine running the test could hide the case.
        c.lcAll ? ::setenv("LC_ALL", c.lcAll, 1) : ::unsetenv("LC_ALL");
        c.lang ? ::setenv("LANG", c.lang, 1) : ::unsetenv("LANG");
        // Comes after the environment has been changed and before the codes are read, so that the
        // answers belong to this case and not to the one before.
        eng::Device::resetForTests();
        EXPECT_EQ(eng::Device::getLanguageCode(), c.language);
        EXPECT_EQ(eng::Device::getCountryCode(), c.country);
    }
    // Values set by hand win over the locale and are brought to lower case, in the same form as
    // the detected ones.
    eng::Device::setLanguageCode("ZH");
    eng::Device::setCountryCode("HK");
    EXPECT_EQ(eng::Device::getLanguageCode(), "zh");
    EXPECT_EQ(eng::Device::getCountryCode(), "hk");
}

} // namespace
