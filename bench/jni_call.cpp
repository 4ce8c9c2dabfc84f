// Cost of one platform wrapper call through the embedded JVM (lookup, call, conversion, release), and its parts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/jni/JniHelper.h"
#include "engine/platform/FileUtils.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/CJavaHelper.h"
#include "framework/platform/PlatformHelper.h"

namespace {

// The Java part reads and writes in the writable folder: give it a throw-away one before the JVM starts.
bool startJvm() {
    static const bool started = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "tessarin-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) return false;
        eng::FileUtils::getInstance()->setWritablePath(dir + "/");
        return eng::JniHelper::ensureStarted();
    }();
    return started;
}

// ()I on the advertising bridge: the Java side only reads a field, so this is the bridge's own cost.
void BM_WrapperCallInt(benchmark::State& state) {
    if (!startJvm()) {
        state.SkipWithError("no JVM");
        return;
    }
    AdmobManager* ads = AdmobManager::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(ads->getVideoLoadErrorCode());
}
BENCHMARK(BM_WrapperCallInt);

// A string each way: a remote value by key (absent, so Java answers "").
void BM_WrapperCallStringString(benchmark::State& state) {
    if (!startJvm()) {
        state.SkipWithError("no JVM");
        return;
    }
    PlatformHelper* platform = PlatformHelper::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(platform->getRemoteString("event_online2"));
}
BENCHMARK(BM_WrapperCallStringString);

// A method the class lacks: the lookup fails and the wrapper answers its default.
void BM_WrapperCallMissingMethod(benchmark::State& state) {
    if (!startJvm()) {
        state.SkipWithError("no JVM");
        return;
    }
    CJavaHelper helper(PlatformHelper::kClassPath);
    for (auto _ : state) benchmark::DoNotOptimize(helper.call_Java_Int_Void("noSuchMethod"));
}
BENCHMARK(BM_WrapperCallMissingMethod);

// The lookup alone (class, method id, release of the class reference).
void BM_StaticMethodLookup(benchmark::State& state) {
    if (!startJvm()) {
        state.SkipWithError("no JVM");
        return;
    }
    for (auto _ : state) {
        eng::JniMethodInfo info;
        bool found = eng::JniHelper::getStaticMethodInfo(info, AdmobManager::kClassPath, "getVideoLoadErrorCode", "()I");
        if (found) info.env->DeleteLocalRef(info.classID);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StaticMethodLookup);

} // namespace
