// Decoding the game's Ogg Vorbis and MP3 files, and refusing what is neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SoundTestSupport.h"
#include "engine/platform/SoundDecoder.h"

namespace {

float peakOf(const eng::PcmSound& s) {
    float peak = 0.f;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(SoundDecoderTest, DecodesTheGeneratedSoundsOfBothFormats) {
    for (const char* name : {"click.ogg", "block_place.mp3"}) {
        const std::vector<uint8_t> bytes = soundtest::readBytes(soundtest::generatedSound(name));
        ASSERT_FALSE(bytes.empty()) << name << " was not generated";
        eng::PcmSound pcm;
        std::string why;
        ASSERT_TRUE(eng::decodeSound(bytes.data(), bytes.size(), pcm, why)) << name << ": " << why;
        EXPECT_EQ(pcm.sampleRate, 44100) << name;
        EXPECT_EQ(pcm.channels, 1) << name;
        // A short effect: more than a few milliseconds, less than ten seconds, and audible.
        EXPECT_GT(pcm.frames(), 441u) << name;
        EXPECT_LT(pcm.frames(), 441000u) << name;
        EXPECT_GT(peakOf(pcm), 0.05f) << name;
        EXPECT_LE(peakOf(pcm), 1.f) << name;
    }
}

TEST(SoundDecoderTest, ATruncatedFileKeepsTheAudioBeforeTheCut) {
    const std::vector<uint8_t> mp3 = soundtest::readBytes(soundtest::generatedSound("block_place.mp3"));
    const std::vector<uint8_t> ogg = soundtest::readBytes(soundtest::generatedSound("click.ogg"));
    ASSERT_FALSE(mp3.empty());
    ASSERT_FALSE(ogg.empty());
    // The click is one short page after the headers, so the Ogg case is a chained stream of two clicks
    // cut inside the second: the first one must survive whole.
    std::vector<uint8_t> chained = ogg;
    chained.insert(chained.end(), ogg.begin(), ogg.end());
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
        size_t cut;
    };
    const Case cases[] = {{"mp3", mp3, mp3.size() * 2 / 3}, {"chained ogg", chained, ogg.size() + ogg.size() / 2}};
    for (const Case& c : cases) {
        eng::PcmSound whole, cut;
        std::string why;
        ASSERT_TRUE(eng::decodeSound(c.bytes.data(), c.bytes.size(), whole, why)) << c.name << ": " << why;
        ASSERT_TRUE(eng::decodeSound(c.bytes.data(), c.cut, cut, why)) << c.name << ": " << why;
        EXPECT_GT(cut.frames(), 0u) << c.name;
        EXPECT_LT(cut.frames(), whole.frames()) << c.name;
    }
    eng::PcmSound one, two;
    std::string why;
    ASSERT_TRUE(eng::decodeSound(ogg.data(), ogg.size(), one, why));
    ASSERT_TRUE(eng::decodeSound(chained.data(), chained.size(), two, why));
    // The second link plays too (give or take the codec's own trimming at a link's edges).
    EXPECT_GT(two.frames(), one.frames() * 3 / 2);
}

TEST(SoundDecoderTest, RefusesBytesThatAreNoSoundWithAReason) {
    const std::vector<uint8_t> ogg = soundtest::readBytes(soundtest::generatedSound("click.ogg"));
    ASSERT_GT(ogg.size(), 64u);
    std::vector<uint8_t> oggHeaderOnly(ogg.begin(), ogg.begin() + 40);
    std::vector<uint8_t> oggBodyScrambled = ogg;
    for (size_t i = 28; i < oggBodyScrambled.size(); ++i) oggBodyScrambled[i] ^= 0x5a;
    const std::string text = "this is a text file, not a sound";
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        std::vector<uint8_t>(text.begin(), text.end()),
        {0xFF, 0xFB},                  // an MP3 frame sync and nothing after it
        {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, // a reserved MP3 header
        oggHeaderOnly,
        oggBodyScrambled,
        std::vector<uint8_t>(4096, 0),
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        eng::PcmSound pcm;
        pcm.sampleRate = 1; // must be reset
        std::string why;
        EXPECT_FALSE(eng::decodeSound(cases[i].data(), cases[i].size(), pcm, why)) << "case " << i;
        EXPECT_FALSE(why.empty()) << "case " << i;
        EXPECT_TRUE(pcm.samples.empty()) << "case " << i;
        EXPECT_EQ(pcm.sampleRate, 0) << "case " << i;
    }
}

TEST(SoundDecoderTest, TellsTheFormatByContentNotByName) {
    const std::vector<uint8_t> ogg = soundtest::readBytes(soundtest::generatedSound("click.ogg"));
    const std::vector<uint8_t> mp3 = soundtest::readBytes(soundtest::generatedSound("block_place.mp3"));
    EXPECT_EQ(eng::detectSoundFormat(ogg.data(), ogg.size()), eng::SoundFormat::OggVorbis);
    EXPECT_EQ(eng::detectSoundFormat(mp3.data(), mp3.size()), eng::SoundFormat::Mp3);
    const uint8_t id3[] = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(eng::detectSoundFormat(id3, sizeof id3), eng::SoundFormat::Mp3);
    const uint8_t riff[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    EXPECT_EQ(eng::detectSoundFormat(riff, sizeof riff), eng::SoundFormat::Unknown);
    EXPECT_EQ(eng::detectSoundFormat(nullptr, 10), eng::SoundFormat::Unknown);
}

} // namespace
