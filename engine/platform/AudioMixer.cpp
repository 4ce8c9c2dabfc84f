// Mixes the voices that play into the output device's samples: resampling, pitch, gain, pan, loops.
#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Adds voices together into one interleaved float buffer. play() turns a sound and its parameters
// into an entry of a map keyed by id, with the resampling step and side gains worked out
// beforehand; mix() then walks that map, moves each unpaused voice forward and erases those that
// end. Stopping, pausing, resuming or setting the volume of an unknown id does nothing. A rate of
// zero or below becomes 48000, and a channel count other than 1 becomes 2.
AudioMixer::AudioMixer(int outputRate, int outputChannels)
    : _rate(outputRate > 0 ? outputRate : 48000), _channels(outputChannels == 1 ? 1 : 2) {}

void AudioMixer::updateGains(Voice& v) {
    // A balance control: the centre plays both sides at full volume, a side fades the other one out.
    v.gainLeft = v.volume * std::min(1.f, 1.f - v.pan);
    // At volume 0.8 and pan 0.5 the left gain is 0.8 × 0.5 = 0.4, while the right stays 0.8
    // because min holds 1.5 down to 1.
    v.gainRight = v.volume * std::min(1.f, 1.f + v.pan);
}

void AudioMixer::play(int id, std::shared_ptr<const PcmSound> sound, const AudioPlayParams& params) {
    // An unplayable sound still ends the voice that had this id. mix() depends on this check, as
    // it reads a frame before it compares the position with the length.
    if (!sound || sound->frames() == 0 || sound->sampleRate <= 0) {
        _voices.erase(id);
        return;
    }
    Voice v;
    // A 22050 Hz sound on a 44100 Hz output at pitch 2 advances 22050 / 44100 × 2 = 1 source frame
    // per output frame. Must run before `sound` is moved from.
    v.step = static_cast<double>(sound->sampleRate) / _rate * std::clamp(params.pitch, 1.f / 16.f, 16.f);
    v.sound = std::move(sound);
    v.volume = std::isnan(params.volume) ? 1.f : std::clamp(params.volume, 0.f, 1.f);
    v.pan = std::isnan(params.pan) ? 0.f : std::clamp(params.pan, -1.f, 1.f);
    v.loop = params.loop;
    updateGains(v);
    _voices[id] = std::move(v);
}

void AudioMixer::stop(int id) { _voices.erase(id); }
void AudioMixer::stopAll() { _voices.clear(); }

void AudioMixer::pause(int id) {
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.paused = true;
}

void AudioMixer::resume(int id) {
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.paused = false;
}

void AudioMixer::setVolume(int id, float volume) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    it->second.volume = std::isnan(volume) ? 1.f : std::clamp(volume, 0.f, 1.f);
    updateGains(it->second);
}

bool AudioMixer::isPaused(int id) const {
    auto it = _voices.find(id);
    return it != _voices.end() && it->second.paused;
}

double AudioMixer::positionOf(int id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? -1.0 : it->second.position;
}

void AudioMixer::mix(float* out, size_t frames, std::vector<int>* finished) {
    const size_t outChannels = static_cast<size_t>(_channels);
    std::fill(out, out + frames * outChannels, 0.f);
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        if (v.paused) {
            ++it;
            continue;
        }
        const PcmSound& s = *v.sound;
        const size_t length = s.frames();
        const size_t srcChannels = static_cast<size_t>(s.channels);
        const float* data = s.samples.data();
        bool ended = false;
        for (size_t f = 0; f < frames; ++f) {
            // Linear interpolation between the two source frames around the position; past the end the
            // next frame is the first one again for a loop, silence otherwise.
            const size_t i = static_cast<size_t>(v.position);
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            size_t j = i + 1;
            const bool haveNext = j < length || v.loop;
            // With 4 frames and position 3.5, i is 3 and j wraps from 4 to 0; a loop blends into
            // frame 0, a one-shot fades towards zero.
            if (j >= length) j = 0;
            float left = data[i * srcChannels];
            float right = srcChannels > 1 ? data[i * srcChannels + 1] : left;
            const float nextLeft = haveNext ? data[j * srcChannels] : 0.f;
            const float nextRight = haveNext ? (srcChannels > 1 ? data[j * srcChannels + 1] : nextLeft) : 0.f;
            left += (nextLeft - left) * t;
            right += (nextRight - right) * t;
            if (outChannels == 2) {
                out[f * 2] += left * v.gainLeft;
                out[f * 2 + 1] += right * v.gainRight;
            } else {
                out[f] += 0.5f * (left * v.gainLeft + right * v.gainRight);
            }
            v.position += v.step;
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                // A step may be longer than the whole sound, so one subtraction would not do: with
                // length 3, position 7.5 becomes 1.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
        }
        if (ended) {
            if (finished) finished->push_back(it->first);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    // Clipped only after all voices are added, so loud voices of opposite sign can still cancel
    // out.
    for (size_t k = 0; k < frames * outChannels; ++k) out[k] = std::clamp(out[k], -1.f, 1.f);
}

} // namespace eng
