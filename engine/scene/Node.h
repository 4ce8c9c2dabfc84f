// The scene-graph node: hierarchy, transforms, colour and opacity, life-cycle hooks, timers and actions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Action;
class Renderer;
class Scene;
class Touch;
class GLProgram;

/// Drawing state handed down the tree during a visit.
struct VisitState {
    AffineTransform parentToWorld;  // the parent's node-to-world transform
    bool parentTransformDirty = false;
};

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- identity ---------------------------------------------------------------------------
    const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    /// A short type word ("Node", "Sprite", "Button", "Label", ...) used by code that dispatches on kind.
    virtual std::string getDescription() const;

    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    Ref* getUserObject() const { return _userObject; }
    /// Retained by the node.
    void setUserObject(Ref* object);

    // --- hierarchy --------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return _parent; }
    /// Children in drawing order once sorted (local z, then order of arrival).
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Depth-first search of the whole subtree by name.
    Node* findDescendantByName(const std::string& name) const;
    /// "a/b/c": each segment a direct child of the previous one; empty segments are skipped.
    Node* getChildByPath(const std::string& path) const;

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    /// Moves a child to a new local z-order; it then counts as the latest arrival of that z-order.
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }
    /// Re-sorts the children if an addition or z change left them unsorted.
    virtual void sortAllChildren();

    /// The scene this node belongs to, or null when it is not in one.
    Scene* getScene() const;

    // --- transform --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    /// Position given as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& normalized);
    const Vec2& getNormalizedPosition() const { return _normalizedPosition; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    /// The anchor in points: anchor × content size.
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    /// The x scale; meaningful as "the" scale only when x and y agree.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    /// Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    /// Node space to parent space.
    virtual AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    /// Node space to world space, through every ancestor.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    /// The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- appearance -------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    /// Shader program used to draw this node (null: the kind's default). Retained.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return _glProgram; }

    // --- life cycle -------------------------------------------------------------------------
    /// Entering the scene: children enter first, then timers, actions and listeners resume.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Leaving the scene: timers, actions and listeners pause, then children exit.
    virtual void onExit();
    /// Stops actions, timers and listeners for good, for this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    /// Pauses and resumes this node's timers, actions and listeners (not its children's).
    virtual void pause();
    virtual void resume();

    // --- timers -----------------------------------------------------------------------------
    /// Calls update(dt) every frame while running.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    using TimerCallback = std::function<void(float)>;
    /// interval 0 fires every frame; repeat n fires n + 1 times; delay applies to the first firing.
    /// A key that is already scheduled on this node is renewed, not added twice.
    void schedule(const TimerCallback& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void schedule(const TimerCallback& callback, float interval, const std::string& key);
    void schedule(const TimerCallback& callback, const std::string& key);
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- actions ----------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing ----------------------------------------------------------------------------
    /// Visits the subtree in drawing order: children below zero, this node, the rest.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    /// Draws this node alone with its node-to-world transform; plain nodes draw nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);

protected:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);
    /// The leaving of a child already out of the list: its exit hooks, its cleanup, its parent link.
    void letGo(Node* child, bool cleanup);
    void updateCascadeOpacity();
    void updateCascadeColor();
    void disableCascadeOpacity();
    void disableCascadeColor();
    void applyNormalizedPosition();
    /// Called on every change of the children list; kinds with layouts override it.
    virtual void childrenChanged() {}

    std::string _name;
    int _tag = INVALID_TAG;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    bool _reorderChildDirty = false;

    Vec2 _position;
    Vec2 _normalizedPosition;
    bool _usingNormalizedPosition = false;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;

    bool _visible = true;
    uint8_t _displayedOpacity = 255;
    uint8_t _realOpacity = 255;
    Color3B _displayedColor;
    Color3B _realColor;
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;

    GLProgram* _glProgram = nullptr;

    bool _running = false;
    bool _updateScheduled = false;
};

} // namespace eng
