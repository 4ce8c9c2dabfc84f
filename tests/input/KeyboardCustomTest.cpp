// Keyboard and custom events: who hears them, in what order, and what stops them.
#include "InputFixture.h"

#include "engine/input/EventCustom.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"

namespace inputtest {
namespace {

using KeyCode = EventKeyboard::KeyCode;

// Adds key listeners to the shared fixture. They write to the same log as the touch listeners, so
// one take() shows the order across both kinds.
class KeyboardTest : public InputTest {
protected:
    // A null node asks for a listener with fixed priority 1, which is heard after those tied to
    // nodes. The name is captured by value because the callbacks run long after this call has
    // returned.
    EventListenerKeyboard* keys(Node* node, const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name](KeyCode k, Event*) {
            calls.push_back(name + ":down" + std::to_string(static_cast<int>(k)));
        };
        l->onKeyReleased = [this, name](KeyCode k, Event*) {
            calls.push_back(name + ":up" + std::to_string(static_cast<int>(k)));
        };
        if (node)
            dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        else
            dispatcher->addEventListenerWithFixedPriority(l, 1);
        return l;
    }
};

TEST_F(KeyboardTest, BackKeyIsCodeSixAndTheDesktopEscape) {
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    // The two names share one value, so a switch cannot have a case for each of them.
    EXPECT_EQ(KeyCode::KEY_BACK, KeyCode::KEY_ESCAPE);
    EXPECT_NE(KeyCode::KEY_BACKSPACE, KeyCode::KEY_BACK);
}

TEST_F(KeyboardTest, KeysReachEveryEnabledRunningListenerOnly) {
    Node* home = addNode(scene, 0);
    Node* dialog = addNode(scene, 101);
    Node* parked = addNode(scene, 0);
    // Removal from the scene would otherwise drop the last lasting reference to the node, and it
    // has to come back later in the test.
    RefPtr<Node> keepParked(parked);
    RefPtr<Node> detached(Node::create());
    keys(home, "home");
    keys(dialog, "dialog");
    keys(parked, "parked");
    keys(detached.get(), "detached");
    keys(nullptr, "fixed");
    keys(addNode(scene), "disabled")->setEnabled(false);
    // Passing false skips the cleanup, so the node's listener goes silent without being
    // unregistered.
    parked->removeFromParentAndCleanup(false);

    // The dialog's z order of 101 puts it before home, and the fixed listener comes last. The
    // parked, detached and disabled ones must stay out of both events.
    TouchInput::keyPressed(KeyCode::KEY_BACK);
    TouchInput::keyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(take(),
              (Calls{"dialog:down6", "home:down6", "fixed:down6", "dialog:up6", "home:up6", "fixed:up6"}));

    // Off the scene it stays registered and comes back with its node.
    EXPECT_EQ(dispatcher->getListenerCountForTarget(parked), 1u);
    // Added again at the same z order, the node now comes after home among its siblings, so it
    // lies in front and is heard first.
    scene->addChild(parked);
    TouchInput::keyPressed(KeyCode::KEY_A);
    EXPECT_EQ(take(), (Calls{"dialog:down60", "parked:down60", "home:down60", "fixed:down60"}));
}

TEST_F(KeyboardTest, StopPropagationAndDisabledDispatcher) {
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    keys(back, "back");
    auto* l = keys(front, "front");
    // This replaces just the press callback; the release still logs through the one set by keys().
    l->onKeyPressed = [this](KeyCode, Event* e) {
        calls.push_back("front:stop");
        e->stopPropagation();
    };
    TouchInput::keyPressed(KeyCode::KEY_BACK);
    // A stop ends one event, not the key: the release is an event of its own and reaches both
    // listeners.
    TouchInput::keyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"front:stop", "front:up6", "back:up6"}));

    dispatcher->setEnabled(false);
    TouchInput::keyPressed(KeyCode::KEY_BACK);
    tap();
    EXPECT_TRUE(take().empty());
    dispatcher->setEnabled(true);
}

TEST_F(InputTest, CustomEventsGoByNameWithTheirData) {
    int data = 42;
    // The data travels as an untyped pointer, so the cast must match what the sender passed. A
    // local is enough here because the callbacks run before dispatchCustomEvent returns.
    dispatcher->addCustomEventListener("game_over", [&](EventCustom* e) {
        calls.push_back("a:" + e->getEventName() + ":" +
                        std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher->addCustomEventListener("game_over", [&](EventCustom*) { calls.push_back("b"); });
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { calls.push_back("other"); });
    Node* n = addNode(scene);
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("game_over", [&](EventCustom*) { calls.push_back("node"); }), n);

    dispatcher->dispatchCustomEvent("game_over", &data);
    // The node's listener was registered last but is heard first; the two without a node follow in
    // the order they were added.
    EXPECT_EQ(take(), (Calls{"node", "a:game_over:42", "b"}));

    // Removal by name takes the node's listener along with the other two and leaves "other" in
    // place.
    dispatcher->removeCustomEventListeners("game_over");
    dispatcher->dispatchCustomEvent("game_over", &data);
    dispatcher->dispatchCustomEvent("other");
    EXPECT_EQ(take(), Calls{"other"});
    EXPECT_EQ(EventListenerCustom::create("", [](EventCustom*) {}), nullptr);
}

TEST_F(KeyboardTest, CustomNamesNeverCatchOtherKindsOfEvents) {
    // A custom name that happens to equal an internal listener id must not receive those events.
    dispatcher->addCustomEventListener(EventListenerKeyboard::LISTENER_ID,
                                       [&](EventCustom*) { calls.push_back("custom"); });
    dispatcher->addCustomEventListener(EventListenerTouchOneByOne::LISTENER_ID,
                                       [&](EventCustom*) { calls.push_back("custom-touch"); });
    keys(nullptr, "keys");
    TouchInput::keyPressed(KeyCode::KEY_SPACE);
    tap();
    EXPECT_EQ(take(), Calls{"keys:down3"});
    // The reverse direction: a custom event under the keyboard's id reaches the custom listener
    // and not the keyboard one.
    dispatcher->dispatchCustomEvent(EventListenerKeyboard::LISTENER_ID);
    EXPECT_EQ(take(), Calls{"custom"});
}

TEST_F(InputTest, CustomListenerRemovedDuringThePostIsNotCalledAfter) {
    // Captured by reference, because the first callback is made before this listener exists. It is
    // filled in before the dispatch that reads it.
    EventListenerCustom* second = nullptr;
    dispatcher->addCustomEventListener("tick", [&](EventCustom*) {
        calls.push_back("first");
        dispatcher->removeEventListener(second);
        dispatcher->addCustomEventListener("tick", [&](EventCustom*) { calls.push_back("late"); });
    });
    second = dispatcher->addCustomEventListener("tick", [&](EventCustom*) { calls.push_back("second"); });
    dispatcher->dispatchCustomEvent("tick");
    // The removed listener is skipped although its turn was still to come, and the one added
    // during the dispatch has to wait for the next event.
    EXPECT_EQ(take(), Calls{"first"});
}

} // namespace
} // namespace inputtest
