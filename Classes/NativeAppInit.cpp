// The library's initialisation hook, called by the platform once the library is loaded.
#include "NativeAppInit.h"

#include "GameApplication.h"
#include "engine/base/Log.h"

namespace {
// Kept for the life of the process: nothing is saved at exit, so the delegate is never torn down then.
GameApplication* s_application = nullptr;
} // namespace

extern "C" __attribute__((visibility("default"))) void nativeAppInit(JNIEnv* env) {
    (void)env;
    eng::logTagged("main", "nativeAppInit");
    GameApplication* previous = s_application;
    s_application = new GameApplication();
    delete previous;
}

void releaseApplicationForTests() {
    delete s_application;
    s_application = nullptr;
}
