// The one scene: screens come and go below an overlay node that lets one finger at a time through.
#pragma once

#include <set>

#include "engine/scene/Scene.h"

namespace eng {
class Event;
class Touch;
} // namespace eng

class MainScene : public eng::Scene {
public:
    static constexpr int kOverlayZOrder = 1000000;
    static constexpr const char* kDelayResumeKeyboardKey = "__delay_resume_keyboard__";

    static MainScene* create();
    ~MainScene() override;

    bool init() override;
    void onEnter() override;
    /// Removes every child but the overlay node, which survives every screen change.
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// The touch-filter switch: while off, every touch is stopped at the overlay node.
    void onTouchEnabled(bool enabled) { touchFilterOn = enabled; }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onEnterBack(eng::Ref* object);
    void onEnterFore(eng::Ref* object);

    eng::Node* getOverlayNode() const { return overlay; }
    int getTouchCount() const { return touchCount; }

private:
    int touchCount = 0;
    bool touchFilterOn = true;
    eng::Node* overlay = nullptr;
    // The ids of the touches counted, so that the end of a touch from before a reset is not counted.
    std::set<int> touchesDown;

    void resetTouchCount();
};
