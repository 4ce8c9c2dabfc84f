// A stand-in screen for the shell's tests: records the touches that reach it and the mode it entered with.
#pragma once

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "framework/helper/GameData.h"
#include "framework/ui/BasicLayer.h"

// Keeps the ids of touches that begin and end on it, the number of its entries and the game mode
// read at the latest one, so that a test can see what got through to a screen. init() hangs the
// listener on the scene graph; onEnter() takes the mode after the base class has run.
class ProbeScreen : public BasicLayer {
public:
    static ProbeScreen* create() { return eng::createAndInit<ProbeScreen>(); }

    bool init() override {
        if (!BasicLayer::init()) return false;
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            began.push_back(t->getID());
            // Claims the touch; without a true here its end would not be delivered and ended would
            // stay empty.
            return true;
        };
        listener->onTouchEnded = [this](eng::Touch* t, eng::Event*) { ended.push_back(t->getID()); };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    void onEnter() override {
        BasicLayer::onEnter();
        ++enters;
        modeAtEnter = GameData::getInstance()->getGameMode();
    }

    std::vector<int> began;
    std::vector<int> ended;
    int enters = 0;
    // Stays -1 until the first onEnter(), so mode 0 is told apart from no entry.
    int modeAtEnter = -1;
};
