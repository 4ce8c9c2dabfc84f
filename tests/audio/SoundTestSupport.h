// Sounds for the audio tests: the generated game sounds and synthetic sample buffers.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SoundDecoder.h"

namespace soundtest {

inline std::string generatedSound(const std::string& name) {
    return std::string(TESSARIN_GENERATED_DIR) + "/audio/" + name;
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A mono sound whose every sample has the same value.
inline std::shared_ptr<eng::PcmSound> constantSound(int rate, size_t frames, float value, int channels = 1) {
    auto s = std::make_shared<eng::PcmSound>();
    s->sampleRate = rate;
    s->channels = channels;
    s->samples.assign(frames * static_cast<size_t>(channels), value);
    return s;
}

} // namespace soundtest
