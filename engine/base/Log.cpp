// The engine's log: formatted lines to stderr, optionally kept for tests.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

// Both log functions format their arguments into one string before the mutex is taken, then hand
// it to emit, which prints and captures under the lock. LogCapture switches the flags and reads
// the list that emit uses, under the same mutex.
std::mutex g_logMutex;
bool g_capturing = false;
bool g_quiet = false;
std::vector<std::string> g_lines;

void emit(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (!g_quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_capturing) g_lines.push_back(line);
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up the va_list it is given, so the measuring pass runs on a copy and args
    // stays valid for the writing pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    // The limit counts the terminator, which lands on the string's own trailing null: "hi" gives n
    // = 2 and a limit of 3.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(line);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(std::string(tag) + ": " + line);
}

namespace LogCapture {
void start(bool quiet) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    // Lines kept by an earlier capture stay in the list until clear is called.
    g_capturing = true;
    g_quiet = quiet;
}
void stop() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_capturing = false;
    g_quiet = false;
}
std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    return g_lines;
}
void clear() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_lines.clear();
}
bool contains(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    for (const auto& l : g_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
} // namespace LogCapture

} // namespace eng
