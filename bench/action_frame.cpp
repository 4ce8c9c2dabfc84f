// Cost of one frame with a few hundred nodes running the game's kinds of actions, some ending and restarting.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

/// A clear effect: a short wait, a pop, a fade and the node removes itself.
void addBlast(Node* parent, int i, int* ended) {
    Node* n = Node::create();
    parent->addChild(n);
    n->runAction(Sequence::create(DelayTime::create(0.03f * (i % 9)), ScaleTo::create(0.1f, 1.2f),
                                  Spawn::create(FadeOut::create(0.2f), MoveBy::create(0.2f, {0, 40}), nullptr),
                                  CallFunc::create([ended] { ++*ended; }), RemoveSelf::create(), nullptr));
}

void BM_FrameWithRunningActions(benchmark::State& state) {
    Director::resetForTests();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* effects = Node::create();
    scene->addChild(effects);
    const int nodes = static_cast<int>(state.range(0));
    int ended = 0;
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        switch (i % 4) {
        case 0:  // the idle piece's bounce hint
            n->runAction(RepeatForever::create(Sequence::create(EaseInOut::create(MoveBy::create(0.3f, {0, 30}), 1.5f),
                                                                EaseInOut::create(MoveBy::create(0.3f, {0, -30}), 1.5f),
                                                                nullptr)));
            break;
        case 1:  // the rotate icon
            n->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)))->setTag(1001);
            break;
        case 2:  // a guide square pulsing
            n->runAction(RepeatForever::create(Sequence::create(FadeIn::create(1.5f), FadeOut::create(1.2f), nullptr)));
            break;
        default:  // a star flying along a curve while turning
            n->runAction(RepeatForever::create(Spawn::create(
                EaseInOut::create(BezierBy::create(1.5f, {{-50, -250}, {100, -250}, {200, 300}}), 0.8f),
                RotateBy::create(1.5f, 365.f), nullptr)));
            break;
        }
    }
    for (int i = 0; i < nodes / 4; ++i) addBlast(effects, i, &ended);
    for (auto _ : state) {
        director->step(1.f / 60.f);
        // Keep the effects topped up as they remove themselves.
        for (int i = static_cast<int>(effects->getChildrenCount()); i < nodes / 4; ++i) addBlast(effects, i, &ended);
        benchmark::DoNotOptimize(ended);
    }
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    Director::resetForTests();
}
BENCHMARK(BM_FrameWithRunningActions)->Arg(300);

} // namespace
