// Sound effects and music by path: ids, states and the pluggable output behind them.
#pragma once

#include "engine/platform/AudioBackend.h"
#include "engine/platform/AudioRecorder.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

/// Main thread, except notifyFinished. Ids start at 1 and are never 0, so callers may use 0 as "none".
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    /// Plays a sound file found through FileUtils. -1 when it cannot play; a missing file is logged once
    /// per path. Volume is clamped to 0..1, pan to -1..1, pitch to 1/16..16.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.f, float pitch = 1.f,
                      float pan = 0.f);
    static void stop(int audioId);
    static void stopAll();
    static void pause(int audioId);
    static void resume(int audioId);
    static void pauseAll();
    static void resumeAll();
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    static AudioState getState(int audioId);
    static bool isLoop(int audioId);
    static int getPlayingAudioCount();

    /// Music is one voice of its own: starting another replaces it.
    static int playBackgroundMusic(const std::string& path, bool loop = true, float volume = 1.f);
    static void stopBackgroundMusic(bool releaseData = false);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();

    /// `done` gets whether the sound can play (false for a missing file), on the main thread.
    static void preload(const std::string& path, std::function<void(bool)> done = nullptr);
    /// Stops the voices of that sound and drops it from memory.
    static void uncache(const std::string& path);
    static void uncacheAll();
    /// Stops everything and releases the backend's sounds; the engine can be used again afterwards.
    static void end();

    /// Per-frame hook for the backend (the director's loop or the desktop's calls it).
    static void update(float dt);
    /// Any thread: a voice reached its end; its id becomes invalid.
    static void notifyFinished(int audioId);

    /// Replaces the output (null: back to the headless one); everything playing is stopped first.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* backend();
    /// Every request, whichever backend plays it.
    static AudioRecorder& recorder();

    /// Headless backend, empty recorder, ids from 1 again, nothing logged yet.
    static void resetForTests();
};

} // namespace eng
