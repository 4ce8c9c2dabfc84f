// The SDL sound output on its dummy driver, driven through the audio engine as the game drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "SoundTestSupport.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlAudioBackend.h"
#include "support/TestEnvironment.h"

namespace {

class SdlAudioBackendTest : public ::testing::Test {
protected:
    harness::TestEnvironment env;
    eng::SdlAudioBackend* backend = nullptr;

    void SetUp() override {
        // The dummy driver, whatever the machine has (the test environment's list reaches discovered
        // tests only up to its first entry); the device is not started, so only the test mixes.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = eng::SdlAudioBackend::open(false);
        ASSERT_TRUE(opened) << "no SDL audio device on the dummy driver";
        backend = opened.get();
        eng::AudioEngine::setBackend(std::move(opened));
        eng::FileUtils::getInstance()->addSearchPath(std::string(TESSARIN_GENERATED_DIR) + "/", true);
    }
    void TearDown() override { eng::AudioEngine::setBackend(nullptr); }

    /// The loudest sample of the next `frames` frames.
    float mixPeak(size_t frames) {
        std::vector<float> out(frames * static_cast<size_t>(backend->deviceChannels()));
        backend->mixForTests(out.data(), frames);
        float peak = 0.f;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }
};

TEST_F(SdlAudioBackendTest, AnEffectPlaysUntilItsEndAndTheEngineHearsOfIt) {
    EXPECT_GT(backend->deviceRate(), 0);
    const int id = eng::AudioEngine::play2d("audio/click.ogg");
    ASSERT_GT(id, 0);
    EXPECT_GT(mixPeak(256), 0.05f);
    EXPECT_EQ(eng::AudioEngine::getState(id), eng::AudioEngine::AudioState::PLAYING);
    // The generated click is far shorter than ten seconds.
    for (int i = 0; i < 120 && eng::AudioEngine::getState(id) != eng::AudioEngine::AudioState::ERROR; ++i)
        mixPeak(4096);
    EXPECT_EQ(eng::AudioEngine::getState(id), eng::AudioEngine::AudioState::ERROR);
    EXPECT_EQ(eng::AudioEngine::getPlayingAudioCount(), 0);
    EXPECT_EQ(mixPeak(1024), 0.f);
    EXPECT_EQ(eng::AudioEngine::recorder().entries(eng::AudioEvent::Kind::Finished).size(), 1u);
}

TEST_F(SdlAudioBackendTest, PauseStopAndLoopReachTheMix) {
    const int id = eng::AudioEngine::play2d("audio/block_place.mp3", true, 0.8f, 1.5f);
    ASSERT_GT(id, 0);
    EXPECT_GT(mixPeak(2048), 0.01f);
    eng::AudioEngine::pause(id);
    EXPECT_EQ(mixPeak(2048), 0.f);
    eng::AudioEngine::resume(id);
    // A loop outlasts many times its length.
    float loudest = 0.f;
    for (int i = 0; i < 60; ++i) loudest = std::max(loudest, mixPeak(4096));
    EXPECT_GT(loudest, 0.01f);
    EXPECT_EQ(eng::AudioEngine::getState(id), eng::AudioEngine::AudioState::PLAYING);
    eng::AudioEngine::setVolume(id, 0.f);
    EXPECT_EQ(mixPeak(2048), 0.f);
    eng::AudioEngine::stop(id);
    eng::AudioEngine::setVolume(id, 1.f);
    EXPECT_EQ(mixPeak(2048), 0.f);
}

TEST_F(SdlAudioBackendTest, AMissingOrUnreadableFilePlaysNothingAndLogsOnce) {
    std::ofstream(env.writablePath() + "broken.ogg") << "OggS but nothing of a real stream";
    for (const char* path : {"audio/none_such.ogg", "broken.ogg"}) {
        env.clearLog();
        EXPECT_EQ(eng::AudioEngine::play2d(path), eng::AudioEngine::INVALID_AUDIO_ID) << path;
        EXPECT_EQ(eng::AudioEngine::play2d(path), eng::AudioEngine::INVALID_AUDIO_ID) << path;
        const auto lines = env.logLines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(path) != std::string::npos; }),
                  path[0] == 'b' ? 2 : 1)
            << path; // the unreadable file: the reason once from the output, "cannot play" once from the engine
    }
    EXPECT_EQ(mixPeak(1024), 0.f);
    EXPECT_EQ(backend->cachedSoundCount(), 0u);
}

TEST_F(SdlAudioBackendTest, PreloadDecodesOnceAndUncacheForgets) {
    bool answer = false;
    eng::AudioEngine::preload("audio/click.ogg", [&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(backend->cachedSoundCount(), 1u);
    EXPECT_GT(eng::AudioEngine::play2d("audio/click.ogg"), 0);
    EXPECT_EQ(backend->cachedSoundCount(), 1u);
    eng::AudioEngine::uncache("audio/click.ogg");
    EXPECT_EQ(backend->cachedSoundCount(), 0u);
    EXPECT_EQ(mixPeak(1024), 0.f); // its voice was stopped first
}

// The real path, as the desktop program takes it with a window open: a started device whose own thread
// asks for the samples. SDL's disk driver stands in for the speakers and keeps what it was given; with
// a delay of 1 ms a buffer it plays about twenty times faster than real time.
TEST(SdlAudioOutputTest, AStartedDeviceMixesOnItsOwnThreadIntoTheOutput) {
    harness::TestEnvironment env;
    const std::string output = env.writablePath() + "speakers.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    eng::FileUtils::getInstance()->addSearchPath(std::string(TESSARIN_GENERATED_DIR) + "/", true);
    auto opened = eng::SdlAudioBackend::open();
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened) << "no SDL audio device on the disk driver";
    const int channels = opened->deviceChannels();
    const int rate = opened->deviceRate();
    eng::AudioEngine::setBackend(std::move(opened));

    const int id = eng::AudioEngine::play2d("audio/click.ogg");
    ASSERT_GT(id, 0);
    // The device's thread reports the end; nothing else mixes here. A bound, not a measurement.
    for (int i = 0; i < 20000 && eng::AudioEngine::getState(id) == eng::AudioEngine::AudioState::PLAYING; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(eng::AudioEngine::getState(id), eng::AudioEngine::AudioState::ERROR) << "the click never ended";
    eng::AudioEngine::setBackend(nullptr); // closes the device, and with it the file

    eng::PcmSound click;
    std::string why;
    const std::vector<uint8_t> clickBytes = soundtest::readBytes(soundtest::generatedSound("click.ogg"));
    ASSERT_TRUE(eng::decodeSound(clickBytes.data(), clickBytes.size(), click, why)) << why;
    const std::vector<uint8_t> written = soundtest::readBytes(output);
    std::vector<float> samples(written.size() / sizeof(float));
    std::memcpy(samples.data(), written.data(), samples.size() * sizeof(float));
    // Everything of the click went out (at the device's rate), and it was heard.
    const double clickSeconds = double(click.frames()) / click.sampleRate;
    EXPECT_GE(double(samples.size()) / channels / rate, clickSeconds * 0.9);
    float peak = 0.f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
}

} // namespace
