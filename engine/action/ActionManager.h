// Runs every node's actions once per frame, and stays consistent when an action changes the scene.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Action;
class Node;

/// Holds the running actions of every node, in the order they were added. A node with actions is
/// retained until its last action ends or is removed, so an action's callback may remove its own node
/// from the scene, stop its actions or run new ones on it while the manager is stepping: removals take
/// effect at once (a removed action is not stepped again) and the memory is released after the frame's
/// pass. Actions added during a pass get their first step in the same pass. A node whose actions are
/// removed outside a pass is let go through the autorelease pool, so that a node kept alive only by its
/// actions survives the call that stops them (its own cleanup, say) until the frame ends.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    /// Starts the action on the target (startWithTarget runs now) and steps it from the next update.
    /// `paused` applies when the target has no running actions yet; otherwise the target keeps its state.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    /// The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    /// The first running action of the target with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    /// Paused targets keep their actions but are not stepped.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null: removed, waiting for the sweep
        size_t live = 0;
        bool paused = false;
        bool dead = false;             // no actions left; forgotten by the map, swept later
    };

    Entry* find(const Node* target) const;
    void removeSlot(Entry* entry, size_t index);
    void removeAllFromEntry(Entry* entry);
    void compact();
    /// Compacts the lists and releases what was removed, unless a pass or a sweep is under way.
    void sweep(bool endOfPass = false);

    std::vector<Entry*> _entries;  // in order of arrival
    std::unordered_map<const Node*, Entry*> _byTarget;
    std::vector<Ref*> _toRelease;         // actions removed since the last sweep
    std::vector<Node*> _targetsToRelease;  // targets left without actions since the last sweep
    int _updating = 0;
    bool _sweeping = false;
    bool _dirty = false;
};

} // namespace eng
