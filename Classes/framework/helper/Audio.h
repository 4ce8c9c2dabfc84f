// The one door to sound: the persisted music and sound switches, effects, the button click and effect sequences.
#pragma once

#include <map>
#include <string>
#include <vector>

/// One escalating effect sequence: quick repetitions climb through numbered files.
struct KeepEffect {
    std::string format; // one "%d"
    int minIndex = 0;
    int maxIndex = 0;
    int current = 0;
    int resetSeconds = 0;
    int lastPlayTime = 0; // seconds of the local day
};

class Audio {
public:
    static Audio* getInstance();
    static void purgeInstance();

    virtual void init();
    virtual void initClickFile(const std::string& file);
    virtual void initMusicFile(const std::string& file);
    virtual void initKeepFile(const std::string& name, const std::string& format, int minIndex, int maxIndex,
                              int resetSeconds);
    virtual bool getMusicCanPlay();
    virtual bool getSoundCanPlay();
    virtual void setMusicCanPlay(bool on);
    virtual void setSoundCanPlay(bool on);
    virtual void pauseBackgroundMusic();
    virtual void resumeBackgroundMusic();
    virtual void playMusic(const std::string& file, bool loop);
    /// The engine's effect id, or the all-bits-set id when the sound switch is off.
    virtual unsigned int playEffect(const std::string& file, bool loop);
    virtual void stopEffect(unsigned int id);
    virtual void stopAllEffects();
    virtual void preloadEffect(const std::string& file);
    virtual void playClickEffect();
    virtual void playKeepEffect(const std::string& name);

    static constexpr unsigned int kNoEffect = ~0u;

protected:
    Audio();
    virtual ~Audio() = default;

private:
    void readSwitches();

    bool musicCanPlay = true;
    bool soundCanPlay = true;
    bool musicStarted = false;
    std::string clickFile;
    std::string musicFile;
    std::map<std::string, KeepEffect> keepEffects;

    // Remembering which voices are effects lets stopAllEffects leave music alone once it was started.
    std::vector<int> effectIds;
};
