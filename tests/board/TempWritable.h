// Gives a test its own empty writable folder (and a fresh key-value store in it) for its lifetime.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

class TempWritable {
public:
    TempWritable() {
        char tmpl[] = "/tmp/tessarin-board-XXXXXX";
        if (mkdtemp(tmpl)) _dir = tmpl;
        eng::FileUtils::getInstance()->setWritablePath(_dir + "/");
        eng::UserDefault::getInstance()->resetForTests();
    }
    ~TempWritable() {
        eng::UserDefault::getInstance()->resetForTests();
        std::error_code ec;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }
    TempWritable(const TempWritable&) = delete;
    TempWritable& operator=(const TempWritable&) = delete;
    const std::string& path() const { return _dir; }

private:
    std::string _dir;
};
