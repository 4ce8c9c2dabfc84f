// Command line of the asset generator: tessarin_assetgen --spec assets.json --out DIR [--fonts DIR] [--stamp FILE] [--jobs N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Generator.h"

// Parses the options, generates all files in memory and writes them only if generation reported no
// errors. Errors from both steps collect in one list, printed to stderr. The exit code is 2 for
// bad usage, 1 for any error and 0 for success.
int main(int argc, char** argv) {
    assetgen::GeneratorOptions opt;
    std::string out, stamp;
    for (int i = 1; i < argc; ++i) {
        // Takes the option's value and moves i past it; false means the command line ended first.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        bool ok = true;
        if (!std::strcmp(argv[i], "--spec")) ok = next(opt.specPath);
        else if (!std::strcmp(argv[i], "--out")) ok = next(out);
        else if (!std::strcmp(argv[i], "--fonts")) ok = next(opt.fontDir);
        else if (!std::strcmp(argv[i], "--stamp")) ok = next(stamp);
        else if (!std::strcmp(argv[i], "--jobs")) {
            std::string j;
            ok = next(j);
            opt.jobs = std::atoi(j.c_str());
        }
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: %s --spec assets.json --out DIR [--fonts DIR] [--stamp FILE] [--jobs N]\n", argv[0]);
            return 2;
        }
    }
    if (opt.specPath.empty() || out.empty()) {
        std::fprintf(stderr, "usage: %s --spec assets.json --out DIR [--fonts DIR] [--stamp FILE] [--jobs N]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> errors;
    assetgen::FileSet files = assetgen::generate(opt, errors);
    if (errors.empty()) assetgen::writeFileSet(files, out, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    // The stamp is written only after full success, so its presence or new timestamp can tell a
    // build that the output is complete.
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << files.size() << " files\n";
    }
    std::printf("assetgen: %zu files in %s\n", files.size(), out.c_str());
    return 0;
}
