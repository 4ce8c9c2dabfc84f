// What the desktop window's events mean to the game: fingers, keys, background and foreground, resizes.
#pragma once

#include <SDL2/SDL_events.h>

#include <functional>
#include <set>

#include "engine/base/Types.h"
#include "engine/input/EventKeyboard.h"

namespace eng::desktop {

/// The window's size for a wanted frame on a display whose usable area is `usable` (both in pixels):
/// the frame itself when it fits, else the largest size with its aspect ratio that does (never below
/// 1 by 1). A zero usable area (unknown display) leaves the frame as it is.
Size fitFrameToDisplay(const Size& frame, const Size& usable);

/// The game's key for a key of the keyboard: Escape and Backspace are the back key; KEY_NONE for keys
/// the game has no code for.
EventKeyboard::KeyCode keyCodeOf(SDL_Keycode key);

/// Turns window events into touches (through TouchInput), keys, and the application's background and
/// foreground hooks. The first mouse button is finger 0; the second or third button held is finger 1, so
/// that two fingers can be tried with a mouse. Losing the focus or being minimised is the background
/// (every finger down gets its cancel first); getting the focus back while not minimised is the
/// foreground. The hooks alternate: never two backgrounds in a row.
class WindowEvents {
public:
    /// Frame pixels per window point (a high-density display draws more pixels than it has points).
    void setPixelScale(float sx, float sy);
    /// Called when the window's size changed, before any later event is handled.
    void setResizeCallback(std::function<void()> callback) { _onResize = std::move(callback); }

    void handle(const SDL_Event& event);

    bool closeRequested() const { return _close; }
    bool inBackground() const { return _background; }
    bool isFingerDown(int finger) const { return finger >= 0 && finger < 2 && _down[finger]; }

private:
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void windowEvent(const SDL_WindowEvent& e);
    void key(const SDL_KeyboardEvent& e, bool down);
    void updateLifeCycle();
    Vec2 framePoint(int x, int y) const;

    float _scaleX = 1.f;
    float _scaleY = 1.f;
    bool _down[2] = {false, false};
    bool _focused = true;
    bool _minimised = false;
    bool _background = false;
    bool _close = false;
    std::set<SDL_Keycode> _editingKeys; // went down into an edit box: their release is the box's too
    std::function<void()> _onResize;
};

} // namespace eng::desktop
