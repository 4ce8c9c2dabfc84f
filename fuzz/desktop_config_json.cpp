// Fuzz target: the JSON reader of the desktop Java part (its settings, remote values and local state
// files), run in the embedded JVM. Malformed input must be rejected quietly; any other exception escaping
// the reader is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/jni/JniHelper.h"

// Under AddressSanitizer the JVM must keep its own signal handlers (it uses SIGSEGV on purpose) and it
// leaks by design at exit; these options let the sanitizer build run it. Unused in other builds.
extern "C" __attribute__((used)) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0:detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // This target exists to exercise the Java part, so it names its jar whatever the environment says
    // (the sanitizer test run switches the Java part off for everything else).
    static const bool classPathSet = (eng::JniHelper::setClassPath(TESSARIN_JAVA_JAR), true);
    (void)classPathSet;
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
}
