// Entry of the JVM suites: CheckJNI on before the first test starts the JVM, and a clean shutdown after the last.
#include <gtest/gtest.h>

#include <cstdio>

#include "JvmTestSupport.h"
#include "engine/jni/JniHelper.h"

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
