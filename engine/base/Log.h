// The engine's printf-style log to stderr; tests can capture every line.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

/// Writes one line (a newline is added) to stderr and to any capture.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// The Android-style tagged log: "<tag>: <line>".
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

namespace LogCapture {
/// Starts keeping every line written from now on (and keeps writing to stderr unless quiet).
void start(bool quiet = false);
void stop();
std::vector<std::string> lines();
void clear();
/// True when some captured line contains the text.
bool contains(const std::string& text);
} // namespace LogCapture

} // namespace eng
