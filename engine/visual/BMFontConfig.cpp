// The .fnt reader: one "tag key=value ..." record per line; quoted values may hold spaces.
#include "engine/visual/BMFontConfig.h"

#include <cerrno>
#include <cstdlib>

namespace eng {
namespace {

// Turns the text of a bitmap font into page names, glyph rectangles and kerning pairs, refusing
// numbers out of range. parse cuts the text into lines, splitRecord breaks a line into a tag and
// its values, and intOf reads one number with its limits and default. Page and kerning records are
// used as they come, while char records wait until the last line, because their checks need the
// page size and the page list. On failure the result is emptied again and the error text is set.
constexpr int kMaxPages = 16;
constexpr int kMaxSide = 8192;
constexpr long kMaxCodePoint = 0x10FFFF;

struct Record {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Moves one index across the line: first the tag, then keys and values until the end. A repeated
// key keeps its last value. The only failure is a quote with no partner; a blank line succeeds
// with an empty tag, which parse skips.
bool splitRecord(const std::string& line, Record& r) {
    size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    r.tag = line.substr(start, i - start);
    for (;;) {
        skipSpace();
        if (i >= n) break;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        if (i >= n || line[i] != '=') {
            r.values[key] = "";  // a bare word: tolerated, carries nothing
            continue;
        }
        ++i;
        std::string value;
        // The quotes are cut off and the text between them is taken whole, so face="My Font" gives
        // My Font, where a bare value would stop at the space. A quote inside quotes cannot be
        // written.
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t vs = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(vs, i - vs);
        }
        r.values[key] = value;
    }
    return true;
}

// A missing key puts def in out and fails only when required. A key that is there must hold a
// decimal number from lo to hi even when it is optional; if it does not, out is left as it was.
bool intOf(const Record& r, const char* key, long lo, long hi, long& out, bool required, long def = 0) {
    auto it = r.values.find(key);
    if (it == r.values.end()) {
        out = def;
        return !required;
    }
    const char* s = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // end == s catches an empty value, such as a bare word leaves behind, and *end catches a tail,
    // so 12px fails instead of reading as 12. errno is zeroed above because strtol sets it on
    // overflow but does not clear it.
    if (end == s || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}

} // namespace

bool BMFontConfig::parse(const std::string& text, BMFontConfig& out, std::string& error) {
    out = BMFontConfig();
    bool haveCommon = false;
    int declaredPages = 0;
    size_t pos = 0;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = lineNo > 0 ? "line " + std::to_string(lineNo) + ": " + why : why;
        out = BMFontConfig();
        return false;
    };
    std::vector<Record> chars;
    // A last line without a newline ends at text.size(), which puts pos one past it and stops the
    // loop. Text ending in a newline gives one more, empty line, which is skipped.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // intOf reads values through c_str(), which would end at a NUL and hide what follows it.
        if (line.find('\0') != std::string::npos) return fail("a NUL byte");
        Record r;
        if (!splitRecord(line, r)) return fail("an unclosed quote");
        if (r.tag.empty()) continue;
        long v = 0;
        if (r.tag == "info") {
            out.face = r.values.count("face") ? r.values.at("face") : "";
            if (!intOf(r, "size", -4096, 4096, v, false)) return fail("a bad font size");
            // The sign is dropped: size=-32 is stored as 32.
            out.fontSize = int(v < 0 ? -v : v);
        } else if (r.tag == "common") {
            long lh, base, sw, sh, pages;
            if (!intOf(r, "lineHeight", 1, 4096, lh, true)) return fail("no usable lineHeight");
            if (!intOf(r, "base", -4096, 4096, base, false, lh)) return fail("a bad base");
            if (!intOf(r, "scaleW", 1, kMaxSide, sw, true) || !intOf(r, "scaleH", 1, kMaxSide, sh, true))
                return fail("no usable page size");
            if (!intOf(r, "pages", 1, kMaxPages, pages, false, 1)) return fail("a bad page count");
            out.lineHeight = int(lh);
            out.base = int(base);
            out.scaleW = int(sw);
            out.scaleH = int(sh);
            declaredPages = int(pages);
            haveCommon = true;
        } else if (r.tag == "page") {
            long id;
            if (!intOf(r, "id", 0, kMaxPages - 1, id, true)) return fail("a bad page id");
            // The id must equal the number of pages so far, which makes the index in pages the id.
            // Gaps and repeats fail here, and with the id limit above no more than kMaxPages can
            // be added.
            if (id != long(out.pages.size())) return fail("pages out of order");
            auto f = r.values.find("file");
            if (f == r.values.end() || f->second.empty()) return fail("a page without a file");
            const std::string& file = f->second;
            // The name is later joined to the font's folder, so a leading slash is refused, and so
            // is a ".." step alone, first, in the middle or last. a/../b.png fails; a..b.png
            // passes.
            if (file[0] == '/' || file == ".." || file.rfind("../", 0) == 0 || file.find("/../") != std::string::npos ||
                (file.size() >= 3 && file.compare(file.size() - 3, 3, "/..") == 0))
                return fail("a page file outside the font's folder");
            out.pages.push_back(file);
        } else if (r.tag == "char") {
            chars.push_back(std::move(r));
        } else if (r.tag == "kerning") {
            long a, b, amount;
            if (!intOf(r, "first", 0, kMaxCodePoint, a, true) || !intOf(r, "second", 0, kMaxCodePoint, b, true) ||
                !intOf(r, "amount", -4096, 4096, amount, true))
                return fail("a bad kerning pair");
            out.kerning[{char32_t(a), char32_t(b)}] = int(amount);
        }
        // Other records ("chars", "kernings" counts, extensions) carry nothing we need.
    }
    // The errors below concern the whole text, so the line prefix is switched off.
    lineNo = 0;
    if (!haveCommon) return fail("no common record");
    if (out.pages.empty()) return fail("no page");
    if (int(out.pages.size()) < declaredPages) return fail("fewer pages than declared");
    for (const Record& r : chars) {
        long id, x, y, w, h, xo, yo, adv, page;
        if (!intOf(r, "id", 0, kMaxCodePoint, id, true)) return fail("a glyph with a bad id");
        if (!intOf(r, "x", 0, kMaxSide, x, true) || !intOf(r, "y", 0, kMaxSide, y, true) ||
            !intOf(r, "width", 0, kMaxSide, w, true) || !intOf(r, "height", 0, kMaxSide, h, true))
            return fail("glyph " + std::to_string(id) + " has a bad rectangle");
        if (!intOf(r, "xoffset", -4096, 4096, xo, false) || !intOf(r, "yoffset", -4096, 4096, yo, false) ||
            !intOf(r, "xadvance", -4096, 4096, adv, false))
            return fail("glyph " + std::to_string(id) + " has bad offsets");
        if (!intOf(r, "page", 0, kMaxPages - 1, page, false)) return fail("glyph " + std::to_string(id) + " has a bad page");
        if (page >= long(out.pages.size())) return fail("glyph " + std::to_string(id) + " on a missing page");
        // Touching the edge is allowed: with scaleW 256, x 240 passes with width 16 and fails with
        // 17.
        if (x + w > out.scaleW || y + h > out.scaleH)
            return fail("glyph " + std::to_string(id) + " lies outside its page");
        BMFontGlyph g;
        g.x = int(x);
        g.y = int(y);
        g.width = int(w);
        g.height = int(h);
        g.xOffset = int(xo);
        g.yOffset = int(yo);
        g.xAdvance = int(adv);
        g.page = int(page);
        out.glyphs[char32_t(id)] = g;
    }
    if (out.glyphs.empty()) return fail("no glyphs");
    return true;
}

} // namespace eng
