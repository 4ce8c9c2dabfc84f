// Bitmap fonts (.fnt) and character maps: metrics straight from the files, and damaged fonts refused.
#include <gtest/gtest.h>

#include "VisualFixtures.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/BMFontConfig.h"
#include "engine/visual/FontAtlas.h"
#include "engine/visual/Label.h"

using namespace eng;

namespace {

// Checks bitmap fonts and character maps from file to vertices: sizes and quads are compared with
// sums made from the font text below, and broken variants of that text must be turned down by both
// the parser and the label. Labels are drawn straight into a NullRenderer, without a scene, so
// positions are in the label's own space with y going up. The last test follows the reference
// counts of the textures once the labels are gone. The kerning pair and the space exist so that a
// width can show whether each was counted.
const char* kFont = R"(info face="Digits" size=32 bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=0
common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="digits.png"
chars count=4
char id=48 x=0 y=0 width=10 height=20 xoffset=1 yoffset=5 xadvance=12 page=0 chnl=15
char id=49 x=12 y=0 width=6 height=20 xoffset=2 yoffset=5 xadvance=9 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=7 page=0 chnl=15
char id=120 x=20 y=4 width=8 height=8 xoffset=0 yoffset=17 xadvance=8 page=0 chnl=15
kerning first=49 second=48 amount=-2
)";

struct BitmapTextTest : ::testing::Test {
    void SetUp() override {
        visuals_test::writePng(env, "atlas/digits.png", 64, 32);
        visuals_test::writeFile(env, "atlas/digits.fnt", kFont);
        // 100 x 132 pixels, which 25 x 33 cells divide into four columns and four rows.
        visuals_test::writePng(env, "atlas/number_rotate.png", 25 * 4, 33 * 4);  // 16 cells
    }
    // The recording is returned by value. Callers keep it in a local, because the commands and
    // vertices they look at belong to it.
    NullRenderer drawn(Node* n) {
        NullRenderer r;
        r.beginFrame();
        n->draw(&r, AffineTransform::identity());
        r.endFrame();
        return r;
    }
    harness::TestEnvironment env;
};

} // namespace

TEST_F(BitmapTextTest, BitmapFontMetricsComeFromTheFile) {
    Label* l = Label::createWithBMFont("atlas/digits.fnt", "10");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLabelType(), Label::Type::BMFONT);
    // 9 for "1", minus 2 of kerning before "0", then 12.
    EXPECT_EQ(l->getContentSize(), Size(9 - 2 + 12, 40));
    // 12 for "0", 7 for the space and 12 again; the only kerning pair is "1" before "0", so
    // nothing is taken off.
    EXPECT_EQ(Label::createWithBMFont("atlas/digits.fnt", "0 0")->getContentSize().width, 12 + 7 + 12);
    EXPECT_EQ(Label::createWithBMFont("atlas/digits.fnt", "1\n1")->getContentSize().height, 80);

    NullRenderer r = drawn(l);
    // Both glyphs lie on the same page, so they go out in a single command.
    ASSERT_EQ(r.drawCount(), 1u);
    const RenderCommand& c = *r.drawCommands()[0];
    // The font says just "digits.png"; the key shows that the name is resolved against the folder
    // of the .fnt file.
    EXPECT_EQ(c.texture.get(), TextureCache::getInstance()->getTextureForKey("atlas/digits.png"));
    const Vertex* v = r.verticesOf(c);
    // "1": 2 right of the pen, its top 5 below the line's top (40), 6 x 20.
    EXPECT_EQ(v[0].position, Vec2(2, 40 - 5 - 20));
    // A glyph has four vertices, the first at bottom left and the fourth at top right: x = 2 + 6 =
    // 8, y = 40 - 5 = 35.
    EXPECT_EQ(v[3].position, Vec2(8, 35));
    // The right edge of "1" on the page is 12 + 6 = 18 of 64. Texture v runs down from the top
    // row, so the glyph's top is 0.
    EXPECT_TRUE(v[3].texCoord.fuzzyEquals(Vec2(18.f / 64, 0), 1e-6f));
    // "0" after the kerned advance of 7.
    EXPECT_EQ(v[4].position, Vec2(7 + 1, 15));
    // Characters the font lacks take no room and draw nothing.
    Label* missing = Label::createWithBMFont("atlas/digits.fnt", "1?1");
    // Two advances of 9. The unknown "?" adds neither a width nor a gap.
    EXPECT_EQ(missing->getContentSize().width, 18);
}

TEST_F(BitmapTextTest, DamagedFontsAreRefused) {
    // Replaces the first match only, so the searched text has to be long enough to pick the right
    // record. A text that is not in the font makes replace throw, so a mistyped case cannot pass
    // unnoticed as an undamaged font.
    auto with = [](std::string from, std::string to) {
        std::string s = kFont;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The what text names the case in a failure; why is a part of the message the parser must
    // give, so a font refused for some other reason still fails the test.
    struct Case {
        const char* what;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "no common record"},
        {"no common", with("common lineHeight=40", "uncommon lineHeight=40"), "no common record"},
        {"zero line height", with("lineHeight=40", "lineHeight=0"), "no usable lineHeight"},
        {"words for numbers", with("x=12 y=0", "x=twelve y=0"), "glyph 49 has a bad rectangle"},
        {"glyph off the page", with("x=20 y=4", "x=60 y=4"), "glyph 120 lies outside its page"},
        {"negative width", with("width=6", "width=-6"), "glyph 49 has a bad rectangle"},
        {"missing page", with("page=0 chnl=15\nchar id=49", "page=3 chnl=15\nchar id=49"), "on a missing page"},
        {"page going up", with("file=\"digits.png\"", "file=\"../secret.png\""), "outside the font's folder"},
        {"absolute page", with("file=\"digits.png\"", "file=\"/etc/x.png\""), "outside the font's folder"},
        {"unclosed quote", with("file=\"digits.png\"", "file=\"digits.png"), "unclosed quote"},
        {"pages out of order", with("page id=0", "page id=1"), "pages out of order"},
        {"huge id", with("char id=120", "char id=99999999"), "bad id"},
        {"fewer pages than said", with("pages=1", "pages=2"), "fewer pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BMFontConfig config;
        std::string error;
        // The parser is tried on the bare text first, then the same text goes through a file and a
        // label.
        EXPECT_FALSE(BMFontConfig::parse(c.text, config, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // Several cases break only after good glyph lines, such as the huge id in the fourth one;
        // the glyphs read before it must not be left behind.
        EXPECT_TRUE(config.glyphs.empty());
        // Every case writes to the same path and expects the same message, so an old entry would
        // satisfy the check below.
        env.clearLog();
        visuals_test::writeFile(env, "atlas/bad.fnt", c.text);
        EXPECT_EQ(Label::createWithBMFont("atlas/bad.fnt", "1"), nullptr);
        EXPECT_TRUE(env.logContains("bitmap font 'atlas/bad.fnt' is damaged"));
    }
    // A page picture that is missing or smaller than the glyphs say.
    visuals_test::writeFile(env, "atlas/nopage.fnt", std::string(kFont).replace(std::string(kFont).find("digits.png"), 10, "absent.png"));
    // The font text itself is sound here, so the refusal has to come from loading the page.
    EXPECT_EQ(Label::createWithBMFont("atlas/nopage.fnt", "1"), nullptr);
    EXPECT_TRUE(env.logContains("lacks its page 'absent.png'"));
    // The font still claims a page of 64 x 32. The glyph "0" is 20 high and does not fit into 16
    // rows, which shows only against the real picture.
    visuals_test::writePng(env, "atlas/small.png", 16, 16);
    visuals_test::writeFile(env, "atlas/small.fnt", std::string(kFont).replace(std::string(kFont).find("digits.png"), 10, "small.png"));
    EXPECT_EQ(Label::createWithBMFont("atlas/small.fnt", "1"), nullptr);
    EXPECT_TRUE(env.logContains("outside its page"));
    EXPECT_EQ(Label::createWithBMFont("atlas/none.fnt", "1"), nullptr);
}

TEST_F(BitmapTextTest, CharacterMapCellsFollowTheStartCharacter) {
    // 25 x 33 cells, four to a row, the first being '.': '/' is cell 1, '0' cell 2, '9' cell 11.
    Label* l = Label::createWithCharMap("atlas/number_rotate.png", 25, 33, '.');
    ASSERT_NE(l, nullptr);
    l->setString("/20");
    EXPECT_EQ(l->getContentSize(), Size(75, 33));
    NullRenderer r = drawn(l);
    ASSERT_EQ(r.drawCount(), 1u);
    const Vertex* v = r.verticesOf(*r.drawCommands()[0]);
    // The third vertex is the top left one. "/" is code 47 and "." is 46, giving cell 1 and u = 25
    // / 100.
    EXPECT_TRUE(v[2].texCoord.fuzzyEquals(Vec2(25.f / 100, 0), 1e-6f));             // '/': cell 1, top-left
    // Code 50 - 46 = 4, and with four cells to a row that is column 0 of row 1, so v = 33 / 132.
    EXPECT_TRUE(v[4 + 2].texCoord.fuzzyEquals(Vec2(0.f, 33.f / 132), 1e-6f));       // '2': cell 4, next row
    EXPECT_TRUE(v[8 + 2].texCoord.fuzzyEquals(Vec2(50.f / 100, 0), 1e-6f));         // '0': cell 2
    EXPECT_EQ(v[4].position, Vec2(25, 0));
    // A character before the first cell or past the last takes no room.
    l->setString("-1z");
    // "-" comes just before "." and "z" would be cell 76 of 16, so only the "1" is left with its
    // 25.
    EXPECT_EQ(l->getContentSize().width, 25);
    EXPECT_EQ(Label::createWithCharMap("atlas/none.png", 25, 33, '.'), nullptr);
    EXPECT_EQ(Label::createWithCharMap("atlas/number_rotate.png", 0, 33, '.'), nullptr);
    // Cells wider than the 100 pixel picture leave no whole cell in a row, so no label is made, as
    // with a width of 0 above.
    EXPECT_EQ(Label::createWithCharMap("atlas/number_rotate.png", 500, 33, '.'), nullptr);
}

TEST_F(BitmapTextTest, TheirPicturesLeaveTheCacheWhenNoLabelUsesThem) {
    {
        RefPtr<Label> l(Label::createWithCharMap("atlas/number_rotate.png", 25, 33, '.'));
        RefPtr<Label> b(Label::createWithBMFont("atlas/digits.fnt", "1"));
        Director::getInstance()->step(0.f);
        // One reference beyond the single one that remains after the labels are gone.
        EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("atlas/number_rotate.png")->getReferenceCount(), 2u);
    }
    // Both RefPtrs have let go at the end of the block, and a frame is run before counting again.
    Director::getInstance()->step(0.f);
    // The texture is still found by its key, now with one reference; the font atlases are what has
    // gone, as the size of 0 below shows.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("atlas/number_rotate.png")->getReferenceCount(), 1u);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("atlas/digits.png")->getReferenceCount(), 1u);
    EXPECT_EQ(FontAtlasCache::size(), 0u);
}
