// Starting the game library the way the platform does: the initialisation hook, then the delegate's hooks.
#include "engine/desktop/Boot.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng::desktop {

bool boot(AppInitHook hook, GLView* view) {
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
    if (view) Director::getInstance()->setOpenGLView(view);
    if (!app->applicationDidFinishLaunching()) {
        log("desktop: launching failed");
        return false;
    }
    return true;
}

} // namespace eng::desktop
