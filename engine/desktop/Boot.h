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

} // namespace eng::desktop
