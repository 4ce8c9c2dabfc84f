// The desktop program's script: a text file of input events and time steps that drives a whole flow.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/EventKeyboard.h"

namespace eng::desktop {

struct ScriptCommand {
    enum class Kind {
        Step,       // frames
        Wait,       // seconds
        Tap,        // point
        TapNode,    // text (a name path)
        Down,       // id, point
        Move,       // id, point
        Up,         // id, point
        Cancel,     // id, point
        Drag,       // point, to, frames (moves, one frame apart)
        Key,        // key (press and release)
        KeyDown,    // key
        KeyUp,      // key
        Background, // the application goes to the background
        Foreground, // and comes back
        Clock,      // seconds: fix the clock at this moment; every frame then advances it
        Dump,       // text (a file to write the JSON to now)
        Log,        // text (written to the log, to mark places in a long run)
    };
    Kind kind = Kind::Step;
    int line = 0;
    int id = 0;
    int frames = 0;
    double seconds = 0.0;
    Vec2 point;
    Vec2 to;
    EventKeyboard::KeyCode key = EventKeyboard::KeyCode::KEY_NONE;
    std::string text;
};

/// Limits that keep a hostile or mistyped script from running for ages or allocating without end.
constexpr int kMaxScriptFrames = 60 * 60 * 60;  // one step: an hour of frames
constexpr int kMaxScriptCommands = 100000;
constexpr size_t kMaxScriptLine = 4096;

/// Parses the whole script; on the first bad line answers false with "line N: why" in `error` and
/// leaves `out` with the commands before it.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

/// Key names as a script writes them ("back", "escape", "enter", "space", "left", ...).
bool keyCodeFromName(const std::string& name, EventKeyboard::KeyCode& key);

} // namespace eng::desktop
