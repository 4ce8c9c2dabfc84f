// What the packaged and generated assets hold: every file by its lookup name and every atlas frame name.
#include "AssetIndex.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace assetcheck {

namespace {

// The test on these suffixes is case-sensitive and looks at the end of a literal only, so a printf
// pattern such as "%s.plist" counts as a reference too.
const char* const kExtensions[] = {".png", ".jpg", ".plist", ".csb", ".json", ".xml", ".mp3",
                                   ".ogg", ".fnt", ".fsh", ".vsh"};

// The size test has to come first: the sizes are unsigned, so the subtraction would wrap for a
// text shorter than the suffix.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A file that cannot be opened gives an empty string. For an atlas that becomes a parse error, so
// it still shows up in atlasErrors.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// The value element that follows <key>name</key> in a plist dict, or null.
const tinyxml2::XMLElement* dictValue(const tinyxml2::XMLElement* dict, const char* name) {
    // A null dict simply yields null, so the result of an earlier lookup can be passed in
    // unchecked.
    for (const tinyxml2::XMLElement* e = dict ? dict->FirstChildElement("key") : nullptr; e;
         e = e->NextSiblingElement("key")) {
        if (e->GetText() && std::string(e->GetText()) == name) return e->NextSiblingElement();
    }
    return nullptr;
}

// `name` is the lookup name that gets recorded; `path` is only used to read the file.
void indexAtlas(AssetIndex& index, const std::string& name, const std::string& path) {
    tinyxml2::XMLDocument doc;
    const std::string text = readFile(path);
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        index.atlasErrors.push_back(name + ": not XML (" + doc.ErrorStr() + ")");
        return;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frames = dictValue(top, "frames");
    if (!frames) return; // a particle file or another property list
    for (const tinyxml2::XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        if (!key->GetText()) continue;
        // emplace keeps an existing entry, so a frame name shared by several atlases stays tied to
        // the one indexed first, while atlasFrames below records it for each of them.
        index.frames.emplace(key->GetText(), name);
        index.atlasFrames[name].insert(key->GetText());
    }
}

} // namespace

// The order matters: AssetIndex::get keeps the first file it meets under a name, so a generated
// file hides a packaged one of the same name.
std::vector<std::string> assetRoots() { return {TESSARIN_GENERATED_DIR, TESSARIN_RESOURCES_DIR}; }

// parent_path drops the last component, "/repo/res" giving "/repo", so the macro must not end in a
// slash: "/repo/res/" would give "/repo/res".
std::string sourceRoot() { return fs::path(TESSARIN_RESOURCES_DIR).parent_path().string(); }

const AssetIndex& AssetIndex::get() {
    // Built on the first call and shared from then on; files that change on disk later are not
    // noticed.
    static const AssetIndex index = [] {
        AssetIndex built;
        for (const std::string& root : assetRoots()) {
            // A root that does not exist is skipped, because the directory iterator would throw on
            // it.
            if (!fs::is_directory(root)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                if (!entry.is_regular_file()) continue;
                // Names use forward slashes on every platform: "img/a.png" for <root>/img/a.png.
                const std::string name = fs::relative(entry.path(), root).generic_string();
                if (name.empty() || name[0] == '.') continue; // the generator's own bookkeeping
                // An atlas is indexed only if its file was new under this name, so the frames of a
                // hidden packaged copy never mix with those of the generated one.
                if (built.files.emplace(name, entry.path().string()).second && endsWith(name, ".plist"))
                    indexAtlas(built, name, entry.path().string());
            }
        }
        return built;
    }();
    return index;
}

// regex_match must cover the whole name, so a pattern for "a.png" does not match "img/a.png".
bool AssetIndex::anyMatches(const std::regex& pattern) const {
    for (const auto& entry : files)
        if (std::regex_match(entry.first, pattern)) return true;
    for (const auto& entry : frames)
        if (std::regex_match(entry.first, pattern)) return true;
    return false;
}

bool isPattern(const std::string& text) { return text.find('%') != std::string::npos; }

// "img/x_%02d.png" becomes "img/x_-?[0-9]+\.png", which matches "img/x_07.png". A '%' that starts
// none of the conversions handled below is kept as a plain character.
std::regex patternToRegex(const std::string& pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            size_t j = i + 1;
            // Steps over flags and width, so that for "%02d" j ends on the 'd'.
            while (j < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[j])) || pattern[j] == '-'))
                ++j;
            if (j < pattern.size()) {
                const char conv = pattern[j];
                if (conv == 'd' || conv == 'i' || conv == 'u') {
                    out += "-?[0-9]+";
                    // Leaves i on the conversion letter; the loop's own ++i then moves past it.
                    i = j;
                    continue;
                }
                if (conv == 's') {
                    // A %s stands for at least one character and never crosses a folder:
                    // "%s.plist" matches "ui.plist" but not "ui/main.plist".
                    out += "[^/]+";
                    i = j;
                    continue;
                }
                if (conv == '%') {
                    out += "%";
                    i = j;
                    continue;
                }
            }
        }
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return std::regex(out);
}

// A scanner that makes one pass over each file. Each branch leaves i on the last character it
// consumed, since the loop adds one more, and a branch that swallows newlines itself must count
// them to keep the reported lines right.
std::vector<AssetReference> scanSources(const std::string& folder) {
    std::vector<AssetReference> found;
    if (!fs::is_directory(folder)) return found;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) sources.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(sources.begin(), sources.end());
    for (const fs::path& path : sources) {
        const std::string text = readFile(path.string());
        const std::string shown = fs::relative(path, sourceRoot()).generic_string();
        int line = 1;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\n') {
                ++line;
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                while (i < text.size() && text[i] != '\n') ++i;
                // Steps back so that the main loop sees the newline and counts it.
                --i;
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
                i += 2;
                while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
                    if (text[i] == '\n') ++line;
                    ++i;
                }
                ++i;
            } else if (c == '\'') {
                // A character literal: skip it whole, so that '"' opens no string.
                ++i;
                while (i < text.size() && text[i] != '\'') {
                    if (text[i] == '\\') ++i;
                    ++i;
                }
            } else if (c == 'R' && i + 2 < text.size() && text[i + 1] == '"' &&
                       (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
                // A raw string literal R"delim( ... )delim": no asset paths live in those.
                const size_t open = text.find('(', i);
                if (open == std::string::npos) break;
                // Rebuilds the terminator from the delimiter: for R"x(a)x" the delimiter is "x"
                // and the terminator is )x".
                const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
                const size_t end = text.find(close, open);
                if (end == std::string::npos) break;
                for (size_t k = i; k < end; ++k)
                    if (text[k] == '\n') ++line;
                i = end + close.size() - 1;
            } else if (c == '"') {
                std::string literal;
                ++i;
                while (i < text.size() && text[i] != '"' && text[i] != '\n') {
                    if (text[i] == '\\' && i + 1 < text.size()) {
                        // Keeps the character after the backslash, so an escaped quote joins the
                        // literal instead of ending it.
                        literal += text[i + 1];
                        i += 2;
                        continue;
                    }
                    literal += text[i++];
                }
                // Leaves out bare suffixes such as ".png", absolute paths and running text with
                // blanks.
                const bool path = !literal.empty() && literal[0] != '.' && literal[0] != '/' &&
                                  literal.find_first_of(" \t") == std::string::npos;
                if (path) {
                    for (const char* ext : kExtensions) {
                        if (endsWith(literal, ext)) {
                            found.push_back({literal, shown + ":" + std::to_string(line)});
                            // One reference per literal is enough.
                            break;
                        }
                    }
                }
            }
        }
    }
    return found;
}

} // namespace assetcheck
