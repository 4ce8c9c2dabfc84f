// A clean world for one test: its own temporary writable folder, fresh engine services and game singletons.
#pragma once

#include <string>
#include <vector>

namespace harness {

/// On construction: a new temporary folder becomes the writable folder (the key-value store reopens
/// there), the clock, random seam, audio, device and file services go back to their defaults, the game's
/// singletons are dropped so that they read the new store, and log lines are captured (quietly unless
/// TESSARIN_TEST_LOG is set). On destruction the same services are reset again and the folder removed.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    /// The temporary writable folder, ending in '/'.
    const std::string& writablePath() const { return _writable; }

    /// Drops the game's singletons, as a restart of the process would (the store stays).
    static void dropGameSingletons();

    /// The log lines captured so far, and whether one contains the text.
    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    void clearLog();

private:
    void resetServices();
    std::string _writable;
};

} // namespace harness
