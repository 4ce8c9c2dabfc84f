// Sound switches over the engine's audio: effects play only while the sound switch is on.
#include "framework/helper/Audio.h"

#include <algorithm>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace {
// Puts two stored switches, music and sound, in front of the engine's audio calls. The switches
// are read when the instance is made and written back when they change. Started effects leave
// their ids in a list, which lets stopAllEffects end them without ending the music. Numbered
// effects step through a range of files and play through playEffect, so they obey the sound switch
// as well.
Audio* s_audio = nullptr;
constexpr const char* kMusicKey = "music";
constexpr const char* kSoundKey = "sound";
// Effects are short; only the recent ones can still be playing when stopAllEffects spares the music.
constexpr size_t kRememberedEffects = 64;
} // namespace

Audio* Audio::getInstance() {
    if (!s_audio) s_audio = new Audio();
    return s_audio;
}

void Audio::purgeInstance() {
    delete s_audio;
    s_audio = nullptr;
}

Audio::Audio() { readSwitches(); }

void Audio::readSwitches() {
    auto* store = eng::UserDefault::getInstance();
    // A switch that was never stored counts as on.
    musicCanPlay = store->getBoolForKey(kMusicKey, true);
    soundCanPlay = store->getBoolForKey(kSoundKey, true);
}

void Audio::init() {
    // Forgets the click and music files, so initClickFile and initMusicFile have to be called
    // after this, not before. The numbered effects stay registered.
    readSwitches();
    musicStarted = false;
    clickFile.clear();
    musicFile.clear();
}

void Audio::initClickFile(const std::string& file) { clickFile = file; }

void Audio::initMusicFile(const std::string& file) { musicFile = file; }

void Audio::initKeepFile(const std::string& name, const std::string& format, int minIndex, int maxIndex,
                         int resetSeconds) {
    KeepEffect effect;
    effect.format = format;
    effect.minIndex = minIndex;
    effect.maxIndex = maxIndex;
    effect.current = minIndex;
    effect.resetSeconds = resetSeconds;
    effect.lastPlayTime = 0;
    // Registering a name again replaces its entry and starts the numbering over at minIndex.
    keepEffects[name] = effect;
}

bool Audio::getMusicCanPlay() { return musicCanPlay; }

bool Audio::getSoundCanPlay() { return soundCanPlay; }

void Audio::setMusicCanPlay(bool on) {
    if (musicCanPlay == on) return;
    musicCanPlay = on;
    if (!on) {
        // Switching off only pauses. Switching on therefore resumes music that was started before,
        // and plays musicFile from the beginning only if none was.
        pauseBackgroundMusic();
    } else if (musicStarted) {
        eng::AudioEngine::resumeBackgroundMusic();
    } else {
        musicStarted = true;
        if (!musicFile.empty()) eng::AudioEngine::playBackgroundMusic(musicFile, true);
    }
    eng::UserDefault::getInstance()->setBoolForKey(kMusicKey, on);
}

void Audio::setSoundCanPlay(bool on) {
    if (soundCanPlay == on) return;
    soundCanPlay = on;
    eng::UserDefault::getInstance()->setBoolForKey(kSoundKey, on);
}

void Audio::pauseBackgroundMusic() { eng::AudioEngine::pauseBackgroundMusic(); }

void Audio::resumeBackgroundMusic() {
    if (musicCanPlay) eng::AudioEngine::resumeBackgroundMusic();
}

void Audio::playMusic(const std::string& file, bool loop) {
    if (!musicCanPlay) return;
    musicStarted = true;
    eng::AudioEngine::stopBackgroundMusic(false);
    eng::AudioEngine::playBackgroundMusic(file, loop);
}

unsigned int Audio::playEffect(const std::string& file, bool loop) {
    if (!soundCanPlay) return kNoEffect;
    int id = eng::AudioEngine::play2d(file, loop, 1.0f, 1.0f);
    // A negative id means that nothing was started, so it is not remembered. At 64 entries the
    // oldest makes room for the new one.
    if (id >= 0) {
        if (effectIds.size() >= kRememberedEffects) effectIds.erase(effectIds.begin());
        effectIds.push_back(id);
    }
    return static_cast<unsigned int>(id);
}

void Audio::stopEffect(unsigned int id) {
    if (id == 0 || !soundCanPlay) return;
    eng::AudioEngine::stop(static_cast<int>(id));
}

void Audio::stopAllEffects() {
    // Stopping everything is possible only while no music was started, since stopAll would end the
    // music too.
    if (!musicStarted) {
        eng::AudioEngine::stopAll();
    } else {
        for (int id : effectIds) eng::AudioEngine::stop(id);
    }
    effectIds.clear();
}

void Audio::preloadEffect(const std::string& file) {
    if (!soundCanPlay) return;
    eng::AudioEngine::preload(file, [](bool) {});
}

void Audio::playClickEffect() {
    if (!clickFile.empty()) playEffect(clickFile, false);
}

void Audio::playKeepEffect(const std::string& name) {
    auto it = keepEffects.find(name);
    if (it == keepEffects.end()) return;
    KeepEffect& effect = it->second;
    // With a range of 1 to 3 and resetSeconds 2, quick calls play 1, 2, 3, 3, and a pause of more
    // than 2 seconds starts again at 1. With resetSeconds 0 the calls play 1, 2, 3, 1.
    if (effect.resetSeconds > 0) {
        eng::LocalDate date = eng::Clock::localDate();
        int now = date.hour * 3600 + date.minute * 60 + date.second;
        if (now - effect.lastPlayTime > effect.resetSeconds) effect.current = effect.minIndex;
        effect.lastPlayTime = now;
        // std::clamp is undefined when the lower bound exceeds the upper, so a reversed range
        // skips it.
        if (effect.maxIndex >= effect.minIndex)
            effect.current = std::clamp(effect.current, effect.minIndex, effect.maxIndex);
    } else if (effect.current > effect.maxIndex) {
        effect.current = effect.minIndex;
    }
    // Only the first "%d" is replaced, so a format is never handed to printf.
    std::string path;
    size_t at = effect.format.find("%d");
    if (at == std::string::npos) {
        path = effect.format;
    } else {
        // The 2 is the length of "%d": "key%d.ogg" with current 3 becomes "key3.ogg".
        path = effect.format.substr(0, at) + std::to_string(effect.current) + effect.format.substr(at + 2);
    }
    playEffect(path, false);
    // Moves on even when the sound switch kept the effect silent. The number may end up one past
    // maxIndex, which the next call corrects before using it.
    effect.current += 1;
}
