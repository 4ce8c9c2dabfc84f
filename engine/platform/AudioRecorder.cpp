// The bounded log of audio requests.
#include "engine/platform/AudioRecorder.h"

namespace eng {

// Stores requests in arrival order behind one mutex that every method takes. Readers get copies,
// which stay valid while other threads go on recording.
void AudioRecorder::record(AudioEvent event) {
    std::lock_guard<std::mutex> lock(_mutex);
    // At 8192 entries the oldest 2048 go in one step, leaving 6144 before the new one is added.
    // Erasing at a vector's front shifts all that remains, so dropping a single entry per call
    // would pay for that shift on each request once full.
    if (_entries.size() >= kMaxEntries) _entries.erase(_entries.begin(), _entries.begin() + kMaxEntries / 4);
    _entries.push_back(std::move(event));
}

std::vector<AudioEvent> AudioRecorder::entries() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _entries;
}

std::vector<AudioEvent> AudioRecorder::entries(AudioEvent::Kind kind) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<AudioEvent> out;
    for (const auto& e : _entries)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> AudioRecorder::playedPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.kind == AudioEvent::Kind::Play) out.push_back(e.path);
    return out;
}

size_t AudioRecorder::count(AudioEvent::Kind kind) const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    for (const auto& e : _entries)
        if (e.kind == kind) ++n;
    return n;
}

bool AudioRecorder::empty() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _entries.empty();
}

void AudioRecorder::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.clear();
}

} // namespace eng
