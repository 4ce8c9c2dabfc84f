// Time per frame of a busy screen (about 300 sprites and labels) with the null renderer: the visit and
// the command list alone, no drawing.
#include <benchmark/benchmark.h>

#include "BusyScreen.h"
#include "engine/app/GLView.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"

namespace {

void BM_BusyScreenFrameNull(benchmark::State& state) {
    eng::Director::resetForTests();
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::create("bench", eng::Size(720.f, 1280.f)));
    eng::NullRenderer renderer;
    director->setRenderer(&renderer);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    benchscreen::buildBusyScreen(scene);
    director->step(0.f);
    for (auto _ : state) director->step(1.f / 60.f);
    state.counters["commands"] = double(renderer.drawCount());
    state.counters["vertices"] = double(renderer.getVertices().size());
    eng::Director::resetForTests();
}
BENCHMARK(BM_BusyScreenFrameNull)->Unit(benchmark::kMicrosecond);

} // namespace
