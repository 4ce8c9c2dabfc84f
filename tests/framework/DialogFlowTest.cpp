// End to end through the booted game: a screen opens a dialog by name, the dialog darkens the screen and
// plays "get", takes clicks by name and by tag with the press effect, shields the screen, and closes.
#include <gtest/gtest.h>

#include "ScopedDialog.h"
#include "SceneManager.h"
#include "engine/desktop/NodePath.h"
#include "engine/scene/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/visual/Scale9Sprite.h"
#include "framework/helper/Audio.h"
#include "framework/helper/ResManager.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/DialogMgr.h"
#include "support/GameHarness.h"
#include "support/ScopedScreen.h"

namespace {

// Runs the booted game with a small screen and a small dialog, both built from layouts written to
// the writable path. A tap on the screen's button opens the dialog by its registered name; later
// taps go to the dialog until it closes itself. Both classes append what reaches them to one
// shared event list, so the tests can check which of them received a touch and in what order.
// Layouts and registrations have to be in place before boot, because the first screen binds its
// layout as it is set up.
const char* kScreenLayout = R"({"format": "tessarin-layout", "version": 1,
  "root": {"kind": "Node", "name": "CRoot", "children": [
    {"kind": "Button", "name": "btn_open", "position": [360, 200], "normal": {"frame": "img/common/btn_bot.png"}}]}})";

// The panel starts at scale 0.3 and "get" brings it to 1 over frames 0 to 20. Only btn_1 has the
// tag 1001, so the dialog can tell one button by name and the other by tag.
const char* kDialogLayout = R"({"format": "tessarin-layout", "version": 1,
  "root": {"kind": "Node", "name": "root", "size": [500, 400], "children": [
    {"kind": "Node", "name": "_root", "scale": 0.3, "children": [
      {"kind": "Button", "name": "btn_yes", "position": [-120, 0], "normal": {"frame": "img/common/btn_bot.png"}},
      {"kind": "Button", "name": "btn_1", "tag": 1001, "position": [120, 0],
       "normal": {"frame": "img/common/btn_bot.png"}}]}]},
  "timeline": {"duration": 20, "animations": [{"name": "get", "start": 0, "end": 20}],
    "tracks": [{"node": "_root", "property": "scale",
                "keys": [{"frame": 0, "value": 0.3, "ease": "backOut"}, {"frame": 20, "value": 1}]}]}})";

// Global, so it outlives each game and must be cleared before use.
std::vector<std::string> g_events;

class FlowScreen : public BasicLayer {
public:
    void initData() override { ResManager::getInstance()->toloadPlist("textures/common.plist"); }
    void initView() override { bindViewCsb("ui/test/flow_screen.csb"); }
    void onBtnClicked(eng::Node* node) override {
        g_events.push_back("screen:" + node->getName());
        if (node->getName() == "btn_open") showDialog("dialog_flow");
    }
    // Records touches that reach the screen itself rather than its button. Without this entry, an
    // empty list would show only that the button was not hit, not that the dialog stopped the
    // touch.
    bool onTouchBegan(eng::Touch* t, eng::Event* e) override {
        g_events.push_back("screen:touch");
        return BasicLayer::onTouchBegan(t, e);
    }
};

class FlowDialog : public BasicDialog {
public:
    void initView() override { bindNodeCsb("ui/test/flow_dialog.csb"); }
    void onBtnClicked(eng::Node* node) override {
        if (node->getName() == "btn_yes") g_events.push_back("dialog:yes");
        // The switch runs for btn_yes as well; its tag is not 1001, so it falls to the default and
        // adds no second event.
        switch (node->getTag()) {
        case 1001:
            // Recorded before close(), so the event is in the list whatever closing does to the
            // dialog.
            g_events.push_back("dialog:1001");
            close();
            break;
        default: break;
        }
    }
};

TEST(DialogFlow, ADialogOpensByNameOverAScreenTakesClicksAndCloses) {
    g_events.clear();
    harness::GameHarness game(harness::BootOptions{eng::Size(), false});
    eng::FileUtils* files = eng::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(game.writablePath() + "ui/test"));
    ASSERT_TRUE(files->writeStringToFile(kScreenLayout, game.writablePath() + "ui/test/flow_screen.csb"));
    ASSERT_TRUE(files->writeStringToFile(kDialogLayout, game.writablePath() + "ui/test/flow_dialog.csb"));
    // Both guards are declared after the game and are therefore destroyed before it, the dialog's
    // first.
    harness::ScopedScreen screen(SCENE_LOADING, [] { return eng::createAndInit<FlowScreen>(); });
    fwtest::ScopedDialog dialog("dialog_flow", DialogFactory::creator<FlowDialog>());
    ASSERT_TRUE(game.boot());
    Audio::getInstance()->initClickFile("audio/click.ogg");
    game.step(2);

    ASSERT_TRUE(game.tap("btn_open"));
    EXPECT_EQ(g_events, (std::vector<std::string>{"screen:btn_open"}));
    auto* opened = dynamic_cast<FlowDialog*>(game.find("dialog_flow"));
    ASSERT_NE(opened, nullptr);
    // The dialog hangs on the scene beside the screen, not inside it, and order 101 draws it
    // above.
    EXPECT_EQ(opened->getParent(), static_cast<eng::Node*>(game.scene()));
    EXPECT_EQ(opened->getLocalZOrder(), 101);
    EXPECT_EQ(DialogMgr::getInstance()->getTop(), opened);

    // The mask fades in behind the dialog and "get" brings the panel up to full size.
    ASSERT_NE(opened->getMask(), nullptr);
    EXPECT_EQ(opened->getMask()->getLocalZOrder(), -1);
    eng::Node* panel = opened->getPathNode("_root");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->getScaleX(), 1.f);
    // Half a second is longer than both the mask's fade and the 20 frames of "get". The mask ends
    // at 153 of 255, or 60 percent, so the screen stays visible beneath it.
    game.stepSeconds(0.5);
    EXPECT_EQ(opened->getMask()->getOpacity(), 153);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 1.f);

    // While the dialog is open the screen's button is out of reach.
    g_events.clear();
    // The tap goes to a position rather than to a named node, so whatever lies on top there
    // receives it, as with a real finger.
    game.tapAt(eng::desktop::worldCentreOf(game.find("btn_open")));
    EXPECT_TRUE(g_events.empty());

    // A click by name, with the click sound.
    const size_t sounds = game.audio().playedPaths().size();
    ASSERT_TRUE(game.tap("dialog_flow/btn_yes"));
    EXPECT_EQ(g_events, (std::vector<std::string>{"dialog:yes"}));
    EXPECT_EQ(game.audio().playedPaths().size(), sounds + 1);
    EXPECT_EQ(game.audio().playedPaths().back(), "audio/click.ogg");

    // A click by tag: the button shrinks while the finger is on it, then the dialog closes.
    eng::Node* tagged = game.find("dialog_flow/btn_1");
    ASSERT_NE(tagged, nullptr);
    // The point is taken before the press, so the release does not depend on a button that shrinks
    // and then disappears with its dialog.
    const eng::Vec2 at = eng::desktop::worldCentreOf(tagged);
    game.touchDown(0, at);
    game.step();
    EXPECT_FLOAT_EQ(tagged->getScaleX(), 0.95f);
    game.touchUp(0, at);
    game.step();
    // The list was not cleared after the first click, so it also shows that no "screen:touch"
    // slipped in between the two.
    EXPECT_EQ(g_events, (std::vector<std::string>{"dialog:yes", "dialog:1001"}));
    EXPECT_EQ(game.find("dialog_flow"), nullptr);
    EXPECT_EQ(DialogMgr::getInstance()->getTop(), nullptr);

    // The screen takes its clicks again.
    g_events.clear();
    ASSERT_TRUE(game.tap("btn_open"));
    EXPECT_EQ(g_events.front(), "screen:btn_open");
}

// Here the dialog is never told to close; it goes because its scene is replaced. Plain base
// classes are enough, since no layout or click is involved.
TEST(DialogFlow, AScreenChangeClosesTheDialogAndTheManagerForgetsIt) {
    harness::GameHarness game(harness::BootOptions{eng::Size(), false});
    harness::ScopedScreen loading(SCENE_LOADING, [] { return eng::createAndInit<BasicLayer>(); });
    harness::ScopedScreen home(SCENE_HOME, [] { return eng::createAndInit<BasicLayer>(); });
    fwtest::ScopedDialog dialog("dialog_flow", DialogFactory::creator<BasicDialog>());
    ASSERT_TRUE(game.boot());
    game.step();
    ASSERT_NE(DialogMgr::getInstance()->show("dialog_flow"), nullptr);
    SceneManager::getInstance()->gotoScene(SCENE_HOME);
    // The change of scene needs some frames to complete.
    game.step(3);
    EXPECT_EQ(game.find("dialog_flow"), nullptr);
    EXPECT_EQ(DialogMgr::getInstance()->getTop(), nullptr);
    // Returning false shows that the manager no longer holds the old dialog, where a stale pointer
    // would be used after its object had gone.
    EXPECT_FALSE(DialogMgr::getInstance()->closeTop());
}

} // namespace
