// Starting the game library the way the platform does: the initialisation hook, then the delegate's hooks.
#include "engine/desktop/Boot.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng::desktop {

// Boots the library in two halves that share the application singleton: the hook creates it and
// its drawing-context attributes are set, then finishLaunching hands over the view and launches.
// The halves are separate so that a caller can make its view in between.
bool startApplication(AppInitHook hook) {
    if (!hook) {
        log("desktop: no initialisation hook to start");
        return false;
    }
    hook(nullptr);
    Application* app = Application::getInstance();
    if (!app) {
        log("desktop: the initialisation hook made no application");
        return false;
    }
    app->initGLContextAttrs();
    return true;
}

bool finishLaunching(GLView* view) {
    Application* app = Application::getInstance();
    if (!app) return false;
    if (view) Director::getInstance()->setOpenGLView(view);
    if (!app->applicationDidFinishLaunching()) {
        log("desktop: launching failed");
        return false;
    }
    return true;
}

// The && keeps launching from being tried when the first half failed.
bool boot(AppInitHook hook, GLView* view) { return startApplication(hook) && finishLaunching(view); }

} // namespace eng::desktop
