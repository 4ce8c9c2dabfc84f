// Decodes the game's sound files (Ogg Vorbis, MP3) into float samples for the mixer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Interleaved float samples in -1..1; one or two channels.
struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

/// Longer sounds are cut here (ten minutes at 48 kHz), so that a hostile file cannot fill the memory.
constexpr size_t kMaxDecodedFrames = 48000u * 60u * 10u;

/// What the bytes hold, told by their content rather than by the file's name.
enum class SoundFormat { Unknown, OggVorbis, Mp3 };
SoundFormat detectSoundFormat(const uint8_t* bytes, size_t size);

/// Decodes a whole file's bytes. False, with the reason in `why`, when they are no sound we can read or
/// hold no samples; a damaged tail after good audio keeps what came before it. More than two channels
/// keep the first two.
bool decodeSound(const uint8_t* bytes, size_t size, PcmSound& out, std::string& why);

} // namespace eng
