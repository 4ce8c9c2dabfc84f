// Drives the running game frame by frame with fixed time steps: fingers, keys and the life-cycle hooks.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/input/EventKeyboard.h"

namespace eng::desktop {

/// Every gesture ends with one frame stepped after its last event, so that what it set off has run once.
/// Frames advance the clock too when it is fixed (Clock::setFixed), so that timed game logic sees the
/// same time as the frames.
class Driver {
public:
    static constexpr float kDefaultFrameTime = 1.f / 60.f;

    explicit Driver(float frameTime = kDefaultFrameTime) : _frameTime(frameTime) {}

    float frameTime() const { return _frameTime; }
    void step(int frames = 1);
    /// As many frames as cover the time (at least one for a positive time).
    void wait(double seconds);

    /// Finger down at a design point, one frame, finger up, one frame.
    void tap(Vec2 designPoint, int touchId = 0);
    /// Taps the centre of the node's bounding box; false (and nothing sent) when the path finds no node.
    bool tapNode(const std::string& path, int touchId = 0);
    /// Down at `from`, `moves` moves along the straight line one frame apart (the last one at `to`), up.
    void drag(Vec2 from, Vec2 to, int moves = 10, int touchId = 0);

    void down(int touchId, Vec2 designPoint);
    void move(int touchId, Vec2 designPoint);
    void up(int touchId, Vec2 designPoint);
    void cancel(int touchId, Vec2 designPoint);

    /// Press, one frame, release, one frame.
    void key(EventKeyboard::KeyCode code);
    void keyDown(EventKeyboard::KeyCode code);
    void keyUp(EventKeyboard::KeyCode code);
    void pressBack() { key(EventKeyboard::KeyCode::KEY_BACK); }

    /// The delegate's background and foreground hooks, as the platform calls them.
    void enterBackground();
    void enterForeground();

private:
    float _frameTime;
};

} // namespace eng::desktop
