// Shared set-up of the widget tests: a running scene, fingers in design points, frame stepping.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

/// One finger: down, moves and up, each sent through the director's dispatcher as one touch event.
class Finger {
public:
    explicit Finger(int id = 0) : _id(id) {}
    void down(eng::Vec2 p) {
        _touch = eng::RefPtr<eng::Touch>(new eng::Touch());
        _touch->release();  // the RefPtr holds the only reference
        _touch->setTouchInfo(_id, p);
        send(eng::EventTouch::EventCode::BEGAN);
    }
    void move(eng::Vec2 p) {
        _touch->updateLocation(p);
        send(eng::EventTouch::EventCode::MOVED);
    }
    void up(eng::Vec2 p) {
        _touch->updateLocation(p);
        send(eng::EventTouch::EventCode::ENDED);
        _touch->markFinished();
    }
    void cancel() {
        send(eng::EventTouch::EventCode::CANCELLED);
        _touch->markFinished();
    }
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }

private:
    void send(eng::EventTouch::EventCode code) {
        eng::RefPtr<eng::EventTouch> event(new eng::EventTouch(code));
        event->release();
        event->setTouches({_touch.get()});
        eng::Director::getInstance()->getEventDispatcher()->dispatchEvent(event.get());
    }
    int _id;
    eng::RefPtr<eng::Touch> _touch;
};

struct UiTest : ::testing::Test {
    static constexpr float kFrame = 1.f / 60.f;
    void SetUp() override {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->step(0.f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(kFrame);
    }
    harness::TestEnvironment env;
    eng::Scene* scene = nullptr;
};
