// The desktop window: an SDL2 window with a GL ES 2 context, its events turned into the game's input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/GLView.h"
#include "engine/desktop/WindowEvents.h"
#include "engine/render/gl/GLRenderer.h"

struct SDL_Window;

namespace eng::desktop {

/// Sized to the frame asked for, shrunk to fit the display with the same aspect ratio; resizable, every
/// new size becomes the frame size and reaches the application's screen-size hook. The frame is the
/// drawable's size in pixels. The window has its own GL renderer and makes it the director's.
class SdlWindowView : public GLView {
public:
    /// Null (logged) when SDL has no video or no GL ES 2 context with the drawing-context attributes.
    static SdlWindowView* create(const std::string& title, const Size& frameSize);
    SdlWindowView() = default;
    ~SdlWindowView() override;
    bool initWindow(const std::string& title, const Size& frameSize);

    bool isOpenGLReady() const override { return _context != nullptr; }
    void pollEvents() override;
    void swapBuffers() override;
    bool windowShouldClose() const override { return _events.closeRequested(); }
    void end() override;

    SDL_Window* window() const { return _window; }
    const WindowEvents& events() const { return _events; }

private:
    void onResized();

    std::unique_ptr<GLRenderer> _renderer; // the director's while the window lives
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
    uint64_t _presentedFrames = ~uint64_t(0);
    WindowEvents _events;
};

} // namespace eng::desktop
