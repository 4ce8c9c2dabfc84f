// Boots the real game headless on a fresh writable folder and plays it: frames, taps, drags, keys, store, logs.
#include "support/GameHarness.h"

#include "NativeAppInit.h"
#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/desktop/Boot.h"
#include "engine/desktop/NodePath.h"
#include "engine/desktop/SceneDump.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace harness {

// Gives each test a game of its own by clearing the director and the touch input both before the
// boot and after the test, so that nothing carries over through these process-wide objects. boot()
// passes the real start-up hook and an optional view to the desktop boot code; the remaining
// methods look up the live engine objects on each call and cache none.
GameHarness::GameHarness(const BootOptions& options) : _options(options) {
    eng::Director::resetForTests();
    eng::TouchInput::resetForTests();
    if (_options.bootNow) boot();
}

GameHarness::~GameHarness() {
    eng::Director::resetForTests();
    eng::TouchInput::resetForTests();
    releaseApplicationForTests();
    dropGameSingletons();
}

bool GameHarness::boot() {
    // A repeated call does not run the hook again; after a failure the flag is still false, so
    // another call tries once more.
    if (_booted) return true;
    eng::GLView* view = nullptr;
    // Both sides must be positive: 1080 by 0 still passes a null view, and the game then makes its
    // own.
    if (_options.frameSize.width > 0 && _options.frameSize.height > 0)
        view = eng::GLView::create("Tessarin", _options.frameSize);
    _booted = eng::desktop::boot(&nativeAppInit, view);
    if (!_booted) eng::log("harness: the game did not start");
    return _booted;
}

eng::Scene* GameHarness::scene() const { return eng::Director::getInstance()->getRunningScene(); }

eng::Node* GameHarness::find(const std::string& path) const {
    return eng::desktop::findNodeByPath(scene(), path);
}

eng::UserDefault* GameHarness::store() const { return eng::UserDefault::getInstance(); }

eng::AudioRecorder& GameHarness::audio() const { return eng::AudioEngine::recorder(); }

std::string GameHarness::dumpJson() const { return eng::desktop::dumpStateJson(); }

} // namespace harness
