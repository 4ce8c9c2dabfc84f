// Cost of one notification posted to about fifty observers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/notify/NotificationCenter.h"

namespace {

// Times one post to 50 observers while 20 of the same targets also listen under a name that is not
// posted.
void BM_PostToFiftyObservers(benchmark::State& state) {
    auto* nc = eng::NotificationCenter::getInstance();
    nc->removeEverything();
    std::vector<int> targets(50);
    int calls = 0;
    for (int& t : targets) nc->addObserver(&t, "refresh_cell", [&calls](eng::Ref*) { ++calls; });
    for (int i = 0; i < 20; ++i) nc->addObserver(&targets[i], "other", [](eng::Ref*) {});
    for (auto _ : state) {
        nc->postNotification("refresh_cell");
        benchmark::DoNotOptimize(calls);
    }
    // The centre is shared, and the callbacks hold a reference to the local counter, so they must
    // go before it does.
    nc->removeEverything();
}
BENCHMARK(BM_PostToFiftyObservers);

} // namespace
