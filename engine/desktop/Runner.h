// The desktop program: options, booting the library, the real-time loop and the scripted mode.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/desktop/Boot.h"
#include "engine/desktop/Script.h"

namespace eng::desktop {

struct Options {
    bool headless = false;
    int frames = -1;      // quit after this many frames (real-time loop); -1: no limit
    double seconds = -1;  // quit after this much real time; -1: no limit
    std::string script;   // run this script with fixed frames instead of the real-time loop
    std::string dump;     // write the scene and store as JSON here at the end
    std::string writable; // the game's writable folder, instead of the default
    Size frameSize;       // zero: the game's own 720 by 1280
    bool offscreen = false;  // draw with no display (EGL surfaceless), even when one is there
    std::string screenshot;  // write the frame as PNG here at the end (and after each script step)
    bool help = false;
};

/// False with a message for an unknown option or a bad value.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
std::string usage();

/// Runs the commands with fixed frames; a command that cannot be carried out (a node path that finds
/// nothing, a dump that cannot be written) stops the run with "line N: why" in `error`. `afterFrames`,
/// when given, runs after every command that stepped frames; its false stops the run the same way.
bool playScript(const std::vector<ScriptCommand>& commands, std::string& error,
                const std::function<bool(const ScriptCommand&)>& afterFrames = {});

/// Where the screenshot after the script command on `line` goes: "out.png" gives "out-0012.png".
std::string stepScreenshotPath(const std::string& screenshot, int line);

/// The whole program: 0 on success, 1 when the game or the script failed, 2 for bad options.
int runDesktop(int argc, char** argv, AppInitHook hook);

} // namespace eng::desktop
