// Whatever bytes sit in the store's file on disk, opening and using the store must not crash or hang.
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Kept on the heap so that the clean-up at exit still finds it.
const std::string& folder() {
    static const std::string* path = new std::string([] {
        std::string base = std::filesystem::temp_directory_path().string() + "/tessarin-fuzz-store-XXXXXX";
        std::string made = ::mkdtemp(base.data()) ? base + "/" : std::string();
        eng::FileUtils::getInstance()->setWritablePath(made);
        eng::LogCapture::start(true);
        std::atexit([] {
            eng::UserDefault::getInstance()->resetForTests();
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return made;
    }());
    return *path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = folder();
    if (dir.empty()) return 0;
    eng::UserDefault* ud = eng::UserDefault::getInstance();
    ud->resetForTests();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
    {
        std::ofstream out(dir + eng::UserDefault::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const std::string& key : ud->allKeys()) {
        (void)ud->getStringForKey(key);
        (void)ud->getIntegerForKey(key, 3);
        (void)ud->getDoubleForKey(key);
        (void)ud->getBoolForKey(key, true);
    }
    (void)ud->getIntegerForKey("rotate_num", 3);
    ud->setIntegerForKey("rotate_num", 4);
    ud->setStringForKey("gameInfo", std::string(64, 'x'));
    if (ud->getIntegerForKey("rotate_num") != 4) std::abort(); // a set always reads back
    ud->deleteValueForKey("gameInfo");
    ud->resetForTests();
    eng::LogCapture::clear();
    return 0;
}
