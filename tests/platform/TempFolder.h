// Per-test scratch folders and a fixture that points the platform layer at them.
#pragma once

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform_test {

/// A fresh folder under the temp dir, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string base = std::filesystem::temp_directory_path().string() + "/tessarin-platform-XXXXXX";
        char* made = ::mkdtemp(base.data());
        if (made) _path = std::string(made) + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Ends in '/'.
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + name; }

private:
    std::string _path;
};

inline void writeRaw(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Each test gets its own writable folder and a store, clock, audio engine and device in their defaults.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(writable.path().empty());
        eng::FileUtils::getInstance()->resetForTests();
        eng::FileUtils::getInstance()->setWritablePath(writable.path());
        eng::UserDefault::getInstance()->resetForTests();
        eng::Clock::resetForTests();
        eng::AudioEngine::resetForTests();
        eng::Device::resetForTests();
        eng::LogCapture::clear();
        eng::LogCapture::start(true);
    }
    void TearDown() override {
        eng::LogCapture::stop();
        eng::LogCapture::clear();
        eng::UserDefault::getInstance()->resetForTests();
        eng::AudioEngine::resetForTests();
        eng::FileUtils::getInstance()->resetForTests();
    }

    size_t logLinesContaining(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : eng::LogCapture::lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    TempFolder writable;
};

} // namespace platform_test
