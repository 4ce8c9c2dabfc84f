// Entry of the JVM suites: CheckJNI on before the first test starts the JVM, and a clean shutdown after the last.
#include <gtest/gtest.h>

#include <cstdio>

#include "JvmTestSupport.h"
#include "engine/jni/JniHelper.h"

// Under AddressSanitizer the JVM must keep its own signal handlers (it uses SIGSEGV on purpose) and it
// leaks by design at exit; these options let the sanitizer build run it. Unused in other builds.
extern "C" __attribute__((used)) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0:detect_leaks=0";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    jvmtest::configureJvm();
    int result = RUN_ALL_TESTS();
    eng::JniHelper::shutdown();
    const std::string printed = jvmtest::takeVmOutput();
    if (!printed.empty()) {
        std::fprintf(stderr, "The JVM printed while shutting down:\n%s\n", printed.c_str());
        result = 1;
    }
    return result;
}
