// A key going down or up; the key codes the game and the desktop window share.
#pragma once

#include "engine/input/Event.h"

namespace eng {

// Carries one key transition: a code and whether the key went down or up. The dispatcher reads
// both and calls a listener's onKeyPressed or onKeyReleased accordingly, passing the code along.
// Both values are fixed at construction, so a press and its release are two separate events.
class EventKeyboard : public Event {
public:
    /// Android's back button and the desktop's Escape key are the same key to the game (code 6).
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_ENTER = 1,
        KEY_TAB = 2,
        KEY_SPACE = 3,
        KEY_BACKSPACE = 4,
        KEY_DELETE = 5,
        KEY_ESCAPE = 6,
        // An alias with the same value, so a switch cannot have a case for both names.
        KEY_BACK = KEY_ESCAPE,
        KEY_MENU = 7,
        KEY_HOME = 8,
        KEY_END = 9,
        KEY_PG_UP = 10,
        KEY_PG_DOWN = 11,
        KEY_INSERT = 12,
        KEY_LEFT_ARROW = 13,
        KEY_RIGHT_ARROW = 14,
        KEY_UP_ARROW = 15,
        KEY_DOWN_ARROW = 16,
        KEY_LEFT_SHIFT = 17,
        KEY_RIGHT_SHIFT = 18,
        KEY_LEFT_CTRL = 19,
        KEY_RIGHT_CTRL = 20,
        KEY_LEFT_ALT = 21,
        KEY_RIGHT_ALT = 22,
        KEY_CAPS_LOCK = 23,
        KEY_PAUSE = 24,
        KEY_PRINT = 25,
        // The function keys count up from here without gaps, F12 being 41.
        KEY_F1 = 30,
        KEY_F2,
        KEY_F3,
        KEY_F4,
        KEY_F5,
        KEY_F6,
        KEY_F7,
        KEY_F8,
        KEY_F9,
        KEY_F10,
        KEY_F11,
        KEY_F12,
        // Digits are consecutive, so a digit's code is KEY_0 plus the digit: 7 gives 57.
        KEY_0 = 50,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,
        // Letters are consecutive in alphabetical order, from 60 to 85 for Z.
        KEY_A = 60,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
        KEY_MINUS = 90,
        KEY_EQUAL = 91,
        KEY_COMMA = 92,
        KEY_PERIOD = 93,
        KEY_SLASH = 94,
        KEY_SEMICOLON = 95,
        KEY_APOSTROPHE = 96,
        KEY_LEFT_BRACKET = 97,
        KEY_RIGHT_BRACKET = 98,
        KEY_BACK_SLASH = 99,
        KEY_GRAVE = 100,
    };

    // The base constructor gets KEYBOARD, which the dispatcher relies on when it downcasts the
    // event.
    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

} // namespace eng
