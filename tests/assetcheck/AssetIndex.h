// What the packaged and generated assets hold: every file by its lookup name and every atlas frame name.
#pragma once

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace assetcheck {

/// The two asset roots, searched in the game's order (generated first, then packaged).
std::vector<std::string> assetRoots();
/// The repository's root (the parent of the packaged assets).
std::string sourceRoot();

class AssetIndex {
public:
    /// Walks both roots: files by their path below a root, frames of every atlas found there.
    static const AssetIndex& get();

    bool hasFile(const std::string& name) const { return files.count(name) != 0; }
    bool hasFrame(const std::string& name) const { return frames.count(name) != 0; }
    /// A picture is asked for either as a file or as a frame of a loaded atlas.
    bool hasFileOrFrame(const std::string& name) const { return hasFile(name) || hasFrame(name); }
    /// Whether any file or frame name matches.
    bool anyMatches(const std::regex& pattern) const;

    /// Lookup name -> full path of every file.
    std::map<std::string, std::string> files;
    /// Frame name -> the first atlas (in name order) that defines it.
    std::map<std::string, std::string> frames;
    /// Atlas -> every frame it defines (localised sheets share their frame names).
    std::map<std::string, std::set<std::string>> atlasFrames;
    /// Problems met while reading the atlases themselves.
    std::vector<std::string> atlasErrors;
};

/// A quoted text of the C++ sources that names an asset, with where it was found.
struct AssetReference {
    std::string text;
    std::string where; // file:line
};

/// Every string literal of the sources below `folder` (comments skipped) that ends in an asset extension.
std::vector<AssetReference> scanSources(const std::string& folder);

/// Turns a printf pattern ("img/x_%d_%02d.png", "%s.plist") into a regex over whole names.
std::regex patternToRegex(const std::string& pattern);
bool isPattern(const std::string& text);

} // namespace assetcheck
