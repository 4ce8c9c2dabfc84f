// The generator proper: reads the description, draws every entry and lays the files out as the game loads them.
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Atlas.h"
#include "Image.h"
#include "Painters.h"
#include "Params.h"
#include "Rng.h"
#include "Sound.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Turns a JSON description into a set of named file contents and brings an output folder in line
// with it. The description is parsed, its palette read and its styles merged; then every list
// entry becomes a job that worker threads draw or synthesise into a context of its own. The
// contexts are merged in job order into one file set. Writing that set uses the manifest named
// here to delete files left from an earlier run and skips files whose bytes have not changed.
const char* kManifest = ".assetgen.manifest";

// Reads in binary mode, so the result can be compared byte for byte with generated content. An
// empty file succeeds with an empty string; a file that cannot be opened leaves the output
// untouched.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Keeps the final slash so that the result can be put directly before a file name: "fx/a.plist"
// gives "fx/", and "a.plist" gives an empty string.
std::string dirOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only a dot in the last path part counts as an extension: "ui/main.plist" gives "ui/main", while
// "v1.2/icon" comes back unchanged.
std::string stemPath(const std::string& path) {
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test comes first because the subtraction is unsigned and would wrap for a shorter
    // string. The comparison is case-sensitive, so ".PNG" does not match ".png".
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A relative path that stays inside the output folder.
bool safeRelative(const std::string& p) {
    // Backslashes are refused because the split below knows only forward slashes, so "a\..\b"
    // would otherwise pass as a single part.
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// What one job draws with and what it makes. Jobs run on worker threads, each with its own fonts;
// their files and errors are merged in job order, so the result never depends on the scheduling.
struct Context {
    // Both references are shared by all jobs and only read; their targets must outlive every
    // context.
    const GeneratorOptions& opt;
    const Palette& palette;
    std::vector<std::string> errors;
    FontLibrary fonts;
    // A list rather than a map, so a path made twice survives until the merge, where it is
    // reported.
    std::vector<std::pair<std::string, std::string>> made;

    Context(const GeneratorOptions& o, const Palette& p) : opt(o), palette(p), fonts(o.fontDir) {}

    // A refused path costs only this file: the error is recorded and the job carries on.
    void add(const std::string& path, std::string bytes, const std::string& where) {
        if (!safeRelative(path)) {
            errors.push_back(where + ": bad output path \"" + path + "\"");
            return;
        }
        made.emplace_back(path, std::move(bytes));
    }

    // The extension picks the format: .jpg and .jpeg are written as JPEG, and any other name gets
    // PNG bytes. The quality has no effect on PNG.
    void addPicture(const std::string& path, const Image& img, const std::string& where, int jpegQuality = 90) {
        std::string bytes;
        bool ok = endsWith(path, ".jpg") || endsWith(path, ".jpeg") ? encodeJpeg(img, jpegQuality, bytes)
                                                                    : encodePng(img, bytes);
        if (!ok) {
            errors.push_back(where + ": could not encode " + path);
            return;
        }
        add(path, std::move(bytes), where);
    }
};

// One description entry expanded over its "range" [first, last] or its "variants" list.
struct Expanded {
    std::string name;
    // The index is this item's number; first and last span the whole series, so a painter can tell
    // how far along the item is. All three are 0 for a plain entry without an "index".
    int index, first, last;
};

// Yields one item per number, or a single item for a plain entry. Malformed input adds an error
// and returns an empty list, so callers' loops simply do not run. An entry that is not an object
// ends here as well, which is why callers may query its members inside their loops.
std::vector<Expanded> expand(const rapidjson::Value& e, const char* nameKey, const std::string& where,
                             std::vector<std::string>& errors) {
    std::vector<Expanded> out;
    if (!e.IsObject() || !e.HasMember(nameKey) || !e[nameKey].IsString()) {
        errors.push_back(where + ": entry without a \"" + nameKey + "\"");
        return out;
    }
    std::string pattern = e[nameKey].GetString();
    if (e.HasMember("range")) {
        const auto& r = e["range"];
        if (!r.IsArray() || r.Size() != 2 || !r[0].IsInt() || !r[1].IsInt() || r[0].GetInt() > r[1].GetInt()) {
            errors.push_back(where + ": \"range\" must be [first, last]");
            return out;
        }
        int a = r[0].GetInt(), b = r[1].GetInt();
        // With "coin_%02d.png" and [1, 3] this yields coin_01.png, coin_02.png and coin_03.png,
        // each carrying first 1 and last 3.
        for (int i = a; i <= b; ++i) out.push_back({formatName(pattern, i), i, a, b});
    } else if (e.HasMember("variants")) {
        const auto& v = e["variants"];
        if (!v.IsArray() || v.Empty()) {
            errors.push_back(where + ": \"variants\" must be a list of numbers");
            return out;
        }
        // Two passes are needed because every item carries the limits of the whole list. For [3,
        // 1, 7] the first pass finds 1 and 7, and the second yields 3, 1, 7 in the written order.
        // Values that are not integers are passed over.
        int lo = 1 << 30, hi = -(1 << 30);
        for (const auto& x : v.GetArray())
            if (x.IsInt()) lo = std::min(lo, x.GetInt()), hi = std::max(hi, x.GetInt());
        for (const auto& x : v.GetArray())
            if (x.IsInt()) out.push_back({formatName(pattern, x.GetInt()), x.GetInt(), lo, hi});
    } else {
        // A plain entry keeps its name literally; a "%d" in it is not replaced.
        out.push_back({pattern, e.HasMember("index") && e["index"].IsInt() ? e["index"].GetInt() : 0, 0, 0});
    }
    return out;
}

// Messages from the parameters go into the job's own error list. An entry without a kind gives an
// empty image, which callers take as the sign to skip the item.
Image drawEntry(Context& ctx, const rapidjson::Value& e, const Expanded& x, const std::string& where) {
    Params p(e, ctx.palette, ctx.fonts, ctx.errors, where + " " + x.name, x.index, x.first, x.last);
    std::string kind = p.str("kind", "");
    if (kind.empty()) {
        p.error("no \"kind\"");
        return {};
    }
    return paint(kind, p);
}

// ---- Atlases ---------------------------------------------------------------------------------------

void genAtlas(Context& ctx, const rapidjson::Value& a) {
    // The body runs once. A continue at this level jumps to the false condition and so leaves the
    // function, while one inside the frame loop skips just that frame.
    do {
        if (!a.IsObject() || !a.HasMember("file") || !a["file"].IsString()) {
            ctx.errors.push_back("atlases: entry without a \"file\"");
            continue;
        }
        std::string file = a["file"].GetString();
        if (!endsWith(file, ".plist")) {
            ctx.errors.push_back(file + ": an atlas file ends in .plist");
            continue;
        }
        bool loose = a.HasMember("loose") && a["loose"].IsBool() && a["loose"].GetBool();
        std::vector<AtlasFrame> frames;
        std::set<std::string> names;
        if (a.HasMember("frames") && a["frames"].IsArray()) {
            for (const auto& f : a["frames"].GetArray()) {
                for (const Expanded& x : expand(f, "name", file, ctx.errors)) {
                    // Names become keys in the plist, so each may occur once per atlas; the first
                    // frame keeps the name.
                    if (!names.insert(x.name).second) {
                        ctx.errors.push_back(file + ": frame \"" + x.name + "\" twice");
                        continue;
                    }
                    Image img = drawEntry(ctx, f, x, file);
                    if (img.empty()) continue;
                    // A frame may also be written as a picture of its own name (for code that loads it as a file).
                    if (loose || (f.HasMember("loose") && f["loose"].IsBool() && f["loose"].GetBool()))
                        ctx.addPicture(x.name, img, file);
                    // The image is moved away here, so the loose picture has to be encoded before
                    // this point.
                    frames.push_back({x.name, std::move(img)});
                }
            }
        }
        if (frames.empty()) {
            ctx.errors.push_back(file + ": an atlas needs at least one frame");
            continue;
        }
        // Smaller values have no effect, since the packer raises the padding to at least 2.
        int padding = a.HasMember("padding") && a["padding"].IsInt() ? a["padding"].GetInt() : 2;
        PackedAtlas packed;
        if (!packAtlas(std::move(frames), padding, 4096, packed)) {
            ctx.errors.push_back(file + ": frames do not fit in 4096 by 4096");
            continue;
        }
        // The texture lies beside the plist, which refers to it by bare name: "ui/icons.plist"
        // goes with "ui/icons.png" and names "icons.png".
        std::string texture = stemPath(file) + ".png";
        ctx.add(file, atlasPlist(packed, baseOf(texture)), file);
        ctx.addPicture(texture, packed.texture, file);
    } while (false);
}

// ---- Loose pictures --------------------------------------------------------------------------------

void genPicture(Context& ctx, const rapidjson::Value& e) {
    {
        // Every expanded item is drawn from the same entry; only its name, index and span differ.
        for (const Expanded& x : expand(e, "file", "pictures", ctx.errors)) {
            Image img = drawEntry(ctx, e, x, "pictures");
            if (img.empty()) continue;
            int q = e.HasMember("quality") && e["quality"].IsInt() ? e["quality"].GetInt() : 90;
            ctx.addPicture(x.name, img, "pictures", q);
        }
    }
}

// ---- Character maps and bitmap fonts --------------------------------------------------------------

TextStyle styleFrom(const Params& p) {
    TextStyle st;
    st.font = p.str("font", "DejaVuSans-Bold.ttf");
    st.size = p.integer("fontSize", 32);
    st.fillTop = p.colour("color", {1, 1, 1, 1});
    // Taking the top colour as the default gives a flat fill unless "color2" asks for a gradient.
    st.fillBottom = p.colour("color2", st.fillTop);
    st.outline = p.colour("outline", RGBA::hex(0x22304f));
    st.outlineWidth = p.num("outlineWidth", 0);
    // The default shadow is fully transparent, although its offset and blur have non-zero
    // defaults.
    st.shadow = p.colour("shadow", {0, 0, 0, 0});
    st.shadowDx = p.num("shadowDx", 0);
    st.shadowDy = p.num("shadowDy", 2);
    st.shadowBlur = p.num("shadowBlur", 1.5f);
    st.tracking = p.integer("tracking", 0);
    return st;
}

// A character map: equal cells in one row, characters consecutive from the first one.
void genCharmap(Context& ctx, const rapidjson::Value& e) {
    {
        for (const Expanded& x : expand(e, "file", "charmaps", ctx.errors)) {
            Params p(e, ctx.palette, ctx.fonts, ctx.errors, "charmap " + x.name, x.index, x.first, x.last);
            std::string charText = p.str("chars", "0123456789");
            std::u32string chars = decodeUtf8(charText);
            // What each cell shows, when it is not the character itself ("/" drawn as "+", say).
            std::u32string drawn = decodeUtf8(p.str("draw", charText));
            // Cells are counted by the characters but drawn from this second string with the same
            // index, so the lengths must match.
            if (drawn.size() != chars.size()) {
                p.error("\"draw\" must have one character per cell");
                continue;
            }
            // Each gap is reported, yet the map is still drawn: "0124" gives one error, at the 4.
            for (size_t i = 1; i < chars.size(); ++i)
                if (chars[i] != chars[i - 1] + 1) p.error("a character map's characters must be consecutive");
            auto cell = p.nums("cell");
            if (cell.size() != 2 || cell[0] < 1 || cell[1] < 1) {
                p.error("\"cell\" must be [w, h]");
                continue;
            }
            // Fractions are cut off; the check above ensures that both sides are at least 1.
            int cw = int(cell[0]), ch = int(cell[1]);
            TextStyle st = styleFrom(p);
            int lineH = 0, base = 0;
            if (!ctx.fonts.lineMetrics(st, lineH, base)) {
                p.error(ctx.fonts.error());
                continue;
            }
            Image img(cw * int(chars.size()), ch);
            for (size_t i = 0; i < chars.size(); ++i) {
                Image g;
                GlyphMetrics m;
                // A missing character leaves its cell transparent, and the cells after it keep
                // their places.
                if (!ctx.fonts.renderGlyph(st, drawn[i], g, m)) {
                    p.error("font lacks a character");
                    continue;
                }
                if (g.empty()) continue;
                // Centres by the advance width, not by the visible pixels. With 20-pixel cells, an
                // advance of 12 and an x offset of 1, the third glyph lands at 40 + 4 + 1 = 45.
                int ox = int(i) * cw + (cw - m.xadvance) / 2 + m.xoffset;
                int oy = (ch - lineH) / 2 + m.yoffset + p.integer("baselineShift", 0);
                // The glyph is drawn into a cell-sized image first, so parts that stick out are
                // cut off and do not spill into the neighbouring cell.
                Image clip(cw, ch);
                clip.draw(g, ox - int(i) * cw, oy);
                img.draw(clip, int(i) * cw, 0);
            }
            ctx.addPicture(x.name, img, "charmaps");
        }
    }
}

// Renders each character once, packs those with pixels into one page and writes a text description
// beside it. Characters without pixels bypass the packer but still get a line, because their
// advance is needed for spacing.
void genFont(Context& ctx, const rapidjson::Value& e) {
    {
        for (const Expanded& x : expand(e, "file", "fonts", ctx.errors)) {
            Params p(e, ctx.palette, ctx.fonts, ctx.errors, "font " + x.name, x.index, x.first, x.last);
            if (!endsWith(x.name, ".fnt")) {
                p.error("a bitmap font file ends in .fnt");
                continue;
            }
            TextStyle st = styleFrom(p);
            int lineH = 0, base = 0;
            if (!ctx.fonts.lineMetrics(st, lineH, base)) {
                p.error(ctx.fonts.error());
                continue;
            }
            std::u32string chars = decodeUtf8(p.str("chars", "0123456789"));
            // Sorting comes first because unique removes only neighbouring duplicates. A repeated
            // character would otherwise produce two frames with one name.
            std::sort(chars.begin(), chars.end());
            chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
            std::vector<AtlasFrame> glyphs;
            std::map<std::string, GlyphMetrics> metrics;
            std::vector<std::pair<char32_t, GlyphMetrics>> blanks;
            for (char32_t c : chars) {
                Image g;
                GlyphMetrics m;
                if (!ctx.fonts.renderGlyph(st, c, g, m)) {
                    p.error("font lacks character " + std::to_string(unsigned(c)));
                    continue;
                }
                char key[16];
                // Fixed-width hex makes the packer's name order match code point order, and the
                // number can be read back later: "A" becomes "00000041" and then 65 again.
                std::snprintf(key, sizeof key, "%08x", unsigned(c));
                if (g.empty()) {
                    blanks.push_back({c, m});
                    continue;
                }
                metrics[key] = m;
                glyphs.push_back({key, std::move(g)});
            }
            PackedAtlas page;
            // The emptiness test runs before the move. A font made only of blank characters ends
            // here too, as there would be no page to write.
            if (glyphs.empty() || !packAtlas(std::move(glyphs), 2, 2048, page)) {
                p.error("no glyphs, or they do not fit one page");
                continue;
            }
            std::string pagePath = stemPath(x.name) + ".png";
            std::ostringstream o;
            // The bold flag is taken from the font's file name, not from the font itself. The
            // outline is rounded up, so 1.5 is written as 2.
            o << "info face=\"" << ctx.fonts.familyName(st.font) << "\" size=" << st.size
              << " bold=" << (st.font.find("Bold") != std::string::npos ? 1 : 0)
              << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline="
              << int(std::ceil(st.outlineWidth)) << "\n";
            o << "common lineHeight=" << lineH << " base=" << base << " scaleW=" << page.texture.width()
              << " scaleH=" << page.texture.height() << " pages=1 packed=0\n";
            o << "page id=0 file=\"" << baseOf(pagePath) << "\"\n";
            // Must equal the number of char lines below, which come from the packed frames and the
            // blanks together.
            o << "chars count=" << (page.frames.size() + blanks.size()) << "\n";
            std::vector<std::pair<unsigned, std::string>> lines;
            for (const AtlasFrame& f : page.frames) {
                const GlyphMetrics& m = metrics[f.name];
                unsigned id = unsigned(std::stoul(f.name, nullptr, 16));
                std::ostringstream l;
                l << "char id=" << id << " x=" << f.x << " y=" << f.y << " width=" << f.image.width()
                  << " height=" << f.image.height() << " xoffset=" << m.xoffset << " yoffset=" << m.yoffset
                  << " xadvance=" << m.xadvance << " page=0 chnl=15\n";
                lines.push_back({id, l.str()});
            }
            for (auto& [c, m] : blanks) {
                std::ostringstream l;
                l << "char id=" << unsigned(c) << " x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" << m.xadvance
                  << " page=0 chnl=15\n";
                lines.push_back({unsigned(c), l.str()});
            }
            // Puts packed and blank characters into one ascending sequence. The ids are unique, so
            // the text of a line never decides the order.
            std::sort(lines.begin(), lines.end());
            for (auto& [id, l] : lines) o << l;
            ctx.add(x.name, o.str(), "fonts");
            ctx.addPicture(pagePath, page.texture, "fonts");
        }
    }
}

// ---- Particles -------------------------------------------------------------------------------------

struct ParticleKey {
    const char* key;
    double def;
    // Selects an integer element, rounded to the nearest whole number, instead of a real one.
    bool integer;
};

// The usual particle-designer keys, with quiet defaults; every one is written so readers need no fallbacks.
const ParticleKey kParticleKeys[] = {
    {"maxParticles", 40, false},          {"duration", 0.5, false},
    {"emitterType", 0, true},             {"angle", 90, false},
    {"angleVariance", 180, false},        {"speed", 120, false},
    {"speedVariance", 40, false},         {"particleLifespan", 0.8, false},
    {"particleLifespanVariance", 0.2, false}, {"startParticleSize", 24, false},
    {"startParticleSizeVariance", 6, false},  {"finishParticleSize", 4, false},
    {"finishParticleSizeVariance", 0, false}, {"startColorRed", 1, false},
    {"startColorGreen", 1, false},        {"startColorBlue", 1, false},
    {"startColorAlpha", 1, false},        {"startColorVarianceRed", 0, false},
    {"startColorVarianceGreen", 0, false}, {"startColorVarianceBlue", 0, false},
    {"startColorVarianceAlpha", 0, false}, {"finishColorRed", 1, false},
    {"finishColorGreen", 1, false},       {"finishColorBlue", 1, false},
    {"finishColorAlpha", 0, false},       {"finishColorVarianceRed", 0, false},
    {"finishColorVarianceGreen", 0, false}, {"finishColorVarianceBlue", 0, false},
    {"finishColorVarianceAlpha", 0, false}, {"sourcePositionx", 0, false},
    {"sourcePositiony", 0, false},        {"sourcePositionVariancex", 0, false},
    {"sourcePositionVariancey", 0, false}, {"gravityx", 0, false},
    {"gravityy", 0, false},               {"radialAcceleration", 0, false},
    {"radialAccelVariance", 0, false},    {"tangentialAcceleration", 0, false},
    {"tangentialAccelVariance", 0, false}, {"rotationStart", 0, false},
    {"rotationStartVariance", 0, false},  {"rotationEnd", 0, false},
    {"rotationEndVariance", 0, false},    {"maxRadius", 100, false},
    {"maxRadiusVariance", 0, false},      {"minRadius", 0, false},
    {"minRadiusVariance", 0, false},      {"rotatePerSecond", 0, false},
    {"rotatePerSecondVariance", 0, false}, {"blendFuncSource", 770, true},
    {"blendFuncDestination", 1, true},
};

// Six significant digits hide the noise of values that passed through float: 0.1f widened to
// double still prints as 0.1.
std::string fmtReal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

void genParticle(Context& ctx, const rapidjson::Value& e) {
    {
        for (const Expanded& x : expand(e, "file", "particles", ctx.errors)) {
            Params p(e, ctx.palette, ctx.fonts, ctx.errors, "particle " + x.name, x.index, x.first, x.last);
            // Defaults to the particle file's own name, so "fx/spark.plist" refers to "spark.png".
            std::string texture = p.str("textureFileName", baseOf(stemPath(x.name)) + ".png");
            std::ostringstream o;
            o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                 "<plist version=\"1.0\">\n<dict>\n";
            // Keyed storage lets later assignments replace earlier ones and writes the keys in
            // sorted order, whatever the order of the table.
            std::map<std::string, std::string> entries;
            for (const ParticleKey& k : kParticleKeys) {
                double v = p.num(k.key, float(k.def));
                entries[k.key] = k.integer ? "<integer>" + std::to_string(int(std::lround(v))) + "</integer>"
                                           : "<real>" + fmtReal(v) + "</real>";
            }
            // Colours may be given as one value each for start and finish.
            auto putColour = [&](const std::string& key, const RGBA& c) {
                entries[key + "Red"] = "<real>" + fmtReal(c.r) + "</real>";
                entries[key + "Green"] = "<real>" + fmtReal(c.g) + "</real>";
                entries[key + "Blue"] = "<real>" + fmtReal(c.b) + "</real>";
                entries[key + "Alpha"] = "<real>" + fmtReal(c.a) + "</real>";
            };
            // These must follow the table loop, because a whole colour replaces the four separate
            // channel values stored there. The variance entries are not touched.
            if (p.has("startColor")) putColour("startColor", p.colour("startColor", {1, 1, 1, 1}));
            if (p.has("finishColor")) putColour("finishColor", p.colour("finishColor", {1, 1, 1, 0}));
            // The lower limit prevents a division by zero. With the defaults the emission rate
            // becomes 40 / 0.8 = 50 per second.
            double life = std::max(0.01, double(p.num("particleLifespan", 0.8f)));
            entries["emissionRate"] = "<real>" + fmtReal(p.num("emissionRate", float(p.num("maxParticles", 40) / life))) + "</real>";
            entries["configName"] = "<string>" + xmlEscape(baseOf(stemPath(x.name))) + "</string>";
            entries["textureFileName"] = "<string>" + xmlEscape(texture) + "</string>";
            for (auto& [k, v] : entries) o << "\t<key>" << k << "</key>\n\t" << v << "\n";
            o << "</dict>\n</plist>\n";
            ctx.add(x.name, o.str(), "particles");
            if (e.HasMember("texture") && e["texture"].IsObject()) {
                // The texture is drawn under its own name but with the particle's index and span,
                // so a numbered series can vary its textures.
                Expanded tx{texture, x.index, x.first, x.last};
                Image img = drawEntry(ctx, e["texture"], tx, "particle texture");
                // A shared texture is still drawn, so mistakes in its description are reported,
                // but it is not written. That way several particles can name one file without it
                // counting as generated twice.
                if (!img.empty() && !p.flag("sharedTexture", false)) ctx.addPicture(dirOf(x.name) + texture, img, "particles");
            }
        }
    }
}

// ---- Sounds ----------------------------------------------------------------------------------------

void genSound(Context& ctx, const rapidjson::Value& e) {
    {
        for (const Expanded& x : expand(e, "file", "sounds", ctx.errors)) {
            Params p(e, ctx.palette, ctx.fonts, ctx.errors, "sound " + x.name, x.index, x.first, x.last);
            std::vector<float> pcm = synthesise(p, x.name);
            if (pcm.empty()) continue;
            std::string bytes;
            // Stays false for an unknown extension, so such an entry is reported and then skipped
            // below.
            bool ok = false;
            // The number given to the Ogg encoder is a hash of the file name, so it does not
            // change from run to run.
            if (endsWith(x.name, ".ogg"))
                ok = encodeOgg(pcm, p.num("quality", 0.4f), uint32_t(fnv1a(x.name)), bytes);
            else if (endsWith(x.name, ".mp3"))
                ok = encodeMp3(pcm, p.integer("kbps", 96), bytes);
            else
                p.error("a sound file ends in .ogg or .mp3");
            if (!ok) {
                p.error("could not encode");
                continue;
            }
            ctx.add(x.name, std::move(bytes), "sounds");
        }
    }
}

// Entries that reuse another entry's description with other values ("like"): merged before drawing.
void mergeInto(rapidjson::Value& dst, const rapidjson::Value& src, rapidjson::Document::AllocatorType& al) {
    // Members already present win, so nearer values override inherited ones. Key and value are
    // deep copies because AddMember moves its arguments; moving the originals would empty the
    // style for its next user.
    for (auto it = src.MemberBegin(); it != src.MemberEnd(); ++it) {
        if (dst.HasMember(it->name)) continue;
        rapidjson::Value k(it->name, al), v(it->value, al);
        dst.AddMember(k, v, al);
    }
}

void resolveStyles(rapidjson::Value& node, const rapidjson::Value& styles, rapidjson::Document::AllocatorType& al,
                   std::vector<std::string>& errors, int depth = 0) {
    // Limits the recursion, so nodes nested deeper than 64 levels are left as they are.
    if (depth > 64) return;
    if (node.IsArray()) {
        for (auto& v : node.GetArray()) resolveStyles(v, styles, al, errors, depth + 1);
        return;
    }
    if (!node.IsObject()) return;
    // A style may name another style. If "big" refers to "base", merging "big" brings in a new
    // "style" member, and the next round merges "base" beneath it. The limit of eight rounds ends
    // a circle of styles.
    for (int guard = 0; guard < 8 && node.HasMember("style") && node["style"].IsString(); ++guard) {
        // The name is copied because the member holding it is removed next. The removal matters
        // too: the merge skips existing members, so the next style in a chain could not come in
        // otherwise.
        std::string name = node["style"].GetString();
        node.RemoveMember("style");
        if (!styles.IsObject() || !styles.HasMember(name.c_str())) {
            errors.push_back("unknown style \"" + name + "\"");
            break;
        }
        mergeInto(node, styles[name.c_str()], al);
    }
    // Children come after the merge, so nested objects copied from a style have their own styles
    // resolved too.
    for (auto it = node.MemberBegin(); it != node.MemberEnd(); ++it) resolveStyles(it->value, styles, al, errors, depth + 1);
}

} // namespace

std::string formatName(const std::string& pattern, int value) {
    // Only the first percent sign is considered, and only when digits and a "d" follow it.
    // "star_%03d.png" with 7 gives "star_007.png"; "50%.png" comes back unchanged. This keeps
    // every other conversion, such as %s, away from snprintf.
    auto pct = pattern.find('%');
    if (pct == std::string::npos) return pattern;
    size_t end = pct + 1;
    while (end < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[end])))) ++end;
    if (end >= pattern.size() || pattern[end] != 'd') return pattern;
    std::string spec = pattern.substr(pct, end - pct + 1);
    char buf[32];
    std::snprintf(buf, sizeof buf, spec.c_str(), value);
    return pattern.substr(0, pct) + buf + pattern.substr(end + 1);
}

FileSet generate(const GeneratorOptions& opt, std::vector<std::string>& errors) {
    std::string text;
    if (!readFile(opt.specPath, text)) {
        errors.push_back("cannot read " + opt.specPath);
        return {};
    }
    rapidjson::Document doc;
    // Comments and trailing commas are accepted, so the description may go beyond strict JSON.
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        errors.push_back(opt.specPath + ": not a JSON object (" +
                         std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at " +
                         std::to_string(doc.GetErrorOffset()) + ")");
        return {};
    }
    Palette palette;
    if (doc.HasMember("palette") && doc["palette"].IsObject()) {
        FontLibrary noFonts(opt.fontDir);
        rapidjson::Value empty(rapidjson::kObjectType);
        // Only the colour parser is wanted here, but it belongs to Params, which needs an entry
        // and fonts to be built; an empty object serves as the entry.
        Params root(empty, palette, noFonts, errors, "palette");
        for (auto it = doc["palette"].MemberBegin(); it != doc["palette"].MemberEnd(); ++it)
            palette.colours[it->name.GetString()] = root.parseColour(it->value, {1, 0, 1, 1});
    }
    // Named styles: an entry with "style": "name" takes every value of that style it does not set itself.
    if (doc.HasMember("styles")) {
        // All changes to the document must be finished before the jobs are listed. The jobs point
        // at its elements, and the workers read them at the same time without a lock.
        rapidjson::Value styles(doc["styles"], doc.GetAllocator());
        for (const char* section : {"atlases", "pictures", "charmaps", "fonts", "particles", "sounds"})
            if (doc.HasMember(section)) resolveStyles(doc[section], styles, doc.GetAllocator(), errors);
    }
    using Gen = void (*)(Context&, const rapidjson::Value&);
    std::vector<std::pair<Gen, const rapidjson::Value*>> jobs;
    // The order of this table fixes the job order, and with it the order of messages and which of
    // two files with the same path is kept.
    const std::pair<const char*, Gen> sections[] = {{"atlases", genAtlas},   {"pictures", genPicture},
                                                    {"charmaps", genCharmap}, {"fonts", genFont},
                                                    {"particles", genParticle}, {"sounds", genSound}};
    for (const auto& [name, gen] : sections) {
        if (!doc.HasMember(name)) continue;
        if (!doc[name].IsArray()) {
            errors.push_back(std::string("\"") + name + "\" must be a list");
            continue;
        }
        for (const auto& e : doc[name].GetArray()) jobs.emplace_back(gen, &e);
    }
    // There is one slot per job, sized before any thread starts. Each worker writes only the slots
    // it has drawn, so the vector needs no lock.
    std::vector<std::unique_ptr<Context>> done(jobs.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to exactly one worker; a worker stops once its
        // number is past the end.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            auto ctx = std::make_unique<Context>(opt, palette);
            // If the fonts failed to load, the job is not run, and the same message appears once
            // for each job.
            if (!ctx->fonts.ok()) ctx->errors.push_back(ctx->fonts.error());
            else jobs[i].first(*ctx, *jobs[i].second);
            done[i] = std::move(ctx);
        }
    };
    // Without an explicit count, between one and eight workers are used. The lower limit matters
    // because hardware_concurrency may return 0.
    unsigned n = opt.jobs > 0 ? unsigned(opt.jobs) : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works as well; a count of 1 starts no thread
    // at all.
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    // The slots may be read only after every worker has finished.
    for (auto& t : threads) t.join();
    FileSet files;
    for (auto& ctx : done) {
        for (auto& e : ctx->errors) errors.push_back(e);
        for (auto& [path, bytes] : ctx->made) {
            // The first job to make a path keeps it; later content is dropped with an error.
            if (files.count(path)) {
                errors.push_back("\"" + path + "\" is generated twice");
                continue;
            }
            files[path] = std::move(bytes);
        }
    }
    // Files from successful entries are returned even when others failed, so the caller has to
    // look at the errors as well.
    return files;
}

bool writeFileSet(const FileSet& files, const std::string& outDir, std::vector<std::string>& errors) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::string manifestPath = outDir + "/" + kManifest;
    // Remove what an earlier run made and this one no longer describes.
    std::string old;
    // Only paths listed by the earlier run are candidates for deletion, so other files in the
    // folder stay. Each line is checked again as a relative path because the manifest is read back
    // from disk. A missing manifest, as on a first run, skips the step.
    if (readFile(manifestPath, old)) {
        std::istringstream in(old);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && safeRelative(line) && !files.count(line)) fs::remove(outDir + "/" + line, ec);
    }
    std::string manifest;
    for (const auto& [rel, bytes] : files) {
        // Listed before the comparison, so unchanged files stay in the manifest and can be removed
        // by a later run.
        manifest += rel + "\n";
        std::string path = outDir + "/" + rel;
        std::string current;
        // Identical files are left alone, which also preserves their modification times.
        if (readFile(path, current) && current == bytes) continue;
        fs::create_directories(fs::path(path).parent_path(), ec);
        // The new content goes to a neighbouring file first and then takes over the name, so a
        // failed write leaves the previous version in place.
        std::string tmp = path + ".tmp";
        {
            // The enclosing block closes the stream before the rename, so buffered bytes are
            // flushed by then.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            if (!out) {
                errors.push_back("cannot write " + tmp);
                continue;
            }
        }
        fs::rename(tmp, path, ec);
        if (ec) errors.push_back("cannot rename " + tmp + ": " + ec.message());
    }
    std::ofstream m(manifestPath, std::ios::binary | std::ios::trunc);
    m << manifest;
    // The list may already hold messages from the caller, for example from generating; these also
    // make the result false, even if every file was written.
    return errors.empty() && bool(m);
}

} // namespace assetgen
