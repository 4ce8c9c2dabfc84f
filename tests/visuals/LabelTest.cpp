// Labels: system-font metrics that are deterministic and grow with the text, wrapping, alignment,
// overflow, outline and shadow, CJK through the fallback font, and what a label records.
#include <gtest/gtest.h>

#include "VisualFixtures.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/FontAtlas.h"
#include "engine/visual/Label.h"

using namespace eng;

namespace {

// Measures and draws labels without a GPU: a test builds a Label, reads its content size and line
// count, then draws it into a NullRenderer and inspects the recorded commands. Widths are compared
// with one another or with the requested box, not with fixed pixel numbers, so the tests state
// relations and not the metrics of one font. Bounds from the renderer describe the glyph quads and
// can differ slightly from the measured advances, hence the tolerances. Most draws bypass the
// scene; the colour test runs a real frame through the Director.
struct LabelTest : ::testing::Test {
    harness::TestEnvironment env;
};

// Builds a new label per call, so a repeated measurement really measures again; what calls can
// share is the font atlas cache, which the first test purges on purpose.
float widthOf(const std::string& text, float size = 24.f, const std::string& font = "Arial") {
    return Label::createWithSystemFont(text, font, size)->getContentSize().width;
}

} // namespace

TEST_F(LabelTest, SystemFontWidthsAreDeterministicAndGrowWithTheText) {
    float a = widthOf("Tessarin");
    EXPECT_GT(a, 0.f);
    // Exact float equality is intended: the same text, font and size must give identical numbers.
    EXPECT_EQ(a, widthOf("Tessarin"));
    FontAtlasCache::purge();  // rasterised afresh: the same numbers
    EXPECT_EQ(a, widthOf("Tessarin"));
    float prev = 0.f;
    for (const char* t : {"1", "12", "123", "1234", "12345"}) {
        float w = widthOf(t);
        EXPECT_GT(w, prev) << t;
        prev = w;
    }
    // Hinted advances are whole pixels, and widths add up character by character (no kerning).
    EXPECT_EQ(widthOf("AV"), widthOf("A") + widthOf("V"));
    EXPECT_EQ(widthOf("x"), std::round(widthOf("x")));
    // A bigger size is wider; "Arial", "Helvetica" and "" are all the default font.
    EXPECT_GT(widthOf("Tessarin", 48.f), a * 1.8f);
    EXPECT_EQ(widthOf("Tessarin", 24.f, "Helvetica"), a);
    EXPECT_EQ(widthOf("Tessarin", 24.f, ""), a);
    // Loading the default font by its path must measure the same as asking for it by a system
    // name.
    EXPECT_EQ(Label::createWithTTF("Tessarin", FontAtlas::defaultFontPath(), 24.f)->getContentSize().width, a);
    // One line is the font's line height tall.
    Label* l = Label::createWithSystemFont("Tessarin", "Arial", 24.f);
    EXPECT_EQ(l->getContentSize().height, l->getLineHeight());
    EXPECT_EQ(l->getStringNumLines(), 1);
    EXPECT_GE(l->getLineHeight(), 24.f);
}

TEST_F(LabelTest, WrappingAtAWidthBreaksBetweenWordsAndKeepsTheWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps running through the field";
    Label* l = Label::createWithSystemFont(text, "Arial", 24.f);
    // The text has to be wider than the limit set below, or the wrapping checks would prove
    // nothing.
    ASSERT_GT(l->getContentSize().width, 320.f);
    EXPECT_EQ(l->getStringNumLines(), 1);
    l->setDimensions(494.f, 0.f);  // the toast's rule: limited to 494 and measured again
    // A fixed width is reported as given, not as the width of the longest line, while a height of
    // 0 lets the height follow the number of lines.
    EXPECT_EQ(l->getContentSize().width, 494.f);
    EXPECT_EQ(l->getStringNumLines(), 2);
    EXPECT_EQ(l->getContentSize().height, 2 * l->getLineHeight());
    // Every line fits: no glyph reaches past the width.
    NullRenderer r;
    r.beginFrame();
    l->draw(&r, AffineTransform::identity());
    r.endFrame();
    ASSERT_EQ(r.drawCount(), 1u);
    Rect b = r.boundsOf(*r.drawCommands()[0]);
    EXPECT_LE(b.getMaxX(), 494.f);
    EXPECT_GE(b.getMinX(), -2.f);  // a glyph may overhang its pen position a little

    // A word longer than the width is broken between characters; explicit newlines always break.
    Label* narrow = Label::createWithSystemFont("Supercalifragilistic", "Arial", 24.f, Size(60, 0));
    EXPECT_GT(narrow->getStringNumLines(), 2);
    // The empty line between the two newlines counts: a, b, nothing, c make 4.
    EXPECT_EQ(Label::createWithSystemFont("a\nb\n\nc", "Arial", 24.f)->getStringNumLines(), 4);
    // Without wrapping the text runs on.
    Label* nowrap = Label::createWithSystemFont(text, "Arial", 24.f, Size(100, 0));
    nowrap->enableWrap(false);
    EXPECT_EQ(nowrap->getStringNumLines(), 1);
}

TEST_F(LabelTest, AlignmentPlacesLinesWithinTheDimensions) {
    // Horizontal and vertical settings are paired, so three cases cover the three values of both.
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    } cases[] = {{TextHAlignment::LEFT, TextVAlignment::TOP}, {TextHAlignment::CENTER, TextVAlignment::CENTER},
                 {TextHAlignment::RIGHT, TextVAlignment::BOTTOM}};
    for (const Case& c : cases) {
        Label* l = Label::createWithSystemFont("Hi", "Arial", 30.f, Size(300, 200), c.h, c.v);
        EXPECT_EQ(l->getContentSize(), Size(300, 200));
        NullRenderer r;
        r.beginFrame();
        l->draw(&r, AffineTransform::identity());
        r.endFrame();
        Rect b = r.boundsOf(*r.drawCommands()[0]);
        float text = widthOf("Hi", 30.f);
        if (c.h == TextHAlignment::LEFT) {
            EXPECT_LT(b.getMinX(), 10.f);
        }
        if (c.h == TextHAlignment::CENTER) {
            // The ink is not centred exactly within its advances, so the middle may be off by a
            // quarter of the text's width.
            EXPECT_NEAR(b.getMidX(), 150.f, text / 4);
        }
        if (c.h == TextHAlignment::RIGHT) {
            EXPECT_GT(b.getMaxX(), 290.f);
        }
        if (c.v == TextVAlignment::TOP) {
            // Y grows upwards: text at the top must reach into the highest line of the box, above
            // 200 minus one line height.
            EXPECT_GT(b.getMaxY(), 200.f - l->getLineHeight());
        }
        if (c.v == TextVAlignment::CENTER) {
            EXPECT_NEAR(b.getMidY(), 100.f, l->getLineHeight() / 2);
        }
        if (c.v == TextVAlignment::BOTTOM) {
            EXPECT_LT(b.getMinY(), l->getLineHeight());
        }
    }
}

TEST_F(LabelTest, ShrinkMakesTheTextFitAndClampDropsWhatRunsOver) {
    const std::string text = "A rather long sentence for a small box";
    Label* l = Label::createWithSystemFont(text, "Arial", 30.f, Size(120, 40));
    // Taken at 30 points, before shrinking, because it serves as the reference for the scaled
    // heights below.
    float line = l->getLineHeight();
    l->setOverflow(Label::Overflow::SHRINK);
    EXPECT_LT(l->getRenderingFontSize(), 30.f);
    EXPECT_EQ(l->getContentSize(), Size(120, 40));
    // Line height is taken as proportional to the font size: at 15 points a line counts as half
    // its height, so two lines need as much room as one did at 30. The 0.1 absorbs rounding.
    EXPECT_LE(l->getStringNumLines() * line * l->getRenderingFontSize() / 30.f, 40.f + 0.1f);
    NullRenderer r;
    r.beginFrame();
    l->draw(&r, AffineTransform::identity());
    r.endFrame();
    Rect b = r.boundsOf(*r.drawCommands()[0]);
    EXPECT_GE(b.getMinX(), -0.5f);
    EXPECT_LE(b.getMaxX(), 120.5f);
    // Text that fits is not shrunk.
    Label* fits = Label::createWithSystemFont("ok", "Arial", 30.f, Size(120, 40));
    fits->setOverflow(Label::Overflow::SHRINK);
    EXPECT_EQ(fits->getRenderingFontSize(), 30.f);
    // Resize-height follows the text; clamp keeps the box and draws fewer glyphs.
    Label* tall = Label::createWithSystemFont(text, "Arial", 30.f, Size(120, 40));
    tall->setOverflow(Label::Overflow::RESIZE_HEIGHT);
    // The font size stays at 30 here, so the line height measured on the first label still
    // applies.
    EXPECT_EQ(tall->getContentSize().height, tall->getStringNumLines() * line);
    Label* clamped = Label::createWithSystemFont(text, "Arial", 30.f, Size(120, 40));
    clamped->setOverflow(Label::Overflow::CLAMP);
    NullRenderer r2;
    r2.beginFrame();
    clamped->draw(&r2, AffineTransform::identity());
    tall->draw(&r2, AffineTransform::identity());
    r2.endFrame();
    // Both labels hold the same text and were drawn in this order, clamped first. The tall one
    // shows the full text, so fewer vertices in the clamped one mean dropped glyphs.
    EXPECT_LT(r2.drawCommands()[0]->vertexCount, r2.drawCommands()[1]->vertexCount);
}

TEST_F(LabelTest, GlyphsComeFromAnAtlasTextureAndTakeTheTextColour) {
    Director* director = Director::getInstance();
    NullRenderer r;
    director->setRenderer(&r);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Label* l = Label::createWithSystemFont("a b", "Arial", 24.f);
    l->setTextColor(Color4B(0, 0, 0, 255));
    l->setPosition(100, 100);
    scene->addChild(l);
    Label* faded = Label::createWithSystemFont("z", "Arial", 24.f);
    faded->setTextColor(Color4B(255, 0, 0, 255));
    faded->setOpacity(128);
    scene->addChild(faded);
    // One step lays out and draws the running scene, which fills the renderer with the commands
    // looked up by node below.
    director->step(1.f / 60.f);
    const RenderCommand* c = r.commandOf(l);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->vertexCount, 8u);  // two glyphs: the space draws nothing
    ASSERT_NE(c->texture.get(), nullptr);
    EXPECT_EQ(c->texture.get(), l->getFontAtlas()->getPage(0));
    EXPECT_EQ(r.colorOf(*c), Color4B(0, 0, 0, 255));
    // Opacity 128 scales the alpha to 128, and the premultiplied red follows it: 255 * 128 / 255 =
    // 128.
    EXPECT_EQ(r.colorOf(*r.commandOf(faded)), Color4B(128, 0, 0, 128));
    // The glyph texture holds coverage where the glyph is: white, premultiplied.
    Texture2D* page = c->texture.get();
    bool inked = false;
    // Starts at byte 3 and moves by 4 to read just the alpha of the RGBA pixels.
    for (size_t i = 3; i < page->getPixelData().size(); i += 4) inked = inked || page->getPixelData()[i] > 200;
    EXPECT_TRUE(inked);
    Rect b = r.boundsOf(*c);
    // The label is centred on its position, so its lower-left corner lies half its size below and
    // left of (100, 100); one point of slack is left around it.
    EXPECT_TRUE(Rect(100 - l->getContentSize().width / 2 - 1, 100 - l->getContentSize().height / 2 - 1,
                     l->getContentSize().width + 2, l->getContentSize().height + 2)
                    .containsPoint(b.origin));
    // The Director is shared and outlives this test, while the renderer is a local: it must be
    // detached before it goes out of scope.
    director->setRenderer(nullptr);
}

TEST_F(LabelTest, OutlineAndShadowDrawUnderTheText) {
    Label* plain = Label::createWithSystemFont("Go", "Arial", 30.f);
    Label* l = Label::createWithSystemFont("Go", "Arial", 30.f);
    l->enableShadow(Color4B(0, 0, 0, 255), Size(3, -3));
    l->enableOutline(Color4B(0, 0, 255, 255), 2);
    // An outline of 2 adds 2 points on both sides, so width and height grow by 4; the shadow adds
    // nothing to the size.
    EXPECT_EQ(l->getContentSize().width, plain->getContentSize().width + 4);
    EXPECT_EQ(l->getContentSize().height, plain->getContentSize().height + 4);
    NullRenderer r;
    r.beginFrame();
    l->draw(&r, AffineTransform::identity());
    r.endFrame();
    auto draws = r.drawCommands();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(r.colorOf(*draws[0]), Color4B(0, 0, 0, 255));    // shadow
    EXPECT_EQ(r.colorOf(*draws[1]), Color4B(0, 0, 255, 255));  // outline
    EXPECT_EQ(r.colorOf(*draws[2]), Color4B::WHITE);           // text
    // Outline glyphs are rasterised separately and live in another texture; the shadow reuses the
    // text's own glyphs in a different colour.
    EXPECT_NE(draws[1]->texture.get(), draws[2]->texture.get());
    EXPECT_EQ(draws[0]->texture.get(), draws[2]->texture.get());
    Rect shadow = r.boundsOf(*draws[0]), text = r.boundsOf(*draws[2]), outline = r.boundsOf(*draws[1]);
    EXPECT_FLOAT_EQ(shadow.origin.x, text.origin.x + 3);
    // Y points up, so an offset of -3 puts the shadow below the text.
    EXPECT_FLOAT_EQ(shadow.origin.y, text.origin.y - 3);
    EXPECT_LT(outline.origin.x, text.origin.x);
    EXPECT_GT(outline.size.width, text.size.width);
    l->disableEffect();
    EXPECT_EQ(l->getContentSize(), plain->getContentSize());
}

TEST_F(LabelTest, ChineseComesFromTheFallbackAndBreaksAnywhere) {
    Label* l = Label::createWithSystemFont("繁體中文測試文字", "Arial", 24.f);
    EXPECT_GT(l->getContentSize().width, 24.f * 8 * 0.8f);
    NullRenderer r;
    r.beginFrame();
    l->draw(&r, AffineTransform::identity());
    r.endFrame();
    ASSERT_EQ(r.drawCount(), 1u);
    // Eight characters with one quad of four vertices apiece, in a single draw.
    EXPECT_EQ(r.drawCommands()[0]->vertexCount, 8u * 4u);
    // 84 points hold three characters of about 24, so eight split into 3 + 3 + 2 without any space
    // to break at.
    l->setDimensions(24.f * 3.5f, 0.f);
    EXPECT_EQ(l->getStringNumLines(), 3);
    // Malformed UTF-8 shows replacement characters and nothing worse.
    Label* bad = Label::createWithSystemFont(std::string("a\xff\xc3(b\xe2\x82", 7), "Arial", 24.f);
    // The bytes ff, c3, e2 and 82 become one replacement character apiece; with a, ( and b that
    // makes 7.
    EXPECT_EQ(bad->getStringLength(), 7);
    EXPECT_GT(bad->getContentSize().width, 0.f);
}

TEST_F(LabelTest, Utf8DecodingTable) {
    // Bad input yields one U+FFFD per offending byte. The overlong c0 af would otherwise decode to
    // a slash, and ed a0 80 to the surrogate U+D800. A good case: c3 a9 gives 3 * 64 + 0x29 =
    // 0xE9.
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"", U""},
        {"abc", U"abc"},
        {"\xc3\xa9", U"\u00e9"},
        {"\xe2\x82\xac", U"\u20ac"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"\xc0\xaf", U"\ufffd\ufffd"},           // overlong
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},  // a surrogate
        {"\xe2\x82", U"\ufffd\ufffd"},            // cut short
        {"\x80x", U"\ufffdx"},
    };
    for (const Case& c : cases) {
        auto got = utf8ToCodePoints(c.in);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.out) << c.in;
    }
}
