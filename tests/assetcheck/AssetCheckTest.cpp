// Every asset the game's code names exists, every data file parses, and the string tables agree.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "AssetIndex.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Data.h"
#include "support/TestEnvironment.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

namespace fs = std::filesystem;
using assetcheck::AssetIndex;

namespace {

/// Patterns whose files are not packaged: they arrive with downloads or are written at run time.
const std::set<std::string> kNotPackaged = {
    "%d-%d.zip",
};

/// Layouts the code already names whose files are written together with the screens that show them.
/// Remove an entry when its file arrives (the check says so).
const std::set<std::string> kAwaitingAuthoring = {};

// Reads the whole file as bytes, so the offsets in JSON errors match the file. A file that cannot
// be opened gives an empty string, which the checks then report as damaged.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size check has to come first: with a suffix longer than the text the unsigned
    // subtraction would wrap around.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Keeps the trailing slash, so a file name can be appended directly: "atlas/a.fnt" gives "atlas/".
// A name without a slash gives an empty folder, and appending still works.
std::string folderOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

TEST(AssetCheck, EveryAssetTheCodeNamesExists) {
    const AssetIndex& index = AssetIndex::get();
    ASSERT_FALSE(index.files.empty()) << "no assets found";
    const auto refs = assetcheck::scanSources(assetcheck::sourceRoot() + "/Classes");
    // An empty scan would let the loop below pass without checking a single name, so it fails
    // here.
    ASSERT_FALSE(refs.empty()) << "the scan of the sources found no asset path at all";
    std::vector<std::string> missing;
    // A file that has arrived is reported as well, which keeps the awaiting list from hiding names
    // that could be checked.
    for (const std::string& name : kAwaitingAuthoring)
        if (index.hasFile(name)) missing.push_back(name + " exists now: take it off the awaiting list");
    for (const auto& ref : refs) {
        if (kNotPackaged.count(ref.text) || kAwaitingAuthoring.count(ref.text)) continue;
        // A name with printf conversions passes when at least one file fits it, so a gap in a
        // numbered series goes unreported; a plain name must exist itself, as a file or as a frame
        // in an atlas.
        if (assetcheck::isPattern(ref.text)) {
            if (!index.anyMatches(assetcheck::patternToRegex(ref.text)))
                missing.push_back(ref.where + ": nothing matches \"" + ref.text + "\"");
        } else if (!index.hasFileOrFrame(ref.text)) {
            missing.push_back(ref.where + ": \"" + ref.text + "\" is neither a file nor an atlas frame");
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " asset(s) missing:" << joinLines(missing);
}

TEST(AssetCheck, TheSourceScanFindsPathsAndPatternsButNotComments) {
    const std::string dir = (fs::temp_directory_path() / "tessarin-assetcheck-scan").string();
    fs::create_directories(dir);
    // The sample is full of traps for the scanner: commented-out names, a quote in a character
    // literal that must not open a string, a raw string, a bare extension, a sentence ending in a
    // file name, and an escaped quote inside a path.
    std::ofstream(dir + "/Sample.cpp") << "// \"ui/in_comment.csb\"\n"
                                          "/* \"ui/in_block.csb\" */\n"
                                          "const char* a = \"ui/dialog/A.csb\"; char q = '\"';\n"
                                          "auto b = str_Format(\"img/x_%d_%02d.png\", 1, 2);\n"
                                          "auto c = R\"(not/raw.png)\"; auto d = \".png\";\n"
                                          "auto e = \"a message about a.png\"; auto f = \"audio/\\\"odd.ogg\";\n";
    const auto refs = assetcheck::scanSources(dir);
    // Removed right after the scan, so a failing check below leaves nothing behind.
    fs::remove_all(dir);
    std::vector<std::string> texts;
    // A reference's place ends in a colon and the line number; searching from the back skips
    // colons earlier in the path.
    for (const auto& r : refs) texts.push_back(r.text + "@" + r.where.substr(r.where.rfind(':') + 1));
    EXPECT_EQ(texts, (std::vector<std::string>{"ui/dialog/A.csb@3", "img/x_%d_%02d.png@4", "audio/\"odd.ogg@6"}));
    const std::regex pattern = assetcheck::patternToRegex("img/x_%d_%02d.png");
    // A %02d needs digits, so "img/x_1_.png" is refused, and text outside the conversions must
    // match exactly, so "xa1" does not pass for "x_1".
    EXPECT_TRUE(std::regex_match("img/x_1_02.png", pattern));
    EXPECT_FALSE(std::regex_match("img/x_1_.png", pattern));
    EXPECT_FALSE(std::regex_match("img/xa1_02.png", pattern));
    EXPECT_TRUE(std::regex_match("db/language/chinese_tradition.xml", assetcheck::patternToRegex("db/language/%s.xml")));
}

/// Checks one BMFont text file: its header lines, its page pictures, and its character count.
void checkFont(const std::string& name, const std::string& text, std::vector<std::string>& errors) {
    const AssetIndex& index = AssetIndex::get();
    std::istringstream in(text);
    std::string line;
    bool info = false, common = false;
    // A declared count of -1 stands for no "chars" line; then the count is not compared.
    int declared = -1, chars = 0, pages = 0;
    while (std::getline(in, line)) {
        // rfind with position 0 tests for a prefix. The blank in each prefix matters: "char " does
        // not match the "chars " line, which would otherwise add one to the count.
        if (line.rfind("info ", 0) == 0) info = true;
        if (line.rfind("common ", 0) == 0) common = true;
        if (line.rfind("page ", 0) == 0) {
            ++pages;
            std::smatch m;
            // Page pictures are named relative to the font's folder: "a.png" in "atlas/b.fnt" is
            // looked up as "atlas/a.png".
            if (std::regex_search(line, m, std::regex("file=\"([^\"]+)\"")) &&
                !index.hasFile(folderOf(name) + m[1].str()))
                errors.push_back(name + ": page picture " + m[1].str() + " missing");
        }
        if (line.rfind("chars ", 0) == 0) {
            std::smatch m;
            if (std::regex_search(line, m, std::regex("count=([0-9]+)"))) declared = std::stoi(m[1].str());
        }
        if (line.rfind("char ", 0) == 0) ++chars;
    }
    if (!info || !common || pages == 0) errors.push_back(name + ": not a bitmap font (info, common, page)");
    if (declared >= 0 && declared != chars)
        errors.push_back(name + ": declares " + std::to_string(declared) + " characters, has " + std::to_string(chars));
}

/// Checks one property list: XML, and for an atlas its texture, for a particle file its texture.
void checkPlist(const std::string& name, const std::string& text, std::vector<std::string>& errors) {
    const AssetIndex& index = AssetIndex::get();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        errors.push_back(name + ": " + doc.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != "plist" || !root->FirstChildElement("dict")) {
        errors.push_back(name + ": not a property list with a dict");
        return;
    }
    const tinyxml2::XMLElement* dict = root->FirstChildElement("dict");
    bool atlas = false;
    // Keys and values alternate as siblings in a dict, so the value is the element right after its
    // key. Only the keys of the outermost dict are visited.
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const std::string k = key->GetText() ? key->GetText() : "";
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        // The particle texture is looked at only while no "frames" key has been seen; an atlas
        // gets its own check after the loop.
        if (k == "frames") atlas = true;
        if (k == "textureFileName" && value && value->GetText() && !atlas) {
            // Particle files name their texture relative to their own folder.
            const std::string texture = folderOf(name) + value->GetText();
            if (!index.hasFile(texture)) errors.push_back(name + ": particle texture " + texture + " missing");
        }
    }
    if (atlas) {
        // An atlas is paired with the picture of the same name: "ui/a.plist" needs "ui/a.png". A
        // texture name written inside the plist plays no part in this check.
        const std::string texture = name.substr(0, name.rfind('.')) + ".png";
        if (!index.hasFile(texture)) errors.push_back(name + ": atlas texture " + texture + " missing");
    }
}

TEST(AssetCheck, EveryLayoutAndDataFileParses) {
    const AssetIndex& index = AssetIndex::get();
    // Starts with the atlas errors the index has already collected, so they are reported together
    // with the parse errors.
    std::vector<std::string> errors = index.atlasErrors;
    int checked = 0;
    for (const auto& [name, path] : index.files) {
        const bool json = endsWith(name, ".json"), layout = endsWith(name, ".csb"), xml = endsWith(name, ".xml"),
                   plist = endsWith(name, ".plist"), font = endsWith(name, ".fnt");
        if (!json && !layout && !xml && !plist && !font) continue;
        ++checked;
        const std::string text = readFile(path);
        // Layouts are JSON under the extension .csb, so both go through the same parser.
        if (json || layout) {
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            if (doc.HasParseError())
                errors.push_back(name + ": JSON error at offset " + std::to_string(doc.GetErrorOffset()));
        } else if (xml) {
            tinyxml2::XMLDocument doc;
            if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
                errors.push_back(name + ": " + doc.ErrorStr());
        } else if (plist) {
            checkPlist(name, text, errors);
        } else {
            checkFont(name, text, errors);
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(errors.empty()) << errors.size() << " damaged file(s):" << joinLines(errors);
}

/// Walks a layout document: every picture by frame or file, every bitmap font or character map, every
/// nested layout or particle file must exist, and every text's custom property must be a string-table key.
void checkLayoutRefs(const std::string& name, const rapidjson::Value& value, const std::string& kind,
                     const std::set<std::string>& keys, std::vector<std::string>& errors) {
    const AssetIndex& index = AssetIndex::get();
    if (value.IsArray()) {
        for (const auto& item : value.GetArray()) checkLayoutRefs(name, item, kind, keys, errors);
        return;
    }
    if (!value.IsObject()) return;
    std::string here = kind;
    // Settled before the members are visited, because "customProperty" may stand before "kind" in
    // the object. An object without a kind of its own, such as "picture", keeps that of its
    // parent.
    if (value.HasMember("kind") && value["kind"].IsString()) here = value["kind"].GetString();
    for (const auto& member : value.GetObject()) {
        const std::string key = member.name.GetString();
        if (member.value.IsString()) {
            const std::string text = member.value.GetString();
            if (key == "frame" && !index.hasFileOrFrame(text)) errors.push_back(name + ": no frame " + text);
            if (key == "file" && !index.hasFile(text)) errors.push_back(name + ": no file " + text);
            // Font names with another ending are left unchecked; only bitmap fonts and character
            // maps have to exist here.
            if (key == "font" && (endsWith(text, ".fnt") || endsWith(text, ".png")) && !index.hasFileOrFrame(text))
                errors.push_back(name + ": no font " + text);
            // Only on a Text is this property a table key; on another kind it may hold anything,
            // and an empty one is accepted.
            if (key == "customProperty" && here == "Text" && !text.empty() && !keys.count(text))
                errors.push_back(name + ": text key " + text + " is in no string table");
        } else {
            // Numbers, booleans and null go down as well and return at once, being neither array
            // nor object.
            checkLayoutRefs(name, member.value, here, keys, errors);
        }
    }
}

/// A layout file: the engine's loader builds it, and what it names exists.
void checkLayout(const std::string& name, const std::string& text, const std::set<std::string>& keys,
                 std::vector<std::string>& errors) {
    eng::Node* node = eng::LayoutLoader::createNode(eng::Data::fromString(text), name);
    // A refused layout gives this one error; the names in it are not looked at.
    if (!node) {
        errors.push_back(name + ": the layout loader refuses it");
        return;
    }
    // Frees the autoreleased tree, so node must not be used from here on.
    eng::AutoreleasePool::getInstance()->clear(); // the tree was only built to be checked
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (!doc.HasParseError()) checkLayoutRefs(name, doc, "", keys, errors);
}

/// The keys of a string table in file order.
std::map<std::string, std::string> tableOf(const std::string& path, std::vector<std::string>& errors) {
    // Being a std::map, the table is sorted by key, whatever the order in the file.
    std::map<std::string, std::string> table;
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::string text = readFile(path);
    // The order of the tests matters: the root's name may be read only once a root is known to
    // exist. For a translation, the empty table returned here makes each English key turn up as
    // missing too.
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement() ||
        std::string(doc.RootElement()->Name()) != "string") {
        errors.push_back(path + ": not a string table");
        return table;
    }
    for (const tinyxml2::XMLElement* item = doc.RootElement()->FirstChildElement("item"); item;
         item = item->NextSiblingElement()) {
        const char* key = item->Attribute("key");
        const char* value = item->Attribute("value");
        if (!key || !value) {
            errors.push_back(path + ": an item without key or value");
            continue;
        }
        // emplace keeps the first value of a repeated key and returns false, which is reported.
        if (!table.emplace(key, value).second) errors.push_back(path + ": key " + key + " twice");
    }
    return table;
}

/// The printf conversions of a text, in order ("%d", "%s"), so translations take the same arguments.
std::vector<std::string> conversions(const std::string& text) {
    std::vector<std::string> out;
    // Matches flags, width and precision, then one letter or percent sign: "%02d of %%" gives
    // "%02d" and "%%". A blank counts as a flag, so "50% off" gives "% o".
    static const std::regex kConversion("%[-+ #0-9.]*[a-zA-Z%]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kConversion); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

TEST(AssetCheck, StringTablesOfEverySupportedLanguageAgreeWithEnglish) {
    const AssetIndex& index = AssetIndex::get();
    ASSERT_TRUE(index.hasFile("db/language_support.json"));
    rapidjson::Document list;
    const std::string listText = readFile(index.files.at("db/language_support.json"));
    list.Parse(listText.data(), listText.size());
    ASSERT_TRUE(list.IsArray());

    std::vector<std::string> errors;
    ASSERT_TRUE(index.hasFile("db/language/english.xml"));
    const auto english = tableOf(index.files.at("db/language/english.xml"), errors);
    int supported = 0;
    bool rightToLeft = false, traditional = false;
    for (const auto& entry : list.GetArray()) {
        // Checked up front, because the typed getters of rapidjson require a value of that type.
        ASSERT_TRUE(entry.IsObject() && entry.HasMember("type") && entry["type"].IsString() &&
                    entry.HasMember("name") && entry["name"].IsString() && entry.HasMember("support") &&
                    entry["support"].IsBool());
        if (!entry["support"].GetBool()) continue;
        ++supported;
        const std::string word = entry["type"].GetString();
        // Once set, the flags stay set: one right-to-left language and the traditional Chinese
        // entry are enough for the checks after the loop.
        rightToLeft |= word == "arabic" || word == "farsi";
        traditional |= word == "chinese_tradition";
        const std::string file = "db/language/" + word + ".xml";
        if (!index.hasFile(file)) {
            errors.push_back(word + " is supported but has no " + file);
            continue;
        }
        const auto table = tableOf(index.files.at(file), errors);
        // At most one error per key: a missing text, then different arguments, then an empty text.
        // An empty translation of a text with conversions is therefore reported for its arguments.
        // The same conversions in another order also count as different.
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            if (it == table.end()) {
                errors.push_back(file + ": no text for " + key);
            } else if (conversions(it->second) != conversions(text)) {
                errors.push_back(file + ": " + key + " does not take the arguments of the english text");
            } else if (it->second.empty() && !text.empty()) {
                errors.push_back(file + ": empty text for " + key);
            }
        }
        // The other direction: keys that only the translation has.
        for (const auto& entry2 : table)
            if (!english.count(entry2.first)) errors.push_back(file + ": " + entry2.first + " is not in english");
    }
    EXPECT_GE(supported, 5);
    EXPECT_TRUE(rightToLeft) << "no right-to-left language is supported";
    EXPECT_TRUE(traditional) << "traditional Chinese is not supported";

    // Every key the code asks for by name is in the tables (patterns must match at least one key).
    static const std::regex kLookup(R"(getLocalString\(\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(assetcheck::sourceRoot() + "/Classes")) {
        if (!entry.is_regular_file()) continue;
        const std::string text = readFile(entry.path().string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kLookup); it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[1].str();
            bool found = english.count(key) != 0;
            if (!found && assetcheck::isPattern(key)) {
                const std::regex pattern = assetcheck::patternToRegex(key);
                for (const auto& e : english) found |= std::regex_match(e.first, pattern);
            }
            if (!found) errors.push_back(entry.path().filename().string() + ": key " + key + " is in no table");
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " problem(s):" << joinLines(errors);
}

std::set<std::string> englishKeys() {
    // Errors are dropped here, as the string table test reports them. Without an English table the
    // set stays empty, and then each non-empty text key in a layout is an error.
    std::vector<std::string> ignored;
    std::set<std::string> keys;
    const AssetIndex& index = AssetIndex::get();
    if (!index.hasFile("db/language/english.xml")) return keys;
    for (const auto& entry : tableOf(index.files.at("db/language/english.xml"), ignored)) keys.insert(entry.first);
    return keys;
}

TEST(AssetCheck, EveryLayoutBuildsAndNamesOnlyExistingPicturesFontsFilesAndKeys) {
    harness::TestEnvironment env; // fonts and pictures the loader caches go again at the end
    const AssetIndex& index = AssetIndex::get();
    const std::set<std::string> keys = englishKeys();
    std::vector<std::string> errors;
    for (const auto& [name, path] : index.files)
        if (endsWith(name, ".csb")) checkLayout(name, readFile(path), keys, errors);
    EXPECT_TRUE(errors.empty()) << errors.size() << " problem(s):" << joinLines(errors);
}

TEST(AssetCheck, TheLayoutCheckCatchesMissingPicturesFontsFilesKeysAndDamage) {
    harness::TestEnvironment env;
    // A single known key, so "ui_play" passes and "no_key" fails. The first sprite of the fixture
    // names a picture that must really exist in the assets, so removing that picture breaks this
    // test.
    const std::set<std::string> keys = {"ui_play"};
    std::vector<std::string> errors;
    checkLayout("ui/fixture.csb", R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "Node", "children": [
        {"kind": "Sprite", "picture": {"frame": "img/common/blackmask.png"}},
        {"kind": "Sprite", "picture": {"frame": "img/none.png"}},
        {"kind": "ImageView", "picture": {"file": "img/none_file.png"}},
        {"kind": "TextBMFont", "text": "1", "font": "atlas/none.fnt"},
        {"kind": "Text", "text": "a", "customProperty": "ui_play"},
        {"kind": "Text", "text": "b", "customProperty": "no_key"},
        {"kind": "Node", "customProperty": "not a text"}]}})", keys, errors);
    // Errors come in document order. The property of the last Node is not among them, since only
    // those of a Text are keys.
    EXPECT_EQ(errors, (std::vector<std::string>{"ui/fixture.csb: no frame img/none.png",
                                                "ui/fixture.csb: no file img/none_file.png",
                                                "ui/fixture.csb: no font atlas/none.fnt",
                                                "ui/fixture.csb: text key no_key is in no string table"}));
    errors.clear();
    // Valid JSON with a kind the loader does not build, so the refusal comes from the loader and
    // not from the parser.
    checkLayout("ui/damaged.csb", R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "Nope"}})", keys,
                errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"ui/damaged.csb: the layout loader refuses it"}));
}

TEST(AssetCheck, EverySupportedLanguageHasTheLocalisedPicturesOfEnglish) {
    const AssetIndex& index = AssetIndex::get();
    rapidjson::Document list;
    const std::string text = readFile(index.files.at("db/language_support.json"));
    list.Parse(text.data(), text.size());
    ASSERT_TRUE(list.IsArray());
    // An atlas unknown to the index gives an empty set, which cannot equal the non-empty English
    // one, so a missing sheet also fails the comparison.
    auto framesOf = [&](const std::string& atlas) {
        auto it = index.atlasFrames.find(atlas);
        return it == index.atlasFrames.end() ? std::set<std::string>() : it->second;
    };
    const std::set<std::string> english = framesOf("textures/language/english.plist");
    ASSERT_FALSE(english.empty()) << "no english sheet, the fallback of every language";
    for (const auto& entry : list.GetArray()) {
        if (!entry["support"].GetBool()) continue;
        const std::string sheet = std::string("textures/language/") + entry["type"].GetString() + ".plist";
        SCOPED_TRACE(sheet);
        EXPECT_TRUE(index.hasFile(sheet));
        // The sets are compared whole: a missing frame fails, and so does an extra one.
        EXPECT_EQ(framesOf(sheet), english);
    }
}

} // namespace
