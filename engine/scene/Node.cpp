// The scene-graph node: ordered children, life-cycle hooks that survive changes made from inside them,
// transforms through the parent chain, and cascading colour and opacity.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {
namespace {

// Counts insertions across all nodes, not per parent. The first insertion gets 1, so a node whose
// order of arrival is still 0 has not been put in a children list.
uint64_t g_orderOfArrival = 0;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
EventDispatcher* eventDispatcher() { return Director::getInstance()->getEventDispatcher(); }

/// The children as they are now, each held for as long as the caller walks them.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& children) {
    // The walkers need a copy because a hook may add or remove children, which would invalidate
    // iterators into the live list. The copy still holds children removed meanwhile, so each walk
    // checks _parent before calling one.
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

/// sin and cos of a clockwise angle in degrees, exact at the quarter turns.
void sinCosDegrees(float degrees, float& s, float& c) {
    // Quarter turns are looked up because sin and cos of a rounded radian value leave a tiny
    // residue where 0 is meant, which would skew an upright node. 450 degrees gives 5 turns, so q
    // = 1, s = 1 and c = 0.
    double turns = degrees / 90.0;
    double whole = std::round(turns);
    if (turns == whole) {
        static constexpr float kSin[4] = {0.f, 1.f, 0.f, -1.f};
        static constexpr float kCos[4] = {1.f, 0.f, -1.f, 0.f};
        // fmod keeps the sign of its first argument: -90 degrees gives -1, which becomes index 3,
        // so s = -1 and c = 0.
        int q = static_cast<int>(std::fmod(whole, 4.0));
        if (q < 0) q += 4;
        s = kSin[q];
        c = kCos[q];
        return;
    }
    double rad = degrees * 3.14159265358979323846 / 180.0;
    s = static_cast<float>(std::sin(rad));
    c = static_cast<float>(std::cos(rad));
}

} // namespace

Node* Node::create() { return createAndInit<Node>(); }

Node::Node() = default;

// Releases what the node holds, then takes its address out of the three services, which are keyed
// by that address. No exit hook runs here; letGo() is what runs those.
Node::~Node() {
    // Every child forgets this node before any is released: the clean-up of one child may reach for
    // another (a sibling it put here), which must then find no parent rather than this node half-way
    // through its destruction.
    auto children = std::move(_children);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before any child's
    // clean-up could look at it.
    _children.clear();
    for (Node* child : children) child->_parent = nullptr;
    for (Node* child : children) child->release();
    if (_userObject) _userObject->release();
    if (_glProgram) _glProgram->release();
    Scheduler* s = scheduler();
    s->unscheduleAllForTarget(this);
    s->resumeTarget(this);  // forget the paused mark: another object may get this address
    actionManager()->removeAllActionsFromTarget(this);
    eventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() { return true; }

std::string Node::getDescription() const { return "Node"; }

void Node::setUserObject(Ref* object) { safeAssign(_userObject, object); }

// --- hierarchy ----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The tag is set before the child is added, so that an onEnter() run by the addition already
    // sees it. A null child passes through to be logged by the overload that does the work.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// The other overloads end here. The refusals come first and leave both nodes untouched; after them
// the order is reference, list, parent link, inherited state, enter hooks, and last the notice to
// this node.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node: addChild with no child");
        return;
    }
    if (child->_parent) {
        log("Node: '%s' already has a parent; not added to '%s'", child->_name.c_str(), _name.c_str());
        return;
    }
    // Walks from this node up to the root, so it catches both adding a node to itself and adding
    // an ancestor. Either would close a loop in the parent chain, and walks such as getScene()
    // would never end.
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            log("Node: '%s' cannot be added below itself", child->_name.c_str());
            return;
        }
    }
    child->retain();
    insertChild(child, localZOrder);
    // The link must be set before the steps below: applyNormalizedPosition() returns at once
    // without a parent, and the enter hooks may ask for it.
    child->_parent = this;
    if (child->_usingNormalizedPosition) child->applyNormalizedPosition();
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
    if (_running && !child->_running) {
        // onEnter() may remove the child again and with that drop the list's reference. The extra
        // one keeps the pointer valid for the check on the next lines, which skips the second hook
        // if the child has left.
        RefPtr<Node> keep(child);
        child->onEnter();
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
    }
    childrenChanged();
}

// Places the child by z and stamps its arrival, but neither retains it nor sets its parent. That
// lets reorderChild() use it for a child whose reference and link already exist.
void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = ++g_orderOfArrival;
    // The newcomer is the latest arrival, so it goes after every child of the same or lower z-order.
    auto pos = std::upper_bound(_children.begin(), _children.end(), z,
                                [](int value, const Node* n) { return value < n->_localZOrder; });
    // With z-orders -1, 0, 0, 2 in the list, a newcomer of z 0 goes in at index 3, behind its
    // equals and before the 2. The search relies on the list already being sorted by z.
    _children.insert(pos, child);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    // The lookup can miss although the parent link matches: letGo() runs the exit hooks after the
    // child has left the list but before its link is cleared.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) {
        // Being taken out right now: only its own z changes.
        child->_localZOrder = localZOrder;
        return;
    }
    // The list's reference moves along with the pointer, so no retain or release is needed between
    // the erase and the insertion.
    _children.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    // An unchanged z keeps the node's place among its equals. Calling reorderChild() directly with
    // the same z does move it behind them.
    if (z == _localZOrder) return;
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    std::sort(_children.begin(), _children.end(), [](const Node* l, const Node* r) {
        if (l->_localZOrder != r->_localZOrder) return l->_localZOrder < r->_localZOrder;
        // Arrival numbers are unique among children, so equal z-orders still have one definite
        // order even though std::sort is not stable.
        return l->_orderOfArrival < r->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

// Tests a child, then that child's whole subtree, before going to the next sibling, so a deep
// match under an early child wins over a direct child further on. This node's own name is not
// tested.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* c : _children) {
        if (c->_name == name) return c;
        if (Node* found = c->findDescendantByName(name)) return found;
    }
    return nullptr;
}

// "a//b" looks up "a", skips the empty segment between the slashes, then looks up "b" below "a". A
// path without a non-empty segment, such as "" or "/", leaves any false and gives null rather than
// this node.
Node* Node::getChildByPath(const std::string& path) const {
    const Node* current = this;
    bool any = false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) {
            current = current->getChildByName(path.substr(start, slash - start));
            if (!current) return nullptr;
            any = true;
        }
        start = slash + 1;
    }
    return any ? const_cast<Node*>(current) : nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    // The cast gives null when the topmost ancestor is not a Scene, as in a tree that has not been
    // added to one. Called on a scene without a parent, it returns that scene.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    // Makes a repeated removal harmless: when an exit hook asks to remove the child that is
    // already leaving, it is no longer in the list and the call ends here.
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node: no child with tag %d to remove from '%s'", tag, _name.c_str());
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
    else
        log("Node: no child named '%s' to remove from '%s'", name.c_str(), _name.c_str());
}

// The index must be valid in the current list.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    RefPtr<Node> self(this);  // a hook of the child may drop the last other reference to this node
    // Out of the list first, so that a hook removing it again (or iterating us) finds it gone; the
    // list's reference is kept until the hooks are done.
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    // The child is released only after the hooks and childrenChanged(), since this may be its last
    // reference.
    letGo(child, cleanup);
    childrenChanged();
    child->release();
}

void Node::letGo(Node* child, bool cleanup) {
    // The exit hooks run only if both nodes are running, so a child that never entered does not
    // get an exit. Cleanup follows them and does not depend on running.
    if (_running && child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // A hook may have moved it elsewhere already.
    if (child->_parent == this) {
        child->_parent = nullptr;
        // Without a parent the child shows its own values again: a parent opacity of 255 gives
        // real * 255 / 255, and white does the same for each colour channel.
        if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(255);
        if (_cascadeColorEnabled) child->updateDisplayedColor(Color3B::WHITE);
    }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (_children.empty()) return;
    // As in detachChild(), a hook may drop the last other reference to this node while the loop
    // still uses it.
    RefPtr<Node> self(this);
    std::vector<Node*> leaving;
    // After the swap the member list is empty, so a child that a hook adds here lands in the new
    // list and stays. childrenChanged() is then called once for the whole batch.
    leaving.swap(_children);  // each keeps the list's reference until it is through
    for (Node* child : leaving) {
        letGo(child, cleanup);
        child->release();
    }
    childrenChanged();
}

// --- transform ----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
    // An explicit position ends the tie to the parent's size, so later size changes of the parent
    // no longer move this node.
    _usingNormalizedPosition = false;
}

void Node::setNormalizedPosition(const Vec2& normalized) {
    _normalizedPosition = normalized;
    _usingNormalizedPosition = true;
    // Without a parent there is no size to multiply by; the fraction is kept and addChild()
    // applies it.
    if (_parent) applyNormalizedPosition();
}

void Node::applyNormalizedPosition() {
    if (!_parent) return;
    const Size& s = _parent->_contentSize;
    Vec2 normalized = _normalizedPosition;
    // Goes through the virtual setPosition() so that overrides see the move. That call clears the
    // normalized flag, which is why the flag is set again afterwards. A fraction of (0.5, 0.5) in
    // a 200 x 100 parent gives (100, 50).
    setPosition(Vec2(normalized.x * s.width, normalized.y * s.height));
    _normalizedPosition = normalized;
    _usingNormalizedPosition = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    // The anchor in points is a cached product, so this method and setContentSize() must both
    // refresh it.
    _anchorPointInPoints = Vec2(anchor.x * _contentSize.width, anchor.y * _contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    _anchorPointInPoints = Vec2(_anchorPoint.x * size.width, _anchorPoint.y * size.height);
    // Children placed by fraction depend on this size and are placed anew; those with plain
    // positions stay where they are.
    for (Node* c : _children)
        if (c->_usingNormalizedPosition) c->applyNormalizedPosition();
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}
void Node::setScaleX(float sx) { _scaleX = sx; }
void Node::setScaleY(float sy) { _scaleY = sy; }
void Node::setRotation(float degrees) { _rotation = degrees; }

// Chooses the translation so that the anchor lands on the position. With size 100 x 50, anchor
// (0.5, 0.5), position (200, 100), scale 2 and no rotation, the anchor in points is (50, 25), so
// tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
AffineTransform Node::getNodeToParentTransform() const {
    float s, c;
    sinCosDegrees(_rotation, s, c);
    AffineTransform t;
    // Clockwise on screen with y up: (x, y) -> (x cos + y sin, -x sin + y cos), after the scale.
    t.a = c * _scaleX;
    t.b = -s * _scaleX;
    t.c = s * _scaleY;
    t.d = c * _scaleY;
    Vec2 pos = _position;
    // The position now names the unscaled, unrotated corner: adding the anchor here cancels its
    // subtraction below at scale 1, while scale and rotation still pivot on the anchor.
    if (_ignoreAnchorPointForPosition) pos += _anchorPointInPoints;
    const Vec2& ap = _anchorPointInPoints;
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last, matching the product built in visit().
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives (0, 0), which cannot be told apart from a real touch at the node's
    // origin.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor is subtracted after the conversion because it is in node units: node point (60,
    // 30) with the anchor at (50, 25) gives (10, 5). convertToWorldSpaceAR() adds it before
    // converting for the same reason.
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Rect Node::getBoundingBox() const {
    // Only this node's own content size counts; children reaching beyond it do not enlarge the
    // box.
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, _contentSize));
}

// --- appearance ---------------------------------------------------------------------------------

void Node::setVisible(bool visible) { _visible = visible; }

void Node::setOpacity(uint8_t opacity) {
    // The node's own value is kept apart from the displayed one, so that a parent fading out and
    // in again loses nothing.
    _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, at most 65025, and the division rounds down: own opacity 200
    // under a parent of 128 gives 25600 / 255 = 100. A node that does not cascade still takes its
    // parent's value but passes nothing on.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacityEnabled)
        for (Node* c : _children) c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::updateCascadeOpacity() {
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade.
    uint8_t parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
    _displayedOpacity = _realOpacity;
    for (Node* c : _children) c->updateDisplayedOpacity(255);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    if (enabled)
        updateCascadeOpacity();
    else
        disableCascadeOpacity();
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel scales on its own: own colour (200, 100, 50) under a parent of (128, 255, 0)
    // shows as (100, 100, 0).
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255);
    if (_cascadeColorEnabled)
        for (Node* c : _children) c->updateDisplayedColor(_displayedColor);
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    // Takes the parent's displayed colour, which already includes what its own ancestors cascaded,
    // so one step up is enough.
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
    _displayedColor = _realColor;
    for (Node* c : _children) c->updateDisplayedColor(Color3B::WHITE);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    if (enabled)
        updateCascadeColor();
    else
        disableCascadeColor();
}

void Node::setGLProgram(GLProgram* program) { safeAssign(_glProgram, program); }

// --- life cycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Running from the start, so that a child added by a sibling's set-up enters as it is added.
    _running = true;
    // A child may already be running if an earlier sibling's hook added it, since addChild()
    // enters it at once; the check prevents a second onEnter().
    for (auto& child : retainedCopy(_children))
        if (child->_parent == this && !child->_running) child->onEnter();
    // A child's hook may have taken this node out of the scene. onExit() has then paused it, and
    // resuming would restart its timers, actions and listeners outside the scene.
    if (_running) resume();
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : retainedCopy(_children))
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : retainedCopy(_children))
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so that a timer or action their hooks start on this node
    // begins paused, and a child they add to it does not enter.
    _running = false;
    for (auto& child : retainedCopy(_children))
        if (child->_parent == this && child->_running) child->onExit();
}

// Clears this node before its children and leaves _running and the parent links alone, so it also
// works on a subtree that is not in a scene.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    eventDispatcher()->removeEventListenersForTarget(this);
    for (auto& child : retainedCopy(_children))
        if (child->_parent == this) child->cleanup();
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    eventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    eventDispatcher()->resumeEventListenersForTarget(this);
}

// --- timers -------------------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // Here, in schedule() and in runAction(), the paused argument is !_running: what is set up
    // before the node enters waits for the resume() in onEnter().
    scheduler()->scheduleUpdate(this, priority, !_running);
    _updateScheduled = true;
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
    _updateScheduled = false;
}

void Node::update(float) {}

void Node::schedule(const TimerCallback& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key) {
    // The zero delay is the only timing this overload fixes besides endless repetition; the
    // interval stays the caller's.
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const TimerCallback& callback, const std::string& key) { schedule(callback, 0.f, key); }

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    // Repeat counts the firings after the first, so 0 means exactly one.
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
    // Dropping everything for this target includes the per-frame update, so the flag must follow.
    _updateScheduled = false;
}

// --- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction with no action on '%s'", _name.c_str());
        return nullptr;
    }
    // The same pointer is handed back, so a caller can start an action and keep it for
    // stopAction() in one expression.
    actionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The action is looked up by itself, without naming this node, unlike the tag versions below.
    if (action) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- drawing ------------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // Returning here hides the whole subtree, whatever the children's own visibility.
    if (!_visible) return;
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    sortAllChildren();
    // Copied after the sort so that the walk follows drawing order, and retained because drawing
    // code may change the tree.
    auto children = retainedCopy(_children);
    size_t i = 0;
    // The index carries over to the second loop. With z-orders -1, 0 and 2, the first child is
    // drawn behind this node and the loop stops at index 1; after draw() the other two follow in
    // front.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i)
        if (children[i]->_parent == this) children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i)
        if (children[i]->_parent == this) children[i]->visit(renderer, world);
}

void Node::draw(Renderer*, const AffineTransform&) {}

} // namespace eng
