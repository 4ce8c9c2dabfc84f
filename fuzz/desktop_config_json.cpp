// Fuzz target: the JSON reader of the desktop Java part (its settings, remote values and local state
// files), run in the embedded JVM. Malformed input must be rejected quietly; any other exception escaping
// the reader is a fault. Sanitizer builds skip it: the JVM's own signal handling does not mix with them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/jni/JniHelper.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESSARIN_FUZZ_NO_JVM 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARIN_FUZZ_NO_JVM 1
#endif
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef TESSARIN_FUZZ_NO_JVM
    (void)data;
    (void)size;
    return 0;
#else
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, "org/tessarin/app/desktop/DesktopControl", "checkJson",
                                             "(Ljava/lang/String;)Z")) {
        std::fprintf(stderr, "the Java part's JSON reader is not available\n");
        std::abort();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    jstring arg = eng::JniHelper::newString(info.env, text);
    if (!arg) std::abort();
    info.env->CallStaticBooleanMethod(info.classID, info.methodID, arg);
    if (info.env->ExceptionCheck()) {
        info.env->ExceptionDescribe();
        std::abort();
    }
    info.env->DeleteLocalRef(arg);
    info.env->DeleteLocalRef(info.classID);
    return 0;
#endif
}
