// The desktop window: an SDL2 window with a GL ES 2 context, its events turned into the game's input.
#include "engine/desktop/SdlWindow.h"

#include <SDL2/SDL.h>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/desktop/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng::desktop {
namespace {

// Room for the title bar and the frame the window manager adds around the drawable.
constexpr int kDecorationAllowance = 48;

} // namespace

// Implements the factory declared in Window.h; a null from create() is passed on, which is the
// caller's cue to run headless.
GLView* createWindowView(const std::string& title, const Size& frameSize) {
    return SdlWindowView::create(title, frameSize);
}

SdlWindowView* SdlWindowView::create(const std::string& title, const Size& frameSize) {
    auto* view = new SdlWindowView();
    // Everything that can fail is in initWindow, so a half-built view can simply be deleted: the
    // destructor calls end(), which releases whatever was acquired.
    if (!view->initWindow(title, frameSize)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

SdlWindowView::~SdlWindowView() { end(); }

// The order matters: hints before the video start, GL attributes before the window, the window
// before the context, and the context made current before the renderer is created. Failures after
// the video start call end() to undo the earlier steps.
bool SdlWindowView::initWindow(const std::string& title, const Size& frameSize) {
    _title = title;
    // GL ES through EGL on X11 too, the same driver path as the offscreen screenshots.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("desktop: no video: %s", SDL_GetError());
        return false;
    }
    // Set only after a successful start, so that end() gives back exactly one SDL_QuitSubSystem
    // for it.
    _videoStarted = true;

    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    // SDL uses these attributes when it creates the window and the context, so setting them later
    // would have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);

    Size usable;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0)
        usable = Size(static_cast<float>(bounds.w), static_cast<float>(bounds.h - kDecorationAllowance));
    // For example, a 1000x2000 frame on a display with 1920x1048 usable leaves 1000 of height
    // after the decoration allowance; the scale is min(1.92, 0.5), so the window opens at
    // 500x1000.
    const Size size = fitFrameToDisplay(frameSize, usable);
    if (size.width != frameSize.width || size.height != frameSize.height)
        log("desktop: the display is %dx%d, so the %gx%g frame opens at %gx%g", bounds.w, bounds.h,
            frameSize.width, frameSize.height, size.width, size.height);

    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        log("desktop: cannot open a window: %s", SDL_GetError());
        end();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        log("desktop: no GL ES 2 context (RGBA %d/%d/%d/%d, depth %d, stencil %d): %s", attrs.redBits,
            attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits, attrs.stencilBits, SDL_GetError());
        end();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Waits for the vertical refresh where the driver allows it, else swaps immediately.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);

    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    SDL_GetWindowSize(_window, &ww, &wh);
    // Mouse events come in window points but the game works in frame pixels: an 800x600 window
    // with a 1600x1200 drawable gets a scale of 2, so a click at (100, 50) lands at (200, 100).
    _events.setPixelScale(ww > 0 ? float(pw) / float(ww) : 1.f, wh > 0 ? float(ph) / float(wh) : 1.f);
    _events.setResizeCallback([this] { onResized(); });
    setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
    _renderer = std::make_unique<GLRenderer>();
    // The director gets a plain pointer while this view keeps the ownership, so end() has to take
    // it back before the renderer is destroyed.
    Director::getInstance()->setRenderer(_renderer.get());
    log("desktop: window %dx%d, frame %dx%d pixels", ww, wh, pw, ph);
    return true;
}

// Runs inside pollEvents, called by _events for a size change, so later events in the same queue
// already use the new scale.
void SdlWindowView::onResized() {
    if (!_window) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    SDL_GetWindowSize(_window, &ww, &wh);
    // A window without a drawable area keeps its last frame size instead of passing zero on to the
    // application.
    if (pw <= 0 || ph <= 0) return;
    // Updated before the early return below, because the size in points can change while the pixel
    // size stays the same.
    _events.setPixelScale(ww > 0 ? float(pw) / float(ww) : 1.f, wh > 0 ? float(ph) / float(wh) : 1.f);
    if (float(pw) == _frameSize.width && float(ph) == _frameSize.height) return;
    setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
    if (Application* app = Application::getInstance()) app->applicationScreenSizeChanged(pw, ph);
    // The scene stands for the visible area; screens made from now on follow the new design size.
    Director* director = Director::getInstance();
    if (Scene* scene = director->getRunningScene()) scene->setContentSize(director->getVisibleSize());
}

void SdlWindowView::pollEvents() {
    if (!_window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) _events.handle(event);
}

void SdlWindowView::swapBuffers() {
    if (!_window || !_context) return;
    // While the frame loop is stopped (the background) nothing was drawn: swapping would show a stale
    // or undefined back buffer.
    const uint64_t frames = Director::getInstance()->getTotalFrames();
    // _presentedFrames starts with all bits set, so the first call swaps even when the frame count
    // is still 0.
    if (frames == _presentedFrames) return;
    _presentedFrames = frames;
    SDL_GL_SwapWindow(_window);
}

// Releases in reverse order of creation. Each step is guarded and clears its own state, so the
// method can run after a partial initWindow, and again from the destructor.
void SdlWindowView::end() {
    if (_renderer) {
        Director* director = Director::getInstance();
        // Another renderer may have been installed since; only this view's own is withdrawn.
        if (director->getRenderer() == _renderer.get()) director->setRenderer(nullptr);
        // GL deletions act on whichever context is current, so this one is made current before the
        // renderer goes, and the context is deleted only afterwards.
        if (_window && _context) SDL_GL_MakeCurrent(_window, _context);
        _renderer.reset();
    }
    if (_context) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoStarted = false;
    }
}

} // namespace eng::desktop
