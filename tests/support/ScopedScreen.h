// Stands a test's own screen in for a screen type for the life of one test, then puts the real one back.
#pragma once

#include "SceneManager.h"

namespace harness {

class ScopedScreen {
public:
    ScopedScreen(eSceneType type, SceneManager::ScreenFactory factory)
        : _type(type), _saved(SceneManager::registeredScreen(type)) {
        SceneManager::registerScreen(type, std::move(factory));
    }
    ~ScopedScreen() { SceneManager::registerScreen(_type, std::move(_saved)); }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    eSceneType _type;
    SceneManager::ScreenFactory _saved;
};

/// The same for the challenge calendar that opens a result.
class ScopedChallengeResultScreen {
public:
    explicit ScopedChallengeResultScreen(SceneManager::ChallengeResultFactory factory)
        : _saved(SceneManager::registeredChallengeResultScreen()) {
        SceneManager::registerChallengeResultScreen(std::move(factory));
    }
    ~ScopedChallengeResultScreen() { SceneManager::registerChallengeResultScreen(std::move(_saved)); }
    ScopedChallengeResultScreen(const ScopedChallengeResultScreen&) = delete;
    ScopedChallengeResultScreen& operator=(const ScopedChallengeResultScreen&) = delete;

private:
    SceneManager::ChallengeResultFactory _saved;
};

} // namespace harness
