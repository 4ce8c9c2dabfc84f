// Node hierarchy: z-order and arrival, lookups, life-cycle order and changes made from inside hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

std::vector<std::string> g_log;

/// Logs its enter after the base hook (like a screen's set-up) and its exit before it; hooks can be
/// given extra work to do from inside.
struct Probe : Node {
    static Probe* create(const std::string& name) {
        auto* p = createAndInit<Probe>();
        p->setName(name);
        return p;
    }
    ~Probe() override { g_log.push_back("dtor:" + _name); }
    void onEnter() override {
        Node::onEnter();
        g_log.push_back("enter:" + _name);
        if (onEnterDo) onEnterDo();
    }
    void onExit() override {
        g_log.push_back("exit:" + _name);
        if (onExitDo) onExitDo();
        Node::onExit();
    }
    void cleanup() override {
        g_log.push_back("cleanup:" + _name);
        Node::cleanup();
    }
    std::function<void()> onEnterDo, onExitDo;
};

struct NodeTree : ::testing::Test {
    void SetUp() override {
        Director::resetForTests();
        g_log.clear();
    }
    void TearDown() override { Director::resetForTests(); }
};

std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

TEST_F(NodeTree, ChildrenSortByZThenArrivalAndAZChangeCountsAsANewArrival) {
    Node* root = Node::create();
    struct Add { const char* name; int z; };
    for (Add a : {Add{"a", 2}, Add{"b", 0}, Add{"c", 2}, Add{"d", -1}, Add{"e", 0}}) {
        Node* n = Node::create();
        n->setName(a.name);
        root->addChild(n, a.z);
    }
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    root->getChildByName("a")->setLocalZOrder(2);  // unchanged z: stays where it is
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    root->getChildByName("b")->setLocalZOrder(2);
    root->getChildByName("a")->setLocalZOrder(3);
    root->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "c", "e", "b", "a"}));
    EXPECT_LT(root->getChildByName("d")->getOrderOfArrival(), root->getChildByName("c")->getOrderOfArrival());
}

TEST_F(NodeTree, LookupsByTagNamePathAndDescendant) {
    Node* root = Node::create();
    Node* panel = Node::create();
    Node* btn = Node::create();
    Node* deep = Node::create();
    root->addChild(panel, 0, "panel");
    panel->addChild(btn, 1, "btn_play");
    btn->addChild(deep, 0, 42);
    deep->setName("label");
    struct Case { const char* path; Node* expected; };
    for (Case c : {Case{"panel/btn_play", btn}, Case{"/panel//btn_play/", btn}, Case{"panel/btn_play/label", deep},
                   Case{"panel/label", nullptr}, Case{"", nullptr}, Case{"nope", nullptr}})
        EXPECT_EQ(root->getChildByPath(c.path), c.expected) << '"' << c.path << '"';
    EXPECT_EQ(root->findDescendantByName("label"), deep);
    EXPECT_EQ(btn->getChildByTag(42), deep);
    EXPECT_EQ(btn->getChildByTag(7), nullptr);
    EXPECT_EQ(deep->getTag(), 42);
    EXPECT_EQ(root->getDescription(), "Node");
    EXPECT_EQ(Layer::create()->getDescription(), "Layer");
    EXPECT_EQ(deep->getScene(), nullptr);
    Scene* scene = Scene::create();
    scene->addChild(root);
    EXPECT_EQ(deep->getScene(), scene);
    EXPECT_EQ(scene->getDescription(), "Scene");
}

TEST_F(NodeTree, RefusesToAddANodeTwiceOrBelowItself) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    Node* other = Node::create();
    other->addChild(b);
    b->addChild(a);
    a->addChild(a);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTree, ChildrenEnterBeforeTheParentsOwnSetUpAndExitAfterIt) {
    Scene* scene = Scene::create();
    Probe* screen = Probe::create("screen");
    Probe* tray = Probe::create("tray");
    Probe* holder = Probe::create("holder");
    Probe* dialog = Probe::create("dialog");
    screen->addChild(holder, 0);
    screen->addChild(tray, 1);
    scene->addChild(screen);
    scene->addChild(dialog, 101);
    Director::getInstance()->runWithScene(scene);
    AutoreleasePool::getInstance()->clear();  // from here on only the tree holds the nodes
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter:holder", "enter:tray", "enter:screen", "enter:dialog"}));
    EXPECT_TRUE(holder->isRunning());
    g_log.clear();

    scene->removeChild(screen);
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit:screen", "exit:holder", "exit:tray", "cleanup:screen",
                                               "cleanup:holder", "cleanup:tray", "dtor:screen", "dtor:holder",
                                               "dtor:tray"}));
    g_log.clear();
    // Added to a running parent: enters at once.
    Probe* late = Probe::create("late");
    scene->addChild(late);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter:late"}));
    EXPECT_TRUE(late->isRunning());
}

TEST_F(NodeTree, HooksMayRemoveAndAddNodesWhileTheParentWalksItsChildren) {
    Scene* scene = Scene::create();
    Probe* a = Probe::create("a");
    Probe* b = Probe::create("b");
    Probe* c = Probe::create("c");
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    Probe* added = Probe::create("added");
    RefPtr<Scene> hold(scene);
    RefPtr<Probe> holdAdded(added);
    AutoreleasePool::getInstance()->clear();  // from here on only the tree (and hold) keep the nodes
    // a's set-up removes its later sibling b and adds a new child: b never enters, the new one does.
    a->onEnterDo = [&] {
        scene->removeChild(b);
        scene->addChild(added);
    };
    Director::getInstance()->runWithScene(scene);
    // b stays alive until the walk over the children that held it is done.
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter:a", "cleanup:b", "enter:added", "enter:c", "dtor:b"}));
    EXPECT_TRUE(added->isRunning());
    EXPECT_EQ(names(scene), (std::vector<std::string>{"a", "c", "added"}));
    holdAdded = nullptr;
    g_log.clear();

    // On the way out, c removes itself and the sibling after it: both are leaving already.
    c->onExitDo = [&] {
        c->removeFromParent();
        added->removeFromParent();
    };
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit:a", "cleanup:a", "dtor:a", "exit:c", "cleanup:c", "dtor:c",
                                               "exit:added", "cleanup:added", "dtor:added"}));
}

TEST_F(NodeTree, ANodeMayRemoveItsParentsChildrenFromItsOwnTimer) {
    Scene* scene = Scene::create();
    Node* screen = Node::create();
    Probe* button = Probe::create("button");
    scene->addChild(screen);
    screen->addChild(button);
    Director::getInstance()->runWithScene(scene);
    int calls = 0;
    button->scheduleOnce([&, scene](float) {
        ++calls;
        scene->removeAllChildren();  // frees the button whose callback this is
    }, 0.1f, "rebuild");
    g_log.clear();
    for (int i = 0; i < 5; ++i) Director::getInstance()->step(0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit:button", "cleanup:button", "dtor:button"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

/// A node observing a notification the way screens do: it stops observing when it dies.
struct Listener : Probe {
    static Listener* create(const std::string& name, std::function<void()> onPost) {
        auto* l = createAndInit<Listener>();
        l->setName(name);
        NotificationCenter::getInstance()->addObserver(l, "game_replay", [l, name, onPost](Ref*) {
            g_log.push_back("post:" + name);
            if (onPost) onPost();
        });
        return l;
    }
    ~Listener() override { NotificationCenter::getInstance()->removeAllObservers(this); }
};

TEST_F(NodeTree, ANotificationHandlerMayRebuildTheScreenItSitsOn) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* screen = Node::create();
    scene->addChild(screen);
    screen->addChild(Listener::create("first", [scene] {
        scene->removeAllChildren();  // frees this listener and the one after it
        Node* fresh = Node::create();
        fresh->addChild(Listener::create("fresh", nullptr));  // not called for the post under way
        scene->addChild(fresh);
    }));
    screen->addChild(Listener::create("second", nullptr));
    Director::getInstance()->step(0.f);  // the tree alone holds them now
    g_log.clear();
    NotificationCenter::getInstance()->postNotification("game_replay");
    EXPECT_EQ(g_log, (std::vector<std::string>{"post:first", "exit:first", "exit:second", "cleanup:first",
                                               "cleanup:second", "dtor:first", "dtor:second", "enter:fresh"}));
    EXPECT_EQ(NotificationCenter::getInstance()->observerCount("game_replay"), 1u);
    g_log.clear();
    NotificationCenter::getInstance()->postNotification("game_replay");
    EXPECT_EQ(g_log, (std::vector<std::string>{"post:fresh"}));
}

TEST_F(NodeTree, ARetainedNodeMovedElsewhereKeepsItsTimersAndResumesThem) {
    Scene* scene = Scene::create();
    Node* piece = Node::create();
    Node* holder = Node::create();
    Node* square = Node::create();
    scene->addChild(piece);
    scene->addChild(holder);
    piece->addChild(square);
    Director::getInstance()->runWithScene(scene);
    int ticks = 0;
    square->schedule([&](float) { ++ticks; }, "tick");
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 1);

    RefPtr<Node> keep(square);
    square->removeFromParentAndCleanup(false);
    EXPECT_FALSE(square->isRunning());
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 1);  // off the scene: paused
    holder->addChild(square);
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 2);

    // With cleanup the timers are gone for good.
    square->removeFromParent();
    holder->addChild(square);
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(square->isScheduled("tick"));
}

TEST_F(NodeTree, TimersOfANodeOffTheSceneWaitUntilItEnters) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    struct Ticker : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* n = createAndInit<Ticker>();
    RefPtr<Ticker> hold(n);
    int fired = 0;
    n->scheduleUpdate();
    n->scheduleOnce([&](float) { ++fired; }, 0.f, "once");
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(n->updates + fired, 0);
    scene->addChild(n);
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(n->updates, 1);
    EXPECT_EQ(fired, 1);
    n->unscheduleUpdate();
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(n->updates, 1);
}

TEST_F(NodeTree, UserObjectIsRetainedAndReleasedWithTheNode) {
    Node* n = Node::create();
    n->retain();
    n->setUserObject(Probe::create("obj"));
    AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(g_log.empty());
    n->setUserObject(n->getUserObject());  // self-assignment keeps it
    EXPECT_TRUE(g_log.empty());
    n->release();
    EXPECT_EQ(g_log, (std::vector<std::string>{"dtor:obj"}));
}

TEST_F(NodeTree, AChildDyingWithItsParentMayReachForASiblingItPutThere) {
    // A piece that placed a helper node on its own parent removes it again when it dies; when the
    // parent itself is going, the helper must already have no parent to be removed from.
    struct Owner : Node {
        RefPtr<Node> helper;
        ~Owner() override {
            if (helper) helper->removeFromParent();
        }
    };
    Node* parent = Node::create();
    parent->retain();
    auto* owner = new Owner();
    Node* helper = Node::create();
    owner->helper = helper;
    parent->addChild(owner);
    owner->release();
    parent->addChild(helper);
    parent->release();  // the parent dies here with both children; nothing may touch it afterwards
    SUCCEED();
}

} // namespace
