// Cost of one committed store write: an integer, and a string the size of a saved-game record.
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A scratch writable folder for the whole run, removed at exit.
struct ScratchStore {
    ScratchStore() {
        std::string base = std::filesystem::temp_directory_path().string() + "/tessarin-bench-XXXXXX";
        if (::mkdtemp(base.data())) folder = base + "/";
        eng::FileUtils::getInstance()->setWritablePath(folder);
        eng::UserDefault::getInstance()->resetForTests();
    }
    ~ScratchStore() {
        eng::UserDefault::getInstance()->resetForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

eng::UserDefault* store() {
    static ScratchStore scratch;
    return eng::UserDefault::getInstance();
}

void BM_SetIntegerCommitted(benchmark::State& state) {
    eng::UserDefault* ud = store();
    int value = 0;
    for (auto _ : state) ud->setIntegerForKey("bestScoreNum", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntegerCommitted);

void BM_SetString200Committed(benchmark::State& state) {
    eng::UserDefault* ud = store();
    std::string record(200, '0');
    size_t n = 0;
    for (auto _ : state) {
        record[n++ % record.size()] ^= 1; // a different record each time, as the saved game would be
        ud->setStringForKey("gameInfo", record);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_SetString200Committed);

void BM_GetInteger(benchmark::State& state) {
    eng::UserDefault* ud = store();
    ud->setIntegerForKey("rotate_num", 3);
    for (auto _ : state) benchmark::DoNotOptimize(ud->getIntegerForKey("rotate_num", 3));
}
BENCHMARK(BM_GetInteger);

} // namespace
