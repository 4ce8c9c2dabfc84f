// The node base classes: set-up and clean-up around the scene, bound layouts and their name paths, the
// click wiring with the press effect, the click filter, the back key and the debounce timers.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "GameConfig.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/visual/SpriteFrameCache.h"
#include "framework/helper/Audio.h"
#include "framework/helper/GameData.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/BasicLayer.h"
#include "game/screen/GameLayerData.h"

namespace {

using Key = eng::EventKeyboard::KeyCode;

/// A layer that records its hooks and clicks; it binds `layout` in initView when one is set.
class ProbeLayer : public BasicLayer {
public:
    // The layout name is set after init has run, which is early enough because initView reads it
    // only when the layer enters the scene. Whatever a test wants to change for the binding must
    // likewise be set before enter.
    static ProbeLayer* create(std::string layout = "", bool fullScreen = false) {
        auto* p = eng::createAndInit<ProbeLayer>();
        p->layout = std::move(layout);
        p->fullScreen = fullScreen;
        return p;
    }
    // Runs on every entry, so an observer left over from an earlier entry would show as a double
    // count in notified.
    void initListener() override {
        calls.push_back("listener");
        eng::NotificationCenter::getInstance()->addObserver(this, "probe", [this](eng::Ref*) { ++notified; });
    }
    void initData() override { calls.push_back("data"); }
    void initView() override {
        calls.push_back("view");
        if (layout.empty()) return;
        if (fullScreen) bindViewCsb(layout);
        else bindNodeCsb(layout);
    }
    void onBtnClicked(eng::Node* node) override { clicks.push_back(node->getName()); }
    void onkeyBack() override { ++backs; }
    // Counts a touch only when the base class claims it, so a hidden layer, or one whose widget
    // took the touch first, stays at its old number.
    bool onTouchBegan(eng::Touch* t, eng::Event* e) override {
        const bool claimed = BasicLayer::onTouchBegan(t, e);
        if (claimed) ++touches;
        return claimed;
    }
    // These two name BasicNode explicitly because a layer answers isPauseTouch and toPauseTouch
    // with a timer of its own; an unqualified call would not reach the node's.
    bool nodeTimerRunning() const { return BasicNode::isPauseTouch(); }
    void startNodeTimer(float s) { BasicNode::toPauseTouch(s); }
    using BasicNode::findChildByName;

    std::string layout;
    bool fullScreen = false;
    std::vector<std::string> calls;
    std::vector<std::string> clicks;
    int notified = 0, backs = 0, touches = 0;
};

// Pictures of the generated common atlas, which the tests load first.
const char* kWidgets = R"({"format": "tessarin-layout", "version": 1,
  "root": {"kind": "Node", "name": "CRoot", "size": [400, 300], "children": [
    {"kind": "Sprite", "name": "bg", "picture": {"frame": "img/common/panel_bg.png"}},
    {"kind": "Button", "name": "btn_play", "tag": 1001, "position": [100, 100],
     "normal": {"frame": "img/common/btn_bot.png"}},
    {"kind": "Button", "name": "btn_small", "tag": 1002, "position": [300, 100], "scale": 0.8,
     "normal": {"frame": "img/common/btn_bot.png"}},
    {"kind": "ImageView", "name": "img_touch", "touchEnabled": true, "position": [100, 250],
     "picture": {"frame": "img/common/btn_close.png"}},
    {"kind": "ImageView", "name": "img_still", "position": [300, 250],
     "picture": {"frame": "img/common/btn_close.png"}},
    {"kind": "Node", "name": "panel", "children": [
      {"kind": "Node", "children": [{"kind": "Node", "name": "btn"}]},
      {"kind": "Node", "name": "icon", "tag": 1}, {"kind": "Node", "name": "icon", "tag": 2}]},
    {"kind": "Layout", "name": "stretch", "percentSize": [0.5, null], "size": [10, 10]}
  ]}})";

class BasicNodeTest : public fwtest::SceneTest {
protected:
    // The atlas has to be loaded before a layout is bound, since the widgets name its frames. The
    // click file is set so that clickSounds can find its path among the played ones.
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("textures/common.plist"));
        write("ui/test/widgets.csb", kWidgets);
        Audio::getInstance()->initClickFile("audio/click.ogg");
    }
    // Adds the layer and runs one frame, after which its hooks have been called and its layout is
    // bound. Returning the layer lets a test create and enter it in one line.
    ProbeLayer* enter(ProbeLayer* layer) {
        scene->addChild(layer);
        step();
        return layer;
    }
    /// A finger down on the node's centre (world space), `frames` frames, and up.
    void tap(eng::Node* node, int frames = 1, const std::function<void()>& whileDown = nullptr) {
        // The centre is taken in the node's own space and converted, so the parents' positions and
        // the node's scale are accounted for. The frames between down and up are where whileDown
        // can look at the pressed state.
        const eng::Size s = node->getContentSize();
        const eng::Vec2 p = node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
        eng::TouchInput::designBegan(1, p);
        step(frames);
        if (whileDown) whileDown();
        eng::TouchInput::designEnded(1, p);
        step();
    }
    // Counts over everything the recorder holds, so the number adds up across the taps of a test
    // and is not the count of the last tap.
    static size_t clickSounds() {
        size_t n = 0;
        for (const std::string& path : eng::AudioEngine::recorder().playedPaths()) n += path == "audio/click.ogg";
        return n;
    }
};

// Takes one layer through entry, removal and a second entry. What was set up on entry must be gone
// in between and be there exactly once afterwards.
TEST_F(BasicNodeTest, SetUpRunsOnEveryEntryAndLeavingDropsEverythingButTheKeyboardListener) {
    ProbeLayer* layer = ProbeLayer::create("ui/test/widgets.csb");
    layer->setKeyboardEnabled(true);
    // Leaving the scene gives up the parent's reference, so without this one the layer could be
    // destroyed before it is entered again. The release at the end balances it.
    layer->retain();
    enter(layer);
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"listener", "data", "view"}));
    ASSERT_NE(layer->getTouchListener(), nullptr);
    ASSERT_NE(layer->getKeyboardListener(), nullptr);
    int timerRuns = 0, actionRuns = 0;
    // The timer and the action are both due after half a second, and the layer leaves before
    // another frame runs. A count above zero later on would mean that one of them outlived the
    // removal.
    layer->schedule([&](float) { ++timerRuns; }, 0.5f, "probe_timer");
    layer->delayTodo(0.5f, [&] { ++actionRuns; });
    const size_t children = layer->getChildrenCount();

    // False asks for no clean-up from the engine, so what is missing afterwards was dropped by the
    // node's own leaving.
    layer->removeFromParentAndCleanup(false);
    eng::NotificationCenter::getInstance()->postNotification("probe");
    EXPECT_EQ(layer->notified, 0);
    EXPECT_EQ(layer->getTouchListener(), nullptr);
    EXPECT_NE(layer->getKeyboardListener(), nullptr); // stays until the node goes

    // Back in the scene: the hooks run again, the touch listener is back, the layout is not bound twice.
    enter(layer);
    // Three hooks on each of two entries make six; the equal child count shows that the second
    // initView did not add another root.
    EXPECT_EQ(layer->calls.size(), 6u);
    ASSERT_NE(layer->getTouchListener(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), children);
    step(60);
    EXPECT_EQ(timerRuns, 0);  // unscheduled when it left
    EXPECT_EQ(actionRuns, 0); // stopped when it left
    eng::NotificationCenter::getInstance()->postNotification("probe");
    EXPECT_EQ(layer->notified, 1); // registered once again, not twice
    tap(layer);
    EXPECT_EQ(layer->touches, 1);
    layer->release();
}

// A press counts only if the key was up before it: press, press gives 1, and release, press gives
// 2. Other keys never reach onkeyBack.
TEST_F(BasicNodeTest, TheBackKeyArrivesOncePerPress) {
    ProbeLayer* layer = ProbeLayer::create();
    layer->setKeyboardEnabled(true);
    enter(layer);
    eng::TouchInput::keyPressed(Key::KEY_BACK);
    eng::TouchInput::keyPressed(Key::KEY_BACK); // auto-repeat while held
    EXPECT_EQ(layer->backs, 1);
    eng::TouchInput::keyReleased(Key::KEY_BACK);
    eng::TouchInput::keyPressed(Key::KEY_BACK);
    EXPECT_EQ(layer->backs, 2);
    eng::TouchInput::keyReleased(Key::KEY_BACK);
    eng::TouchInput::keyPressed(Key::KEY_ENTER);
    eng::TouchInput::keyPressed(Key::KEY_MENU);
    EXPECT_EQ(layer->backs, 2);

    ProbeLayer* deaf = ProbeLayer::create(); // keyboard not enabled: no listener
    enter(deaf);
    // The key was released above, so this is a new press, and the 0 comes from the missing
    // listener and not from the repeat filter.
    eng::TouchInput::keyPressed(Key::KEY_BACK);
    EXPECT_EQ(deaf->backs, 0);
    EXPECT_EQ(deaf->getKeyboardListener(), nullptr);
}

// The layers cover the same area and the one added last is asked first, so the node passed to tap
// sets the point but does not decide who receives the touch.
TEST_F(BasicNodeTest, AVisibleLayerSwallowsTouchesAndAHiddenOneLetsThemThrough) {
    ProbeLayer* below = enter(ProbeLayer::create());
    ProbeLayer* above = enter(ProbeLayer::create());
    tap(above);
    EXPECT_EQ(above->touches, 1);
    EXPECT_EQ(below->touches, 0);
    above->setVisible(false);
    tap(below);
    EXPECT_EQ(above->touches, 1);
    EXPECT_EQ(below->touches, 1);
    // A layer that does not swallow lets the one below claim too.
    above->setVisible(true);
    ProbeLayer* open = ProbeLayer::create();
    open->setSwallowTouches(false);
    enter(open);
    tap(open);
    EXPECT_EQ(open->touches, 1);
    // The open layer claimed the tap and passed it on; the one under it is visible again and
    // swallows, so the lowest stays at 1.
    EXPECT_EQ(above->touches, 2);
    EXPECT_EQ(below->touches, 1);
}

TEST_F(BasicNodeTest, AFullScreenLayoutIsSizedLaidOutCentredAndItsBackgroundScaled) {
    // Set before entering, because the background is scaled while the layout is being bound.
    GameConfig::getInstance()->setBgScale(1.25f);
    ProbeLayer* layer = enter(ProbeLayer::create("ui/test/widgets.csb", true));
    eng::Node* root = layer->getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), layer);
    // The file gives the root 400 by 300; binding full screen replaces that with the design size,
    // and half of it is the position checked below.
    EXPECT_EQ(root->getContentSize(), eng::Size(720, 1280));
    EXPECT_EQ(root->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(root->getPosition(), eng::Vec2(360, 640));
    // The file gives this node a width of 10 and a share of 0.5, so 0.5 * 720 = 360 appears only
    // if the layout pass ran after the root was resized.
    EXPECT_FLOAT_EQ(layer->getPathNode("stretch")->getContentSize().width, 360.f); // the layout pass ran
    EXPECT_FLOAT_EQ(layer->getPathNode("bg")->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(layer->getPathNode("bg")->getScaleY(), 1.25f);
}

TEST_F(BasicNodeTest, ACentredLayoutKeepsItsSizeAndSkipsTheLayoutPass) {
    ProbeLayer* layer = ProbeLayer::create("ui/test/widgets.csb");
    // The root is placed in the middle of the layer as it is sized at entry, so the size has to
    // come first: 500 / 2 = 250 and 600 / 2 = 300.
    layer->setContentSize(eng::Size(500, 600));
    enter(layer);
    eng::Node* root = layer->getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), eng::Size(400, 300));
    EXPECT_EQ(root->getPosition(), eng::Vec2(250, 300));
    // A layout pass would have made this 0.5 * 400 = 200.
    EXPECT_FLOAT_EQ(layer->getPathNode("stretch")->getContentSize().width, 10.f);
    EXPECT_FLOAT_EQ(layer->getPathNode("bg")->getScaleX(), 1.f); // only full-screen layouts scale "bg"
}

// Compares two ways to look a node up. getPathNode asks the map filled at binding, where a later
// node replaces an earlier one of equal path; findChildByName walks down from a given node and
// stops at the first match. With two nodes called "icon" they give different answers, so one
// cannot simply stand in for the other.
TEST_F(BasicNodeTest, NamePathsOfTheBoundLayout) {
    ProbeLayer* layer = enter(ProbeLayer::create("ui/test/widgets.csb"));
    EXPECT_NE(layer->getPathNode("btn_play"), nullptr);
    EXPECT_NE(layer->getPathNode("panel"), nullptr);
    EXPECT_NE(layer->getPathNode("panel//btn"), nullptr); // an unnamed node is an empty segment
    EXPECT_EQ(layer->getPathNode("panel/btn"), nullptr);
    ASSERT_NE(layer->getPathNode("panel/icon"), nullptr);
    EXPECT_EQ(layer->getPathNode("panel/icon")->getTag(), 2); // the later of two equal paths
    EXPECT_EQ(layer->getPathNode(""), nullptr);               // the root is not stored, nor unnamed nodes
    EXPECT_EQ(layer->getPathNode("CRoot"), nullptr);

    eng::Node* root = layer->getRootNode();
    EXPECT_EQ(layer->findChildByName("panel//btn", root), layer->getPathNode("panel//btn"));
    EXPECT_EQ(layer->findChildByName("panel/icon", root)->getTag(), 1); // descending takes the first
    EXPECT_EQ(layer->findChildByName("panel/nothing", root), nullptr);
    EXPECT_EQ(layer->findChildByName("", root), nullptr);
    EXPECT_EQ(layer->findChildByName("panel", nullptr), nullptr);

    // A missing layout binds nothing and answers nothing.
    ProbeLayer* empty = enter(ProbeLayer::create("ui/test/missing.csb"));
    // The layer itself still enters and works as usual; a caller that binds a layout has to be
    // ready for null from both getters.
    EXPECT_EQ(empty->getRootNode(), nullptr);
    EXPECT_TRUE(empty->getPathMap().empty());
    EXPECT_EQ(empty->getPathNode("btn_play"), nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

// The press takes 0.05 off the scale and does not multiply it: 1 becomes 0.95, and 0.8 becomes
// 0.75 where a factor would give 0.76. On release the scale from the layout must come back, not a
// plain 1.
TEST_F(BasicNodeTest, ButtonsShrinkByAFixedAmountWhileTouchedAndClickThroughTheClassHandler) {
    ProbeLayer* layer = enter(ProbeLayer::create("ui/test/widgets.csb"));
    auto* play = dynamic_cast<eng::ui::Button*>(layer->getPathNode("btn_play"));
    auto* small = dynamic_cast<eng::ui::Button*>(layer->getPathNode("btn_small"));
    ASSERT_TRUE(play && small);
    EXPECT_FALSE(play->isPressedActionEnabled());
    // Held for five frames, so that a zoom by the engine would have time to show in the scale.
    tap(play, 5, [&] {
        EXPECT_FLOAT_EQ(play->getScaleX(), 0.95f); // no engine zoom on top
        EXPECT_FLOAT_EQ(play->getScaleY(), 0.95f);
    });
    EXPECT_FLOAT_EQ(play->getScaleX(), 1.f);
    tap(small, 1, [&] { EXPECT_FLOAT_EQ(small->getScaleX(), 0.75f); });
    EXPECT_FLOAT_EQ(small->getScaleX(), 0.8f);
    EXPECT_EQ(layer->clicks, (std::vector<std::string>{"btn_play", "btn_small"}));
    // One sound for each of the two clicks so far.
    EXPECT_EQ(clickSounds(), 2u);
    EXPECT_EQ(layer->touches, 0); // the widgets claimed first

    // Touchable pictures click too; pictures the layout left alone neither click nor shrink.
    eng::Node* touchable = layer->getPathNode("img_touch");
    eng::Node* still = layer->getPathNode("img_still");
    tap(touchable, 1, [&] { EXPECT_FLOAT_EQ(touchable->getScaleX(), 0.95f); });
    tap(still, 1, [&] { EXPECT_FLOAT_EQ(still->getScaleX(), 1.f); });
    EXPECT_EQ(layer->clicks, (std::vector<std::string>{"btn_play", "btn_small", "img_touch"}));
    EXPECT_EQ(layer->touches, 1); // the untouchable picture's tap reached the layer
}

// Applies one filter at a time to the same button, so each must be lifted before the next is
// tried. A lock or a drag stops both the handler and the sound, while the sound switch stops the
// sound alone.
TEST_F(BasicNodeTest, LockedButtonsDraggedPiecesAndTheSoundSwitchFilterClicks) {
    ProbeLayer* layer = enter(ProbeLayer::create("ui/test/widgets.csb"));
    eng::Node* play = layer->getPathNode("btn_play");
    layer->setButtonsLocked(true);
    tap(play);
    layer->setButtonsLocked(false);
    GameLayerData::getIntance()->setIsTouchBoardMoving(true); // the tray drags a piece
    tap(play);
    EXPECT_TRUE(layer->clicks.empty());
    EXPECT_EQ(clickSounds(), 0u);
    // The flag lives in an object shared by the whole game, so it would go on blocking the tap
    // below, and clicks in other layers too.
    GameLayerData::getIntance()->setIsTouchBoardMoving(false);
    layer->setClickSoundEnabled(false);
    tap(play);
    EXPECT_EQ(layer->clicks.size(), 1u);
    EXPECT_EQ(clickSounds(), 0u);
    // Called directly, since a real touch always has a sender; the click count must not move.
    layer->onBtnPreClicked(nullptr); // no sender: ignored
    EXPECT_EQ(layer->clicks.size(), 1u);
}

// Covers three separate clocks: the layer's own pause, the pause of the node class beneath it, and
// a delayed call.
TEST_F(BasicNodeTest, DebounceTimersAndDelayedCalls) {
    ProbeLayer* layer = enter(ProbeLayer::create());
    layer->toPauseTouch(0.5f);
    EXPECT_TRUE(layer->isPauseTouch());
    // Looks at 0.4 s and again at 0.6 s, on either side of the half second, with room for frame
    // rounding.
    stepSeconds(0.4f);
    EXPECT_TRUE(layer->isPauseTouch());
    stepSeconds(0.2f);
    EXPECT_FALSE(layer->isPauseTouch());
    // In a layer the node's own timer never runs down: the layer's hook replaces it.
    layer->startNodeTimer(0.1f);
    // Ten times the 0.1 s asked for, so a timer that ran down at all would have finished.
    stepSeconds(1.f);
    EXPECT_TRUE(layer->nodeTimerRunning());

    int calls = 0;
    // Due at 0.25 s: nothing at 0.2 s, one call at 0.3 s, and still one a second later, so the
    // call does not repeat.
    layer->delayTodo(0.25f, [&] { ++calls; });
    stepSeconds(0.2f);
    EXPECT_EQ(calls, 0);
    stepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    stepSeconds(1.f);
    EXPECT_EQ(calls, 1);
}

// The quiet case has to come first, because the log is searched as a whole and a line once written
// would still be found.
TEST_F(BasicNodeTest, ADebugBuildLogsTheTextureCacheOnEntering) {
    enter(ProbeLayer::create());
    step(3);
    EXPECT_FALSE(env.logContains("QQQ "));
    GameData::getInstance()->debugBuild = true;
    enter(ProbeLayer::create());
    step(3);
    EXPECT_TRUE(env.logContains("QQQ "));
    // GameData is shared, so the flag is put back for whatever runs next.
    GameData::getInstance()->debugBuild = false;
}

// Runs one layout with a known key, no key and an unknown key in a left-to-right and a
// right-to-left language. The text depends on the key, but the font depends on the language alone,
// so the label without a key changes to Arial as well.
TEST_F(BasicNodeTest, LabelsShowTheTextOfTheirKeyAndTakeArialInRightToLeftLanguages) {
    write("ui/test/labels.csb", R"({"format": "tessarin-layout", "version": 1,
      "root": {"kind": "Node", "children": [
        {"kind": "Text", "name": "keyed", "text": "layout text", "font": "DejaVuSans.ttf", "customProperty": "ui_play"},
        {"kind": "Text", "name": "plain", "text": "layout text", "font": "DejaVuSans.ttf"},
        {"kind": "Text", "name": "unknown", "text": "layout text", "customProperty": "no_such_key"}]}})");
    struct Case {
        const char* device;
        const char* playText;
        bool arial;
    };
    const Case cases[] = {{"de", "Spielen", false}, {"ar", "\u0627\u0644\u0639\u0628", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The order matters: the old manager goes first, then the device language is set, and init
        // picks its language from that. The layer comes last because the labels take their text
        // when the layout is bound.
        MultiLanguageManager::resetForTests();
        eng::Device::setLanguageCode(c.device);
        MultiLanguageManager::getInstance()->init("db/language_support.json");
        ProbeLayer* layer = enter(ProbeLayer::create("ui/test/labels.csb"));
        auto* keyed = dynamic_cast<eng::ui::Text*>(layer->getPathNode("keyed"));
        auto* plain = dynamic_cast<eng::ui::Text*>(layer->getPathNode("plain"));
        auto* unknown = dynamic_cast<eng::ui::Text*>(layer->getPathNode("unknown"));
        ASSERT_TRUE(keyed && plain && unknown);
        EXPECT_EQ(keyed->getString(), c.playText);
        EXPECT_EQ(plain->getString(), "layout text"); // no key: the layout's own text
        EXPECT_EQ(unknown->getString(), "no_such_key"); // a key the table lacks shows itself
        EXPECT_EQ(keyed->getFontName(), c.arial ? "Arial" : "DejaVuSans.ttf");
        EXPECT_EQ(plain->getFontName(), c.arial ? "Arial" : "DejaVuSans.ttf");
        // Takes the layer out so that the next language starts without the labels of this one in
        // the scene.
        layer->removeFromParent();
    }
}

} // namespace
