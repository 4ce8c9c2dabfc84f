// What the desktop window's events mean to the game: fingers, keys, background and foreground, resizes.
#include "engine/desktop/WindowEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/EditBox.h"

namespace eng::desktop {

using KeyCode = EventKeyboard::KeyCode;

Size fitFrameToDisplay(const Size& frame, const Size& usable) {
    if (frame.width <= 0.f || frame.height <= 0.f) return frame;
    if (usable.width <= 0.f || usable.height <= 0.f) return frame;
    if (frame.width <= usable.width && frame.height <= usable.height) return frame;
    const float scale = std::min(usable.width / frame.width, usable.height / frame.height);
    return Size(std::max(1.f, std::floor(frame.width * scale)), std::max(1.f, std::floor(frame.height * scale)));
}

KeyCode keyCodeOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::KEY_BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
    case SDLK_TAB: return KeyCode::KEY_TAB;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_DELETE: return KeyCode::KEY_DELETE;
    case SDLK_MENU: return KeyCode::KEY_MENU;
    case SDLK_HOME: return KeyCode::KEY_HOME;
    case SDLK_END: return KeyCode::KEY_END;
    case SDLK_PAGEUP: return KeyCode::KEY_PG_UP;
    case SDLK_PAGEDOWN: return KeyCode::KEY_PG_DOWN;
    case SDLK_INSERT: return KeyCode::KEY_INSERT;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    default: return KeyCode::KEY_NONE;
    }
}

void WindowEvents::setPixelScale(float sx, float sy) {
    _scaleX = sx > 0.f ? sx : 1.f;
    _scaleY = sy > 0.f ? sy : 1.f;
}

Vec2 WindowEvents::framePoint(int x, int y) const {
    return Vec2(static_cast<float>(x) * _scaleX, static_cast<float>(y) * _scaleY);
}

void WindowEvents::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: _close = true; break;
    case SDL_MOUSEBUTTONDOWN: mouseButton(event.button, true); break;
    case SDL_MOUSEBUTTONUP: mouseButton(event.button, false); break;
    case SDL_MOUSEMOTION: mouseMotion(event.motion); break;
    case SDL_KEYDOWN: key(event.key, true); break;
    case SDL_KEYUP: key(event.key, false); break;
    case SDL_TEXTINPUT:
        // Typed text belongs to the focused edit box, if any.
        if (!_background) ui::EditBox::dispatchTextInput(event.text.text);
        break;
    case SDL_WINDOWEVENT: windowEvent(event.window); break;
    default: break;
    }
}

void WindowEvents::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    int finger = -1;
    if (e.button == SDL_BUTTON_LEFT) finger = 0;
    else if (e.button == SDL_BUTTON_RIGHT || e.button == SDL_BUTTON_MIDDLE) finger = 1;
    if (finger < 0) return;
    // While in the background nothing new starts; the window is not the player's focus.
    if (down && _background) return;
    const Vec2 p = framePoint(e.x, e.y);
    if (down) {
        if (_down[finger]) return; // the other of the two buttons of finger 1 is already held
        _down[finger] = true;
        TouchInput::touchesBegan(finger, p);
    } else {
        if (!_down[finger]) return;
        _down[finger] = false;
        TouchInput::touchesEnded(finger, p);
    }
}

void WindowEvents::mouseMotion(const SDL_MouseMotionEvent& e) {
    const Vec2 p = framePoint(e.x, e.y);
    for (int finger = 0; finger < 2; ++finger) {
        if (_down[finger]) TouchInput::touchesMoved(finger, p);
    }
}

void WindowEvents::key(const SDL_KeyboardEvent& e, bool down) {
    // While an edit box is focused, Backspace and Return edit it instead of reaching the game.
    if (ui::EditBox* box = ui::EditBox::focused(); box && down && !_background) {
        if (e.keysym.sym == SDLK_BACKSPACE) {
            _editingKeys.insert(e.keysym.sym);
            box->deleteBackward();
            return;
        }
        if (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) {
            _editingKeys.insert(e.keysym.sym);
            if (!e.repeat) box->sendReturn();
            return;
        }
    }
    // A release of a key the box took: the game never saw it go down, so it must not see it come up.
    if (!down && _editingKeys.erase(e.keysym.sym)) return;
    if (e.repeat) return; // held keys report one press, as a phone's buttons do
    const KeyCode code = keyCodeOf(e.keysym.sym);
    if (code == KeyCode::KEY_NONE) return;
    if (down && _background) return;
    if (down)
        TouchInput::keyPressed(code);
    else
        TouchInput::keyReleased(code);
}

void WindowEvents::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: _close = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (_onResize) _onResize();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _focused = false;
        updateLifeCycle();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _focused = true;
        updateLifeCycle();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        _minimised = true;
        updateLifeCycle();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        _minimised = false;
        updateLifeCycle();
        break;
    default: break;
    }
}

void WindowEvents::updateLifeCycle() {
    const bool background = !_focused || _minimised;
    if (background == _background) return;
    _background = background;
    Application* app = Application::getInstance();
    if (background) {
        // Every claimed finger gets its end before the game goes quiet, as on a phone.
        _down[0] = _down[1] = false;
        TouchInput::cancelAll();
        if (app) app->applicationDidEnterBackground();
    } else if (app) {
        app->applicationWillEnterForeground();
    }
}

} // namespace eng::desktop
