// Turns the asset description into files: atlases, pictures, character maps, bitmap fonts, particles, sounds.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct GeneratorOptions {
    std::string specPath;
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
    int jobs = 0; // worker threads; 0 picks from the machine (at most 8)
};

// Every generated file, by its path relative to the output folder, with its bytes.
using FileSet = std::map<std::string, std::string>;

// Builds all files in memory. Problems (bad entries, unknown kinds, missing fonts, duplicate paths) are
// appended to errors; the caller writes nothing when there are any.
FileSet generate(const GeneratorOptions& opt, std::vector<std::string>& errors);

// Writes the set under outDir: only files whose bytes changed are rewritten (through a temporary file
// and a rename), and files a previous run made that are no longer described are removed.
bool writeFileSet(const FileSet& files, const std::string& outDir, std::vector<std::string>& errors);

// "%d", "%02d" and the like in a name filled with one number.
std::string formatName(const std::string& pattern, int value);

} // namespace assetgen
