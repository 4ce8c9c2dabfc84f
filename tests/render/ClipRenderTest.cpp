// Stencil clipping drawn offscreen: what a clip hides, inverted clips, the alpha threshold, nesting.
#include "RenderFixture.h"
#include "engine/ui/Layout.h"
#include "engine/visual/Sprite.h"

namespace {

using rendertest::near;
using rendertest::quadOf;
using rendertest::solidTexture;
using rendertest::str;

// Clip commands are recorded by hand into the renderer, and single pixels or counts of lit pixels
// are then read back from the 200x200 frame. A clip goes through a fixed order: beginClip, the
// quads that shape the stencil, clipStencilDone, the content, endClip. drawClipped wraps that
// order for a single clip; the nesting and left-open tests record their own commands. The last
// test reaches clipping through a Layout in the scene instead, so it draws with draw() rather than
// drawCommands().
class ClipRenderTest : public rendertest::RenderTest {
protected:
    /// Red content over the whole frame, clipped by the stencil quads given.
    void drawClipped(const std::vector<eng::Quad>& stencil, bool inverted, float threshold = 1.f,
                     eng::Texture2D* stencilTexture = nullptr) {
        drawCommands([&](eng::Renderer& r) {
            r.beginClip(nullptr, threshold, inverted);
            eng::Renderer::DrawState st;
            st.texture = stencilTexture;
            r.addQuads(st, stencil.data(), stencil.size());
            // This call divides the two phases: quads added before it only shape the clip, quads
            // added after it are the content being clipped.
            r.clipStencilDone(nullptr);
            const eng::Quad all = quadOf(0, 0, 200, 200, eng::Color4B(255, 0, 0, 255));
            r.addQuads(eng::Renderer::DrawState{}, &all, 1);
            // The clip must end before the green corner is added. The corner lies outside the
            // left-half stencil, so it would be missing from a normal clip that was still in
            // force.
            r.endClip(nullptr);
            // After the clip: drawn unclipped again.
            const eng::Quad corner = quadOf(190, 190, 200, 200, eng::Color4B(0, 255, 0, 255));
            r.addQuads(eng::Renderer::DrawState{}, &corner, 1);
        });
    }
};

TEST_F(ClipRenderTest, AClipShowsItsContentOnlyInsideTheStencil) {
    // The stencil covers x 0..100, so the probes at x 50 and x 150 fall well inside and well
    // outside it.
    drawClipped({quadOf(0, 0, 100, 200)}, false);
    EXPECT_TRUE(near(at(50, 100), 255, 0, 0)) << str(at(50, 100));
    EXPECT_TRUE(near(at(150, 100), 0, 0, 0)) << str(at(150, 100));
    EXPECT_TRUE(near(at(195, 195), 0, 255, 0)) << "drawing after the clip is not clipped";
    // The stencil itself never shows (its white quad is drawn into the stencil only).
    EXPECT_EQ(litPixels(100, 0, 190, 200), 0);
}

TEST_F(ClipRenderTest, AnInvertedClipShowsItsContentOnlyOutsideTheStencil) {
    drawClipped({quadOf(0, 0, 100, 200)}, true);
    EXPECT_TRUE(near(at(50, 100), 0, 0, 0)) << str(at(50, 100));
    EXPECT_TRUE(near(at(150, 100), 255, 0, 0)) << str(at(150, 100));
}

TEST_F(ClipRenderTest, TheAlphaThresholdLeavesOutTheStencilsClearParts) {
    // A stencil picture whose right half is fully transparent.
    std::vector<uint8_t> px(20 * 10 * 4, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Rows are 20 pixels wide although only the first 10 are filled, so the index steps by
            // 20 per row: y 1, x 0 starts at byte 80. The other pixels keep the zeros of the
            // vector, alpha included.
            uint8_t* p = &px[(size_t(y) * 20 + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    auto* half = new eng::Texture2D();
    half->initWithData(px.data(), 20, 10, true);
    half->setAliasTexParameters();
    half->autorelease();
    struct Case {
        float threshold;
        bool inverted;
        bool leftShown, rightShown;
    };
    // The row with threshold 0 shows that a fragment must have more alpha than the threshold,
    // since the clear half has alpha 0 and still does not count. Threshold 1 is the special case
    // that counts everything. The inverted row expects the first row's answers swapped.
    const Case cases[] = {
        {0.5f, false, true, false}, // only the opaque half counts
        {1.f, false, true, true},   // every fragment counts, clear ones too
        {0.f, false, true, false},
        {0.5f, true, false, true},
    };
    for (const Case& c : cases) {
        drawClipped({quadOf(0, 0, 200, 200)}, c.inverted, c.threshold, half);
        EXPECT_EQ(near(at(50, 100), 255, 0, 0), c.leftShown) << "threshold " << c.threshold << " " << str(at(50, 100));
        EXPECT_EQ(near(at(150, 100), 255, 0, 0), c.rightShown) << "threshold " << c.threshold << " " << str(at(150, 100));
    }
}

// The inner clip opens while the outer one is still in force, so its content has to pass both
// stencils. Each quarter of the frame is probed once, which tells an intersection from a union or
// from the inner clip alone.
TEST_F(ClipRenderTest, NestedClipsShowOnlyWhereAllOfThemAllow) {
    drawCommands([](eng::Renderer& r) {
        const eng::Quad left = quadOf(0, 0, 100, 200), top = quadOf(0, 100, 200, 200);
        const eng::Quad all = quadOf(0, 0, 200, 200, eng::Color4B(0, 0, 255, 255));
        const eng::Quad red = quadOf(0, 0, 200, 200, eng::Color4B(255, 0, 0, 255));
        r.beginClip(nullptr, 1.f, false);
        r.addQuads(eng::Renderer::DrawState{}, &left, 1);
        r.clipStencilDone(nullptr);
        r.addQuads(eng::Renderer::DrawState{}, &all, 1); // blue on the left half
        r.beginClip(nullptr, 1.f, false);
        // This stencil spans the full width, so only the outer clip can keep red out of the
        // top-right quarter, which is what the probe at (150, 150) checks.
        r.addQuads(eng::Renderer::DrawState{}, &top, 1);
        r.clipStencilDone(nullptr);
        r.addQuads(eng::Renderer::DrawState{}, &red, 1); // red on the top-left quarter only
        r.endClip(nullptr);
        r.endClip(nullptr);
    });
    EXPECT_TRUE(near(at(50, 150), 255, 0, 0)) << str(at(50, 150));
    EXPECT_TRUE(near(at(50, 50), 0, 0, 255)) << str(at(50, 50));
    EXPECT_TRUE(near(at(150, 150), 0, 0, 0)) << str(at(150, 150));
    EXPECT_TRUE(near(at(150, 50), 0, 0, 0)) << str(at(150, 50));
}

TEST_F(ClipRenderTest, AClipLeftOpenAtTheEndOfAFrameDoesNotClipTheNextFrame) {
    drawCommands([](eng::Renderer& r) {
        const eng::Quad left = quadOf(0, 0, 100, 200);
        r.beginClip(nullptr, 1.f, false);
        // The frame ends here in the stencil phase, with neither clipStencilDone nor endClip
        // recorded. The pixel checked after the second frame is outside this left-half quad, so it
        // would stay black if any of the clip were carried over.
        r.addQuads(eng::Renderer::DrawState{}, &left, 1);
    });
    drawCommands([](eng::Renderer& r) {
        const eng::Quad all = quadOf(0, 0, 200, 200, eng::Color4B(255, 0, 0, 255));
        r.addQuads(eng::Renderer::DrawState{}, &all, 1);
    });
    EXPECT_TRUE(near(at(150, 100), 255, 0, 0)) << str(at(150, 100));
}

TEST_F(ClipRenderTest, AClippingLayoutHidesWhatReachesBeyondIt) {
    auto* layout = eng::ui::Layout::create();
    layout->setContentSize(eng::Size(60.f, 60.f));
    layout->setPosition(eng::Vec2(70.f, 70.f)); // the box 70..130
    layout->setClippingEnabled(true);
    // Centred on (100, 100) and 160 wide, the picture spans 20..180: 50 pixels beyond the box on
    // each side, yet wholly inside the frame. Both lit-pixel counts can therefore be exact, 3600
    // clipped and 25600 unclipped.
    auto* big = eng::Sprite::createWithTexture(solidTexture(160, 160, eng::Color4B(255, 255, 0, 255)));
    big->setPosition(30.f, 30.f); // centred on the box
    layout->addChild(big);
    scene->addChild(layout);
    draw();
    EXPECT_TRUE(near(at(100, 100), 255, 255, 0)) << str(at(100, 100));
    EXPECT_TRUE(near(at(72, 128), 255, 255, 0)) << str(at(72, 128));
    EXPECT_EQ(litPixels(0, 0, 200, 200), 60 * 60);
    layout->setClippingEnabled(false);
    draw();
    EXPECT_EQ(litPixels(0, 0, 200, 200), 160 * 160);
}

} // namespace
