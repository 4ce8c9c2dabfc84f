// Sound on the desktop: SDL2's audio device fed by the mixer, sounds decoded from Ogg Vorbis and MP3.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"
#include "engine/platform/AudioMixer.h"

namespace eng {

/// Sounds are decoded whole on the main thread when first played or preloaded, and kept until uncached.
/// The device's thread mixes and reports the voices that ended through AudioEngine::notifyFinished.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the default output device (48 kHz stereo float, or what the device offers); null, logged,
    /// when SDL has no audio device. Without `start` the device stays silent and only mixForTests mixes.
    static std::unique_ptr<SdlAudioBackend> open(bool start = true);
    ~SdlAudioBackend() override;

    void preload(const std::string& fullPath, std::function<void(bool)> done) override;
    void uncache(const std::string& fullPath) override;
    void uncacheAll() override;

    bool play(int id, const std::string& fullPath, const AudioPlayParams& params) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;
    void shutdown() override;

    int deviceRate() const { return _rate; }
    int deviceChannels() const { return _channels; }
    size_t cachedSoundCount() const { return _sounds.size(); }
    /// Mixes `frames` frames as the device asks for them (tests drive a device that was not started).
    void mixForTests(float* out, size_t frames);

private:
    SdlAudioBackend() = default;
    /// The decoded sound, from the cache or the file; null when it cannot play (the reason logged once).
    std::shared_ptr<const PcmSound> soundFor(const std::string& fullPath);
    static void fill(void* self, uint8_t* stream, int length);
    void mixLocked(float* out, size_t frames);

    uint32_t _device = 0;
    int _rate = 0;
    int _channels = 0;
    std::mutex _mutex; // guards _mixer against the device's thread
    std::unique_ptr<AudioMixer> _mixer;
    std::map<std::string, std::shared_ptr<const PcmSound>> _sounds; // main thread only
    std::set<std::string> _unreadable;                              // main thread only
    std::vector<int> _finished;                                     // device thread only
};

} // namespace eng
