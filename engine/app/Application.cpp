// The current application delegate and the frame loop that drives it on the desktop.
#include "engine/app/Application.h"

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
// Keeps the delegate made last and runs its launch hooks, then frames until the director ends or
// the window closes.
Application* g_current = nullptr;
} // namespace

Application::Application() { g_current = this; }

Application::~Application() {
    // Destroying an older delegate leaves a newer one registered.
    if (g_current == this) g_current = nullptr;
}

Application* Application::getInstance() { return g_current; }

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        log("Application: launch failed");
        return 1;
    }
    Director* director = Director::getInstance();
    while (!director->isEnded()) {
        GLView* view = director->getOpenGLView();
        if (view) {
            // Leaves before another frame is run.
            if (view->windowShouldClose()) break;
            view->pollEvents();
        }
        director->mainLoop();
    }
    // Fetched again, as a frame may have changed or dropped the view.
    if (GLView* view = director->getOpenGLView()) view->end();
    director->purge();
    return 0;
}

} // namespace eng
