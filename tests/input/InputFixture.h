// Shared set-up of the input tests: a running scene, a call log, and listeners that write to it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace inputtest {

using namespace eng;

/// What a recording touch listener answers and does in onTouchBegan.
struct TouchRole {
    bool claim = true;
    bool swallow = false;
    bool stop = false; // stopPropagation in began
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        TouchInput::resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        dispatcher = Director::getInstance()->getEventDispatcher();
    }
    void TearDown() override {
        TouchInput::resetForTests();
        Director::resetForTests();
    }

    Node* addNode(Node* parent, int z = 0, const std::string& name = "") {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    /// A touch listener on `node` that logs "<name>:began", ":moved", ":ended", ":cancelled".
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, TouchRole role = {}) {
        auto* l = EventListenerTouchOneByOne::create();
        wire(l, name, role);
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    EventListenerTouchOneByOne* listenFixed(int priority, const std::string& name, TouchRole role = {}) {
        auto* l = EventListenerTouchOneByOne::create();
        wire(l, name, role);
        dispatcher->addEventListenerWithFixedPriority(l, priority);
        return l;
    }
    void wire(EventListenerTouchOneByOne* l, const std::string& name, TouchRole role) {
        l->setSwallowTouches(role.swallow);
        l->onTouchBegan = [this, name, role](Touch*, Event* e) {
            calls.push_back(name + ":began");
            if (role.stop) e->stopPropagation();
            return role.claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + ":cancelled"); };
    }

    /// The log since the last take, emptied.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    /// One finger down, moved and up at the design point.
    void tap(int id = 0, Vec2 at = Vec2(10, 10)) {
        TouchInput::designBegan(id, at);
        TouchInput::designMoved(id, at + Vec2(1, 1));
        TouchInput::designEnded(id, at + Vec2(1, 1));
    }

    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace inputtest
