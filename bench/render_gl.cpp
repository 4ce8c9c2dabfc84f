// Frames per second of a busy screen (about 300 sprites and labels) drawn offscreen with GL ES 2.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>

#include "BusyScreen.h"
#include "engine/desktop/OffscreenView.h"
#include "engine/scene/Director.h"

namespace {

void BM_BusyScreenFrameGL(benchmark::State& state) {
    eng::Director::resetForTests();
    std::string why;
    auto* view = eng::desktop::OffscreenView::create("bench", eng::Size(720.f, 1280.f), &why);
    if (!view) {
        state.SkipWithError(("no offscreen GL ES context: " + why).c_str());
        return;
    }
    view->setDesignResolutionSize(720.f, 1280.f, eng::ResolutionPolicy::SHOW_ALL);
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(view);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    benchscreen::buildBusyScreen(scene);
    director->step(0.f); // uploads and first builds out of the measurement
    glFinish();
    for (auto _ : state) {
        director->step(1.f / 60.f);
        glFinish(); // the frame is done, not merely queued
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = view->renderer()->lastFrameStats().drawCalls;
    state.counters["commands"] = view->renderer()->lastFrameStats().drawCommands;
    eng::Director::resetForTests();
}
BENCHMARK(BM_BusyScreenFrameGL)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
