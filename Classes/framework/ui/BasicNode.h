// The base of every screen, panel and dialog: set-up on entering the scene, a bound layout found by name
// paths, one click handler per class, the back key once per press, and clean-up on leaving.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace eng {
class Event;
class Touch;
} // namespace eng

class BasicNode : public eng::Node {
public:
    ~BasicNode() override = 0;

    /// Adds the touch and keyboard listeners the flags ask for (once), schedules the per-frame hook when
    /// asked, then runs initListener, initData and initView, every time the node enters the scene.
    void onEnter() override;
    /// Stops every callback and action of the node, drops its notification observers and its touch
    /// listener (added again on the next entry); the keyboard listener stays until the node goes.
    void onExit() override;
    /// Runs the node's own debounce timer down.
    void update(float dt) override;

    /// Register notification observers.
    virtual void initListener() {}
    /// Read models.
    virtual void initData() {}
    /// Bind the layout and build the view.
    virtual void initView() {}
    /// The class's one click handler: tells its widgets apart by name or tag.
    virtual void onBtnClicked(eng::Node* node) { (void)node; }
    /// The back key was pressed (once per press).
    virtual void onkeyBack() {}
    /// Claims the touch while the node is visible.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event) { (void)touch, (void)event; }
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event) { (void)touch, (void)event; }
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event) { (void)touch, (void)event; }
    virtual void onKeyPressed(eng::EventKeyboard::KeyCode code, eng::Event* event);
    virtual void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event);
    /// Binds a full-screen layout: sized to the visible area, laid out, centred, analysed. Binding the file
    /// that is bound already keeps the layout there is.
    virtual void bindViewCsb(const std::string& file);
    /// Binds a layout centred in this node's own size (no layout pass, no size change).
    virtual void bindNodeCsb(const std::string& file);
    /// Plays the click sound, then onBtnClicked; nothing without a sender.
    virtual void onBtnPreClicked(eng::Node* sender);
    /// Runs the callback once after the delay, as an action of this node (dropped when its actions stop).
    virtual void delayTodo(float seconds, std::function<void()> callback);
    /// The node reached from `from` by the "/"-separated path (empty segments name unnamed children);
    /// null for a null `from`, an empty path, or as soon as a step finds no child of that name.
    virtual eng::Node* findChildByName(const std::string& path, eng::Node* from);

    /// A debounce timer of the node's own; the first use schedules the per-frame hook.
    void toPauseTouch(float seconds);
    bool isPauseTouch() const { return touchPause > 0.f; }

    /// A node of the bound layout by its name path (as analysed), or null.
    eng::Node* getPathNode(const std::string& path) const;
    eng::Node* getRootNode() const { return root.get(); }
    const std::string& getCsbFile() const { return csbFile; }
    const std::unordered_map<std::string, eng::RefPtr<eng::Node>>& getPathMap() const { return pathMap; }

    bool getTouchEnabled() const { return touchEnabled; }
    void setTouchEnabled(bool enabled) { touchEnabled = enabled; }
    bool getSwallowTouches() const { return swallowTouches; }
    void setSwallowTouches(bool swallow) { swallowTouches = swallow; }
    bool getKeyboardEnabled() const { return keyboardEnabled; }
    void setKeyboardEnabled(bool enabled) { keyboardEnabled = enabled; }
    bool getUpdateOnEnter() const { return updateOnEnter; }
    void setUpdateOnEnter(bool enabled) { updateOnEnter = enabled; }
    eng::EventListenerTouchOneByOne* getTouchListener() const { return touchListener.get(); }
    eng::EventListenerKeyboard* getKeyboardListener() const { return keyboardListener.get(); }

protected:
    BasicNode() = default;

    /// Rebuilds the path map from the root and wires labels, buttons and touchable pictures.
    void analysisNode(eng::Node* rootNode);
    /// Stores every named node below `node` under prefix + its name, walking children with prefix + name + "/".
    void loadMapNode(eng::Node* node, const std::string& prefix);
    /// True when `file` is the layout bound now and its root is still this node's child.
    bool isBound(const std::string& file) const;
    /// Makes `file`'s layout the new root; false when it is bound already or could not be made.
    bool loadRoot(const std::string& file);
    /// Centres the new root in a box of `box`'s size, adds it and analyses it.
    void attachRoot(const eng::Size& box);

    // Held by reference, so that a listener the engine dropped (a clean-up) is never touched after it went.
    eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener;
    eng::RefPtr<eng::EventListenerKeyboard> keyboardListener;
    bool touchEnabled = false;
    bool swallowTouches = true;
    bool keyboardEnabled = false;
    bool backKeyDown = false;
    std::string csbFile;
    eng::RefPtr<eng::Node> root;
    // Held by reference: a node the class removes from the tree stays safe to look up.
    std::unordered_map<std::string, eng::RefPtr<eng::Node>> pathMap;
    bool updateOnEnter = false;
    float touchPause = 0.f;
};
