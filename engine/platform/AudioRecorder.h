// The log of everything asked of the audio engine, for tests and the headless harness.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

struct AudioEvent {
    enum class Kind {
        Play, PlayFailed, Stop, StopAll, Pause, Resume, PauseAll, ResumeAll, SetVolume,
        Preload, Uncache, UncacheAll, End, Finished
    };
    Kind kind = Kind::Play;
    int id = -1;      // the voice, where one is meant
    std::string path; // as the caller named it
    bool loop = false;
    float volume = 1.f;
    float pitch = 1.f;
    float pan = 0.f;
    bool music = false; // the background-music voice
    bool ok = true;     // for Preload: whether the sound can play
};

/// Keeps the latest entries (a bounded window, so a long desktop session does not grow without end).
class AudioRecorder {
public:
    static constexpr size_t kMaxEntries = 8192;

    void record(AudioEvent event);
    std::vector<AudioEvent> entries() const;
    /// The entries of one kind, in order.
    std::vector<AudioEvent> entries(AudioEvent::Kind kind) const;
    /// The paths played (kind Play), in order.
    std::vector<std::string> playedPaths() const;
    size_t count(AudioEvent::Kind kind) const;
    bool empty() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<AudioEvent> _entries;
};

} // namespace eng
