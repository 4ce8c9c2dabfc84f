// Edit boxes take typed text while focused: filtered by the input mode, cut at the length limit.
#include <cstdio>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/desktop/WindowEvents.h"
#include "engine/ui/EditBox.h"

using namespace eng;
using ui::EditBox;

namespace {

// Drives an edit box by three routes: text handed straight to the static
// EditBox::dispatchTextInput, key events sent through TouchInput, and SDL events passed to
// desktop::WindowEvents. Text goes to whichever box has the focus, so a test focuses one by a tap
// or openKeyboard before it types. The fixture puts one box in the scene and makes the recorder
// its delegate. The recorder turns the callbacks into strings in the order they arrive, so one
// comparison checks both what was reported and when.
struct Recorder : ui::EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed " + text); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxReturn(EditBox* box) override { log.push_back("return " + box->getText()); }
    std::vector<std::string> log;
};

struct EditBoxTest : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        addFrame("img/common/blackmask.png", 20, 20);
        box = EditBox::create(Size(720, 67), "img/common/blackmask.png", ui::TextureResType::PLIST);
        box->setPosition(Vec2(360, 1240));
        box->setDelegate(&recorder);
        scene->addChild(box);
    }
    EditBox* box = nullptr;
    Recorder recorder;
};

} // namespace

TEST_F(EditBoxTest, TapFocusesAndTypedTextGoesInUntilReturn) {
    box->setPlaceHolder("change events level id : such as 1001");
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    // The return value tells whether a box took the text. It is false here and again after Enter,
    // when the focus has gone.
    EXPECT_FALSE(EditBox::dispatchTextInput("1"));  // nobody is focused

    Finger().tap(Vec2(360, 1240));
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(EditBox::dispatchTextInput("10"));
    EXPECT_TRUE(EditBox::dispatchTextInput("02"));
    EXPECT_EQ(box->getText(), "1002");
    EXPECT_EQ(box->getTextLabel()->getString(), "1002");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());

    // Backspace and Enter arrive as key events, not as text. Backspace removes the last character,
    // so "1002" becomes "100", and the delegate hears of it as of any typed change.
    TouchInput::keyPressed(EventKeyboard::KeyCode::KEY_BACKSPACE);
    TouchInput::keyReleased(EventKeyboard::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(box->getText(), "100");
    TouchInput::keyPressed(EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_FALSE(box->isEditing());
    // Each dispatched chunk gives one change report that carries the whole text so far, not just
    // the new part. Enter ends the editing first and reports the return after it.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"begin", "changed 10", "changed 1002", "changed 100", "end",
                                                      "return 100"}));
    EXPECT_FALSE(EditBox::dispatchTextInput("9"));
    EXPECT_EQ(box->getText(), "100");
}

TEST_F(EditBoxTest, InputModeAndLengthFilterWhatIsTyped) {
    struct Case {
        EditBox::InputMode mode;
        int maxLength;
        const char* typed;
        const char* kept;
    };
    // A maxLength of 0 means no limit. NUMERIC keeps the leading minus but drops the letter and
    // the line break, so "-12a3\n4" leaves "-1234". DECIMAL keeps only the first point, so "1.5.2"
    // leaves "1.52".
    const Case cases[] = {
        {EditBox::InputMode::NUMERIC, 0, "-12a3\n4", "-1234"},
        {EditBox::InputMode::NUMERIC, 3, "123456", "123"},
        {EditBox::InputMode::DECIMAL, 0, "1.5.2", "1.52"},
        {EditBox::InputMode::PHONE_NUMBER, 0, "+1 (555)#", "+1 555#"},
        {EditBox::InputMode::SINGLE_LINE, 4, "h\xC3\xA9llo\n", "h\xC3\xA9ll"},  // characters, not bytes
        {EditBox::InputMode::ANY, 0, "a\xFF" "b", "ab"},                       // malformed bytes dropped
    };
    for (const Case& c : cases) {
        // The cases share one box and typed text is appended, so the text is emptied before each
        // case. Otherwise the previous case's characters would count towards the new limit.
        box->setText("");
        box->setInputMode(c.mode);
        box->setMaxLength(c.maxLength);
        box->openKeyboard();
        EditBox::dispatchTextInput(c.typed);
        EXPECT_EQ(box->getText(), c.kept) << c.typed;
        box->closeKeyboard();
    }
    box->setMaxLength(2);
    box->setText("abcdef");  // code sets are cut too
    EXPECT_EQ(box->getText(), "ab");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(box->getTextLabel()->getString(), "**");
}

TEST_F(EditBoxTest, LeavingTheSceneOrAnotherBoxEndsEditing) {
    EditBox* other = EditBox::create(Size(100, 40), "");
    scene->addChild(other);
    box->openKeyboard();
    other->openKeyboard();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::focused(), other);
    // Leaving the scene gives up the focus, so focused() does not keep pointing at a box that is
    // gone from it.
    other->removeFromParent();
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_EQ(box->getDescription(), "EditBox");
}

TEST_F(EditBoxTest, DesktopWindowTypesIntoTheFocusedBox) {
    desktop::WindowEvents window;
    auto text = [](const char* s) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL keeps the typed text in a fixed array inside the event. snprintf cuts to that size
        // and always ends the string with a zero.
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", s);
        return e;
    };
    auto key = [](SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    };
    window.handle(text("7"));  // no box focused: dropped
    box->openKeyboard();
    window.handle(text("1"));
    window.handle(text("23"));
    window.handle(key(SDLK_BACKSPACE));
    window.handle(key(SDLK_BACKSPACE, true));  // held: keeps deleting
    // "1" and "23" make "123", and the two backspaces leave "1". The early "7" was not kept for
    // the box that gained the focus later.
    EXPECT_EQ(box->getText(), "1");
    window.handle(key(SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.log.back(), "return 1");
}
