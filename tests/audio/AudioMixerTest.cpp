// Mixing voices: rate conversion with pitch, loops, pause, gain, pan, and the end of a voice.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "SoundTestSupport.h"
#include "engine/platform/AudioMixer.h"

namespace {

using soundtest::constantSound;

// The defaults play a sound once at full volume, normal pitch and centred. Values are passed in
// the field order of AudioPlayParams, so reordering that struct would change their meaning here.
eng::AudioPlayParams params(bool loop = false, float volume = 1.f, float pitch = 1.f, float pan = 0.f) {
    return eng::AudioPlayParams{loop, volume, pitch, pan};
}

/// Output frames mixed until the voice ends (at most `limit`).
size_t framesUntilFinished(eng::AudioMixer& mixer, int id, size_t limit = 100000) {
    // Two floats per frame, left then right, so the mixer passed in must have two output channels.
    std::vector<float> out(2 * 64);
    std::vector<int> finished;
    size_t total = 0;
    while (total < limit) {
        mixer.mix(out.data(), 64, &finished);
        total += 64;
        if (!finished.empty()) {
            // The voice under test must be the one reported, once and with no other id.
            EXPECT_EQ(finished, std::vector<int>{id});
            return total;
        }
    }
    // Reached when the voice does not end. The total is a multiple of 64, so the default limit
    // gives 100032, far above what the caller accepts.
    return total;
}

TEST(AudioMixerTest, RateAndPitchSetHowLongASoundPlays) {
    struct Case {
        int sourceRate;
        float pitch;
        size_t expectedOutputFrames; // 4800 source frames into a 48 kHz output
    };
    // The expected length is 4800 * 48000 / (rate * pitch). For 44100 Hz that is 5224.49, written
    // as 5224.
    const Case cases[] = {
        {48000, 1.f, 4800}, {24000, 1.f, 9600}, {96000, 1.f, 2400},
        {48000, 2.f, 2400}, {48000, 0.5f, 9600}, {44100, 1.f, 5224},
    };
    for (const Case& c : cases) {
        eng::AudioMixer mixer(48000, 2);
        mixer.play(7, constantSound(c.sourceRate, 4800, 0.5f), params(false, 1.f, c.pitch));
        const size_t frames = framesUntilFinished(mixer, 7);
        // Mixed in blocks of 64 frames: the end falls inside the last block.
        EXPECT_GE(frames, c.expectedOutputFrames) << c.sourceRate << " Hz, pitch " << c.pitch;
        // 5224 frames end inside the 82nd block, giving 5248. 4800 is exactly 75 blocks, so the
        // end must be reported by that block and not by the next.
        EXPECT_LT(frames, c.expectedOutputFrames + 64) << c.sourceRate << " Hz, pitch " << c.pitch;
        EXPECT_FALSE(mixer.has(7));
    }
}

TEST(AudioMixerTest, VolumeAndPanScaleEachSide) {
    struct Case {
        float volume, pan, left, right;
    };
    // Pan lowers the far side linearly and leaves the near side alone: at 0.5 the left is 0.5 * (1
    // - 0.5) = 0.25 and the right stays 0.5. In the centre both sides keep their full level.
    const Case cases[] = {
        {1.f, 0.f, 0.5f, 0.5f}, {0.5f, 0.f, 0.25f, 0.25f}, {1.f, -1.f, 0.5f, 0.f},
        {1.f, 1.f, 0.f, 0.5f},  {1.f, 0.5f, 0.25f, 0.5f},  {0.f, 0.f, 0.f, 0.f},
        {7.f, 0.f, 0.5f, 0.5f}, // volume clamped to 1
    };
    for (const Case& c : cases) {
        eng::AudioMixer mixer(48000, 2);
        mixer.play(1, constantSound(48000, 1000, 0.5f), params(false, c.volume, 1.f, c.pan));
        float out[2 * 16];
        mixer.mix(out, 16);
        // Samples are interleaved, so 10 and 11 are the left and right of frame 5.
        EXPECT_FLOAT_EQ(out[10], c.left) << "volume " << c.volume << " pan " << c.pan;
        EXPECT_FLOAT_EQ(out[11], c.right) << "volume " << c.volume << " pan " << c.pan;
    }
    // Changing the volume of a playing voice takes effect at once.
    eng::AudioMixer mixer(48000, 2);
    mixer.play(1, constantSound(48000, 1000, 0.5f), params());
    mixer.setVolume(1, 0.5f);
    float out[2 * 4];
    mixer.mix(out, 4);
    // The very first frame has the new volume, so there is no fade towards it.
    EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST(AudioMixerTest, VoicesAddUpAndTheSumIsClipped) {
    eng::AudioMixer mixer(48000, 2);
    mixer.play(1, constantSound(48000, 1000, 0.3f), params());
    mixer.play(2, constantSound(48000, 1000, 0.2f), params());
    float out[2 * 8];
    mixer.mix(out, 8);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    mixer.play(3, constantSound(48000, 1000, 0.9f), params());
    mixer.mix(out, 8);
    // 0.3 + 0.2 + 0.9 = 1.4 is cut to 1. The clipping affects the output alone, and the three
    // voices go on playing.
    EXPECT_FLOAT_EQ(out[4], 1.f);
    EXPECT_EQ(mixer.voiceCount(), 3u);
}

TEST(AudioMixerTest, ALoopNeverEndsAndWrapsAround) {
    eng::AudioMixer mixer(48000, 2);
    mixer.play(3, constantSound(48000, 100, 0.5f), params(true));
    std::vector<float> out(2 * 1000);
    std::vector<int> finished;
    mixer.mix(out.data(), 1000, &finished);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(mixer.has(3));
    // The position is counted in source frames and wraps with the loop. It is a floating-point
    // value, hence the tolerance.
    EXPECT_NEAR(mixer.positionOf(3), 0.0, 1e-9); // 1000 frames = 10 whole turns of 100
    // Across the seam there is no gap of silence.
    for (size_t i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(out[i * 2], 0.5f) << i;
}

TEST(AudioMixerTest, APausedVoiceIsSilentAndKeepsItsPlace) {
    eng::AudioMixer mixer(48000, 2);
    mixer.play(4, constantSound(48000, 1000, 0.5f), params());
    float out[2 * 100];
    mixer.mix(out, 100);
    mixer.pause(4);
    EXPECT_TRUE(mixer.isPaused(4));
    mixer.mix(out, 100);
    EXPECT_FLOAT_EQ(out[0], 0.f);
    // Equal rates advance one source frame per output frame, so the first block leads to 100 and
    // the paused block adds nothing. After resuming, the third block leads to 200.
    EXPECT_DOUBLE_EQ(mixer.positionOf(4), 100.0);
    mixer.resume(4);
    mixer.mix(out, 100);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_DOUBLE_EQ(mixer.positionOf(4), 200.0);
}

TEST(AudioMixerTest, StereoSoundsKeepTheirSidesAndMonoOutputAveragesThem) {
    auto stereo = std::make_shared<eng::PcmSound>();
    stereo->sampleRate = 48000;
    stereo->channels = 2;
    // Appends 100 frames as interleaved pairs, left 0.6 and right -0.2. Different signs make
    // swapped or merged sides show.
    for (int i = 0; i < 100; ++i) stereo->samples.insert(stereo->samples.end(), {0.6f, -0.2f});
    eng::AudioMixer two(48000, 2);
    two.play(1, stereo, params());
    float out2[2 * 4];
    two.mix(out2, 4);
    EXPECT_FLOAT_EQ(out2[2], 0.6f);
    EXPECT_FLOAT_EQ(out2[3], -0.2f);
    eng::AudioMixer one(48000, 1);
    one.play(1, stereo, params());
    float out1[4];
    one.mix(out1, 4);
    // One float per frame in mono: (0.6 - 0.2) / 2 = 0.2.
    EXPECT_FLOAT_EQ(out1[1], 0.2f);
}

TEST(AudioMixerTest, StoppedAndEmptyVoicesLeaveSilence) {
    eng::AudioMixer mixer(48000, 2);
    mixer.play(1, constantSound(48000, 1000, 0.5f), params());
    mixer.stop(1);
    mixer.play(2, constantSound(48000, 0, 0.5f), params()); // nothing to play: no voice
    mixer.play(3, nullptr, params());
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // Filled with ones so that the zeros below prove mix writes silence even without voices,
    // rather than leaving the buffer as it was.
    float out[2 * 4] = {1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<int> finished;
    mixer.mix(out, 4, &finished);
    for (float v : out) EXPECT_EQ(v, 0.f);
    // Voices that were stopped or did not start are not reported as finished.
    EXPECT_TRUE(finished.empty());
}

} // namespace
