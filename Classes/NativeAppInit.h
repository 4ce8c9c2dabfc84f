// The library's initialisation hook, as the platform (and the desktop runner and tests) call it.
#pragma once

#include <jni.h>

/// Logs the hook under the tag "main", creates a new application delegate and destroys the previous one.
extern "C" __attribute__((visibility("default"))) void nativeAppInit(JNIEnv* env);

/// Destroys the delegate the hook made last (tests end a boot with it; the platform never does).
void releaseApplicationForTests();
