// Arabic joining forms and a line-level reordering for right-to-left text.
#include "engine/visual/TextShaping.h"

#include <algorithm>

namespace eng::text {
namespace {

/// Presentation forms of a letter: isolated, final, initial, medial (0: the letter has no such form).
struct Forms {
    // The code point as typed; it is the key formsOf searches by.
    char32_t letter;
    char32_t isolated, final, initial, medial;
};

// Letters joining on both sides have four forms; those joining only to the letter before have two.
const Forms kForms[] = {
    {0x0621, 0xFE80, 0, 0, 0},
    {0x0622, 0xFE81, 0xFE82, 0, 0},
    {0x0623, 0xFE83, 0xFE84, 0, 0},
    {0x0624, 0xFE85, 0xFE86, 0, 0},
    {0x0625, 0xFE87, 0xFE88, 0, 0},
    {0x0626, 0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},
    {0x0627, 0xFE8D, 0xFE8E, 0, 0},
    {0x0628, 0xFE8F, 0xFE90, 0xFE91, 0xFE92},
    {0x0629, 0xFE93, 0xFE94, 0, 0},
    {0x062A, 0xFE95, 0xFE96, 0xFE97, 0xFE98},
    {0x062B, 0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},
    {0x062C, 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},
    {0x062D, 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},
    {0x062E, 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},
    {0x062F, 0xFEA9, 0xFEAA, 0, 0},
    {0x0630, 0xFEAB, 0xFEAC, 0, 0},
    {0x0631, 0xFEAD, 0xFEAE, 0, 0},
    {0x0632, 0xFEAF, 0xFEB0, 0, 0},
    {0x0633, 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},
    {0x0634, 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},
    {0x0635, 0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},
    {0x0636, 0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},
    {0x0637, 0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},
    {0x0638, 0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},
    {0x0639, 0xFEC9, 0xFECA, 0xFECB, 0xFECC},
    {0x063A, 0xFECD, 0xFECE, 0xFECF, 0xFED0},
    {0x0641, 0xFED1, 0xFED2, 0xFED3, 0xFED4},
    {0x0642, 0xFED5, 0xFED6, 0xFED7, 0xFED8},
    {0x0643, 0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},
    {0x0644, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},
    {0x0645, 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},
    {0x0646, 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},
    {0x0647, 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},
    {0x0648, 0xFEED, 0xFEEE, 0, 0},
    {0x0649, 0xFEEF, 0xFEF0, 0, 0},
    {0x064A, 0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},
    // Persian letters.
    {0x067E, 0xFB56, 0xFB57, 0xFB58, 0xFB59},
    {0x0686, 0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D},
    {0x0698, 0xFB8A, 0xFB8B, 0, 0},
    {0x06A9, 0xFB8E, 0xFB8F, 0xFB90, 0xFB91},
    {0x06AF, 0xFB92, 0xFB93, 0xFB94, 0xFB95},
    {0x06CC, 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF},
};

const Forms* formsOf(char32_t c) {
    // Anything outside the table gives null, including Latin letters, marks, the tatweel and the 0
    // that stands for no neighbour.
    for (const Forms& f : kForms)
        if (f.letter == c) return &f;
    return nullptr;
}

// The tatweel joins on both sides but never changes shape, so it is missing from kForms and both
// join tests name it explicitly.
constexpr char32_t kTatweel = 0x0640;

// Marks sit on a letter without breaking its joins, so the neighbour searches in shapeArabic step
// over them.
bool isMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED); }

/// Joins the letter after it (dual-joining letters and the tatweel).
bool joinsForward(char32_t c) {
    if (c == kTatweel) return true;
    const Forms* f = formsOf(c);
    // Alef (0x0627) has no initial form, so the letter after it starts afresh.
    return f && f->initial != 0;
}

/// Joins the letter before it.
bool joinsBackward(char32_t c) {
    if (c == kTatweel) return true;
    const Forms* f = formsOf(c);
    // Hamza (0x0621) has no final form, so it stays isolated even after a joining letter.
    return f && f->final != 0;
}

/// Lam followed by an alef: the ligature's isolated and final forms.
bool lamAlef(char32_t alef, char32_t& isolated, char32_t& final) {
    // On false the two outputs are left unset, so they may be read only after a true result.
    switch (alef) {
    case 0x0622: isolated = 0xFEF5; final = 0xFEF6; return true;
    case 0x0623: isolated = 0xFEF7; final = 0xFEF8; return true;
    case 0x0625: isolated = 0xFEF9; final = 0xFEFA; return true;
    case 0x0627: isolated = 0xFEFB; final = 0xFEFC; return true;
    default: return false;
    }
}

// Left, right and neutral. Neutral is what spaces and most punctuation get until resolve() gives
// them a side.
enum class Dir { L, R, N };

Dir dirOf(char32_t c) {
    if (isRightToLeft(c)) return Dir::R;
    if (isLeftToRight(c)) return Dir::L;
    return Dir::N;
}

} // namespace

bool isRightToLeft(char32_t c) {
    // The two excluded ranges are Arabic-Indic digits. They lie inside the Arabic block but read
    // left to right, so isLeftToRight claims them.
    return (c >= 0x0590 && c <= 0x08FF && !(c >= 0x0660 && c <= 0x0669) && !(c >= 0x06F0 && c <= 0x06F9)) ||
           (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool isLeftToRight(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    // The multiplication and division signs sit among the accented Latin letters but are neutral.
    if (c >= 0x00C0 && c < 0x0590 && c != 0x00D7 && c != 0x00F7) return true;
    // From 0x0900 on, everything counts as left to right except the right-to-left ranges and
    // blocks of punctuation and symbols; the ellipsis 0x2026, for example, stays neutral.
    return c >= 0x0900 && !isRightToLeft(c) && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F) &&
           !(c >= 0xFE30 && c <= 0xFE4F) && !(c >= 0xFF00 && c <= 0xFF20);
}

// Takes text in reading order. A lam and alef pair becomes one character, so the result can be
// shorter and indices into the input no longer fit it. The shaped letters still count as
// right-to-left, so the result can go on to displayOrder.
std::vector<char32_t> shapeArabic(const std::vector<char32_t>& text) {
    bool any = false;
    for (char32_t c : text)
        if (formsOf(c)) {
            any = true;
            break;
        }
    if (!any) return text;
    std::vector<char32_t> out;
    out.reserve(text.size());
    const size_t n = text.size();
    // The neighbouring letters, looking past marks.
    auto prevLetter = [&](size_t i) -> char32_t {
        while (i > 0) {
            --i;
            if (!isMark(text[i])) return text[i];
        }
        // No letter before: 0 joins nothing, so the first letter needs no special case.
        return 0;
    };
    auto nextIndex = [&](size_t i) -> size_t {
        for (size_t j = i + 1; j < n; ++j)
            if (!isMark(text[j])) return j;
        return n;
    };
    for (size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        const Forms* f = formsOf(c);
        // Marks, the tatweel and other scripts pass through as they are.
        if (!f) {
            out.push_back(c);
            continue;
        }
        // A join needs the consent of both sides. The neighbour is read from the input, not from
        // out, since the join tests know only the unshaped letters.
        bool joinedBefore = joinsForward(prevLetter(i)) && joinsBackward(c);
        size_t next = nextIndex(i);
        char32_t after = next < n ? text[next] : 0;
        char32_t iso, fin;
        // Tested before the general forms, because the pair shares one glyph. Beh, lam, alef
        // (0x0628, 0x0644, 0x0627) gives 0xFE91 and then 0xFEFC, the final ligature, as the beh
        // joins forward.
        if (c == 0x0644 && lamAlef(after, iso, fin)) {
            out.push_back(joinedBefore ? fin : iso);
            // Marks between the two stay, after the ligature.
            for (size_t k = i + 1; k < next; ++k) out.push_back(text[k]);
            // Moves onto the alef, which the loop's own step then passes.
            i = next;
            continue;
        }
        bool joinsAfter = joinsForward(c) && joinsBackward(after);
        // Isolated is the fallback when no join applies. Three behs in a row become 0xFE91,
        // 0xFE92, 0xFE90: initial, medial, final.
        char32_t shaped = f->isolated;
        if (joinedBefore && joinsAfter && f->medial)
            shaped = f->medial;
        else if (joinedBefore && f->final)
            shaped = f->final;
        else if (joinsAfter && f->initial)
            shaped = f->initial;
        out.push_back(shaped);
    }
    return out;
}

char32_t mirror(char32_t c) {
    switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    case 0x00AB: return 0x00BB;
    case 0x00BB: return 0x00AB;
    default: return c;
    }
}

namespace {

/// Runs of one direction over the line, neutrals resolved: between two characters of the same
/// direction they take it, anywhere else the line's own.
std::vector<Dir> resolve(const std::vector<char32_t>& text, const std::vector<size_t>& line, Dir& base) {
    std::vector<Dir> d(line.size());
    for (size_t k = 0; k < line.size(); ++k) d[k] = dirOf(text[line[k]]);
    // A line of neutrals alone reads left to right.
    base = Dir::L;
    for (size_t k = 0; k < line.size(); ++k)
        if (d[k] != Dir::N) {
            base = d[k];
            break;
        }
    // Results go into a copy, so each neutral run is judged by the original directions around it.
    std::vector<Dir> out = d;
    for (size_t k = 0; k < line.size();) {
        if (d[k] != Dir::N) {
            ++k;
            continue;
        }
        size_t j = k;
        while (j < line.size() && d[j] == Dir::N) ++j;
        // The run is maximal, so both neighbours are strong; at either end of the line the line's
        // own direction stands in. A hyphen between two Latin letters stays with them, while one
        // between a Hebrew and a Latin letter takes the line's direction.
        Dir before = k > 0 ? d[k - 1] : base;
        Dir after = j < line.size() ? d[j] : base;
        Dir r = (before == after) ? before : base;
        for (size_t m = k; m < j; ++m) out[m] = r;
        k = j;
    }
    return out;
}

} // namespace

std::vector<size_t> displayOrder(const std::vector<char32_t>& text, const std::vector<size_t>& line) {
    bool anyRtl = false;
    for (size_t i : line)
        if (isRightToLeft(text[i])) {
            anyRtl = true;
            break;
        }
    // A line without right-to-left letters needs no reordering and keeps its indices.
    if (!anyRtl) return line;
    Dir base;
    std::vector<Dir> d = resolve(text, line, base);
    // Runs in reading order.
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t k = 0; k < line.size();) {
        size_t j = k;
        while (j < line.size() && d[j] == d[k]) ++j;
        runs.push_back({k, j});
        k = j;
    }
    // A right-to-left line shows its last run leftmost, and each right-to-left run is then written
    // backwards. Two Hebrew letters, a space and "12" (positions 0 to 4) form runs 0-2 and 3-4,
    // shown as 3, 4, 2, 1, 0, so the number still reads forwards.
    if (base == Dir::R) std::reverse(runs.begin(), runs.end());
    std::vector<size_t> out;
    out.reserve(line.size());
    for (auto [a, b] : runs) {
        if (d[a] == Dir::R)
            for (size_t k = b; k > a; --k) out.push_back(line[k - 1]);
        else
            for (size_t k = a; k < b; ++k) out.push_back(line[k]);
    }
    return out;
}

std::vector<bool> mirroredInDisplay(const std::vector<char32_t>& text, const std::vector<size_t>& line) {
    std::vector<size_t> order = displayOrder(text, line);
    std::vector<bool> m(order.size(), false);
    // An unchanged order needs no mirror images.
    if (order == line) return m;
    Dir base;
    std::vector<Dir> d = resolve(text, line, base);
    // resolve() answers by position in the line, while order holds indices into text; this table
    // bridges the two. Every index in line must be below text.size().
    std::vector<Dir> byIndex(text.size(), Dir::L);
    for (size_t k = 0; k < line.size(); ++k) byIndex[line[k]] = d[k];
    // The resolved direction decides, so a bracket inside a Latin run keeps its shape even in a
    // right-to-left line.
    for (size_t k = 0; k < order.size(); ++k) m[k] = byIndex[order[k]] == Dir::R && mirror(text[order[k]]) != text[order[k]];
    return m;
}

} // namespace eng::text
