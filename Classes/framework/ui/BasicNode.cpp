// The base of every screen, panel and dialog: set-up on entering the scene, a bound layout found by name
// paths, one click handler per class, the back key once per press, and clean-up on leaving.
#include "framework/ui/BasicNode.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/layout/ExtensionData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/helper/qzlib.h"
#include "framework/ui/WidgetTouchEffect.h"

namespace {
// Sets a node up on each scene entry and turns a layout file into a map of name paths with wired
// widgets. onEnter adds the listeners, then calls the init hooks, where a subclass usually binds
// its layout. Binding runs loadRoot, attachRoot and analysisNode in that order, and the last
// rebuilds pathMap. Clicks come back through onBtnPreClicked to the subclass's onBtnClicked. The
// enable flags are read in onEnter, so set them before the node enters.
constexpr float kPressDelta = -0.05f;
}

BasicNode::~BasicNode() {
    // The listener's callbacks capture this, so it must not outlive the node; onExit leaves it in
    // place.
    if (keyboardListener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(keyboardListener.get());
    }
}

void BasicNode::onEnter() {
    eng::Node::onEnter();
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    if (touchEnabled && !touchListener) {
        eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
        // Read only when the listener is made: a later change of the flag counts from the next
        // entry.
        listener->setSwallowTouches(swallowTouches);
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
        touchListener = listener;
    }
    // The listener survives onExit, so without the second test each entry would add one more.
    if (keyboardEnabled && !keyboardListener) {
        eng::EventListenerKeyboard* listener = eng::EventListenerKeyboard::create();
        listener->onKeyPressed = [this](eng::EventKeyboard::KeyCode c, eng::Event* e) { onKeyPressed(c, e); };
        listener->onKeyReleased = [this](eng::EventKeyboard::KeyCode c, eng::Event* e) { onKeyReleased(c, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
        keyboardListener = listener;
    }
    if (updateOnEnter) scheduleUpdate();
    // Observers first, then data, then the view that may show it. All three run again on every
    // entry, so they must bear repeating.
    initListener();
    initData();
    initView();
}

void BasicNode::onExit() {
    unscheduleAllCallbacks();
    unscheduleUpdate();
    stopAllActions();
    // initListener registers them again on the next entry; kept ones would pile up.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    if (touchListener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener.get());
        // Forgotten, so that the next entry adds a listener again.
        touchListener = nullptr;
    }
    eng::Node::onExit();
}

void BasicNode::update(float dt) {
    if (touchPause > 0.f) touchPause -= dt;
}

bool BasicNode::onTouchBegan(eng::Touch*, eng::Event*) { return isVisible(); }

void BasicNode::onKeyPressed(eng::EventKeyboard::KeyCode code, eng::Event*) {
    if (code != eng::EventKeyboard::KeyCode::KEY_BACK) return;
    if (backKeyDown) return; // auto-repeat of a held key
    backKeyDown = true;
    onkeyBack();
}

void BasicNode::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event*) {
    if (code == eng::EventKeyboard::KeyCode::KEY_BACK) backKeyDown = false;
}

// The parent test makes a layout that was taken out of this node count as unbound, so the same
// file can be loaded again.
bool BasicNode::isBound(const std::string& file) const {
    return root && root->getParent() == this && csbFile == file;
}

// False means either "keep what is there" or "nothing could be made"; callers stop in both cases.
// After a failure root is null, so isBound stays false and a later call tries again.
bool BasicNode::loadRoot(const std::string& file) {
    if (isBound(file)) return false;
    csbFile = file;
    root = CSBManager::getInstance()->createNode(file);
    if (!root) {
        // Paths of the previous layout must not be found once its root is replaced.
        pathMap.clear();
        return false;
    }
    return true;
}

// Needs a root, so call it only after loadRoot returned true. A box of 720 by 1280 puts the root's
// middle at (360, 640).
void BasicNode::attachRoot(const eng::Size& box) {
    root->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    root->setPosition(eng::Vec2(box.width / 2, box.height / 2));
    addChild(root.get());
    analysisNode(root.get());
}

void BasicNode::bindViewCsb(const std::string& file) {
    if (!loadRoot(file)) return;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // The size goes in before doLayout, which arranges the children by it.
    root->setContentSize(visible);
    eng::ui::Helper::doLayout(root.get());
    attachRoot(visible);
}

void BasicNode::bindNodeCsb(const std::string& file) {
    if (!loadRoot(file)) return;
    // The node's size must be set before binding; with a zero size the layout is centred on the
    // node's origin.
    attachRoot(getContentSize());
}

void BasicNode::loadMapNode(eng::Node* node, const std::string& prefix) {
    for (eng::Node* child : node->getChildren()) {
        // A child "panel" holding "btn" gives "panel" and "panel/btn". An unnamed child gets no
        // entry, but a "btn" inside it is stored as "/btn". The root's own name is never part of a
        // path.
        const std::string key = prefix + child->getName();
        if (!child->getName().empty()) pathMap[key] = child; // a later node of the same path wins
        if (child->getChildrenCount() > 0) loadMapNode(child, key + "/");
    }
}

void BasicNode::analysisNode(eng::Node* rootNode) {
    pathMap.clear();
    if (!rootNode) return;
    loadMapNode(rootNode, "");
    const bool arialLabels =
        MultiLanguageManager::isRightToLeft(MultiLanguageManager::getInstance()->getCurLanguageType());
    auto clicked = [this](eng::Ref* sender) { onBtnPreClicked(dynamic_cast<eng::Node*>(sender)); };
    // Only nodes in the map are wired: unnamed ones are passed over, and of siblings sharing a
    // name just the last gets its handler. Give clickable nodes distinct paths.
    for (auto& entry : pathMap) {
        eng::Node* node = entry.second.get();
        const std::string kind = node->getDescription();
        if (kind == "Label") {
            if (auto* text = dynamic_cast<eng::ui::Text*>(node)) {
                // The right-to-left scripts need the system font's shaping; the size stays as it is.
                if (arialLabels) text->setFontName("Arial");
                const std::string& key = eng::getCustomProperty(node);
                // A label without a key keeps the text from the layout.
                if (!key.empty()) text->setString(getLocalString(key));
            }
        }
        if (kind == "Button") {
            if (auto* button = dynamic_cast<eng::ui::Button*>(node)) {
                button->addClickEventListener(clicked);
                // The button's built-in press zoom is turned off, leaving the press look to
                // setWidgetTouchEffect.
                button->setPressedActionEnabled(false);
                button->setZoomScale(0.f);
                button->setTouchEnabled(true);
                qzlib::setWidgetTouchEffect(button, kPressDelta);
            }
        }
        if (kind == "ImageView" || kind == "Layout") {
            auto* widget = dynamic_cast<eng::ui::Widget*>(node);
            // Pictures and panels take clicks only if the layout marked them touchable, while
            // buttons always do.
            if (widget && widget->isTouchEnabled()) {
                widget->addClickEventListener(clicked);
                widget->setTouchEnabled(true);
                qzlib::setWidgetTouchEffect(widget, kPressDelta);
            }
        }
    }
}

// Knows only the nodes present when the layout was analysed; for children added later use
// findChildByName, which walks the live tree.
eng::Node* BasicNode::getPathNode(const std::string& path) const {
    auto it = pathMap.find(path);
    return it == pathMap.end() ? nullptr : it->second.get();
}

void BasicNode::onBtnPreClicked(eng::Node* sender) {
    if (!sender) return;
    Audio::getInstance()->playClickEffect();
    onBtnClicked(sender);
}

// onExit stops all actions, so a callback still waiting when the node leaves the scene never runs.
void BasicNode::delayTodo(float seconds, std::function<void()> callback) {
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(callback)),
                                    nullptr));
}

eng::Node* BasicNode::findChildByName(const std::string& path, eng::Node* from) {
    if (!from || path.empty()) return nullptr;
    eng::Node* node = from;
    for (const std::string& segment : qzlib::str_Split(path, "/")) {
        eng::Node* next = nullptr;
        for (eng::Node* child : node->getChildren()) {
            // The first sibling of that name wins here, whereas pathMap keeps the last.
            if (child->getName() == segment) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

void BasicNode::toPauseTouch(float seconds) {
    // Replaces the time left instead of adding to it. A pause of 0.5 with frames of 0.2 ends on
    // the third update, at about -0.1.
    touchPause = seconds;
    scheduleUpdate();
}
