// Fuzz target: the sound decoder takes any bytes (Ogg Vorbis, MP3 or junk) without crashing, and what it
// answers is a sound the mixer can play.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/AudioMixer.h"
#include "engine/platform/SoundDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PcmSound pcm;
    std::string why;
    const bool ok = eng::decodeSound(data, size, pcm, why);
    if (!ok && why.empty()) std::abort();
    if (!ok) {
        if (!pcm.samples.empty() || pcm.sampleRate != 0) std::abort();
        return 0;
    }
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate < 1000 || pcm.frames() == 0 ||
        pcm.frames() > eng::kMaxDecodedFrames || pcm.samples.size() % static_cast<size_t>(pcm.channels) != 0)
        std::abort();
    for (float v : pcm.samples)
        if (!(v >= -1.f && v <= 1.f)) std::abort();
    // A little of it through the mixer, with a pitch that reads past the end between frames.
    eng::AudioMixer mixer(48000, 2);
    auto sound = std::make_shared<eng::PcmSound>(std::move(pcm));
    mixer.play(1, sound, eng::AudioPlayParams{true, 1.f, 3.7f, 0.3f});
    float out[2 * 256];
    mixer.mix(out, 256);
    for (float v : out)
        if (!(v >= -1.f && v <= 1.f)) std::abort();
    return 0;
}
