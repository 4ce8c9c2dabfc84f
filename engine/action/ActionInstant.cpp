// Instant actions: each does its whole work in one update.
#include "engine/action/ActionInstant.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() { return createAndInit<Show>(); }
Show* Show::clone() const { return Show::create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
// The target is null before the start and after stop, so the update then does nothing.
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createAndInit<Hide>(); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAndInit<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
// Toggling twice restores the visibility, so the action is its own reverse.
ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }
void ToggleVisibility::update(float) {
    if (_target) _target->setVisible(!_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAndInit<RemoveSelf>(cleanup); }
// The flag is kept just to be handed to the node on removal and to copies of this action.
bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }
// A removal cannot be undone here, as the former parent is not remembered; the reverse is another
// removal, not null.
RemoveSelf* RemoveSelf::reverse() const { return RemoveSelf::create(_cleanup); }
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) { return createAndInit<Place>(position); }
bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}
Place* Place::clone() const { return Place::create(_position); }
// The position before the move is not stored, so the reverse places the node at the same spot
// again.
Place* Place::reverse() const { return Place::create(_position); }
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

CallFunc* CallFunc::create(const std::function<void()>& callback) { return createAndInit<CallFunc>(callback); }
// Keeps its own copy of the callback, so what it captures by value lives as long as the action,
// while anything captured by reference must outlive it.
bool CallFunc::init(const std::function<void()>& callback) {
    _callback = callback;
    return true;
}
CallFunc* CallFunc::clone() const { return CallFunc::create(_callback); }
// The reverse runs the same callback; an effect that should be undone needs a callback of its own.
CallFunc* CallFunc::reverse() const { return CallFunc::create(_callback); }
// An empty callback is skipped, since calling an empty std::function throws.
void CallFunc::update(float) {
    // A copy: the callback may release the last reference to this action.
    if (_callback) {
        auto callback = _callback;
        callback();
    }
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& callback) {
    return createAndInit<CallFuncN>(callback);
}
bool CallFuncN::init(const std::function<void(Node*)>& callback) {
    _callback = callback;
    return true;
}
CallFuncN* CallFuncN::clone() const { return CallFuncN::create(_callback); }
CallFuncN* CallFuncN::reverse() const { return CallFuncN::create(_callback); }
void CallFuncN::update(float) {
    if (_callback) {
        // Copied for the same reason as in CallFunc::update.
        auto callback = _callback;
        // The target is passed without a null check, unlike in the node actions above, so a
        // callback run without a target receives null.
        callback(_target);
    }
}

} // namespace eng
