// Fuzz target: the desktop program's script parser takes any bytes without crashing and keeps its limits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/desktop/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    std::vector<eng::desktop::ScriptCommand> commands;
    std::string error;
    bool ok = eng::desktop::parseScript(text, commands, error);
    if (ok != error.empty()) std::abort();
    if (commands.size() > static_cast<size_t>(eng::desktop::kMaxScriptCommands)) std::abort();
    for (const auto& c : commands)
        if (c.frames < 0 || c.frames > eng::desktop::kMaxScriptFrames) std::abort();
    return 0;
}
