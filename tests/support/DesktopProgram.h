// Runs the built desktop program from a test: no display, a game folder of its own, its output kept in files.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace harness {

/// Runs `program` with `args`, keeping its game folder ("game") and its output ("out.txt", "err.txt") in
/// `folder` (which ends in '/'); the exit status, or -1 when it did not exit.
inline int runDesktopProgram(const std::string& program, const std::string& folder, const std::string& args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + program + "' --writable '" + folder +
                                "game' " + args + " >'" + folder + "out.txt' 2>'" + folder + "err.txt'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace harness
