// The per-frame stepping of running actions, with removal deferred past the pass that triggered it.
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Steps each target's actions once per update and defers freeing removed ones until no pass is
// running. An Entry groups one target's actions: _entries keeps the stepping order, _byTarget
// finds the live entry. Removal goes through removeSlot, which only nulls a slot and queues
// references, so indexes held by running loops stay valid. Then sweep drops the nulls and dead
// entries through compact and releases the queues; while _updating or _sweeping is set, a nested
// sweep returns at once and leaves the work to the outer one.
ActionManager::~ActionManager() {
    for (Entry* entry : _entries) {
        if (!entry->dead) removeAllFromEntry(entry);
    }
    sweep(true);
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction without %s ignored", action ? "a target" : "an action");
        return;
    }
    // The flag keeps an action in one slot of one entry at a time; removeSlot clears it, so a
    // removed action may be added again, even before the sweep.
    if (action->_inManager) {
        log("ActionManager: action %s is already running; not added again", action->getDescription().c_str());
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        entry = new Entry();
        entry->target = target;
        entry->paused = paused;
        // This reference belongs to the entry and is given back through _targetsToRelease once its
        // last action goes.
        target->retain();
        _entries.push_back(entry);
        _byTarget.emplace(target, entry);
    }
    action->retain();
    action->_inManager = true;
    entry->actions.push_back(action);
    ++entry->live;
    // Called last, when the lists and counts are complete, because it may call back into the
    // manager; entry is not touched afterwards.
    action->startWithTarget(target);
}

// Takes an action out logically without releasing it: its reference moves to _toRelease. With live
// at 2, the first removal leaves live 1 and a null slot; the second makes the entry dead and takes
// it off the map. An addAction for the same target then builds a new entry with its own retain.
void ActionManager::removeSlot(Entry* entry, size_t index) {
    Action* action = entry->actions[index];
    if (!action) return;
    entry->actions[index] = nullptr;
    action->_inManager = false;
    _toRelease.push_back(action);
    _dirty = true;
    if (--entry->live == 0) {
        entry->dead = true;
        _byTarget.erase(entry->target);
        _targetsToRelease.push_back(entry->target);
    }
}

void ActionManager::removeAllFromEntry(Entry* entry) {
    for (size_t i = 0; i < entry->actions.size() && !entry->dead; ++i) removeSlot(entry, i);
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i]->dead) removeAllFromEntry(_entries[i]);
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* entry = find(target)) {
        removeAllFromEntry(entry);
        sweep();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->_inManager) return;
    // Returns right after the sweep because that may delete both the entry and the action. A null
    // entry, as find may give, counts as not found.
    auto removeFrom = [&](Entry* entry) {
        for (size_t i = 0; entry && !entry->dead && i < entry->actions.size(); ++i) {
            if (entry->actions[i] == action) {
                removeSlot(entry, i);
                sweep();
                return true;
            }
        }
        return false;
    };
    if (removeFrom(find(action->getOriginalTarget()))) return;
    // The original target was changed by hand: look everywhere.
    for (size_t e = 0; e < _entries.size(); ++e) {
        if (removeFrom(_entries[e])) return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        Action* a = entry->actions[i];
        if (a && a->getTag() == tag) {
            removeSlot(entry, i);
            sweep();
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size() && !entry->dead; ++i) {
        Action* a = entry->actions[i];
        if (a && a->getTag() == tag) removeSlot(entry, i);
    }
    // Swept once after the loop, since a sweep inside it could delete the entry being walked.
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* a : entry->actions) {
        if (a && a->getTag() == tag) return a;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    // The size of actions would also count null slots during a pass.
    return entry ? entry->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& [target, entry] : _byTarget) n += entry->live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // A target without running actions has no entry, so the pause is not remembered for later
    // actions.
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (_updating) {
        log("ActionManager: update called from inside an action; ignored");
        return;
    }
    ++_updating;
    // Both lists may grow while an action steps, so they are walked by index against their live size.
    for (size_t e = 0; e < _entries.size(); ++e) {
        Entry* entry = _entries[e];
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            // Checked before each action, because the previous step may have paused the target or
            // removed its last action.
            if (entry->dead || entry->paused) break;
            Action* action = entry->actions[i];
            if (!action) continue;
            action->retain();  // the step may remove it, and with it the manager's reference
            action->step(dt);
            // An action removed during its own step has a null slot here, so it is not stopped;
            // the test is repeated below because stop may remove it too.
            if (entry->actions[i] == action && action->isDone()) {
                action->stop();
                if (entry->actions[i] == action) removeSlot(entry, i);
            }
            // Gives back the retain taken before the step. A finished action is thus queued twice,
            // once for each reference, and outlives the pass.
            _toRelease.push_back(action);
        }
    }
    // Must come before the sweep, which would otherwise return without doing anything.
    --_updating;
    sweep(true);
}

void ActionManager::compact() {
    if (!_dirty) return;
    _dirty = false;
    // Slides live entries down in order: of A, dead B and C, C moves to index 1 and the list
    // shrinks to 2.
    size_t kept = 0;
    for (Entry* entry : _entries) {
        if (entry->dead) {
            delete entry;
            continue;
        }
        std::erase(entry->actions, nullptr);
        _entries[kept++] = entry;
    }
    _entries.resize(kept);
}

void ActionManager::sweep(bool endOfPass) {
    if (_updating || _sweeping) return;
    _sweeping = true;
    compact();
    // A release may destroy a node or an action whose destructor calls back into the manager; what that
    // removes is queued and released by this same loop.
    while (!_toRelease.empty() || !_targetsToRelease.empty()) {
        std::vector<Ref*> releasing;
        // Swapped out first, so that destructors queue into the emptied member and not into the
        // vector being walked.
        releasing.swap(_toRelease);
        for (Ref* object : releasing) object->release();
        std::vector<Node*> targets;
        targets.swap(_targetsToRelease);
        for (Node* target : targets) {
            // Outside a pass the caller may be the node itself: it must outlive the call.
            if (endOfPass)
                target->release();
            else
                target->autorelease();
        }
        compact();
    }
    _sweeping = false;
}

} // namespace eng
