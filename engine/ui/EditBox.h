// A one-line text entry box: a tap focuses it, and while focused it takes the keyboard's text (on the
// desktop the window hands typed text to it), its backspace and its return.
#pragma once

#include <string>

#include "engine/ui/UIPictures.h"
#include "engine/ui/Widget.h"
#include "engine/visual/Label.h"

namespace eng {
class EventListenerKeyboard;
}

namespace eng::ui {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    /// Return was pressed (editing ends just before).
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS,
                           LOWERCASE_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const Size& size, const std::string& normalImage, TextureResType type);
    ~EditBox() override;

    std::string getDescription() const override { return "EditBox"; }

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeHolder; }
    /// Characters, not bytes; 0 or less: no limit. Longer text is cut.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    /// What typing may enter: NUMERIC digits (and a leading sign), DECIMAL digits and one point, PHONE_NUMBER
    /// digits and "+*#- ", the rest anything but line breaks.
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    /// PASSWORD shows a star per character; the others only hint at the keyboard.
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    void setFontName(const std::string& name);
    void setFontSize(int size);
    void setFontColor(const Color4B& color);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(int size);
    void setPlaceholderFontColor(const Color4B& color);

    /// Not owned; it must outlive the box or be set to null first.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // --- focus and typing ---------------------------------------------------------------------
    /// Focuses the box (ending another box's editing); typed text goes to it until it is closed.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return focused() == this; }
    /// The box that takes typed text now, or null.
    static EditBox* focused();
    /// Typed text for the focused box (what the desktop window reports); false when no box is focused.
    static bool dispatchTextInput(const std::string& utf8);

    /// Adds typed text, filtered by the input mode and cut at the maximum length.
    void insertText(const std::string& utf8);
    /// Removes the last character.
    void deleteBackward();
    /// Return: editing ends and the delegate hears it.
    void sendReturn();

    /// The labels that show the text and the placeholder.
    Label* getTextLabel() const { return _textLabel; }
    Label* getPlaceholderLabel() const { return _placeholderLabel; }
    Node* getVirtualRenderer() override { return _background.getRenderer(); }

    void onExit() override;
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    void onSizeChanged() override;
    void refreshLabels();
    void setTextInternal(const std::string& text, bool notify);
    void startKeyListening();
    void stopKeyListening();

    Node* _holder = nullptr;  // renderer child: background and labels
    detail::PictureSlot _background;
    Label* _textLabel = nullptr;
    Label* _placeholderLabel = nullptr;
    std::string _text;
    std::string _placeHolder;
    int _maxLength = -1;
    InputMode _inputMode = InputMode::SINGLE_LINE;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    std::string _fontName = "Arial";
    float _fontSize = 20.f;
    std::string _placeholderFontName = "Arial";
    float _placeholderFontSize = 20.f;
    EditBoxDelegate* _delegate = nullptr;
    RefPtr<EventListenerKeyboard> _keyListener;
};

} // namespace eng::ui
