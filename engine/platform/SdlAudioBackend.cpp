// Sound on the desktop: SDL2's audio device fed by the mixer, sounds decoded from Ogg Vorbis and MP3.
#include "engine/platform/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace eng {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(bool start) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlAudioBackend: no audio: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024; // about 21 ms: short enough for effects to start with the touch
    want.callback = &SdlAudioBackend::fill;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // SDL converts the format and the channels for us; a rate the device prefers is mixed at directly.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        log("SdlAudioBackend: cannot open an audio device: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->_device = device;
    backend->_rate = have.freq;
    backend->_channels = have.channels;
    backend->_mixer = std::make_unique<AudioMixer>(have.freq, have.channels);
    log("SdlAudioBackend: %s at %d Hz, %d channels", SDL_GetCurrentAudioDriver(), have.freq, have.channels);
    if (start) SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_device) {
        SDL_CloseAudioDevice(_device); // waits for the callback to return
        _device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::shared_ptr<const PcmSound> SdlAudioBackend::soundFor(const std::string& fullPath) {
    auto it = _sounds.find(fullPath);
    if (it != _sounds.end()) return it->second;
    if (_unreadable.count(fullPath)) return nullptr;
    Data bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    auto sound = std::make_shared<PcmSound>();
    std::string why = "cannot read the file";
    if (bytes.isNull() || !decodeSound(bytes.getBytes(), bytes.getSize(), *sound, why)) {
        log("SdlAudioBackend: %s: %s", fullPath.c_str(), why.c_str());
        _unreadable.insert(fullPath);
        return nullptr;
    }
    _sounds.emplace(fullPath, sound);
    return sound;
}

void SdlAudioBackend::preload(const std::string& fullPath, std::function<void(bool)> done) {
    const bool ok = soundFor(fullPath) != nullptr;
    if (done) done(ok);
}

void SdlAudioBackend::uncache(const std::string& fullPath) {
    // Voices still mixing it keep their own reference until they are stopped.
    _sounds.erase(fullPath);
    _unreadable.erase(fullPath);
}

void SdlAudioBackend::uncacheAll() {
    _sounds.clear();
    _unreadable.clear();
}

bool SdlAudioBackend::play(int id, const std::string& fullPath, const AudioPlayParams& params) {
    std::shared_ptr<const PcmSound> sound = soundFor(fullPath);
    if (!sound) return false;
    std::lock_guard<std::mutex> lock(_mutex);
    _mixer->play(id, std::move(sound), params);
    return true;
}

void SdlAudioBackend::stop(int id) {
    std::lock_guard<std::mutex> lock(_mutex);
    _mixer->stop(id);
}

void SdlAudioBackend::pause(int id) {
    std::lock_guard<std::mutex> lock(_mutex);
    _mixer->pause(id);
}

void SdlAudioBackend::resume(int id) {
    std::lock_guard<std::mutex> lock(_mutex);
    _mixer->resume(id);
}

void SdlAudioBackend::setVolume(int id, float volume) {
    std::lock_guard<std::mutex> lock(_mutex);
    _mixer->setVolume(id, volume);
}

void SdlAudioBackend::shutdown() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _mixer->stopAll();
    }
    uncacheAll();
}

void SdlAudioBackend::mixLocked(float* out, size_t frames) {
    _finished.clear();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _mixer->mix(out, frames, &_finished);
    }
    // Outside the lock: the engine may call back into stop() from the main thread meanwhile.
    for (int id : _finished) AudioEngine::notifyFinished(id);
}

void SdlAudioBackend::fill(void* self, uint8_t* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const size_t frames = static_cast<size_t>(length) / (sizeof(float) * static_cast<size_t>(backend->_channels));
    backend->mixLocked(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::mixForTests(float* out, size_t frames) {
    // Stops the device's own thread from mixing meanwhile, so that the test sees every frame.
    if (_device) SDL_LockAudioDevice(_device);
    mixLocked(out, frames);
    if (_device) SDL_UnlockAudioDevice(_device);
}

} // namespace eng
