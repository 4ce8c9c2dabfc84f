// Instant actions: visibility, placing, removal from the parent and callbacks.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace eng {

// clone keeps the type, while reverse is declared to return only an ActionInstant, so code that
// reverses a Show must not count on getting a Show back.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    std::string getDescription() const override { return "Show"; }
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// As with Show, the result of reverse is typed only as ActionInstant, although clone gives a Hide.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    std::string getDescription() const override { return "Hide"; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    std::string getDescription() const override { return "ToggleVisibility"; }
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;
};

/// Takes the target out of its parent; with cleanup (the default) its actions and timers end for good.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    // The default for cleanup belongs to create alone; a caller of init has to pass the flag.
    bool init(bool cleanup);
    std::string getDescription() const override { return "RemoveSelf"; }
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

private:
    bool _cleanup = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    std::string getDescription() const override { return "Place"; }
    Place* clone() const override;
    Place* reverse() const override;
    void update(float t) override;

private:
    Vec2 _position;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& callback);
    bool init(const std::function<void()>& callback);
    std::string getDescription() const override { return "CallFunc"; }
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    // The callback may run any code, even code that starts again the action this one is part of.
    // Sequence, Spawn and Repeat therefore compare their start count after a child's update before
    // they touch their own state again.
    void update(float t) override;

private:
    // Held by value, so objects the callback captures by value live at least as long as this copy
    // does. A captured raw pointer is not kept alive by it.
    std::function<void()> _callback;
};

/// A callback given the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& callback);
    bool init(const std::function<void(Node*)>& callback);
    std::string getDescription() const override { return "CallFuncN"; }
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

private:
    // The node comes in as an argument, so one callback can serve actions on many nodes without
    // capturing any of them.
    std::function<void(Node*)> _callback;
};

} // namespace eng
