// Right-to-left text: Arabic and Persian joining forms, lam-alef, and the display order of mixed lines.
#include <gtest/gtest.h>

#include "VisualFixtures.h"
#include "engine/render/NullRenderer.h"
#include "engine/visual/Label.h"
#include "engine/visual/TextShaping.h"

using namespace eng;

namespace {

// Checks right-to-left text first on bare code points, then through a drawn label. One helper
// decodes UTF-8 and returns the shaped code points, still in reading order; the other reorders one
// line of code points as it would appear on screen. Each table test runs its rows through one
// helper. The last test has no direct view of the glyph order, so it infers it by comparing
// vertices with those of a label holding a single known form.
std::u32string shaped(const std::string& utf8) {
    auto v = text::shapeArabic(utf8ToCodePoints(utf8));
    return std::u32string(v.begin(), v.end());
}

// Treats the whole string as one line, so the index list is simply 0, 1, 2 and so on. The order
// gives, for each place on screen, an index into the text, while the mirror flags are looked up by
// screen place. For alef, space, 1, 2, 3 the order 2, 3, 4, 1, 0 yields "123", space, alef.
std::u32string displayed(const std::u32string& s) {
    std::vector<char32_t> t(s.begin(), s.end());
    std::vector<size_t> line(t.size());
    for (size_t i = 0; i < line.size(); ++i) line[i] = i;
    auto order = text::displayOrder(t, line);
    auto mirrored = text::mirroredInDisplay(t, line);
    std::u32string out;
    for (size_t k = 0; k < order.size(); ++k) out += mirrored[k] ? text::mirror(t[order[k]]) : t[order[k]];
    return out;
}

} // namespace

TEST(TextShapingTest, ArabicLettersTakeTheirJoinedForms) {
    struct Case {
        const char* what;
        std::string in;
        std::u32string out;
    } cases[] = {
        {"a lone letter", "\u0628", U"\uFE8F"},
        {"two joining letters", "\u0628\u0628", U"\uFE91\uFE90"},
        {"three: initial, medial, final", "\u0628\u0628\u0628", U"\uFE91\uFE92\uFE90"},
        // Alef joins only the letter before it, so the letter after it starts afresh.
        {"alef breaks the join", "\u0628\u0627\u0628", U"\uFE91\uFE8E\uFE8F"},
        // Salam: seen initial, lam-alef final ligature, meem isolated.
        {"lam-alef", "\u0633\u0644\u0627\u0645", U"\uFEB3\uFEFC\uFEE1"},
        {"lam-alef alone", "\u0644\u0627", U"\uFEFB"},
        {"marks do not break a join", "\u0628\u064E\u0628", U"\uFE91\u064E\uFE90"},
        {"a space breaks it", "\u0628 \u0628", U"\uFE8F \uFE8F"},
        {"Persian peh and gaf", "\u067E\u06AF", U"\uFB58\uFB93"},
        {"Latin is untouched", "abc", U"abc"},
    };
    // The streamed name tells which row failed, and EXPECT lets the remaining rows run.
    for (const Case& c : cases) EXPECT_EQ(shaped(c.in), c.out) << c.what;
}

TEST(TextShapingTest, LinesAreShownInDisplayOrder) {
    struct Case {
        const char* what;
        std::u32string in, out;
    } cases[] = {
        {"left-to-right only", U"abc 12", U"abc 12"},
        {"a right-to-left line reverses", U"\u05D0\u05D1\u05D2", U"\u05D2\u05D1\u05D0"},
        {"numbers keep reading forwards", U"\u05D0 123", U"123 \u05D0"},
        {"a Latin word inside keeps its order", U"\u05D0 ab cd \u05D1", U"\u05D1 ab cd \u05D0"},
        {"right-to-left inside a Latin line", U"ab \u05D0\u05D1 cd", U"ab \u05D1\u05D0 cd"},
        {"end punctuation goes to the left", U"\u05D0\u05D1!", U"!\u05D1\u05D0"},
        {"brackets mirror", U"\u05D0(\u05D1)", U")\u05D1(\u05D0"},
    };
    for (const Case& c : cases) {
        // Mirrored brackets display as their mirror image: "(x)" read right to left shows "(x)" again.
        std::u32string expected = c.out;
        // Reversing alef ( bet ) gives ) bet ( alef, and flipping each bracket then gives ( bet )
        // alef, which replaces the row's own value.
        if (std::string(c.what) == "brackets mirror") expected = U"(\u05D1)\u05D0";
        EXPECT_EQ(displayed(c.in), expected) << c.what;
    }
}

TEST(TextShapingTest, AnArabicLabelDrawsItsGlyphsRightToLeft) {
    harness::TestEnvironment env;
    Label* l = Label::createWithSystemFont("\u0633\u0644\u0627\u0645", "Arial", 30.f);
    EXPECT_EQ(l->getStringLength(), 3);  // seen, lam-alef, meem
    NullRenderer r;
    r.beginFrame();
    l->draw(&r, AffineTransform::identity());
    r.endFrame();
    ASSERT_EQ(r.drawCount(), 1u);
    const RenderCommand& c = *r.drawCommands()[0];
    // Three glyphs at four vertices each, so the quads start at vertices 0, 4 and 8.
    ASSERT_EQ(c.vertexCount, 12u);
    // The first letter read, the initial seen, is the rightmost glyph: the same picture as that form alone.
    Label* initialSeen = Label::createWithSystemFont("\uFEB3", "Arial", 30.f);
    NullRenderer r2;
    r2.beginFrame();
    initialSeen->draw(&r2, AffineTransform::identity());
    r2.endFrame();
    const Vertex* v = r.verticesOf(c);
    const Vertex* seen = r2.verticesOf(*r2.drawCommands()[0]);
    // Quads are stored from left to right, so the last one must show the initial seen.
    EXPECT_EQ(v[8].texCoord, seen[0].texCoord);
    // Without this check, identical coordinates for every glyph would also satisfy the line above.
    EXPECT_NE(v[0].texCoord, seen[0].texCoord);
    EXPECT_GT(v[8].position.x, v[0].position.x);
    Label* seenAlone = Label::createWithSystemFont("\u0633", "Arial", 30.f);
    EXPECT_GT(l->getContentSize().width, seenAlone->getContentSize().width);
}
