// The base of the game's application delegate: launch and life-cycle hooks, and the desktop frame loop.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The delegate made last (and not yet destroyed), or null.
    static Application* getInstance();

    /// Asked before the view exists; sets GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    /// The engine is up: create the view if needed and run the first scene. False aborts the start.
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    /// The view's frame became `width` by `height` pixels (a desktop window was resized); the view has
    /// its new frame size already, the design resolution is the delegate's to recompute.
    virtual void applicationScreenSizeChanged(int /*width*/, int /*height*/) {}

    /// Launches and runs real-time frames until the director ends or the window closes; the exit code.
    int run();
};

} // namespace eng
