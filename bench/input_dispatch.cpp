// Cost of one touch tap through a screen-sized tree: the front-most-first order is rebuilt per event.
#include <benchmark/benchmark.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

/// A scene with `panels` panels of 81 squares each (a board's worth); every panel listens, and every
/// `listenEvery`-th square too. The front panel claims and swallows.
void buildTree(Scene* scene, int panels, int listenEvery) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (int p = 0; p < panels; ++p) {
        Node* panel = Node::create();
        scene->addChild(panel, p % 3);
        for (int i = 0; i < 81; ++i) {
            Node* square = Node::create();
            panel->addChild(square, i % 2);
            if (listenEvery > 0 && i % listenEvery == 0) {
                auto* l = EventListenerTouchOneByOne::create();
                l->onTouchBegan = [](Touch*, Event*) { return false; };
                dispatcher->addEventListenerWithSceneGraphPriority(l, square);
            }
        }
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(p == panels - 1);
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        l->onTouchMoved = [](Touch*, Event*) {};
        l->onTouchEnded = [](Touch*, Event*) {};
        dispatcher->addEventListenerWithSceneGraphPriority(l, panel);
    }
}

void BM_Tap(benchmark::State& state) {
    Director::resetForTests();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    buildTree(scene, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        TouchInput::designBegan(0, Vec2(10, 10));
        TouchInput::designMoved(0, Vec2(12, 12));
        TouchInput::designEnded(0, Vec2(12, 12));
    }
    state.SetItemsProcessed(state.iterations() * 3);
    Director::resetForTests();
}
BENCHMARK(BM_Tap)->Args({4, 0})->Args({4, 9})->Args({12, 3});

} // namespace
