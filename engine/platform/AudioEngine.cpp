// Voices by id over a pluggable backend; every request also goes to the recorder.
#include "engine/platform/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace eng {
namespace {

using Kind = AudioEvent::Kind;

// Keeps a table of live voices keyed by id and turns each request into a backend call plus a
// recorder event. Backend threads only queue finished ids; the main thread drains that queue at
// the start of nearly every operation, so a voice that ended is gone before its id is looked up.
// Starting a voice clamps the parameters, resolves the path, takes an id and asks the backend to
// play. Background music is an ordinary voice whose id is also held in musicId, so both must be
// cleared together.
struct Voice {
    std::string path;
    std::string fullPath;
    AudioPlayParams params;
    AudioEngine::AudioState state = AudioEngine::AudioState::PLAYING;
    bool music = false;
};

// Main-thread state; only the finished queue is shared with the backend's threads.
struct Shared {
    std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    std::map<int, Voice> voices;
    int nextId = 1;
    int musicId = AudioEngine::INVALID_AUDIO_ID;
    // Failures already logged; consulted by reportOnce and emptied only by resetForTests.
    std::set<std::string> reported;
    AudioRecorder recorder;
    std::mutex finishedMutex;
    std::vector<int> finished;
};

Shared& S() {
    // Never freed, so a call made during static destruction or from a late mixing thread still
    // finds a live mutex and queue.
    static Shared* state = new Shared();
    return *state;
}

float clampOr(float v, float lo, float hi, float fallback) {
    // std::clamp would hand a NaN straight back, since its comparisons are all false; infinities
    // do clamp, so a volume of +inf becomes 1.
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lo, hi);
}

AudioEvent eventOf(Kind kind, int id, const Voice* voice) {
    AudioEvent e;
    e.kind = kind;
    e.id = id;
    // Events about no single voice pass null and keep the defaults of the voice fields.
    if (voice) {
        e.path = voice->path;
        e.loop = voice->params.loop;
        e.volume = voice->params.volume;
        e.pitch = voice->params.pitch;
        e.pan = voice->params.pan;
        e.music = voice->music;
    }
    return e;
}

void reportOnce(const std::string& path, const char* what) {
    // The key joins fault and path, so one sound can be logged once as not found and once as not
    // playable.
    if (S().reported.insert(std::string(what) + '\n' + path).second) log("AudioEngine: %s %s", what, path.c_str());
}

void drainFinished() {
    Shared& s = S();
    std::vector<int> done;
    {
        std::lock_guard<std::mutex> lock(s.finishedMutex);
        // Swapping empties the queue under a short lock; recording and erasing then run without
        // blocking a mixing thread in notifyFinished.
        done.swap(s.finished);
    }
    for (int id : done) {
        auto it = s.voices.find(id);
        // The voice may have been stopped after its id was queued, or the id queued twice; either
        // way nothing is left to do.
        if (it == s.voices.end()) continue;
        s.recorder.record(eventOf(Kind::Finished, id, &it->second));
        if (s.musicId == id) s.musicId = AudioEngine::INVALID_AUDIO_ID;
        s.voices.erase(it);
    }
}

int takeId() {
    Shared& s = S();
    // Ids wrap after INT_MAX plays, skipping 0, -1 and any still alive.
    for (;;) {
        int id = s.nextId;
        // Advancing before the test keeps the loop moving past live ids and avoids overflow:
        // INT_MAX is followed by 1, and if voice 1 still plays, 2 is handed out.
        s.nextId = s.nextId == INT_MAX ? 1 : s.nextId + 1;
        if (!s.voices.count(id)) return id;
    }
}

void stopVoices(bool record) {
    Shared& s = S();
    std::map<int, Voice> voices;
    // The table is emptied before the backend is called, so finish reports arriving for these ids
    // are later ignored by drainFinished.
    voices.swap(s.voices);
    s.musicId = AudioEngine::INVALID_AUDIO_ID;
    for (auto& [id, voice] : voices) s.backend->stop(id);
    if (record) s.recorder.record(eventOf(Kind::StopAll, AudioEngine::INVALID_AUDIO_ID, nullptr));
}

int startVoice(const std::string& path, const AudioPlayParams& requested, bool music) {
    Shared& s = S();
    drainFinished();
    AudioPlayParams params = requested;
    // Out-of-range requests are corrected, not refused: volume 1.5 plays at 1, pitch 0 at 1/16,
    // and a NaN pan is centred. Events carry the corrected values.
    params.volume = clampOr(params.volume, 0.f, 1.f, 1.f);
    params.pitch = clampOr(params.pitch, 1.f / 16.f, 16.f, 1.f);
    params.pan = clampOr(params.pan, -1.f, 1.f, 0.f);
    Voice voice{path, std::string(), params, AudioEngine::AudioState::PLAYING, music};
    AudioEvent failed = eventOf(Kind::PlayFailed, AudioEngine::INVALID_AUDIO_ID, &voice);
    if (path.empty()) {
        s.recorder.record(failed);
        return AudioEngine::INVALID_AUDIO_ID;
    }
    voice.fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (voice.fullPath.empty()) {
        reportOnce(path, "cannot find the sound");
        s.recorder.record(failed);
        return AudioEngine::INVALID_AUDIO_ID;
    }
    // The id is used up even when the backend then refuses: if 5 fails, the next attempt gets 6.
    int id = takeId();
    if (!s.backend->play(id, voice.fullPath, params)) {
        reportOnce(path, "cannot play the sound");
        s.recorder.record(failed);
        return AudioEngine::INVALID_AUDIO_ID;
    }
    // Recorded before the move below, which would leave the voice's path empty.
    s.recorder.record(eventOf(Kind::Play, id, &voice));
    s.voices.emplace(id, std::move(voice));
    return id;
}

} // namespace

int AudioEngine::play2d(const std::string& path, bool loop, float volume, float pitch, float pan) {
    return startVoice(path, AudioPlayParams{loop, volume, pitch, pan}, false);
}

void AudioEngine::stop(int audioId) {
    Shared& s = S();
    drainFinished();
    auto it = s.voices.find(audioId);
    if (it == s.voices.end()) return;
    // Taken out of the table first, so the Stop event can still describe the voice once its entry
    // is erased.
    Voice voice = std::move(it->second);
    s.voices.erase(it);
    if (s.musicId == audioId) s.musicId = INVALID_AUDIO_ID;
    s.backend->stop(audioId);
    s.recorder.record(eventOf(Kind::Stop, audioId, &voice));
}

void AudioEngine::stopAll() {
    drainFinished();
    stopVoices(true);
}

void AudioEngine::pause(int audioId) {
    Shared& s = S();
    drainFinished();
    auto it = s.voices.find(audioId);
    // Only a playing voice can be paused, so a repeated call reaches neither the backend nor the
    // recorder.
    if (it == s.voices.end() || it->second.state != AudioState::PLAYING) return;
    it->second.state = AudioState::PAUSED;
    s.backend->pause(audioId);
    s.recorder.record(eventOf(Kind::Pause, audioId, &it->second));
}

void AudioEngine::resume(int audioId) {
    Shared& s = S();
    drainFinished();
    auto it = s.voices.find(audioId);
    if (it == s.voices.end() || it->second.state != AudioState::PAUSED) return;
    it->second.state = AudioState::PLAYING;
    s.backend->resume(audioId);
    s.recorder.record(eventOf(Kind::Resume, audioId, &it->second));
}

void AudioEngine::pauseAll() {
    Shared& s = S();
    drainFinished();
    for (auto& [id, voice] : s.voices) {
        if (voice.state != AudioState::PLAYING) continue;
        voice.state = AudioState::PAUSED;
        s.backend->pause(id);
    }
    s.recorder.record(eventOf(Kind::PauseAll, INVALID_AUDIO_ID, nullptr));
}

void AudioEngine::resumeAll() {
    Shared& s = S();
    drainFinished();
    // Resumes voices paused one by one as well as those from pauseAll; the state does not tell
    // them apart.
    for (auto& [id, voice] : s.voices) {
        if (voice.state != AudioState::PAUSED) continue;
        voice.state = AudioState::PLAYING;
        s.backend->resume(id);
    }
    s.recorder.record(eventOf(Kind::ResumeAll, INVALID_AUDIO_ID, nullptr));
}

void AudioEngine::setVolume(int audioId, float volume) {
    Shared& s = S();
    drainFinished();
    auto it = s.voices.find(audioId);
    if (it == s.voices.end()) return;
    // A NaN keeps the current volume instead of falling back to full gain.
    it->second.params.volume = clampOr(volume, 0.f, 1.f, it->second.params.volume);
    s.backend->setVolume(audioId, it->second.params.volume);
    s.recorder.record(eventOf(Kind::SetVolume, audioId, &it->second));
}

float AudioEngine::getVolume(int audioId) {
    drainFinished();
    auto it = S().voices.find(audioId);
    return it == S().voices.end() ? 0.f : it->second.params.volume;
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    drainFinished();
    auto it = S().voices.find(audioId);
    return it == S().voices.end() ? AudioState::ERROR : it->second.state;
}

bool AudioEngine::isLoop(int audioId) {
    drainFinished();
    auto it = S().voices.find(audioId);
    return it != S().voices.end() && it->second.params.loop;
}

int AudioEngine::getPlayingAudioCount() {
    drainFinished();
    // Paused voices count too, as they stay in the table until stopped or finished.
    return static_cast<int>(S().voices.size());
}

int AudioEngine::playBackgroundMusic(const std::string& path, bool loop, float volume) {
    // The old music stops before the new one is tried, so a failed start leaves silence and
    // musicId invalid.
    if (S().musicId != INVALID_AUDIO_ID) stop(S().musicId);
    int id = startVoice(path, AudioPlayParams{loop, volume, 1.f, 0.f}, true);
    S().musicId = id;
    return id;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    drainFinished();
    int id = S().musicId;
    if (id == INVALID_AUDIO_ID) return;
    // Copied before stop() erases the voice; uncache needs it afterwards, and will also stop other
    // voices of the same sound.
    std::string path = S().voices.count(id) ? S().voices[id].path : std::string();
    stop(id);
    if (releaseData && !path.empty()) uncache(path);
}

void AudioEngine::pauseBackgroundMusic() {
    drainFinished();
    if (S().musicId != INVALID_AUDIO_ID) pause(S().musicId);
}

void AudioEngine::resumeBackgroundMusic() {
    drainFinished();
    if (S().musicId != INVALID_AUDIO_ID) resume(S().musicId);
}

bool AudioEngine::isBackgroundMusicPlaying() {
    drainFinished();
    return S().musicId != INVALID_AUDIO_ID && getState(S().musicId) == AudioState::PLAYING;
}

void AudioEngine::preload(const std::string& path, std::function<void(bool)> done) {
    Shared& s = S();
    drainFinished();
    AudioEvent e;
    e.kind = Kind::Preload;
    e.path = path;
    std::string full = path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
    // Says only that the file was found; whether it can play is reported later through the
    // callback.
    e.ok = !full.empty();
    s.recorder.record(e);
    if (full.empty()) {
        if (!path.empty()) reportOnce(path, "cannot find the sound");
        // Runs before preload returns, so callers must be ready for an immediate answer.
        if (done) done(false);
        return;
    }
    s.backend->preload(full, std::move(done));
}

void AudioEngine::uncache(const std::string& path) {
    Shared& s = S();
    drainFinished();
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    std::vector<int> ids;
    // Ids are collected first because stop() erases from this map and would invalidate the loop's
    // iterator. Comparing full paths also catches a voice started under another name for the same
    // file.
    for (const auto& [id, voice] : s.voices)
        if (voice.path == path || (!full.empty() && voice.fullPath == full)) ids.push_back(id);
    for (int id : ids) stop(id);
    if (!full.empty()) s.backend->uncache(full);
    AudioEvent e;
    e.kind = Kind::Uncache;
    e.path = path;
    s.recorder.record(e);
}

void AudioEngine::uncacheAll() {
    Shared& s = S();
    drainFinished();
    // Voices must be stopped before the backend forgets their sounds; the single UncacheAll event
    // stands for them all.
    stopVoices(false);
    s.backend->uncacheAll();
    s.recorder.record(eventOf(Kind::UncacheAll, INVALID_AUDIO_ID, nullptr));
}

void AudioEngine::end() {
    Shared& s = S();
    drainFinished();
    stopVoices(false);
    s.backend->uncacheAll();
    // The backend object stays in place after shutdown, so a later play goes to the same one.
    s.backend->shutdown();
    s.recorder.record(eventOf(Kind::End, INVALID_AUDIO_ID, nullptr));
}

void AudioEngine::update(float dt) {
    // An id reported from inside the backend's update waits for the next drain.
    drainFinished();
    S().backend->update(dt);
}

void AudioEngine::notifyFinished(int audioId) {
    // Runs on any thread, so it touches nothing but the queue and its mutex.
    Shared& s = S();
    std::lock_guard<std::mutex> lock(s.finishedMutex);
    s.finished.push_back(audioId);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    Shared& s = S();
    drainFinished();
    // Voices belong to the old backend, so they are stopped and it is shut down before being
    // replaced; null selects the headless one.
    stopVoices(false);
    s.backend->shutdown();
    s.backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

AudioBackend* AudioEngine::backend() { return S().backend.get(); }

AudioRecorder& AudioEngine::recorder() { return S().recorder; }

void AudioEngine::resetForTests() {
    Shared& s = S();
    setBackend(nullptr);
    {
        std::lock_guard<std::mutex> lock(s.finishedMutex);
        // Cleared after the old backend has shut down: with ids restarting at 1, a leftover report
        // for voice 1 would end the next test's first voice.
        s.finished.clear();
    }
    s.recorder.clear();
    s.nextId = 1;
    s.reported.clear();
}

} // namespace eng
