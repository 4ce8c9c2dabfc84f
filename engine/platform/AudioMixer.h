// Mixes the voices that play into the output device's samples: resampling, pitch, gain, pan, loops.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/AudioBackend.h"
#include "engine/platform/SoundDecoder.h"

namespace eng {

/// Not locked: its owner serialises the calls (the audio thread mixes while the main thread plays).
class AudioMixer {
public:
    explicit AudioMixer(int outputRate = 48000, int outputChannels = 2);

    int outputRate() const { return _rate; }
    int outputChannels() const { return _channels; }

    /// Starts voice `id` at the sound's first sample (a voice with that id already is replaced).
    void play(int id, std::shared_ptr<const PcmSound> sound, const AudioPlayParams& params);
    void stop(int id);
    void stopAll();
    void pause(int id);
    void resume(int id);
    void setVolume(int id, float volume);

    bool has(int id) const { return _voices.count(id) != 0; }
    bool isPaused(int id) const;
    size_t voiceCount() const { return _voices.size(); }
    /// Where the voice is in its sound, in the sound's frames (-1 without the voice).
    double positionOf(int id) const;

    /// Writes `frames` frames (frames × channels floats, interleaved, clipped to -1..1) of every playing
    /// voice added together; paused voices keep their place. Voices that reached their end (and do not
    /// loop) are gone afterwards and their ids appended to `finished`.
    void mix(float* out, size_t frames, std::vector<int>* finished = nullptr);

private:
    struct Voice {
        std::shared_ptr<const PcmSound> sound;
        double position = 0.0; // in source frames
        double step = 1.0;     // source frames per output frame: rate ratio × pitch
        float gainLeft = 1.f;
        float gainRight = 1.f;
        float volume = 1.f;
        float pan = 0.f;
        bool loop = false;
        bool paused = false;
    };
    static void updateGains(Voice& v);

    int _rate;
    int _channels;
    std::map<int, Voice> _voices;
};

} // namespace eng
