// Ending the process while a Java thread keeps calling back: "explicit" shuts the JVM down by hand,
// "at_exit" leaves it to process exit. Either way callbacks that arrive too late are dropped and the
// process ends cleanly (exit status 0, no hang, no crash).
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/platform/CJavaHelper.h"
#include "framework/platform/PlatformHelper.h"

// Under AddressSanitizer the JVM must keep its own signal handlers (it uses SIGSEGV on purpose) and it
// leaks by design at exit; these options let the sanitizer build run it. Unused in other builds.
extern "C" __attribute__((used)) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0:detect_leaks=0";
}

namespace {

std::atomic<long> g_admitted{0};
std::atomic<long> g_dropped{0};
std::atomic<long> g_ranOnMain{0};
std::mutex g_outputMutex;
std::string g_output;

void JNICALL tick(JNIEnv*, jclass) {
    eng::JniHelper::CallbackScope scope;
    if (!scope) {
        ++g_dropped;
        return;
    }
    ++g_admitted;
    eng::JniHelper::postToMainThread([] { ++g_ranOnMain; });
}

int fail(const char* what) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool atExit = argc > 1 && std::strcmp(argv[1], "at_exit") == 0;
    eng::Director* director = eng::Director::getInstance(); // the engine exists before the JVM, as in the game
    eng::JniHelper::setClassPath(TESSARIN_JVM_TEST_CLASS_PATH);
    eng::JniHelper::addVmOption("-Xcheck:jni");
    eng::JniHelper::setVmOutputHook([](const std::string& text) {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        g_output += text;
    });
    eng::JniHelper::addNativeMethods("org/tessarin/probe/Spinner", {{"tick", "()V", reinterpret_cast<void*>(&tick)}});

    CJavaHelper spinner("org/tessarin/probe/Spinner");
    spinner.call_Java_Void_Void("start");
    while (g_admitted.load() < 1000) std::this_thread::yield();
    if (atExit) return 0; // the exit-time shutdown must cope with the spinning thread

    eng::JniHelper::shutdown();
    if (!eng::JniHelper::isShutDown() || eng::JniHelper::getJavaVM()) return fail("the JVM is still there");
    const long admitted = g_admitted.load();
    // Everything admitted before the door closed was queued; it runs on the main thread's next frame.
    director->step(1.0f / 60.0f);
    if (g_ranOnMain.load() != admitted) return fail("admitted callbacks were lost");
    // From now on nothing is admitted, and no question reaches Java.
    {
        eng::JniHelper::CallbackScope late;
        if (late) return fail("a callback was admitted after shutdown");
    }
    if (PlatformHelper::getInstance()->isNetworkConnected()) return fail("a question reached the JVM");
    if (spinner.call_Java_Int_Void("anything") != 0) return fail("a lookup succeeded");
    if (eng::JniHelper::ensureStarted()) return fail("the JVM started again");
    director->step(1.0f / 60.0f);
    if (g_admitted.load() != admitted || g_ranOnMain.load() != admitted) return fail("work arrived after shutdown");
    std::lock_guard<std::mutex> lock(g_outputMutex);
    if (!g_output.empty()) {
        std::fprintf(stderr, "The JVM printed:\n%s\n", g_output.c_str());
        return 1;
    }
    std::printf("shutdown clean: %ld callbacks admitted, %ld dropped\n", admitted, g_dropped.load());
    return 0;
}
