// Reading layout documents: JSON through rapidjson, every value checked for type and range.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/layout/LayoutSpec.h"
#include "engine/platform/FileUtils.h"

namespace eng::layout {
namespace {

using Value = rapidjson::Value;

// The format name and the version must match exactly in each document read, nested ones included;
// see readDocumentRoot.
constexpr const char* kFormatName = "tessarin-layout";
constexpr int kFormatVersion = 1;
constexpr double kMaxCoordinate = 1.0e7;  // larger values are faults, not layouts

// Serves both directions, kindFromName and kindName. A kind without a row here cannot be read from
// a file and is printed as "?".
const std::pair<const char*, Kind> kKinds[] = {
    {"Node", Kind::NODE}, {"Sprite", Kind::SPRITE}, {"ImageView", Kind::IMAGE_VIEW}, {"Button", Kind::BUTTON},
    {"Text", Kind::TEXT}, {"TextBMFont", Kind::TEXT_BMFONT}, {"TextAtlas", Kind::TEXT_ATLAS},
    {"LoadingBar", Kind::LOADING_BAR}, {"Layout", Kind::LAYOUT}, {"ScrollView", Kind::SCROLL_VIEW},
    {"PageView", Kind::PAGE_VIEW}, {"ParticleSystem", Kind::PARTICLE_SYSTEM}, {"ProjectNode", Kind::PROJECT_NODE},
};

/// The state of one read: the files being read (outermost first) and the node count so far.
struct Context {
    // Works as a stack: a nested file is pushed before it is read and popped afterwards. It
    // therefore holds the chain of open files, not all files seen, and one file may be included
    // twice side by side.
    std::vector<std::string> files;
    // Shared by the outer file and its nested files, so the limit covers the whole expanded tree.
    size_t nodes = 0;
    // Counts over all tracks together, not per track.
    size_t keyframes = 0;
    std::string where;  // the node being read, for the log
    std::string error;

    // Keeps the first message only, so a caller further out may add its own general text without
    // hiding the precise one. Returning false lets readers write `return c.fail(...)`. With where
    // "/menu/ok" the message becomes "/menu/ok: " followed by the fault.
    bool fail(const std::string& what) {
        if (error.empty()) error = (where.empty() ? std::string() : where + ": ") + what;
        return false;
    }
    /// A fault in the value under `key`, named in quotes.
    bool failKey(const char* key, const std::string& what) { return fail(std::string("\"") + key + "\" " + what); }
};

// --- value readers: each answers false (and records why) on a wrong type or range ---------------

/// Reads the member `key` with `convert` when it is there and marks it present; a missing member is
/// no fault and leaves the output as it was.
template <typename Convert> bool readOptional(const Value& obj, const char* key, bool* present, Convert convert) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (!convert(it->value)) return false;
    // Set only after a successful conversion and not cleared for a missing member, so callers must
    // start their flag at false.
    if (present) *present = true;
    return true;
}

bool readBool(Context& c, const Value& obj, const char* key, bool& out, bool* present = nullptr) {
    return readOptional(obj, key, present, [&](const Value& v) {
        if (!v.IsBool()) return c.failKey(key, "must be true or false");
        out = v.GetBool();
        return true;
    });
}

bool readInt(Context& c, const Value& obj, const char* key, int& out, int lo, int hi, bool* present = nullptr) {
    return readOptional(obj, key, present, [&](const Value& v) {
        // rapidjson keeps 3.0 as a double, so it is refused here while 3 passes. Reading 64 bits
        // first lets a value too large for int reach the range check instead of being cut down.
        if (!v.IsInt64()) return c.failKey(key, "must be a whole number");
        int64_t i = v.GetInt64();
        if (i < lo || i > hi) return c.failKey(key, "is out of range");
        out = static_cast<int>(i);
        return true;
    });
}

bool toFloat(Context& c, const Value& v, const char* key, float& out, double lo, double hi) {
    if (!v.IsNumber()) return c.failKey(key, "must be a number");
    double d = v.GetDouble();
    // Both bounds are inclusive. The isfinite test is needed on its own because a NaN compares
    // false with each bound and would pass the other two.
    if (!std::isfinite(d) || d < lo || d > hi) return c.failKey(key, "is out of range");
    out = static_cast<float>(d);
    return true;
}

bool readFloat(Context& c, const Value& obj, const char* key, float& out, double lo, double hi,
               bool* present = nullptr) {
    return readOptional(obj, key, present, [&](const Value& v) { return toFloat(c, v, key, out, lo, hi); });
}

bool readString(Context& c, const Value& obj, const char* key, std::string& out, bool* present = nullptr) {
    return readOptional(obj, key, present, [&](const Value& v) {
        if (!v.IsString()) return c.failKey(key, "must be a string");
        // Copied by length, so an escaped NUL inside a JSON string survives into the result; the
        // name checks below rely on seeing it.
        out.assign(v.GetString(), v.GetStringLength());
        return true;
    });
}

/// An array of exactly n numbers.
bool readFloats(Context& c, const Value& v, const char* key, float* out, size_t n, double lo, double hi) {
    // The exact count is checked before anything is written, so `out` needs room for n floats and
    // no more. On a bad element the earlier slots are already written, which is why callers read
    // into a local array.
    if (!v.IsArray() || v.Size() != n) return c.failKey(key, "must be a list of " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i) {
        if (!toFloat(c, v[static_cast<rapidjson::SizeType>(i)], key, out[i], lo, hi)) return false;
    }
    return true;
}

bool readVec2(Context& c, const Value& obj, const char* key, Vec2& out, double lo, double hi,
              bool* present = nullptr) {
    return readOptional(obj, key, present, [&](const Value& v) {
        float f[2];
        if (!readFloats(c, v, key, f, 2, lo, hi)) return false;
        out = Vec2(f[0], f[1]);
        return true;
    });
}

bool readSize(Context& c, const Value& obj, const char* key, Size& out, bool* present = nullptr) {
    return readOptional(obj, key, present, [&](const Value& v) {
        if (!v.IsArray() || v.Size() != 2) return c.failKey(key, "must be [width, height]");
        // Tested ahead of the general range check only to give a clearer message; non-numbers are
        // left for readFloats to report.
        for (rapidjson::SizeType i = 0; i < 2; ++i) {
            if (v[i].IsNumber() && v[i].GetDouble() < 0) return c.failKey(key, "must not be negative");
        }
        float f[2];
        if (!readFloats(c, v, key, f, 2, 0.0, kMaxCoordinate)) return false;
        out = Size(f[0], f[1]);
        return true;
    });
}

bool readRect(Context& c, const Value& obj, const char* key, Rect& out, bool* present = nullptr) {
    return readOptional(obj, key, present, [&](const Value& v) {
        float f[4];
        if (!readFloats(c, v, key, f, 4, -kMaxCoordinate, kMaxCoordinate)) return false;
        // Position and size share one symmetric range above, so the size needs its own test: [-5,
        // 0, 10, 10] passes and [0, 0, -1, 10] does not.
        if (f[2] < 0 || f[3] < 0) return c.failKey(key, "must not have a negative size");
        out = Rect(f[0], f[1], f[2], f[3]);
        return true;
    });
}

bool readByteArray(Context& c, const Value& v, const char* key, uint8_t* out, size_t minN, size_t maxN, size_t& n) {
    // Also protects `out`, which must have room for maxN bytes.
    if (!v.IsArray() || v.Size() < minN || v.Size() > maxN)
        return c.failKey(key, std::string("must be a colour [r, g, b") + (maxN == 4 ? "(, a)]" : "]"));
    n = v.Size();
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255)
            return c.failKey(key, "channels must be whole numbers from 0 to 255");
        // The channels have been checked against 0 to 255, so the cast loses nothing. `n` tells
        // the caller how many were given.
        out[i] = static_cast<uint8_t>(v[i].GetInt());
    }
    return true;
}

bool readColor3(Context& c, const Value& obj, const char* key, Color3B& out) {
    return readOptional(obj, key, nullptr, [&](const Value& v) {
        uint8_t b[3];
        size_t n = 0;
        if (!readByteArray(c, v, key, b, 3, 3, n)) return false;
        out = Color3B(b[0], b[1], b[2]);
        return true;
    });
}

bool readColor4(Context& c, const Value& obj, const char* key, Color4B& out) {
    return readOptional(obj, key, nullptr, [&](const Value& v) {
        // Alpha starts at 255, so a colour of three channels is opaque: [10, 20, 30] becomes (10,
        // 20, 30, 255).
        uint8_t b[4] = {255, 255, 255, 255};
        size_t n = 0;
        if (!readByteArray(c, v, key, b, 3, 4, n)) return false;
        out = Color4B(b[0], b[1], b[2], b[3]);
        return true;
    });
}

/// A resource name inside the packaged or downloaded assets: relative, no "..", no NUL.
bool checkResourceName(Context& c, const char* key, const std::string& name) {
    if (name.empty()) return c.failKey(key, "names no file");
    if (name.find('\0') != std::string::npos || name[0] == '/' || name.find('\\') != std::string::npos)
        return c.failKey(key, "must be a relative resource name");
    // Walks the name segment by segment and compares whole segments only: "a/../b" splits into
    // "a", ".." and "b" and is refused, while "a..b" is one segment and passes. After the last
    // segment start becomes size + 1, which ends the loop.
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2)
            return c.failKey(key, "must not leave the resource folders");
        start = slash + 1;
    }
    return true;
}

/// {"frame": "name"} or {"file": "path"}.
bool readPicture(Context& c, const Value& obj, const char* key, Picture& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    const Value& v = it->value;
    if (!v.IsObject()) return c.failKey(key, "must be {\"frame\": ...} or {\"file\": ...}");
    auto frame = v.FindMember("frame");
    auto file = v.FindMember("file");
    // Both sides are equal when both members are missing or both are there, and either case is a
    // fault.
    if ((frame == v.MemberEnd()) == (file == v.MemberEnd()))
        return c.failKey(key, "needs exactly one of \"frame\" and \"file\"");
    const Value& name = frame != v.MemberEnd() ? frame->value : file->value;
    if (!name.IsString() || name.GetStringLength() == 0) return c.failKey(key, "names no picture");
    out.name.assign(name.GetString(), name.GetStringLength());
    out.isFile = file != v.MemberEnd();
    if (out.name.find('\0') != std::string::npos) return c.failKey(key, "holds a NUL");
    // Only a file name has to follow the path rules; a frame name is not a path and may contain a
    // slash at the front.
    if (out.isFile) return checkResourceName(c, key, out.name);
    return true;
}

// Stores the position of the matching word, counted from 0. The loader turns these numbers into
// enum values by the same order, so words may be appended to a list but not rearranged without
// changing the loader. A missing member leaves `out` unchanged.
bool readChoice(Context& c, const Value& obj, const char* key, int& out,
                std::initializer_list<const char*> names) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (it->value.IsString()) {
        int i = 0;
        for (const char* n : names) {
            if (std::strcmp(n, it->value.GetString()) == 0) {
                out = i;
                return true;
            }
            ++i;
        }
    }
    // Reached for an unknown word and also for a value that is not a string; the message lists the
    // accepted words.
    std::string all;
    for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + "\"" + n + "\"";
    return c.failKey(key, "must be one of " + all);
}

// --- nodes ------------------------------------------------------------------------------------

bool readDocumentRoot(Context& c, const uint8_t* bytes, size_t size, rapidjson::Document& doc);
// Declared ahead because readKindProperties reads the root of a nested file through it, while
// readNode itself calls readKindProperties.
bool readNode(Context& c, const Value& v, NodeSpec& out, int depth);

// These members sit directly on the node object. What is missing keeps the rule's initial state,
// so a node without them yields an empty rule and gets no ExtensionData for it.
bool readLayoutRule(Context& c, const Value& obj, LayoutRule& rule) {
    bool present = false;
    if (!readVec2(c, obj, "percentPosition", rule.percentPosition, -1000.0, 1000.0, &present)) return false;
    rule.usePercentPosition = present;
    auto it = obj.FindMember("percentSize");
    if (it != obj.MemberEnd()) {
        const Value& v = it->value;
        if (!v.IsArray() || v.Size() != 2) return c.fail("\"percentSize\" must be [width fraction, height fraction]");
        float f[2] = {0.f, 0.f};
        // Each side has its own flag: [0.5, null] turns on usePercentWidth with 0.5 and leaves
        // usePercentHeight off, its stored 0 being ignored.
        for (rapidjson::SizeType i = 0; i < 2; ++i) {
            if (v[i].IsNull()) continue;  // that side keeps its size
            if (!toFloat(c, v[i], "percentSize", f[i], 0.0, 1000.0)) return false;
            (i == 0 ? rule.usePercentWidth : rule.usePercentHeight) = true;
        }
        rule.percentSize = Vec2(f[0], f[1]);
    }
    auto margins = obj.FindMember("margins");
    if (margins != obj.MemberEnd()) {
        const Value& m = margins->value;
        if (!m.IsObject()) return c.fail("\"margins\" must be an object");
        // The two arrays run in parallel, so each name must stay at the index of its field.
        float* slots[4] = {&rule.left, &rule.right, &rule.top, &rule.bottom};
        const char* names[4] = {"left", "right", "top", "bottom"};
        for (int i = 0; i < 4; ++i) {
            // A margin that is not given stays NaN, which marks it as unset; 0 is a real distance.
            if (!readFloat(c, m, names[i], *slots[i], -kMaxCoordinate, kMaxCoordinate)) return false;
        }
        if (!readBool(c, m, "stretchWidth", rule.stretchWidth)) return false;
        if (!readBool(c, m, "stretchHeight", rule.stretchHeight)) return false;
    }
    return true;
}

// Fills only the fields that belong to n.kind, so readNode must have set the kind first. Members
// that a kind does not know are ignored without an error. `depth` is needed only for nested
// layouts.
bool readKindProperties(Context& c, const Value& v, NodeSpec& n, int depth) {
    switch (n.kind) {
    case Kind::SPRITE:
    case Kind::IMAGE_VIEW:
        if (!readPicture(c, v, "picture", n.picture)) return false;
        break;
    case Kind::BUTTON: {
        // The normal picture goes into the same field that sprites and image views use.
        if (!readPicture(c, v, "normal", n.picture) || !readPicture(c, v, "pressed", n.pressed) ||
            !readPicture(c, v, "disabled", n.disabled))
            return false;
        if (!readBool(c, v, "pressedAction", n.pressedAction)) return false;
        if (!readFloat(c, v, "zoomScale", n.zoomScale, -1.0, 10.0)) return false;
        auto title = v.FindMember("title");
        if (title != v.MemberEnd()) {
            const Value& t = title->value;
            if (!t.IsObject()) return c.fail("\"title\" must be an object");
            // Set before the members are read, so the object's presence alone gives the button a
            // title; missing members keep the spec's initial values.
            n.hasTitle = true;
            if (!readString(c, t, "text", n.text) || !readString(c, t, "font", n.titleFont) ||
                !readFloat(c, t, "fontSize", n.titleSize, 1.0, 1000.0) || !readColor3(c, t, "color", n.titleColor))
                return false;
        }
        break;
    }
    case Kind::TEXT: {
        if (!readString(c, v, "text", n.text) || !readString(c, v, "font", n.font) ||
            !readFloat(c, v, "fontSize", n.fontSize, 1.0, 1000.0) || !readColor4(c, v, "textColor", n.textColor))
            return false;
        auto outline = v.FindMember("outline");
        if (outline != v.MemberEnd()) {
            const Value& o = outline->value;
            if (!o.IsObject()) return c.fail("\"outline\" must be an object");
            n.hasOutline = true;
            if (!readColor4(c, o, "color", n.outlineColor) || !readInt(c, o, "size", n.outlineSize, 0, 64))
                return false;
        }
        // The presence flag matters to the loader, which leaves the text's area alone when it is
        // false.
        if (!readSize(c, v, "areaSize", n.areaSize, &n.hasAreaSize)) return false;
        if (!readChoice(c, v, "hAlign", n.hAlign, {"left", "center", "right"})) return false;
        if (!readChoice(c, v, "vAlign", n.vAlign, {"top", "center", "bottom"})) return false;
        if (!readBool(c, v, "shrinkToFit", n.shrinkToFit)) return false;
        break;
    }
    case Kind::TEXT_BMFONT: {
        bool hasFont = false;
        if (!readString(c, v, "text", n.text) || !readString(c, v, "font", n.font, &hasFont)) return false;
        // When the name itself is bad, checkResourceName has recorded the reason first and that
        // message is kept; the text here is reported only when "font" is missing.
        if (!hasFont || !checkResourceName(c, "font", n.font)) return c.fail("\"font\" must name a .fnt file");
        break;
    }
    case Kind::TEXT_ATLAS: {
        bool hasFont = false;
        if (!readString(c, v, "text", n.text) || !readString(c, v, "font", n.font, &hasFont)) return false;
        if (!hasFont || !checkResourceName(c, "font", n.font)) return c.fail("\"font\" must name a character map picture");
        if (!readInt(c, v, "itemWidth", n.itemWidth, 1, 4096) || !readInt(c, v, "itemHeight", n.itemHeight, 1, 4096))
            return false;
        // readInt accepts a missing member without checking what the field holds, so this catches
        // sizes that were never given.
        if (n.itemWidth <= 0 || n.itemHeight <= 0) return c.fail("\"itemWidth\" and \"itemHeight\" must be given");
        if (!readString(c, v, "startChar", n.startChar)) return false;
        // The size counts bytes, so a character that takes several bytes in UTF-8 is refused along
        // with the empty string.
        if (n.startChar.size() != 1) return c.fail("\"startChar\" must be one character");
        break;
    }
    case Kind::LOADING_BAR:
        if (!readPicture(c, v, "picture", n.picture)) return false;
        if (!readFloat(c, v, "percent", n.percent, 0.0, 100.0)) return false;
        if (!readChoice(c, v, "direction", n.barDirection, {"left", "right"})) return false;
        break;
    case Kind::LAYOUT:
    case Kind::SCROLL_VIEW:
    case Kind::PAGE_VIEW: {
        auto bg = v.FindMember("background");
        if (bg != v.MemberEnd()) {
            const Value& b = bg->value;
            if (!b.IsObject()) return c.fail("\"background\" must be an object");
            // Presence decides whether the fill is drawn; a malformed colour fails on the next
            // line and the whole document with it.
            if (b.HasMember("color")) n.backGroundColorType = 1;
            if (!readColor3(c, b, "color", n.backGroundColor)) return false;
            // readInt writes an int, so the value goes through a local one and is narrowed once it
            // is known to lie within 0 to 255.
            int opacity = 255;
            if (!readInt(c, b, "opacity", opacity, 0, 255)) return false;
            n.backGroundOpacity = static_cast<uint8_t>(opacity);
            if (!readPicture(c, b, "picture", n.backGroundImage) || !readBool(c, b, "scale9", n.backGroundScale9) ||
                !readRect(c, b, "capInsets", n.backGroundCapInsets, &n.hasBackGroundCapInsets))
                return false;
        }
        n.clipping = n.kind != Kind::LAYOUT;  // scroll and page views clip unless told not to
        // A missing "clipping" leaves the default assigned just above, so a plain Layout does not
        // clip unless told to.
        if (!readBool(c, v, "clipping", n.clipping)) return false;
        if (!readChoice(c, v, "clippingType", n.clippingType, {"stencil", "scissor"})) return false;
        if (n.kind == Kind::SCROLL_VIEW) {
            if (!readChoice(c, v, "direction", n.scrollDirection, {"none", "vertical", "horizontal", "both"}))
                return false;
            if (!readSize(c, v, "innerSize", n.innerSize, &n.hasInnerSize)) return false;
            if (!readBool(c, v, "bounce", n.bounce)) return false;
        }
        break;
    }
    case Kind::PARTICLE_SYSTEM: {
        bool has = false;
        if (!readString(c, v, "file", n.file, &has)) return false;
        if (!has) return c.fail("a ParticleSystem needs \"file\"");
        if (!checkResourceName(c, "file", n.file)) return false;
        break;
    }
    case Kind::PROJECT_NODE: {
        bool has = false;
        if (!readString(c, v, "file", n.file, &has)) return false;
        if (!has) return c.fail("a ProjectNode needs \"file\"");
        if (!checkResourceName(c, "file", n.file)) return false;
        // Keeps the list of a project node to exactly one entry, the nested root, which
        // Builder::create and isWidgetKind take from the front.
        if (v.HasMember("children")) return c.fail("a ProjectNode takes its children from its file");
        // The outermost file counts as well when it was given a name, since it is on the same
        // stack.
        if (static_cast<int>(c.files.size()) >= kMaxNestedFiles) return c.fail("layout files nest too deeply");
        // Looks through the whole open chain, so a loop over several files is found too: when a
        // includes b and b includes a, the second a is still on the stack.
        if (std::find(c.files.begin(), c.files.end(), n.file) != c.files.end())
            return c.fail("\"" + n.file + "\" includes itself");
        Data data = FileUtils::getInstance()->getDataFromFile(n.file);
        if (data.isNull()) return c.fail("nested layout \"" + n.file + "\" cannot be read");
        rapidjson::Document nested;
        // Inside the nested file the node path starts afresh from its own root; the outer path is
        // put back afterwards.
        std::string outerWhere = c.where;
        c.files.push_back(n.file);
        c.where.clear();
        bool ok = readDocumentRoot(c, data.getBytes(), data.getSize(), nested);
        if (ok) {
            auto root = nested.FindMember("root");
            if (root == nested.MemberEnd()) {
                ok = c.fail("the document has no \"root\"");
            } else {
                n.children.emplace_back();
                // Depth continues from the outer tree and does not restart, so splitting a layout
                // into files does not get round the depth limit. The strings are copied into the
                // spec, so the nested document may be destroyed when this case ends.
                ok = readNode(c, root->value, n.children.back(), depth + 1);
            }
        }
        if (!ok) {
            // The nested file's own fault, reported with the file it is in.
            c.error = "in \"" + n.file + "\": " + c.error;
            // `files` is not popped on this path, which does no harm because the first fault ends
            // the entire read. Each enclosing project node adds its own prefix, giving messages
            // like: in "a": in "b": the file is empty.
            c.where = outerWhere;
            return false;
        }
        c.files.pop_back();
        c.where = outerWhere;
        break;
    }
    case Kind::NODE:
        break;
    }
    // Read after the switch because these three kinds share the nine-slice members; the loader
    // hands them to applyPictureSize.
    if (n.kind == Kind::IMAGE_VIEW || n.kind == Kind::BUTTON || n.kind == Kind::LOADING_BAR) {
        if (!readBool(c, v, "scale9", n.scale9) || !readRect(c, v, "capInsets", n.capInsets, &n.hasCapInsets))
            return false;
    }
    return true;
}

/// Whether the node will be built as a widget (a nested file as its root's kind).
bool isWidgetKind(const NodeSpec& n) {
    // A new kind falls under the default and counts as a widget, so one that is not a widget needs
    // its own case here.
    switch (n.kind) {
    case Kind::NODE:
    case Kind::SPRITE:
    case Kind::PARTICLE_SYSTEM: return false;
    case Kind::PROJECT_NODE: return !n.children.empty() && isWidgetKind(n.children.front());
    default: return true;
    }
}

// Reads one node and, through recursion, all below it. The kind comes first because the specific
// members depend on it, and children come last. On failure `n` may be partly filled, and the
// caller must discard the document.
bool readNode(Context& c, const Value& v, NodeSpec& n, int depth) {
    // The root has depth 0, so at most kMaxDepth levels pass. Builder::build recurses over the
    // same tree, so the limit bounds its recursion as well.
    if (depth >= kMaxDepth) return c.fail("nodes nest more than " + std::to_string(kMaxDepth) + " deep");
    // Counted before the node is read, so an oversized document stops at the first node beyond the
    // limit. A project node and the root of its file count as two.
    if (++c.nodes > kMaxNodes) return c.fail("more than " + std::to_string(kMaxNodes) + " nodes");
    if (!v.IsObject()) return c.fail("a node must be an object");

    auto kind = v.FindMember("kind");
    if (kind == v.MemberEnd() || !kind->value.IsString()) return c.fail("a node needs \"kind\"");
    std::string kindText(kind->value.GetString(), kind->value.GetStringLength());
    std::string parentWhere = c.where;
    if (!readString(c, v, "name", n.name)) return false;
    // Builds the path used in log messages: a child without a name under "menu" appears as
    // "/menu/(Sprite)". A fault in "name" itself is reported under the parent, since the path is
    // not yet extended.
    c.where = parentWhere + "/" + (n.name.empty() ? "(" + kindText + ")" : n.name);
    if (!kindFromName(kindText, n.kind)) return c.fail("unknown kind \"" + kindText + "\"");

    if (!readInt(c, v, "tag", n.tag, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) ||
        !readInt(c, v, "zOrder", n.zOrder, -(1 << 20), 1 << 20) ||
        !readVec2(c, v, "position", n.position, -kMaxCoordinate, kMaxCoordinate, &n.hasPosition) ||
        !readVec2(c, v, "anchor", n.anchor, -1000.0, 1000.0, &n.hasAnchor) ||
        !readSize(c, v, "size", n.size, &n.hasSize) || !readFloat(c, v, "rotation", n.rotation, -1.0e6, 1.0e6) ||
        !readBool(c, v, "visible", n.visible) ||
        !readBool(c, v, "cascadeOpacity", n.cascadeOpacity, &n.hasCascadeOpacity) ||
        !readBool(c, v, "cascadeColor", n.cascadeColor, &n.hasCascadeColor) ||
        !readBool(c, v, "flippedX", n.flippedX) || !readBool(c, v, "flippedY", n.flippedY) ||
        !readColor3(c, v, "color", n.color) ||
        !readString(c, v, "customProperty", n.customProperty, &n.hasCustomProperty) ||
        !readBool(c, v, "touchEnabled", n.touchEnabled, &n.hasTouchEnabled) ||
        !readBool(c, v, "swallowTouches", n.swallowTouches, &n.hasSwallowTouches) ||
        !readBool(c, v, "enabled", n.enabled) || !readBool(c, v, "bright", n.bright))
        return false;
    auto scale = v.FindMember("scale");
    if (scale != v.MemberEnd()) {
        // One number scales both axes, so 0.5 becomes (0.5, 0.5); anything else must be a list of
        // two.
        if (scale->value.IsNumber()) {
            float s = 1.f;
            if (!toFloat(c, scale->value, "scale", s, -1.0e4, 1.0e4)) return false;
            n.scale = Vec2(s, s);
        } else if (!readVec2(c, v, "scale", n.scale, -1.0e4, 1.0e4)) {
            return false;
        }
    }
    int opacity = 255;
    if (!readInt(c, v, "opacity", opacity, 0, 255)) return false;
    n.opacity = static_cast<uint8_t>(opacity);
    if (!readLayoutRule(c, v, n.rule)) return false;
    if (!readKindProperties(c, v, n, depth)) return false;

    auto children = v.FindMember("children");
    if (children != v.MemberEnd()) {
        if (!children->value.IsArray()) return c.fail("\"children\" must be a list");
        n.children.reserve(children->value.Size());
        for (const Value& child : children->value.GetArray()) {
            // The child is read in place. The reference to back() stays valid because the
            // recursive call adds only to the child's own list, not to this one.
            n.children.emplace_back();
            if (!readNode(c, child, n.children.back(), depth + 1)) return false;
            // Must wait until the child is read: a nested layout counts by the kind of its root,
            // known only then. The path is back at the PageView by now, so the message names the
            // PageView.
            if (n.kind == Kind::PAGE_VIEW && !isWidgetKind(n.children.back()))
                return c.fail("a page of a PageView must be a widget kind");
        }
    }
    // Restored on success only. After a fault the path no longer matters, as the message already
    // holds it.
    c.where = parentWhere;
    return true;
}

// --- timeline ---------------------------------------------------------------------------------

bool propertyFromName(const std::string& name, timeline::Property& out) {
    using timeline::Property;
    // These words are also the reason readKeyValue can rely on a known property; a new one needs a
    // row here and a case there.
    static const std::pair<const char*, Property> kNames[] = {
        {"position", Property::POSITION}, {"scale", Property::SCALE}, {"rotation", Property::ROTATION},
        {"opacity", Property::OPACITY}, {"color", Property::COLOR}, {"visible", Property::VISIBLE},
        {"picture", Property::PICTURE}, {"anchor", Property::ANCHOR},
    };
    for (const auto& [text, p] : kNames) {
        if (name == text) {
            out = p;
            return true;
        }
    }
    return false;
}

// Unlike the plain readers, this one insists that the member is there. `duration` is the last
// valid frame, so with 60 both 0 and 60 are accepted.
bool readFrameIndex(Context& c, const Value& obj, const char* key, int& out, int duration) {
    bool present = false;
    if (!readInt(c, obj, key, out, 0, duration, &present)) {
        // fail() keeps the first message, so readInt's general one has to be cleared before the
        // text with the actual range can be recorded. Nothing older is lost, since reading stops
        // at the first fault.
        c.error.clear();
        return c.failKey(key, "must be a frame from 0 to " + std::to_string(duration));
    }
    if (!present) return c.failKey(key, "is missing");
    return true;
}

// The property decides the shape of "value" and where it is stored: numbers fill k.value from
// index 0, visibility uses k.flag, and pictures use k.picture with its file flag.
bool readKeyValue(Context& c, const Value& key, timeline::Property property, timeline::Keyframe& k) {
    using timeline::Property;
    auto it = key.FindMember("value");
    if (it == key.MemberEnd()) return c.fail("a keyframe needs \"value\"");
    const Value& v = it->value;
    switch (property) {
    case Property::POSITION: return readFloats(c, v, "value", k.value, 2, -kMaxCoordinate, kMaxCoordinate);
    case Property::SCALE:
        // As on nodes, one number stands for both axes: 2 is stored as 2 and 2.
        if (v.IsNumber()) {
            if (!toFloat(c, v, "value", k.value[0], -1.0e4, 1.0e4)) return false;
            k.value[1] = k.value[0];
            return true;
        }
        return readFloats(c, v, "value", k.value, 2, -1.0e4, 1.0e4);
    case Property::ANCHOR: return readFloats(c, v, "value", k.value, 2, -1000.0, 1000.0);
    case Property::ROTATION: return toFloat(c, v, "value", k.value[0], -1.0e6, 1.0e6);
    case Property::OPACITY:
        if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return c.fail("an opacity runs from 0 to 255");
        k.value[0] = static_cast<float>(v.GetInt());
        return true;
    case Property::COLOR: {
        uint8_t b[3];
        size_t n = 0;
        if (!readByteArray(c, v, "value", b, 3, 3, n)) return false;
        // Channels are stored as plain 0 to 255 numbers, not scaled to 0 to 1; opacity is kept the
        // same way.
        for (int i = 0; i < 3; ++i) k.value[i] = b[i];
        return true;
    }
    case Property::VISIBLE:
        if (!v.IsBool()) return c.fail("a visibility is true or false");
        k.flag = v.GetBool();
        return true;
    case Property::PICTURE: {
        // Pictures share the node format: {"frame": ...} or {"file": ...}.
        Picture p;
        if (!v.IsObject()) return c.fail("a picture keyframe is {\"frame\": ...} or {\"file\": ...}");
        // readPicture looks up the member by itself, so it gets the whole keyframe object and not
        // `v`.
        if (!readPicture(c, key, "value", p)) return false;
        k.picture = p.name;
        k.pictureIsFile = p.isFile;
        return true;
    }
    }
    return false;
}

// Duration is read first because all frame numbers after it are checked against it. The three
// lists are optional, and `out` may be partly filled on failure.
bool readTimeline(Context& c, const Value& t, timeline::TimelineData& out) {
    c.where = "timeline";
    if (!t.IsObject()) return c.fail("must be an object");
    bool present = false;
    if (!readInt(c, t, "duration", out.duration, 0, kMaxFrames, &present)) return false;
    if (!present) return c.fail("\"duration\" (the last frame) is missing");

    auto anims = t.FindMember("animations");
    if (anims != t.MemberEnd()) {
        if (!anims->value.IsArray()) return c.fail("\"animations\" must be a list");
        for (const Value& a : anims->value.GetArray()) {
            if (!a.IsObject()) return c.fail("an animation must be an object");
            AnimationInfo info;
            bool hasName = false;
            if (!readString(c, a, "name", info.name, &hasName)) return false;
            if (!hasName || info.name.empty()) return c.fail("an animation needs a name");
            if (!readFrameIndex(c, a, "start", info.startIndex, out.duration) ||
                !readFrameIndex(c, a, "end", info.endIndex, out.duration))
                return false;
            // Start and end may be equal, which gives an animation of a single frame.
            if (info.endIndex < info.startIndex) return c.fail("animation \"" + info.name + "\" ends before it starts");
            // Names must be unique within one timeline; each new one is compared with those
            // already accepted.
            for (const AnimationInfo& other : out.animations) {
                if (other.name == info.name) return c.fail("animation \"" + info.name + "\" is named twice");
            }
            out.animations.push_back(std::move(info));
        }
    }

    auto events = t.FindMember("events");
    if (events != t.MemberEnd()) {
        if (!events->value.IsArray()) return c.fail("\"events\" must be a list");
        for (const Value& e : events->value.GetArray()) {
            if (!e.IsObject()) return c.fail("an event must be an object");
            timeline::EventSpec spec;
            bool hasName = false;
            // "node" may be left out, in which case the path keeps its initial value.
            if (!readFrameIndex(c, e, "frame", spec.frame, out.duration) ||
                !readString(c, e, "name", spec.name, &hasName) || !readString(c, e, "node", spec.nodePath))
                return false;
            if (!hasName || spec.name.empty()) return c.fail("an event needs a name");
            out.events.push_back(std::move(spec));
        }
        // Events may stand in any order in the file. The stable sort puts them in frame order
        // while those on the same frame keep the order they were written in.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const timeline::EventSpec& a, const timeline::EventSpec& b) { return a.frame < b.frame; });
    }

    auto tracks = t.FindMember("tracks");
    if (tracks != t.MemberEnd()) {
        if (!tracks->value.IsArray()) return c.fail("\"tracks\" must be a list");
        for (const Value& tr : tracks->value.GetArray()) {
            if (!tr.IsObject()) return c.fail("a track must be an object");
            timeline::Track track;
            std::string property;
            bool hasProperty = false;
            if (!readString(c, tr, "node", track.nodePath) || !readString(c, tr, "property", property, &hasProperty))
                return false;
            if (!hasProperty || !propertyFromName(property, track.property))
                return c.fail("track of \"" + track.nodePath + "\": unknown property \"" + property + "\"");
            // Splits the path once here and drops empty segments: "a//b/" gives "a" and "b", and
            // an empty path gives no segments at all.
            size_t start = 0;
            while (start <= track.nodePath.size()) {
                size_t slash = track.nodePath.find('/', start);
                if (slash == std::string::npos) slash = track.nodePath.size();
                if (slash > start) track.segments.push_back(track.nodePath.substr(start, slash - start));
                start = slash + 1;
            }
            auto keys = tr.FindMember("keys");
            // A track without keys is refused, so each stored track has at least one keyframe.
            if (keys == tr.MemberEnd() || !keys->value.IsArray() || keys->value.Empty())
                return c.fail("track of \"" + track.nodePath + "\" needs a list of keys");
            for (const Value& k : keys->value.GetArray()) {
                if (++c.keyframes > kMaxKeyframes) return c.fail("too many keyframes");
                if (!k.IsObject()) return c.fail("a keyframe must be an object");
                timeline::Keyframe key;
                if (!readFrameIndex(c, k, "frame", key.frame, out.duration)) return false;
                // Frames must rise strictly: 0, 10, 20 passes, and 0, 10, 10 fails. The keys are
                // thus stored in order without sorting and with no frame used twice.
                if (!track.keys.empty() && key.frame <= track.keys.back().frame)
                    return c.fail("track of \"" + track.nodePath + "\": keyframes must go forward");
                if (!readKeyValue(c, k, track.property, key)) return false;
                std::string ease;
                bool hasEase = false;
                // A missing ease keeps the keyframe's initial one, while a word that easeFromName
                // does not know is a fault.
                if (!readString(c, k, "ease", ease, &hasEase)) return false;
                if (hasEase && !timeline::easeFromName(ease, key.ease)) return c.fail("unknown ease \"" + ease + "\"");
                track.keys.push_back(std::move(key));
            }
            out.tracks.push_back(std::move(track));
        }
    }
    c.where.clear();
    return true;
}

// Shared by the outer file and nested ones: parses the bytes and checks the header, leaving "root"
// and "timeline" to the caller. rapidjson copies the strings in this kind of parse, so `bytes` is
// not changed.
bool readDocumentRoot(Context& c, const uint8_t* bytes, size_t size, rapidjson::Document& doc) {
    if (!bytes || size == 0) return c.fail("the file is empty");
    // Iterative parsing keeps deeply nested input off the stack; the encoding is checked as it goes.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
        reinterpret_cast<const char*>(bytes), size);
    if (doc.HasParseError()) {
        return c.fail(std::string("not a JSON document (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                      " at byte " + std::to_string(doc.GetErrorOffset()) + ")");
    }
    // FindMember may only be called on an object, so this test has to precede the lookups, here
    // and in the callers.
    if (!doc.IsObject()) return c.fail("the document must be an object");
    auto format = doc.FindMember("format");
    // The format is checked before the version, so that unrelated JSON is reported as not being a
    // layout and not as a wrong version.
    if (format == doc.MemberEnd() || !format->value.IsString() || std::strcmp(format->value.GetString(), kFormatName) != 0)
        return c.fail(std::string("not a layout document (\"format\" must be \"") + kFormatName + "\")");
    auto version = doc.FindMember("version");
    if (version == doc.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != kFormatVersion)
        return c.fail("unsupported \"version\" (this build reads version " + std::to_string(kFormatVersion) + ")");
    return true;
}

} // namespace

bool kindFromName(const std::string& name, Kind& out) {
    for (const auto& [text, kind] : kKinds) {
        if (name == text) {
            out = kind;
            return true;
        }
    }
    return false;
}

// Returns text from the static table, so the pointer stays valid and must not be freed.
const char* kindName(Kind kind) {
    for (const auto& [text, k] : kKinds) {
        if (k == kind) return text;
    }
    return "?";
}

// The one way into the reader: header first, then the nodes and the timeline as the options ask.
// The first fault stops everything and gives a single log line. `out` may then hold a partly read
// root, so callers must not use it after false.
bool parseDocument(const uint8_t* bytes, size_t size, const std::string& fileName, const ParseOptions& options,
                   Document& out) {
    Context c;
    // Puts the outer file at the bottom of the chain, which lets a nested file that includes it be
    // recognised. Unnamed bytes are not on the chain.
    if (!fileName.empty()) c.files.push_back(fileName);
    rapidjson::Document doc;
    bool ok = readDocumentRoot(c, bytes, size, doc);
    if (ok && options.nodes) {
        auto root = doc.FindMember("root");
        if (root == doc.MemberEnd()) {
            ok = c.fail("the document has no \"root\"");
        } else {
            ok = readNode(c, root->value, out.root, 0);
        }
    }
    if (ok && options.timeline) {
        auto t = doc.FindMember("timeline");
        if (t != doc.MemberEnd()) {
            // Read into a separate object and handed over only when it is complete, so
            // out.timeline does not receive a half-read timeline.
            auto data = std::make_shared<timeline::TimelineData>();
            ok = readTimeline(c, t->value, *data);
            if (ok) out.timeline = std::move(data);
        }
    }
    if (!ok) {
        log("LayoutLoader: %s: %s", fileName.empty() ? "(bytes)" : fileName.c_str(), c.error.c_str());
        return false;
    }
    // Includes the nodes of nested files, and is 0 when the options left the nodes out.
    out.nodeCount = c.nodes;
    return true;
}

} // namespace eng::layout
