// What a sound output (the headless default, SDL2 on the desktop) must do for the audio engine.
#pragma once

#include <functional>
#include <string>

namespace eng {

struct AudioPlayParams {
    bool loop = false;
    float volume = 1.f; // gain, 0..1
    float pitch = 1.f;  // playback rate, 1 = as recorded
    float pan = 0.f;    // -1 left .. 1 right
};

/// The audio engine calls a backend from the main thread only, never while holding its own lock, so a
/// backend may call AudioEngine::notifyFinished(id) from its mixing thread at any time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Loads (decodes) a sound so that playing it later starts at once. `done` reports whether it can
    /// play; it must run on the main thread (a threaded backend hands it over through the scheduler).
    virtual void preload(const std::string& /*fullPath*/, std::function<void(bool)> done) {
        if (done) done(true);
    }
    /// Forgets a loaded sound; voices still playing it have been stopped before.
    virtual void uncache(const std::string& /*fullPath*/) {}
    virtual void uncacheAll() {}

    /// Starts voice `id` (chosen by the engine, never reused while alive). False when it cannot play.
    virtual bool play(int id, const std::string& fullPath, const AudioPlayParams& params) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;

    /// Called once per frame from the main thread; a backend that mixes on a thread may ignore it.
    virtual void update(float /*dt*/) {}
    /// Everything stopped and released; the backend is about to be dropped or reused from scratch.
    virtual void shutdown() {}
};

/// The default: no sound device. Voices play until stopped (or until a test reports them finished).
class HeadlessAudioBackend : public AudioBackend {
public:
    bool play(int, const std::string&, const AudioPlayParams&) override { return true; }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
};

} // namespace eng
