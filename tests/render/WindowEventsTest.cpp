// What the desktop window's events become: touches at design points, the back key, life-cycle hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/desktop/WindowEvents.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "support/TestEnvironment.h"

namespace {

using eng::desktop::WindowEvents;
using KeyCode = eng::EventKeyboard::KeyCode;

// Writes the hooks into the same list as the touches and keys, which makes their order relative to
// each other testable. The list belongs to the fixture; only its address is kept here.
struct LifeCycleRecorder : eng::Application {
    std::vector<std::string>* calls;
    explicit LifeCycleRecorder(std::vector<std::string>* c) : calls(c) {}
    void applicationDidEnterBackground() override { calls->push_back("background"); }
    void applicationWillEnterForeground() override { calls->push_back("foreground"); }
};

// e{} zeroes the event, so fields not set here read as 0. Coordinates are window points with y
// counted down from the top, as SDL reports them.
SDL_Event mouseButton(bool down, uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event windowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL sends further key-down events with repeat set while a key is held; the flag lets a test tell
// those from a first press.
SDL_Event keyEvent(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class WindowEventsTest : public ::testing::Test {
protected:
    harness::TestEnvironment env;
    std::vector<std::string> calls;   // touches, keys and hooks in the order they arrived
    // Declared after calls because it keeps that member's address: members are destroyed in
    // reverse order, so the list outlives the recorder.
    LifeCycleRecorder app{&calls};
    WindowEvents events;

    void SetUp() override {
        // A 360 x 640 window showing the 720 x 1280 design: one window pixel is two design points.
        eng::GLView* view = eng::GLView::create("Tessarin", eng::Size(360.f, 640.f));
        view->setDesignResolutionSize(720.f, 1280.f, eng::ResolutionPolicy::SHOW_ALL);
        eng::Director::getInstance()->setOpenGLView(view);

        auto* touches = eng::EventListenerTouchOneByOne::create();
        // Turns a touch into text such as "began 0 20,1200": what happened, the finger's id and
        // the design point, cut to whole numbers. Each callback below holds its own copy of this
        // lambda, so it can outlive SetUp().
        auto name = [this](const char* what, eng::Touch* t) {
            const eng::Vec2 p = t->getLocation();
            calls.push_back(std::string(what) + " " + std::to_string(t->getID()) + " " +
                            std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
        };
        touches->onTouchBegan = [name](eng::Touch* t, eng::Event*) {
            name("began", t);
            return true;
        };
        touches->onTouchMoved = [name](eng::Touch* t, eng::Event*) { name("moved", t); };
        touches->onTouchEnded = [name](eng::Touch* t, eng::Event*) { name("ended", t); };
        touches->onTouchCancelled = [name](eng::Touch* t, eng::Event*) { name("cancelled", t); };
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        // These listeners are registered by priority because the fixture builds no scene with a
        // node they could be tied to.
        dispatcher->addEventListenerWithFixedPriority(touches, 1);

        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, eng::Event*) { calls.push_back("press " + std::to_string(int(k))); };
        keys->onKeyReleased = [this](KeyCode k, eng::Event*) { calls.push_back("release " + std::to_string(int(k))); };
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
    }
};

TEST_F(WindowEventsTest, TheFirstButtonIsOneFingerAtDesignPoints) {
    // Window y runs down and design y runs up, so (10, 40) becomes x 10 x 2 = 20 and y 1280 - 40 x
    // 2 = 1200. Releasing at window y 640, the bottom edge, gives 0.
    events.handle(mouseButton(true, SDL_BUTTON_LEFT, 10, 40));
    events.handle(mouseMotion(20, 40));
    events.handle(mouseButton(false, SDL_BUTTON_LEFT, 20, 640));
    // A move with no button down touches nothing.
    events.handle(mouseMotion(30, 30));
    const std::vector<std::string> expected = {"began 0 20,1200", "moved 0 40,1200", "ended 0 40,0"};
    EXPECT_EQ(calls, expected);
    // The injected touches must be balanced as well: a finger left active here would show that the
    // release never reached the touch input.
    EXPECT_EQ(eng::TouchInput::activeTouchCount(), 0u);
}

// The left button is finger 0; the right and middle buttons share finger 1.
TEST_F(WindowEventsTest, TheSecondButtonHeldIsASecondFinger) {
    events.handle(mouseButton(true, SDL_BUTTON_LEFT, 0, 0));
    events.handle(mouseButton(true, SDL_BUTTON_RIGHT, 10, 10));
    EXPECT_TRUE(events.isFingerDown(0));
    EXPECT_TRUE(events.isFingerDown(1));
    EXPECT_EQ(eng::TouchInput::activeTouchCount(), 2u);
    // The middle button is the same second finger: pressing it too starts nothing new.
    events.handle(mouseButton(true, SDL_BUTTON_MIDDLE, 10, 10));
    // There is one pointer, so a single motion moves both fingers, 0 before 1, to the same design
    // point: (5, 5) becomes 10 and 1280 - 10 = 1270. The releases below then come in the order of
    // the buttons, 1 before 0.
    events.handle(mouseMotion(5, 5));
    events.handle(mouseButton(false, SDL_BUTTON_RIGHT, 5, 5));
    events.handle(mouseButton(false, SDL_BUTTON_LEFT, 5, 5));
    const std::vector<std::string> expected = {"began 0 0,1280",   "began 1 20,1260", "moved 0 10,1270",
                                               "moved 1 10,1270", "ended 1 10,1270", "ended 0 10,1270"};
    EXPECT_EQ(calls, expected);
}

TEST_F(WindowEventsTest, HighDensityWindowsScalePointsToPixels) {
    events.setPixelScale(2.f, 2.f); // 180 x 320 points drawn as 360 x 640 pixels
    // Two scalings follow each other: points (90, 160) become pixels (180, 320), and those become
    // design x 360 and y 1280 - 640 = 640, the centre.
    events.handle(mouseButton(true, SDL_BUTTON_LEFT, 90, 160));
    events.handle(mouseButton(false, SDL_BUTTON_LEFT, 90, 160));
    const std::vector<std::string> expected = {"began 0 360,640", "ended 0 360,640"};
    EXPECT_EQ(calls, expected);
}

TEST_F(WindowEventsTest, EscapeAndBackspaceAreTheBackKeyPressedOncePerPress) {
    events.handle(keyEvent(true, SDLK_ESCAPE));
    events.handle(keyEvent(true, SDLK_ESCAPE, true)); // the key held: auto-repeat is no new press
    events.handle(keyEvent(false, SDLK_ESCAPE));
    events.handle(keyEvent(true, SDLK_BACKSPACE));
    events.handle(keyEvent(false, SDLK_BACKSPACE));
    events.handle(keyEvent(true, SDLK_CAPSLOCK)); // no code in the game: nothing
    // Both keys are expected under the same code, so a listener cannot tell Escape from Backspace.
    // The repeated key-down adds no entry.
    const std::string back = std::to_string(int(KeyCode::KEY_BACK));
    const std::vector<std::string> expected = {"press " + back, "release " + back, "press " + back,
                                               "release " + back};
    EXPECT_EQ(calls, expected);
}

TEST_F(WindowEventsTest, LosingTheFocusCancelsFingersThenGoesToTheBackgroundOnce) {
    events.handle(mouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    // The cancel comes before the hook, so the game sees the finger end while it is still in the
    // foreground.
    events.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    events.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)); // minimising as well: still one background
    // Lost focus and minimising are two reasons for one state. The hook runs when the first reason
    // appears, and the return needs both to be gone.
    EXPECT_TRUE(events.inBackground());
    // Nothing starts while in the background, and the finger that went is not lifted twice.
    events.handle(mouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    events.handle(mouseButton(false, SDL_BUTTON_LEFT, 10, 10));
    events.handle(keyEvent(true, SDLK_ESCAPE));
    // The focus alone does not bring a minimised window back; restoring it does.
    events.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(events.inBackground());
    events.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(events.inBackground());
    // The finger is cancelled at its last design point. The click and the Escape sent in the
    // background leave no entry, and neither does the release of the finger already cancelled.
    const std::vector<std::string> expected = {"began 0 20,1260", "cancelled 0 20,1260", "background",
                                               "foreground"};
    EXPECT_EQ(calls, expected);
}

TEST_F(WindowEventsTest, LifeCycleHooksAlternateWhateverOrderTheEventsCome) {
    // Each case feeds window events to a new WindowEvents and lists the hooks expected in total.
    // The rule is that two equal hooks never follow each other and that the first is "background",
    // since a window starts in the foreground; gaining focus or being shown at the start therefore
    // calls nothing.
    struct Case {
        std::vector<uint8_t> events;
        std::vector<std::string> hooks;
    };
    const std::vector<Case> cases = {
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"background", "foreground"}},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {"background", "foreground"}},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, {"background"}},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN}, {}},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {"background", "foreground"}},
        {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_LOST}, {"background", "foreground", "background"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new object per case keeps a background state left by one case, such as the third, out
        // of the next. It is given no application, yet its hooks still reach the fixture's app and
        // so land in calls.
        WindowEvents fresh;
        calls.clear();
        for (uint8_t e : cases[i].events) fresh.handle(windowEvent(e));
        EXPECT_EQ(calls, cases[i].hooks) << "case " << i;
    }
}

TEST_F(WindowEventsTest, ClosingAndResizingAreReported) {
    int resizes = 0;
    events.setResizeCallback([&] { ++resizes; });
    events.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(resizes, 1);
    // A resize must not count as a request to close. Closing is only reported through this flag,
    // which the owner of the window has to poll.
    EXPECT_FALSE(events.closeRequested());
    events.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(events.closeRequested());
    // The first object already reports a close, so SDL_QUIT needs its own to show that it sets the
    // flag by itself.
    WindowEvents quit;
    SDL_Event e{};
    e.type = SDL_QUIT;
    quit.handle(e);
    EXPECT_TRUE(quit.closeRequested());
}

TEST(WindowSizeTest, TheFrameShrinksToFitTheDisplayKeepingItsAspectRatio) {
    // The scale is the smaller of the two ratios and never above 1. For 1920 x 1032 it is 1032 /
    // 1280 = 0.80625, giving a width of 580.5, expected as 580; for 400 x 2000 it is 400 / 720,
    // giving a height of 711.1, expected as 711. With 1 x 1 the width would come to 0.56, which is
    // raised to 1.
    struct Case {
        eng::Size frame, usable, expected;
    };
    const Case cases[] = {
        {{720, 1280}, {1920, 1400}, {720, 1280}},  // fits: as asked
        {{720, 1280}, {1920, 1032}, {580, 1032}},  // a 1080p desktop: height-bound
        {{720, 1280}, {400, 2000}, {400, 711}},    // a narrow, tall display: width-bound
        {{720, 1280}, {720, 1280}, {720, 1280}},   // exactly fits
        {{720, 1280}, {0, 0}, {720, 1280}},        // display unknown: as asked
        {{720, 1280}, {1, 1}, {1, 1}},             // never below one pixel
    };
    for (const Case& c : cases) {
        const eng::Size got = eng::desktop::fitFrameToDisplay(c.frame, c.usable);
        // Exact comparison of floats works here because the sizes come back as whole pixels.
        EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
    }
}

TEST(WindowKeysTest, KeysMapToTheGameCodes) {
    // Letters and digits are checked at both ends of their ranges, so a mapping that is off by one
    // shows up. A key the game has no code for must give KEY_NONE.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::KEY_BACK},   {SDLK_BACKSPACE, KeyCode::KEY_BACK}, {SDLK_AC_BACK, KeyCode::KEY_BACK},
        {SDLK_RETURN, KeyCode::KEY_ENTER},  {SDLK_a, KeyCode::KEY_A},            {SDLK_z, KeyCode::KEY_Z},
        {SDLK_0, KeyCode::KEY_0},           {SDLK_9, KeyCode::KEY_9},            {SDLK_F12, KeyCode::KEY_F12},
        {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW}, {SDLK_CAPSLOCK, KeyCode::KEY_NONE},
    };
    for (const auto& [key, code] : cases) EXPECT_EQ(eng::desktop::keyCodeOf(key), code) << key;
}

} // namespace

#include "GameApplication.h"
#include "GameConfig.h"

namespace {

TEST(WindowResizeTest, ANewFrameSizeRecomputesTheGamesDesignResolution) {
    harness::TestEnvironment env;
    GameApplication app;
    eng::GLView* view = eng::GLView::create("Tessarin", eng::Size(1080.f, 1920.f));
    eng::Director::getInstance()->setOpenGLView(view);
    GameConfig::setDesignDeviceSize(eng::Size(720.f, 1280.f));
    GameConfig::resetForTests();
    GameConfig::adpativeScreen();
    // 1080 x 1920 has the same 9:16 shape as the 720 x 1280 design device, so the design height
    // starts out unchanged.
    EXPECT_EQ(view->getDesignResolutionSize().height, 1280.f);
    // The window dragged taller, then wider than the design device.
    struct Case {
        float w, h, designW, designH;
    };
    // The design device stays fully visible and the design grows along the side with room to
    // spare. 1080 x 2400 is taller: 720 x 2400 / 1080 = 1600. 1536 x 2048 is wider: 1280 x 1536 /
    // 2048 = 960. 549 x 976 is 9:16 again, so it returns to 720 x 1280, which shows that earlier
    // sizes leave no trace.
    for (const Case& c : {Case{1080, 2400, 720, 1600}, Case{1536, 2048, 960, 1280}, Case{549, 976, 720, 1280}}) {
        // The view takes the new size before the hook runs, so the two agree when the design is
        // worked out.
        view->setFrameSize(c.w, c.h);
        app.applicationScreenSizeChanged(int(c.w), int(c.h));
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.designW, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.designH, 0.5f) << c.w << "x" << c.h;
        // The result is held in two places, the view and the configuration, and both must change
        // together.
        EXPECT_NEAR(GameConfig::getInstance()->getDesignResolutionSize().height, c.designH, 0.5f);
    }
    // The configuration is global, so it is dropped here to keep the last window shape out of
    // later tests.
    GameConfig::resetForTests();
}

} // namespace

#include "engine/ui/EditBox.h"

namespace {

TEST_F(WindowEventsTest, KeysAFocusedEditBoxTakesNeverReachTheGameNotEvenTheirRelease) {
    eng::ui::EditBox* box = eng::ui::EditBox::create(eng::Size(200.f, 40.f), "");
    ASSERT_NE(box, nullptr);
    box->setText("abc");
    box->openKeyboard();
    ASSERT_EQ(eng::ui::EditBox::focused(), box);
    // The press deletes the last character and is used up by the box. Its release has to be
    // withheld too, or the game would get a release without a press.
    events.handle(keyEvent(true, SDLK_BACKSPACE));
    events.handle(keyEvent(false, SDLK_BACKSPACE));
    EXPECT_EQ(box->getText(), "ab");
    // front() is evaluated only when the check fails, and then the list has an entry; on an empty
    // list the call would be invalid.
    EXPECT_TRUE(calls.empty()) << calls.front();
    box->closeKeyboard();
    // Without a box the same key is the back key again, press and release.
    events.handle(keyEvent(true, SDLK_BACKSPACE));
    events.handle(keyEvent(false, SDLK_BACKSPACE));
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
