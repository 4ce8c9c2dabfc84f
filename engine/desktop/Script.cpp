// Reads the desktop program's script: one command a line, checked strictly so that a bad line is reported.
#include "engine/desktop/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace eng::desktop {
namespace {

using Key = EventKeyboard::KeyCode;

// Bounds both axes, negative side included, before the value is narrowed to float: at 1e6
// neighbouring floats are still only 1/16 apart, so a point keeps its fraction closely enough.
constexpr double kMaxCoordinate = 1e6;
// The messages in parseLine spell out 3600 here and 1000 for the touch id, so changing either
// constant means changing its text too.
constexpr double kMaxWaitSeconds = 3600.0;
constexpr int kMaxTouchId = 1000;

// Accepts a word only if strtod consumes all of it: for "12px" the end pointer stops at the p and
// the word is refused. errno has to be cleared first because strtod sets it on a range error but
// does not reset it on success. "inf" and "nan" parse without an error, hence the isfinite test.
// `out` is written on success only.
bool toDouble(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool toInt(const std::string& word, long lo, long hi, int& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || end != word.c_str() + word.size() || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool toCoordinate(const std::string& word, float& out) {
    double v = 0;
    if (!toDouble(word, v) || std::fabs(v) > kMaxCoordinate) return false;
    out = static_cast<float>(v);
    return true;
}

// Reads words[at] and words[at + 1]; the size test comes first so that neither index can run past
// the end. If only the second word is bad, out.x has already been changed, which does no harm
// because parseScript drops the command of a failed line.
bool toPoint(const std::vector<std::string>& words, size_t at, Vec2& out) {
    return at + 1 < words.size() && toCoordinate(words[at], out.x) && toCoordinate(words[at + 1], out.y);
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

/// The rest of the line after the command word, trimmed (node paths and file names may hold spaces).
std::string restAfterFirstWord(const std::string& line) {
    // Works on the raw line instead of the split words, so inner runs of spaces survive: "tap-node
    // Main  Menu" gives "Main  Menu" with both spaces. A line with nothing after its first word
    // gives an empty string.
    size_t begin = line.find_first_not_of(" \t");
    size_t gap = line.find_first_of(" \t", begin);
    if (gap == std::string::npos) return "";
    size_t restBegin = line.find_first_not_of(" \t", gap);
    if (restBegin == std::string::npos) return "";
    size_t restEnd = line.find_last_not_of(" \t\r");
    return line.substr(restBegin, restEnd - restBegin + 1);
}

// Needs a line with at least one word before any '#', since words[0] is read unchecked;
// parseScript skips the other lines first. Fills just the fields its kind uses and leaves the rest
// at their defaults. On false, `why` holds the reason without the line number, which the caller
// adds.
bool parseLine(const std::string& raw, ScriptCommand& cmd, std::string& why) {
    // A '#' starts a comment anywhere in the line, even inside a word, so node paths, file names
    // and log texts cannot contain one. Without a '#', find gives npos and substr keeps the whole
    // line.
    std::string line = raw.substr(0, raw.find('#'));
    std::vector<std::string> words = splitWords(line);
    const std::string& verb = words[0];
    const size_t n = words.size();
    using K = ScriptCommand::Kind;

    // The count includes the command word itself: "tap X Y" expects 3.
    auto expect = [&](size_t count, const char* usage) {
        if (n == count) return true;
        why = std::string("usage: ") + usage;
        return false;
    };

    if (verb == "step") {
        cmd.kind = K::Step;
        // The default for a bare "step"; toInt replaces it only when a valid count follows. Zero
        // frames is a valid count.
        cmd.frames = 1;
        if (n > 2 || (n == 2 && !toInt(words[1], 0, kMaxScriptFrames, cmd.frames))) {
            why = "usage: step [FRAMES] (0 to " + std::to_string(kMaxScriptFrames) + ")";
            return false;
        }
        return true;
    }
    if (verb == "wait") {
        cmd.kind = K::Wait;
        if (!expect(2, "wait SECONDS")) return false;
        if (!toDouble(words[1], cmd.seconds) || cmd.seconds < 0 || cmd.seconds > kMaxWaitSeconds) {
            why = "wait takes 0 to 3600 seconds";
            return false;
        }
        return true;
    }
    if (verb == "tap") {
        cmd.kind = K::Tap;
        if (!expect(3, "tap X Y")) return false;
        // The comma operator stores the message and then yields false, so one statement both
        // explains and fails; the same form is used below.
        if (!toPoint(words, 1, cmd.point)) return why = "tap needs two coordinates", false;
        return true;
    }
    if (verb == "tap-node") {
        cmd.kind = K::TapNode;
        cmd.text = restAfterFirstWord(line);
        if (cmd.text.empty()) return why = "usage: tap-node PATH", false;
        return true;
    }
    if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
        cmd.kind = verb == "down" ? K::Down : verb == "move" ? K::Move : verb == "up" ? K::Up : K::Cancel;
        if (!expect(4, "down|move|up|cancel ID X Y")) return false;
        if (!toInt(words[1], 0, kMaxTouchId, cmd.id)) return why = "a touch id is 0 to 1000", false;
        if (!toPoint(words, 2, cmd.point)) return why = "two coordinates expected", false;
        return true;
    }
    if (verb == "drag") {
        cmd.kind = K::Drag;
        // Ten moves unless a sixth word gives the number; that number starts at 1, so a drag has
        // at least one move.
        cmd.frames = 10;
        if (n != 5 && n != 6) return why = "usage: drag X1 Y1 X2 Y2 [STEPS]", false;
        if (!toPoint(words, 1, cmd.point) || !toPoint(words, 3, cmd.to))
            return why = "drag needs four coordinates", false;
        if (n == 6 && !toInt(words[5], 1, kMaxScriptFrames, cmd.frames))
            return why = "drag steps are 1 or more", false;
        return true;
    }
    if (verb == "key" || verb == "key-down" || verb == "key-up") {
        cmd.kind = verb == "key" ? K::Key : verb == "key-down" ? K::KeyDown : K::KeyUp;
        if (!expect(2, "key NAME")) return false;
        if (!keyCodeFromName(words[1], cmd.key)) return why = "unknown key \"" + words[1] + "\"", false;
        return true;
    }
    if (verb == "background" || verb == "foreground") {
        cmd.kind = verb == "background" ? K::Background : K::Foreground;
        return expect(1, verb == "background" ? "background" : "foreground");
    }
    if (verb == "clock") {
        cmd.kind = K::Clock;
        if (!expect(2, "clock SECONDS")) return false;
        // The upper bound of 1e11 seconds lies roughly 3,170 years after 1970.
        if (!toDouble(words[1], cmd.seconds) || cmd.seconds < 0 || cmd.seconds > 1e11)
            return why = "clock takes seconds since 1970", false;
        return true;
    }
    if (verb == "dump") {
        cmd.kind = K::Dump;
        cmd.text = restAfterFirstWord(line);
        if (cmd.text.empty()) return why = "usage: dump FILE", false;
        return true;
    }
    if (verb == "log") {
        cmd.kind = K::Log;
        // Unlike dump and tap-node, an empty text is accepted here.
        cmd.text = restAfterFirstWord(line);
        return true;
    }
    why = "unknown command \"" + verb + "\"";
    return false;
}

} // namespace

// Tries the named keys, then a single letter or digit, then f1 to f12; `key` is untouched when
// nothing matches. Names are case-sensitive, so "A" is unknown. Here "escape" and "backspace" give
// their own codes, whereas keyCodeOf turns those physical keys into KEY_BACK.
bool keyCodeFromName(const std::string& name, EventKeyboard::KeyCode& key) {
    struct Named {
        const char* name;
        Key key;
    };
    static const Named kNames[] = {
        {"back", Key::KEY_BACK},       {"escape", Key::KEY_ESCAPE},      {"enter", Key::KEY_ENTER},
        {"tab", Key::KEY_TAB},         {"space", Key::KEY_SPACE},        {"backspace", Key::KEY_BACKSPACE},
        {"delete", Key::KEY_DELETE},   {"menu", Key::KEY_MENU},          {"home", Key::KEY_HOME},
        {"end", Key::KEY_END},         {"left", Key::KEY_LEFT_ARROW},    {"right", Key::KEY_RIGHT_ARROW},
        {"up", Key::KEY_UP_ARROW},     {"down", Key::KEY_DOWN_ARROW},
    };
    for (const Named& n : kNames) {
        if (name == n.name) {
            key = n.key;
            return true;
        }
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // Relies on the letter codes being consecutive from KEY_A, as the digits must be from
        // KEY_0 and the function keys from KEY_F1: "c" is KEY_A + 2.
        key = static_cast<Key>(static_cast<int>(Key::KEY_A) + (name[0] - 'a'));
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        key = static_cast<Key>(static_cast<int>(Key::KEY_0) + (name[0] - '0'));
        return true;
    }
    int f = 0;
    // The length test leaves a lone "f" to the letter branch above. "f5" parses 5 and gives KEY_F1
    // + 4; "f13" is out of range and falls through to false.
    if (name.size() >= 2 && name[0] == 'f' && toInt(name.substr(1), 1, 12, f)) {
        key = static_cast<Key>(static_cast<int>(Key::KEY_F1) + f - 1);
        return true;
    }
    return false;
}

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    error.clear();
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Steps over the newline. After a last line without one, start becomes size + 1 and the
        // loop ends; a final newline does not produce an extra empty line.
        start = end + 1;
        ++lineNumber;
        // Measured before the comment is cut off, so an overlong comment fails as well; exactly
        // kMaxScriptLine characters still pass.
        if (line.size() > kMaxScriptLine) {
            error = "line " + std::to_string(lineNumber) + ": longer than " + std::to_string(kMaxScriptLine);
            return false;
        }
        if (line.find('\0') != std::string::npos) {
            error = "line " + std::to_string(lineNumber) + ": holds a NUL byte";
            return false;
        }
        // Blank and comment-only lines count for the line number but not towards the command
        // limit, and skipping them gives parseLine the word it requires.
        if (splitWords(line.substr(0, line.find('#'))).empty()) continue;
        if (out.size() >= static_cast<size_t>(kMaxScriptCommands)) {
            error = "line " + std::to_string(lineNumber) + ": more than " +
                    std::to_string(kMaxScriptCommands) + " commands";
            return false;
        }
        ScriptCommand cmd;
        cmd.line = lineNumber;
        std::string why;
        if (!parseLine(line, cmd, why)) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
        out.push_back(std::move(cmd));
    }
    return true;
}

} // namespace eng::desktop
