// Starting the game library the way the platform does: the initialisation hook, then the delegate's hooks.
#pragma once

#include <jni.h>

#include "engine/app/GLView.h"

namespace eng::desktop {

/// The library's exported initialisation hook (nativeAppInit).
using AppInitHook = void (*)(JNIEnv*);

/// Calls the hook (without a JNI environment: the desktop starts its JVM lazily), asks the new delegate
/// for its drawing-context attributes, hands `view` to the director when one is given (as the platform's
/// activity does; without one the delegate makes its own), and finishes launching. False when the hook
/// made no delegate or launching failed.
bool boot(AppInitHook hook, GLView* view = nullptr);

/// The first half of boot: the hook and the drawing-context attributes, which a view with a GL context
/// must be made after. False when the hook made no delegate.
bool startApplication(AppInitHook hook);
/// The second half: the view (when given) to the director, then launch finished.
bool finishLaunching(GLView* view);

} // namespace eng::desktop
