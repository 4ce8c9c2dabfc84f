// Drives the running game frame by frame with fixed time steps: fingers, keys and the life-cycle hooks.
#include "engine/desktop/Driver.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/desktop/NodePath.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng::desktop {

// Plays the part of the platform for a script: input goes to TouchInput in design points,
// life-cycle calls go to the application, and step runs the frames in which the game reacts. The
// gestures are built from the single events with a step after each one, so that press and release
// fall in different frames. A fixed clock advances before the director's step, so that the frame
// already sees its new time.
void Driver::step(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        if (Clock::isFixed()) Clock::advance(_frameTime);
        director->step(_frameTime);
        AudioEngine::update(_frameTime);
    }
}

// Rounds up to whole frames: 0.02 s at 1/60 s is 1.2 frames, so 2 are stepped.
void Driver::wait(double seconds) {
    if (seconds <= 0) return;
    // A hair below whole frames still counts as whole: 1.0 s at 1/60 s is 60 frames, not 61.
    step(static_cast<int>(std::ceil(seconds / _frameTime - 1e-6)));
}

void Driver::down(int touchId, Vec2 p) { TouchInput::designBegan(touchId, p); }
void Driver::move(int touchId, Vec2 p) { TouchInput::designMoved(touchId, p); }
void Driver::up(int touchId, Vec2 p) { TouchInput::designEnded(touchId, p); }
void Driver::cancel(int touchId, Vec2 p) { TouchInput::designCancelled(touchId, p); }

void Driver::tap(Vec2 p, int touchId) {
    down(touchId, p);
    step();
    up(touchId, p);
    step();
}

// The path is looked up in the scene running at this moment; with no running scene the lookup
// gives null and nothing is sent.
bool Driver::tapNode(const std::string& path, int touchId) {
    Node* node = findNodeByPath(Director::getInstance()->getRunningScene(), path);
    if (!node) return false;
    tap(worldCentreOf(node), touchId);
    return true;
}

void Driver::drag(Vec2 from, Vec2 to, int moves, int touchId) {
    if (moves < 1) moves = 1;
    down(touchId, from);
    step();
    for (int i = 1; i <= moves; ++i) {
        // With 10 moves t runs from 0.1 to 1, so the finger never repeats the start point and its
        // last move is at the end point.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        move(touchId, from + (to - from) * t);
        step();
    }
    up(touchId, to);
    step();
}

void Driver::keyDown(EventKeyboard::KeyCode code) { TouchInput::keyPressed(code); }
void Driver::keyUp(EventKeyboard::KeyCode code) { TouchInput::keyReleased(code); }

void Driver::key(EventKeyboard::KeyCode code) {
    keyDown(code);
    step();
    keyUp(code);
    step();
}

void Driver::enterBackground() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Driver::enterForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

} // namespace eng::desktop
