// Edit boxes: focus, typed text filtered by the input mode, the labels that show it.
#include "engine/ui/EditBox.h"

#include <algorithm>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace eng::ui {
namespace {

// Text is stored as UTF-8 but edited as code points: insertText and deleteBackward decode it,
// change the list and pass it through setTextInternal, which cuts it to the maximum length, stores
// it, refreshes the two labels and tells the delegate when asked to. One file-wide pointer names
// the focused box, so two boxes cannot be editing at once. openKeyboard and closeKeyboard move
// that pointer and add or remove the key listener. Typed text comes in through dispatchTextInput,
// while backspace and return come through the listener.
EditBox* g_focused = nullptr;
constexpr float kTextMargin = 8.f;

/// The code points of UTF-8 text; malformed bytes are dropped.
std::vector<char32_t> decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length: 110 means 2, 1110 means 3,
        // 11110 means 4. A stray continuation byte matches none of them, gets 0 and is skipped.
        int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length test also keeps the loop below from reading past the end when the text stops
        // in mid-sequence.
        if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, 0x1F for n = 2. For the bytes C3 A9, 0xC3
        // gives 3, and (3 << 6) | 0x29 makes 0xE9.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) out.push_back(cp);
        // After a broken sequence only the lead byte is skipped, so the byte that broke it is read
        // again as a start: E2 41 42 still yields "A" and "B".
        i += ok ? static_cast<size_t>(n) : 1;
    }
    return out;
}

// The inverse of decode, for code points up to 0x10FFFF, which decode guarantees: 0xE9 becomes C3
// A9.
std::string encode(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t cp : cps) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The answer depends on what was accepted before: a sign passes only as the first character and a
// point only once. Typing "-1.5.2" in DECIMAL therefore leaves "-1.52". Only insertText asks this,
// so setText may store text the mode would refuse.
bool accepts(EditBox::InputMode mode, const std::vector<char32_t>& sofar, char32_t c) {
    if (c == '\n' || c == '\r' || c < 0x20) return false;
    const bool digit = c >= '0' && c <= '9';
    switch (mode) {
    case EditBox::InputMode::NUMERIC: return digit || ((c == '-' || c == '+') && sofar.empty());
    case EditBox::InputMode::DECIMAL:
        return digit || (c == '.' && std::find(sofar.begin(), sofar.end(), U'.') == sofar.end()) ||
               ((c == '-' || c == '+') && sofar.empty());
    case EditBox::InputMode::PHONE_NUMBER:
        return digit || c == '+' || c == '*' || c == '#' || c == '-' || c == ' ';
    default: return true;
    }
}

} // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
    return createAndInit<EditBox>(size, normalImage, type);
}

bool EditBox::init() {
    if (!Widget::init()) return false;
    _holder = Node::create();
    _textLabel = Label::create();
    _placeholderLabel = Label::create();
    if (!_holder || !_textLabel || !_placeholderLabel || !_background.setUp(_holder, 0, "EditBox")) return false;
    _holder->setCascadeColorEnabled(true);
    _holder->setCascadeOpacityEnabled(true);
    _background.setScale9Enabled(true);
    for (Label* l : {_textLabel, _placeholderLabel}) {
        l->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        _holder->addChild(l, 1);
    }
    detail::applyFont(_textLabel, _fontName, _fontSize);
    detail::applyFont(_placeholderLabel, _placeholderFontName, _placeholderFontSize);
    _placeholderLabel->setTextColor(Color4B(166, 166, 166, 255));
    addRendererChild(_holder);
    setTouchEnabled(true);
    refreshLabels();
    return true;
}

bool EditBox::init(const Size& size, const std::string& normalImage, TextureResType type) {
    if (!init()) return false;
    if (!normalImage.empty()) _background.load(normalImage, type);
    setContentSize(size);
    return true;
}

// The pointer is cleared directly instead of through closeKeyboard, so the delegate is not called
// with a box that is being destroyed. The listener must go too, because its callback holds a bare
// pointer to this box.
EditBox::~EditBox() {
    if (g_focused == this) g_focused = nullptr;
    stopKeyListening();
}

// --- contents -----------------------------------------------------------------------------------

void EditBox::setText(const std::string& text) { setTextInternal(text, false); }

void EditBox::setTextInternal(const std::string& text, bool notify) {
    std::vector<char32_t> cps = decode(text);
    // The limit counts code points, so a cut never splits a character: with a limit of 3, "héllo"
    // becomes "hél", which is 4 bytes.
    if (_maxLength > 0 && cps.size() > static_cast<size_t>(_maxLength)) cps.resize(static_cast<size_t>(_maxLength));
    std::string clean = encode(cps);
    // Compared after cleaning and cutting, so typing into a full box, or only refused characters,
    // causes no refresh and no notice.
    if (clean == _text) return;
    _text = clean;
    refreshLabels();
    if (notify && _delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeHolder = text;
    refreshLabels();
}

void EditBox::setMaxLength(int length) {
    _maxLength = length;
    // Cuts the present text to the new limit without telling the delegate. Raising the limit later
    // does not bring cut characters back.
    setTextInternal(_text, false);
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshLabels();
}

void EditBox::setFontName(const std::string& name) {
    _fontName = name;
    detail::applyFont(_textLabel, _fontName, _fontSize);
}

void EditBox::setFontSize(int size) {
    _fontSize = static_cast<float>(size);
    detail::applyFont(_textLabel, _fontName, _fontSize);
}

void EditBox::setFontColor(const Color4B& color) { _textLabel->setTextColor(color); }

void EditBox::setPlaceholderFontName(const std::string& name) {
    _placeholderFontName = name;
    detail::applyFont(_placeholderLabel, _placeholderFontName, _placeholderFontSize);
}

void EditBox::setPlaceholderFontSize(int size) {
    _placeholderFontSize = static_cast<float>(size);
    detail::applyFont(_placeholderLabel, _placeholderFontName, _placeholderFontSize);
}

void EditBox::setPlaceholderFontColor(const Color4B& color) { _placeholderLabel->setTextColor(color); }

void EditBox::refreshLabels() {
    if (!_textLabel) return;
    std::string shown = _text;
    // One star per code point, not per byte: "hé" takes 3 bytes and shows two stars.
    if (_inputFlag == InputFlag::PASSWORD) shown.assign(decode(_text).size(), '*');
    _textLabel->setString(shown);
    _placeholderLabel->setString(_placeHolder);
    _textLabel->setVisible(!_text.empty());
    _placeholderLabel->setVisible(_text.empty());
}

void EditBox::onSizeChanged() {
    if (!_holder) return;
    _holder->setContentSize(_contentSize);
    _background.fit(_contentSize, true);
    const Vec2 at(kTextMargin, _contentSize.height * 0.5f);
    _textLabel->setPosition(at);
    _placeholderLabel->setPosition(at);
}

// --- focus and typing ---------------------------------------------------------------------------

EditBox* EditBox::focused() { return g_focused; }

// True means that a box had the focus, even if its filter dropped the whole text.
bool EditBox::dispatchTextInput(const std::string& utf8) {
    if (!g_focused) return false;
    g_focused->insertText(utf8);
    return true;
}

void EditBox::openKeyboard() {
    if (g_focused == this) return;
    // The other box's end notice goes out before this box takes the focus and announces its own
    // start.
    if (g_focused) g_focused->closeKeyboard();
    g_focused = this;
    startKeyListening();
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (g_focused != this) return;
    // Cleared before the delegate is called, so isEditing() is already false in the callback and a
    // nested closeKeyboard returns at once.
    g_focused = nullptr;
    stopKeyListening();
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

// However many characters arrive, the delegate hears of at most one change per call.
void EditBox::insertText(const std::string& utf8) {
    std::vector<char32_t> cps = decode(_text);
    for (char32_t c : decode(utf8)) {
        if (_maxLength > 0 && cps.size() >= static_cast<size_t>(_maxLength)) break;
        if (accepts(_inputMode, cps, c)) cps.push_back(c);
    }
    setTextInternal(encode(cps), true);
}

void EditBox::deleteBackward() {
    std::vector<char32_t> cps = decode(_text);
    if (cps.empty()) return;
    cps.pop_back();
    setTextInternal(encode(cps), true);
}

void EditBox::sendReturn() {
    // The delegate may release the box in either callback; this reference keeps it alive until the
    // last one returns.
    RefPtr<EditBox> keep(this);
    closeKeyboard();
    if (_delegate) _delegate->editBoxReturn(this);
}

void EditBox::startKeyListening() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!_keyListener) {
        _keyListener = EventListenerKeyboard::create();
        // Captures a bare pointer, since a counted one would make the box and its listener keep
        // each other alive. The listener is made once and kept; later focus changes only register
        // and unregister it.
        _keyListener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) {
            if (g_focused != this) return;
            if (key == EventKeyboard::KeyCode::KEY_BACKSPACE) {
                deleteBackward();
                event->stopPropagation();
            } else if (key == EventKeyboard::KeyCode::KEY_ENTER) {
                // Stopped before sendReturn, which unregisters this listener and runs delegate
                // code.
                event->stopPropagation();
                sendReturn();
            }
        };
    }
    // Asked before the screens' own key listeners, so that typing does not reach them.
    if (!_keyListener->isRegistered()) dispatcher->addEventListenerWithFixedPriority(_keyListener.get(), -100);
}

void EditBox::stopKeyListening() {
    if (_keyListener && _keyListener->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(_keyListener.get());
}

void EditBox::onExit() {
    // A box that leaves the scene gives up the focus, so typed text no longer goes to it.
    closeKeyboard();
    Widget::onExit();
}

void EditBox::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base call, so that whatever the base does to the flag cannot hide the tap.
    bool tapped = _highlighted;
    RefPtr<EditBox> keep(this);
    Widget::onTouchEnded(touch, event);
    // Code run by the base call may have taken the box off its parent; such a box must not take
    // the focus.
    if (tapped && getParent()) openKeyboard();
}

} // namespace eng::ui
