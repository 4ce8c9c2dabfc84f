// Text widgets: the label they answer, sizes that follow the text or a text area, and shrinking to fit.
#include <fstream>

#include "UiFixture.h"
#include "engine/layout/ExtensionData.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

using namespace eng;

namespace {

// Creates text widgets, both directly and from a layout document, and compares their sizes and
// label state with values worked out by hand. Bitmap texts use the tiny font below and blank
// pictures, which a test writes to the writable folder before it creates a widget that names them.
// Widths of system font texts are compared by relation only, wider or narrower, as no exact glyph
// widths are given here. getVirtualRenderer gives the label behind a Text, so a value set on the
// widget can be read back where it takes effect.
const char* kDigitsFont = R"(info face="Digits" size=32 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=0
common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="digits.png"
chars count=2
char id=48 x=0 y=0 width=10 height=20 xoffset=1 yoffset=5 xadvance=12 page=0 chnl=15
char id=49 x=12 y=0 width=6 height=20 xoffset=2 yoffset=5 xadvance=9 page=0 chnl=15
)";

struct TextTest : UiTest {
    void writeText(const std::string& name, const std::string& text) {
        // Binary mode keeps the line ends as written. The temporary stream closes at the end of
        // the statement, so the file is complete before a loader opens it.
        std::ofstream(env.writablePath() + name, std::ios::binary) << text;
    }
};

} // namespace

TEST_F(TextTest, TextAnswersItsLabelAndFollowsTheText) {
    ui::Text* t = ui::Text::create("Hi", "Arial", 24);
    EXPECT_EQ(t->getDescription(), "Label");
    Label* label = t->getVirtualRenderer();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hi");
    EXPECT_EQ(t->getContentSize(), label->getContentSize());
    float shortWidth = t->getContentSize().width;
    t->setString("Hi there, longer");
    EXPECT_GT(t->getContentSize().width, shortWidth);
    // No text area has been set, so the widget takes the size its text renders at.
    EXPECT_EQ(t->getContentSize(), t->getAutoRenderSize());

    t->setTextColor(Color4B(10, 20, 30, 255));
    t->enableOutline(Color4B::BLACK, 2);
    EXPECT_EQ(label->getTextColor(), Color4B(10, 20, 30, 255));
    EXPECT_EQ(label->getOutlineSize(), 2);
    // A screen switches fonts through the label, keeping the size it draws at.
    label->setSystemFontName("Arial");
    // Feeding the rendering size back in must change nothing: 24 goes in and 24 is read again.
    label->setSystemFontSize(label->getRenderingFontSize());
    EXPECT_FLOAT_EQ(label->getRenderingFontSize(), 24.f);
}

TEST_F(TextTest, ShrinkToFitMakesTheFontSmallerUntilTheTextFitsItsArea) {
    const std::string text = "A rather long sentence that cannot fit";
    struct Case {
        bool shrink;
        bool fits;
    };
    // The same long text runs with and without shrinking, so the second case shows that the
    // smaller font comes from the flag and not from the area alone.
    for (Case c : {Case{true, true}, Case{false, false}}) {
        ui::Text* t = ui::Text::create(text, "Arial", 40);
        t->setShrinkToFit(c.shrink);
        // Setting an area also switches the widget from following its text to a fixed size, which
        // the next two checks rely on.
        t->setTextAreaSize(Size(150, 60));
        EXPECT_FALSE(t->isIgnoreContentAdaptWithSize());
        EXPECT_EQ(t->getContentSize(), Size(150, 60));  // the widget keeps its area
        Label* label = t->getVirtualRenderer();
        // No frame is stepped here, so the label is brought up to date by hand before its font
        // size is read.
        label->updateContent();
        if (c.fits) {
            EXPECT_LT(label->getRenderingFontSize(), 40.f);
            // The lower bound catches a search that runs down to nothing instead of stopping at a
            // size that fits.
            EXPECT_GT(label->getRenderingFontSize(), 1.f);
        } else {
            EXPECT_FLOAT_EQ(label->getRenderingFontSize(), 40.f);
        }
        // A short text needs no shrinking.
        t->setString("ok");
        label->updateContent();
        // In the shrinking case the font was below 40 a moment ago, so fitting has to start again
        // from the size asked for, not from the last result.
        EXPECT_FLOAT_EQ(label->getRenderingFontSize(), 40.f) << c.shrink;
    }
    // Back to following the text.
    ui::Text* t = ui::Text::create(text, "Arial", 20);
    t->setTextAreaSize(Size(50, 20));
    t->ignoreContentAdaptWithSize(true);
    // Had the area of 50 x 20 stayed in force, the width would be exactly 50; the 38 characters at
    // size 20 need more.
    EXPECT_GT(t->getContentSize().width, 50.f);
}

TEST_F(TextTest, BitmapFontAndCharacterMapTexts) {
    // The picture has the 64 x 32 the font states; the glyph furthest right, "1", ends at 12 + 6 =
    // 18.
    writePng("digits.png", 64, 32);
    writeText("digits.fnt", kDigitsFont);
    ui::TextBMFont* bm = ui::TextBMFont::create("10", "digits.fnt");
    EXPECT_EQ(bm->getDescription(), "TextBMFont");
    // "1" advances 9 and "0" advances 12, with no kerning in this font. The height is the
    // lineHeight of 40, not the glyph height of 20.
    EXPECT_EQ(bm->getContentSize(), Size(9 + 12, 40));
    bm->setString("1");
    EXPECT_EQ(bm->getContentSize().width, 9.f);
    bm->setFntFile("missing.fnt");  // kept
    EXPECT_EQ(bm->getFntFile(), "digits.fnt");

    writePng("numbers.png", 100, 20);  // ten cells of 10 x 20: "/", then "0" to "8"
    ui::TextAtlas* atlas = ui::TextAtlas::create("/123", "numbers.png", 10, 20, "/");
    EXPECT_EQ(atlas->getDescription(), "TextAtlas");
    EXPECT_EQ(atlas->getString(), "/123");
    EXPECT_EQ(atlas->getContentSize(), Size(40, 20));
    // Cells count up from the start character: "8" is code 56 and "/" is 47, so this is cell 9,
    // the last of the ten.
    atlas->setString("8");
    EXPECT_EQ(atlas->getContentSize(), Size(10, 20));
}

TEST_F(TextTest, LayoutFileTextsKeepTheirCustomPropertyAndFonts) {
    writePng("digits.png", 64, 32);
    writeText("digits.fnt", kDigitsFont);
    writePng("numbers.png", 100, 20);
    // The frame must be in the cache before the layout is loaded, as the button names it; its 120
    // x 50 also decides where the title sits.
    addFrame("btn", 120, 50);
    std::string doc = R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "Node", "children": [
        {"kind": "Text", "name": "txt_tip", "text": "placeholder", "customProperty": "rate_desc_init",
         "fontSize": 30, "textColor": [255, 0, 0], "outline": {"color": [0, 0, 0], "size": 3},
         "areaSize": [200, 40], "shrinkToFit": true, "hAlign": "center", "vAlign": "center"},
        {"kind": "Text", "name": "plain", "text": "x"},
        {"kind": "TextBMFont", "name": "num", "text": "10", "font": "digits.fnt"},
        {"kind": "TextAtlas", "name": "num_extra", "text": "/5", "font": "numbers.png", "itemWidth": 10,
         "itemHeight": 20, "startChar": "/"},
        {"kind": "Button", "name": "btn", "normal": {"frame": "btn"}, "title": {"text": "Go", "fontSize": 22}}
    ]}})";
    // The tree is never added to the scene, so this RefPtr is what holds it through the checks.
    RefPtr<Node> root(LayoutLoader::createNode(Data::fromString(doc)));
    ASSERT_TRUE(root);
    auto* tip = dynamic_cast<ui::Text*>(root->getChildByName("txt_tip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getDescription(), "Label");
    EXPECT_EQ(getCustomProperty(tip), "rate_desc_init");
    EXPECT_EQ(tip->getString(), "placeholder");
    EXPECT_FLOAT_EQ(tip->getFontSize(), 30.f);
    // The document gives three components; alpha is filled in as 255.
    EXPECT_EQ(tip->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(tip->getVirtualRenderer()->getOutlineSize(), 3);
    EXPECT_EQ(tip->getContentSize(), Size(200, 40));
    EXPECT_TRUE(tip->isShrinkToFit());
    EXPECT_EQ(tip->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(getCustomProperty(root->getChildByName("plain")), "");
    // What a screen does with a label's custom property: show the string of that key.
    tip->setString("Do you like the game?");
    EXPECT_EQ(tip->getVirtualRenderer()->getString(), "Do you like the game?");

    EXPECT_EQ(root->getChildByName("num")->getDescription(), "TextBMFont");
    // The same sum as for a widget created in code: 9 + 12 = 21 wide, one line of 40 high.
    EXPECT_EQ(root->getChildByName("num")->getContentSize(), Size(21, 40));
    EXPECT_EQ(root->getChildByName("num_extra")->getContentSize(), Size(20, 20));
    auto* btn = dynamic_cast<ui::Button*>(root->getChildByName("btn"));
    ASSERT_NE(btn->getTitleRenderer(), nullptr);
    EXPECT_EQ(btn->getTitleRenderer()->getString(), "Go");
    // Half of the 120 x 50 frame: the title is centred on the button.
    EXPECT_EQ(btn->getTitleRenderer()->getPosition(), Vec2(60, 25));
}
