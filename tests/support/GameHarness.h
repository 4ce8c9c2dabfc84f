// Boots the real game headless on a fresh writable folder and plays it: frames, taps, drags, keys, store, logs.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/desktop/Driver.h"
#include "engine/platform/AudioRecorder.h"
#include "support/TestEnvironment.h"

namespace eng {
class Node;
class Scene;
class UserDefault;
} // namespace eng

namespace harness {

struct BootOptions {
    /// The frame size of a view made before launch, as the platform's activity makes one; zero leaves
    /// the game to make its own (720 by 1280, as on the desktop).
    eng::Size frameSize;
    /// Boot in the constructor; otherwise call boot() when the test has prepared the store or files.
    bool bootNow = true;
};

/// One per test. Everything a test does goes through the engine's real paths: the library's
/// initialisation hook and the delegate's hooks for start-up and the life cycle, TouchInput for fingers
/// and keys, Director::step with a fixed frame time (1/60 s) for time. Fingers use design points
/// (origin bottom-left, y up). Every gesture ends with one frame stepped after its last event.
class GameHarness : public TestEnvironment {
public:
    GameHarness() : GameHarness(BootOptions{}) {}
    explicit GameHarness(const BootOptions& options);
    ~GameHarness();

    /// Starts the library as the platform does; false (with a log line) when it did not start.
    bool boot();
    bool booted() const { return _booted; }

    void step(int frames = 1) { _driver.step(frames); }
    /// Frames covering the time; when the clock is fixed it advances with them.
    void stepSeconds(double seconds) { _driver.wait(seconds); }

    eng::Scene* scene() const;
    /// A node by name path from the running scene (see eng::desktop::findNodeByPath), or null.
    eng::Node* find(const std::string& path) const;
    /// Taps the centre of the node's bounding box; false when there is no such node.
    bool tap(const std::string& path, int touchId = 0) { return _driver.tapNode(path, touchId); }
    void tapAt(eng::Vec2 designPoint, int touchId = 0) { _driver.tap(designPoint, touchId); }
    /// Down at `from`, `moves` moves one frame apart ending at `to`, up.
    void drag(eng::Vec2 from, eng::Vec2 to, int moves = 10, int touchId = 0) {
        _driver.drag(from, to, moves, touchId);
    }
    /// Single finger events, for gestures the helpers above do not cover; no frame is stepped.
    void touchDown(int touchId, eng::Vec2 p) { _driver.down(touchId, p); }
    void touchMove(int touchId, eng::Vec2 p) { _driver.move(touchId, p); }
    void touchUp(int touchId, eng::Vec2 p) { _driver.up(touchId, p); }
    void pressBack() { _driver.pressBack(); }
    void pressKey(eng::EventKeyboard::KeyCode code) { _driver.key(code); }

    void enterBackground() { _driver.enterBackground(); }
    void enterForeground() { _driver.enterForeground(); }

    eng::UserDefault* store() const;
    eng::AudioRecorder& audio() const;
    /// The scene tree and the store as the desktop program's --dump writes them.
    std::string dumpJson() const;

    eng::desktop::Driver& driver() { return _driver; }

private:
    BootOptions _options;
    eng::desktop::Driver _driver;
    bool _booted = false;
};

} // namespace harness
