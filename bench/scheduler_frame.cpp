// Cost of one frame of a scene with a few hundred nodes running timers, per-frame updates and actions.
#include <benchmark/benchmark.h>

#include "engine/action/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

struct Ticking : eng::Node {
    float total = 0.f;
    void update(float dt) override { total += dt; }
};

/// A looping slide, like the bobbing and pulsing of board effects.
struct Bob : eng::ActionInterval {
    static Bob* create(float duration) {
        auto* a = new Bob();
        a->initWithDuration(duration);
        a->autorelease();
        return a;
    }
    void update(float t) override { getTarget()->setPositionY(10.f * t); }
};

void BM_FrameWithTimedNodes(benchmark::State& state) {
    eng::Director::resetForTests();
    auto* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    const int nodes = static_cast<int>(state.range(0));
    int fired = 0;
    for (int i = 0; i < nodes; ++i) {
        auto* n = eng::createAndInit<Ticking>();
        scene->addChild(n, i % 5);
        if (i % 3 == 0) n->scheduleUpdate();
        n->schedule([&fired](float) { ++fired; }, 0.05f * (i % 7), "tick");
        // A one-shot re-armed every frame, the pattern of delayed resumes and count-ups.
        n->scheduleOnce([&fired](float) { ++fired; }, 0.5f, "delay");
        if (i % 2 == 0) n->runAction(Bob::create(0.25f + 0.05f * (i % 4)));
    }
    int frame = 0;
    for (auto _ : state) {
        director->step(1.f / 60.f);
        if (++frame % 30 == 0) {
            for (eng::Node* child : scene->getChildren()) {
                child->scheduleOnce([&fired](float) { ++fired; }, 0.5f, "delay");
                if (child->getNumberOfRunningActions() == 0) child->runAction(Bob::create(0.25f));
            }
        }
        benchmark::DoNotOptimize(fired);
    }
    eng::Director::resetForTests();
}
BENCHMARK(BM_FrameWithTimedNodes)->Arg(300);

} // namespace
