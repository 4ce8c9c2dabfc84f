// Dialogs by name: the factory's table, the manager's one remembered top dialog, the quit-wait rule, and
// the mask and opening timeline every dialog shows.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "ScopedDialog.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/visual/Scale9Sprite.h"
#include "engine/visual/SpriteFrameCache.h"
#include "framework/helper/GameData.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/DialogMgr.h"

namespace {

/// A dialog that binds `layout` and records what its set-up saw.
class ProbeDialog : public BasicDialog {
public:
    // With failInit set, the base set-up is skipped and creation fails, which stands for a dialog
    // that cannot be built.
    bool init() override { return !failInit && BasicDialog::init(); }
    // Reading the parameters here, not after opening, is what proves that they were handed over
    // before the set-up ran.
    void initData() override { paramsAtSetUp = getParams(); }
    // Runs each time the dialog enters, not once per object, so `views` counts entries. An empty
    // `layout` gives a dialog without content.
    void initView() override {
        ++views;
        if (!layout.empty()) bindNodeCsb(layout);
    }
    // Static because the factory creates the object itself and takes no layout: a test must set
    // this before it opens a dialog.
    static inline std::string layout;
    static inline bool failInit = false;
    void* paramsAtSetUp = nullptr;
    int views = 0;
};

// The scale goes on to 3 at frame 40, well past the end of "get" at frame 12, so a timeline that
// ran too far would be plain to see.
const char* kDialogLayout = R"({"format": "tessarin-layout", "version": 1,
  "root": {"kind": "Node", "name": "root", "size": [400, 300], "children": [
    {"kind": "Node", "name": "_root", "scale": 0.2}]},
  "timeline": {"duration": 40, "animations": [{"name": "get", "start": 0, "end": 12}],
    "tracks": [{"node": "_root", "property": "scale",
                "keys": [{"frame": 0, "value": 0.2}, {"frame": 12, "value": 1}, {"frame": 40, "value": 3}]}]}})";

class DialogTest : public fwtest::SceneTest {
protected:
    // The manager and the probe's static settings outlive a test, so both go back to their
    // defaults before each one.
    void SetUp() override {
        SceneTest::SetUp();
        DialogMgr::getInstance()->resetForTests();
        ProbeDialog::layout.clear();
        ProbeDialog::failInit = false;
        write("ui/test/dialog.csb", kDialogLayout);
    }
    static DialogMgr* mgr() { return DialogMgr::getInstance(); }
    // Gives null both when the manager refuses the name and when the dialog is of another type.
    static ProbeDialog* open(const std::string& name, void* params = nullptr) {
        return dynamic_cast<ProbeDialog*>(mgr()->show(name, params));
    }

    // As fixture members, both names are registered before SetUp runs and stay so until after
    // TearDown. They create the same class, so any difference in behaviour comes from the name
    // alone.
    fwtest::ScopedDialog menu{"dialog_menu", DialogFactory::creator<ProbeDialog>()};
    fwtest::ScopedDialog quit{"dialog_quit", DialogFactory::creator<ProbeDialog>()};
};

TEST_F(DialogTest, TheFactoryMakesNamedDialogsOfRegisteredNamesOnly) {
    BasicDialog* dialog = DialogFactory::getDialogByName("dialog_menu");
    ASSERT_NE(dynamic_cast<ProbeDialog*>(dialog), nullptr);
    EXPECT_EQ(dialog->getName(), "dialog_menu");
    EXPECT_EQ(dialog->getParent(), nullptr); // nothing is added to the scene
    EXPECT_EQ(dialog->getReferenceCount(), 1u);
    // Wrong case, a trailing space, a missing last letter and an empty string each miss: names
    // must match exactly.
    for (const char* name : {"Dialog_menu", "dialog_menu ", "dialog_men", "", "dialog_none"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DialogFactory::getDialogByName(name), nullptr);
        EXPECT_EQ(mgr()->show(name, nullptr), nullptr);
    }
    // The name is registered this time, but a failed init still has to give null instead of a
    // half-built dialog.
    ProbeDialog::failInit = true;
    EXPECT_EQ(DialogFactory::getDialogByName("dialog_menu"), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(DialogFactory::registerDialog("", DialogFactory::creator<ProbeDialog>()));
    EXPECT_FALSE(DialogFactory::registerDialog("dialog_x", nullptr));
}

TEST_F(DialogTest, OpeningByNameHandsTheParametersOverBeforeTheSetUp) {
    int input = 7;
    ProbeDialog* dialog = open("dialog_menu", &input);
    ASSERT_NE(dialog, nullptr);
    // The same address arrives, not a copy, so whoever opens a dialog must keep the object alive
    // while the dialog uses it.
    EXPECT_EQ(dialog->paramsAtSetUp, &input);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), 101);
    EXPECT_EQ(mgr()->getTop(), dialog);
    EXPECT_EQ(dialog->getContentSize(), eng::Size(720, 1280));
}

TEST_F(DialogTest, ADialogFadesItsMaskInAndPlaysGetOnce) {
    ProbeDialog::layout = "ui/test/dialog.csb";
    ProbeDialog* dialog = open("dialog_menu");
    ASSERT_NE(dialog, nullptr);
    eng::Scale9Sprite* mask = dialog->getMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getParent(), dialog);
    EXPECT_EQ(mask->getLocalZOrder(), -1);
    EXPECT_EQ(mask->getContentSize(), eng::Size(720, 1280));
    EXPECT_EQ(mask->getPosition(), eng::Vec2(360, 640));
    // Checked before any step, so the fade has not started. After 5 steps the mask is part of the
    // way, and after 15 it has settled at 153.
    EXPECT_EQ(mask->getOpacity(), 0);
    step(5);
    EXPECT_GT(mask->getOpacity(), 0);
    EXPECT_LT(mask->getOpacity(), 153);
    step(10);
    EXPECT_EQ(mask->getOpacity(), 153);

    eng::Node* panel = dialog->getPathNode("_root");
    ASSERT_NE(panel, nullptr);
    // 75 steps have now run, more than the 40 frames of the timeline, so a scale of 1 can only
    // mean that playback stopped at frame 12.
    step(60);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 1.f); // "get" stopped on its last frame, not on the timeline's
    ASSERT_NE(dialog->getTimeline(), nullptr);
    EXPECT_FALSE(dialog->getTimeline()->isLooping());
}

TEST_F(DialogTest, ADialogThatEntersAgainKeepsItsLayoutMaskAndTimeline) {
    ProbeDialog::layout = "ui/test/dialog.csb";
    ProbeDialog* dialog = open("dialog_menu");
    // Closing takes the dialog off its parent; this extra reference keeps the object alive until
    // it is shown again and is given back at the end.
    dialog->retain();
    eng::ActionTimeline* timeline = dialog->getTimeline();
    const uint32_t timelineRefs = timeline->getReferenceCount();
    const size_t children = dialog->getChildrenCount();
    mgr()->close(dialog);
    mgr()->show(dialog);
    step();
    // The set-up ran a second time, yet the timeline is the same object and the number of children
    // has not grown: binding again must not add a second layout or mask.
    EXPECT_EQ(dialog->views, 2);
    EXPECT_EQ(dialog->getTimeline(), timeline);
    // A higher count would mean that entering again took a reference nobody gives back.
    EXPECT_LE(timeline->getReferenceCount(), timelineRefs);
    EXPECT_EQ(dialog->getChildrenCount(), children);
    dialog->release();
}

TEST_F(DialogTest, WithoutALayoutOrATimelineThereIsNothingToPlay) {
    ProbeDialog::layout = "ui/test/missing.csb";
    ProbeDialog* missing = open("dialog_menu");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTimeline(), nullptr);
    EXPECT_EQ(missing->getRootNode(), nullptr);
    EXPECT_NE(missing->getMask(), nullptr); // the screen below is still darkened
    // Frames still have to run without trouble when there is no timeline at all.
    step(30);

    write("ui/test/still.csb", R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "Node"}})");
    ProbeDialog::layout = "ui/test/still.csb";
    ProbeDialog* still = open("dialog_menu");
    ASSERT_NE(still, nullptr);
    step(30); // an empty timeline has no "get": nothing plays, nothing breaks
    EXPECT_NE(still->getRootNode(), nullptr);
}

TEST_F(DialogTest, WhileTheQuitDialogWaitsOnlyAnotherQuitDialogOpensByName) {
    GameData::getInstance()->setIsWaitQuiting(true);
    EXPECT_EQ(open("dialog_menu"), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The refusal goes by name: "dialog_quit" passes while the flag is set, although it makes the
    // same class as the refused one.
    ProbeDialog* second = open("dialog_quit");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mgr()->getTop(), second);
    // The factory does not look at the waiting flag; the rule sits in the manager's show by name.
    BasicDialog* made = DialogFactory::getDialogByName("dialog_menu");
    mgr()->show(made); // an already created dialog is not refused
    EXPECT_EQ(made->getParent(), scene);
    EXPECT_EQ(mgr()->getTop(), made);
    // The flag lives in a singleton, so it is put back for the tests that follow.
    GameData::getInstance()->setIsWaitQuiting(false);
}

TEST_F(DialogTest, ClosingForgetsTheTopOnlyByName) {
    ProbeDialog* first = open("dialog_menu");
    ProbeDialog* top = open("dialog_quit"); // the first stays on screen, forgotten
    EXPECT_EQ(mgr()->getTop(), top);
    // The names differ, "dialog_menu" against "dialog_quit", so closing the older dialog leaves
    // the top as it was.
    EXPECT_TRUE(mgr()->close(first));
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(mgr()->getTop(), top);

    // Another dialog that happens to carry the top's name clears the top too.
    BasicDialog* namesake = DialogFactory::getDialogByName("dialog_quit");
    // Added straight to the scene, so the manager has not seen this object and can match it by
    // name only.
    scene->addChild(namesake);
    EXPECT_TRUE(mgr()->close(namesake));
    EXPECT_EQ(mgr()->getTop(), nullptr);
    EXPECT_EQ(top->getParent(), scene);
    // The real top is still on screen, but with nothing remembered there is nothing for closeTop
    // to close.
    EXPECT_FALSE(mgr()->closeTop());
    EXPECT_FALSE(mgr()->close(nullptr));
    EXPECT_EQ(top->getParent(), scene);

    // Showing a dialog that is already on screen makes it the top again, and closing it through
    // its own method clears that too.
    mgr()->show(top);
    EXPECT_TRUE(top->close());
    EXPECT_EQ(mgr()->getTop(), nullptr);
}

TEST_F(DialogTest, ATopDialogThatLeavesByAnyPathIsForgotten) {
    open("dialog_menu");
    // This bypasses the manager completely, so it has to notice by itself that its top has left.
    scene->removeAllChildren(); // as a screen change clearing the scene would
    step();                     // the dialog is gone for good
    EXPECT_EQ(mgr()->getTop(), nullptr);
    EXPECT_FALSE(mgr()->closeTop());

    ProbeDialog* dialog = open("dialog_menu");
    dialog->removeFromParent();
    // No step runs in between: the top is forgotten as soon as the dialog leaves its parent, not
    // when it is destroyed.
    EXPECT_EQ(mgr()->getTop(), nullptr);
    // A new scene: the dialogs of the old one are gone with it.
    open("dialog_quit");
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(3);
    EXPECT_EQ(mgr()->getTop(), nullptr);
    // The fixture's `scene` is the old one by now, so the parent is compared with the scene that
    // is running.
    EXPECT_EQ(mgr()->show("dialog_menu", nullptr)->getParent(), eng::Director::getInstance()->getRunningScene());
}

} // namespace
