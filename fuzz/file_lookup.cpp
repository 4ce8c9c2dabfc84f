// Resource names come from layouts and downloaded packs: a relative name must never resolve outside the roots.
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Both roots and the base end in a slash, so a prefix test against them matches whole folder
// names. An empty base means that no temporary folder could be made, and the target then skips its
// input.
struct Roots {
    std::string base, writable, packaged;
};

// Kept on the heap so that the clean-up at exit still finds it.
const Roots& roots() {
    static const Roots* r = new Roots([] {
        Roots out;
        std::string base = fs::temp_directory_path().string() + "/tessarin-fuzz-lookup-XXXXXX";
        // mkdtemp writes the final name over the X's in place, so base holds the real folder only
        // after this call.
        if (!::mkdtemp(base.data())) return out;
        out.base = base + "/";
        out.writable = out.base + "root/writable/";
        out.packaged = out.base + "root/packaged/";
        // The two secret files lie one and two levels above the roots, so a climbing name such as
        // "../secret.txt" has a real file to hit. The folder "a..b" holds dots that are no climb.
        for (const std::string& file : {out.writable + "activity/pack.json", out.packaged + "db/table.json",
                                        out.packaged + "a..b/x", out.base + "root/secret.txt", out.base + "secret.txt"}) {
            fs::create_directories(fs::path(file).parent_path());
            std::ofstream(file) << "x";
        }
        eng::FileUtils::getInstance()->setWritablePath(out.writable);
        eng::FileUtils::getInstance()->setSearchPaths({out.writable, out.packaged});
        eng::LogCapture::start(true);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(roots().base, ec);
        });
        return out;
    }());
    return *r;
}

// Resolves ".." in the text alone, without following links: "root/writable/../secret.txt" becomes
// "root/secret.txt", which no longer starts with "root/writable/".
bool inside(const std::string& path, const std::string& root) {
    std::string normal = fs::path(path).lexically_normal().string();
    return normal.compare(0, root.size(), root) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Roots& r = roots();
    if (r.base.empty()) return 0;
    std::string name(reinterpret_cast<const char*>(data), size);
    eng::FileUtils* fu = eng::FileUtils::getInstance();
    for (const std::string& found : {fu->fullPathForFilename(name), fu->fullPathForDirectory(name)}) {
        // An absolute name may point anywhere, so only relative ones are held to the roots.
        if (found.empty() || name[0] == '/') continue;
        if (!inside(found, r.writable) && !inside(found, r.packaged)) std::abort();
    }
    (void)fu->isFileExist(name);
    (void)fu->getFileSize(name);
    eng::LogCapture::clear();
    return 0;
}
