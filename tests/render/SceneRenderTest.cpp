// Scenes drawn offscreen, checked by pixel facts: sprites where they are, colour layers, labels,
// programs, draw order, batching, and textures that change.
#include <GLES2/gl2.h>

#include "RenderFixture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/visual/Label.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"

namespace {

using rendertest::near;
using rendertest::solidTexture;
using rendertest::str;

// The fixture behind these tests supplies scene, draw(), at(), litPixels() and renderer().
// GoogleTest builds a new fixture object for each TEST_F, so members do not carry over from one
// test to the next.
class SceneRenderTest : public rendertest::RenderTest {};

TEST_F(SceneRenderTest, ASpriteShowsItsColourWhereItIsAndNowhereElse) {
    auto* sprite = eng::Sprite::createWithTexture(solidTexture(40, 20, eng::Color4B(255, 0, 0, 255)));
    sprite->setPosition(60.f, 150.f); // covers x 40..80, y 140..160
    scene->addChild(sprite);
    draw();
    EXPECT_TRUE(near(at(60, 150), 255, 0, 0)) << str(at(60, 150));
    // The two near-corner samples sit just inside the edges: the sprite fills pixel columns 40 to
    // 79 and rows 140 to 159, so a shift of two pixels in either direction darkens one of them.
    EXPECT_TRUE(near(at(41, 141), 255, 0, 0)) << str(at(41, 141));
    EXPECT_TRUE(near(at(78, 158), 255, 0, 0)) << str(at(78, 158));
    // Just outside each side, and the mirror image (a flipped axis would put it there).
    for (auto [x, y] : {std::pair{60, 138}, {60, 162}, {38, 150}, {82, 150}, {60, 50}, {140, 150}})
        EXPECT_TRUE(near(at(x, y), 0, 0, 0)) << x << "," << y << " " << str(at(x, y));
    // The samples only probe points. Counting 800 lit pixels over the whole frame also catches an
    // extra or lost row or column between them.
    EXPECT_EQ(litPixels(0, 0, 200, 200), 40 * 20);
}

TEST_F(SceneRenderTest, TheDesignIsScaledOntoTheFrame) {
    eng::Director::resetForTests();
    // open() takes the frame first and the design second. The scale is the smaller of 100 / 200
    // and 150 / 200, so 0.5; the design then fills 100 x 100 pixels, and the 50 rows left over
    // split into two bars of 25.
    open(eng::Size(100.f, 150.f), eng::Size(200.f, 200.f)); // show-all: half scale, bars above and below
    auto* sprite = eng::Sprite::createWithTexture(solidTexture(20, 20, eng::Color4B(0, 255, 0, 255)));
    sprite->setPosition(150.f, 150.f);
    scene->addChild(sprite);
    draw();
    // Design (150, 150) is frame (75, 25 + 75): the design rectangle sits 25 pixels up.
    EXPECT_TRUE(near(at(75, 100), 0, 255, 0)) << str(at(75, 100));
    // At half scale the 20 x 20 sprite is 10 x 10 pixels. Counting over the whole frame also
    // proves that the bars stay black.
    EXPECT_EQ(litPixels(0, 0, 100, 150), 10 * 10);
    // This is where the sprite would land with both axes flipped: 100 - 75 = 25 and 150 - 100 =
    // 50.
    EXPECT_TRUE(near(at(25, 50), 0, 0, 0));
}

TEST_F(SceneRenderTest, AColourLayerFillsWithItsColourAndOpacity) {
    // The layers grow from the bottom-left corner: white takes the lower half, blue the left half.
    // The frame so falls into four quarters, white alone, blue over white, blue over black and
    // nothing, with one sample in each.
    auto* back = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 200.f, 100.f);
    auto* blue = eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 100.f, 200.f);
    // 128 / 255 is about 0.502. Over white, red and green keep 255 x 0.498 = 127 while blue stays
    // full; over black, blue reaches 255 x 0.502 = 128.
    blue->setOpacity(128);
    scene->addChild(back);
    scene->addChild(blue);
    draw();
    EXPECT_TRUE(near(at(150, 50), 255, 255, 255)) << str(at(150, 50)); // white alone
    EXPECT_TRUE(near(at(50, 50), 127, 127, 255)) << str(at(50, 50));    // half blue over white
    EXPECT_TRUE(near(at(50, 150), 0, 0, 128)) << str(at(50, 150));      // half blue over black
    EXPECT_TRUE(near(at(150, 150), 0, 0, 0)) << str(at(150, 150));
}

TEST_F(SceneRenderTest, TintAndOpacityOfASpriteBlendOverWhatLiesBelow) {
    scene->addChild(eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 200.f, 200.f));
    // A white texture makes the texel times the tint equal to the tint itself. Half-opaque green
    // over white then gives 255 in green and 127 in the other two channels.
    auto* sprite = eng::Sprite::createWithTexture(solidTexture(50, 50, eng::Color4B::WHITE));
    sprite->setPosition(100.f, 100.f);
    sprite->setColor(eng::Color3B(0, 255, 0));
    sprite->setOpacity(128);
    scene->addChild(sprite);
    draw();
    EXPECT_TRUE(near(at(100, 100), 127, 255, 127)) << str(at(100, 100));
}

TEST_F(SceneRenderTest, LaterSiblingsDrawOnTopAndZOrderOverridesArrival) {
    auto* red = eng::Sprite::createWithTexture(solidTexture(60, 60, eng::Color4B(255, 0, 0, 255)));
    auto* blue = eng::Sprite::createWithTexture(solidTexture(60, 60, eng::Color4B(0, 0, 255, 255)));
    red->setPosition(80.f, 100.f);
    blue->setPosition(120.f, 100.f); // overlap: x 90..110
    scene->addChild(red);
    scene->addChild(blue);
    draw();
    EXPECT_TRUE(near(at(100, 100), 0, 0, 255)) << str(at(100, 100));
    // The order changes after a frame has already been drawn and without adding the node again, so
    // the next draw has to pick up the new z. Red now comes after blue even though it was added
    // first.
    red->setLocalZOrder(5);
    draw();
    EXPECT_TRUE(near(at(100, 100), 255, 0, 0)) << str(at(100, 100));
}

TEST_F(SceneRenderTest, ALabelDrawsItsGlyphsInsideItsBox) {
    auto* label = eng::Label::createWithSystemFont("Tessarin 123", "Arial", 28.f);
    ASSERT_NE(label, nullptr);
    label->setPosition(100.f, 100.f);
    scene->addChild(label);
    draw();
    const eng::Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 40.f);
    // int() cuts off the fraction, so the box is widened by a pixel or two on each side to take in
    // soft glyph edges. litPixels() is given two corners here, not a corner and a size, and they
    // are clamped to the 200 pixel frame.
    const int x0 = int(box.getMinX()) - 1, y0 = int(box.getMinY()) - 1;
    const int x1 = int(box.getMaxX()) + 2, y1 = int(box.getMaxY()) + 2;
    const int inside = litPixels(std::max(0, x0), std::max(0, y0), std::min(200, x1), std::min(200, y1));
    // Text covers a good part of its box, but far from all of it; nothing outside.
    const int area = int(box.size.width * box.size.height);
    // The bounds tell text from the two likely failures: an empty texture lights nothing, and a
    // solid quad lights the whole box. For a box of 160 x 30 = 4800 pixels, the count must lie
    // above 240 and below 3600.
    EXPECT_GT(inside, area / 20) << "the label drew " << inside << " pixels in a box of " << area;
    EXPECT_LT(inside, area * 3 / 4);
    // Equal counts for the frame and the box mean that no pixel is lit outside the box.
    EXPECT_EQ(litPixels(0, 0, 200, 200), inside);
}

TEST_F(SceneRenderTest, TheGreyscaleProgramTurnsAColouredSpriteGrey) {
    auto* plain = eng::Sprite::createWithTexture(solidTexture(40, 40, eng::Color4B(255, 0, 0, 255)));
    auto* grey = eng::Sprite::createWithTexture(solidTexture(40, 40, eng::Color4B(255, 0, 0, 255)));
    // Both sprites have the same red pixels and differ only in their program, so the grey can come
    // from nothing else. Full red gives 0.299 x 255 = 76 in each channel.
    grey->setGLProgram(eng::GLProgramCache::getInstance()->getGLProgram(eng::GLProgram::SHADER_UI_GRAYSCALE));
    plain->setPosition(50.f, 100.f);
    grey->setPosition(150.f, 100.f);
    scene->addChild(plain);
    scene->addChild(grey);
    draw();
    EXPECT_TRUE(near(at(50, 100), 255, 0, 0)) << str(at(50, 100));
    // Red's luminance: 0.299 of full.
    EXPECT_TRUE(near(at(150, 100), 76, 76, 76)) << str(at(150, 100));
}

TEST_F(SceneRenderTest, ACustomProgramGetsItsUniformsAndOneGLRefusesIsNotMade) {
    // u_PMatrix is the one transform applied. a_color is declared but not read, so a sprite's own
    // tint has no say in the colour; that comes from the uniforms and the texture's alpha.
    const std::string vert = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying vec2 v_texCoord;
void main() { gl_Position = u_PMatrix * a_position; v_texCoord = a_texCoord; }
)";
    const std::string frag = R"(precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform float u_strength;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord).a * u_tint * u_strength; }
)";
    eng::GLProgram* tint = eng::GLProgram::createWithByteArrays(vert, frag);
    ASSERT_NE(tint, nullptr);
    EXPECT_TRUE(tint->isLinked());
    // GL never gives the name 0 to a program it has created, so a non-zero handle shows that a
    // real GL object stands behind the wrapper.
    EXPECT_NE(tint->getBackendHandle(), 0u);
    // Set on the program itself, this is the value sprite a draws with, since a sets no u_strength
    // of its own; b overrides it below with 0.5.
    tint->setUniformFloat("u_strength", 1.f);
    // Passes a syntax check but not GL's compiler: an undeclared variable.
    eng::GLProgram* broken = eng::GLProgram::createWithByteArrays(vert, "void main() { gl_FragColor = nothing; }");
    EXPECT_EQ(broken, nullptr);
    EXPECT_TRUE(env.logContains("does not build"));

    auto* a = eng::Sprite::createWithTexture(solidTexture(40, 40, eng::Color4B::WHITE));
    auto* b = eng::Sprite::createWithTexture(solidTexture(40, 40, eng::Color4B::WHITE));
    // The program is assigned before the state is fetched, so that the uniform values set below go
    // with this program.
    a->setGLProgram(tint);
    b->setGLProgram(tint);
    a->getGLProgramState()->setUniformVec4("u_tint", eng::Vec4{0.f, 1.f, 0.f, 1.f});
    b->getGLProgramState()->setUniformVec4("u_tint", eng::Vec4{1.f, 0.f, 1.f, 1.f});
    b->getGLProgramState()->setUniformFloat("u_strength", 0.5f);
    a->setPosition(50.f, 100.f);
    b->setPosition(150.f, 100.f);
    scene->addChild(a);
    scene->addChild(b);
    draw();
    // Each sprite keeps its own values over the shared program (so the two are not one batch).
    EXPECT_TRUE(near(at(50, 100), 0, 255, 0)) << str(at(50, 100));
    // The shader puts out (0.5, 0, 0.5) with alpha 0.5. A result of 128 means the colour is
    // blended as already multiplied by alpha; multiplying once more would leave 64.
    EXPECT_TRUE(near(at(150, 100), 128, 0, 128)) << str(at(150, 100));
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2);
}

TEST_F(SceneRenderTest, SpritesSharingATextureDrawInOneCallAndKeepTheirOrder) {
    eng::Texture2D* shared = solidTexture(8, 8, eng::Color4B(255, 255, 0, 255));
    for (int i = 0; i < 50; ++i) {
        auto* s = eng::Sprite::createWithTexture(shared);
        // Centres step by 3 pixels while the sprites are 8 wide, so each one overlaps the next by
        // 5. The last centre is at 10 + 147 = 157 and 20 + 147 = 167.
        s->setPosition(10.f + 3.f * i, 20.f + 3.f * i);
        scene->addChild(s);
    }
    draw();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1);
    // The command count stays at 50 while the calls drop to 1: merging happens between the queued
    // commands and GL, not by queuing fewer sprites.
    EXPECT_EQ(renderer().lastFrameStats().drawCommands, 50);
    EXPECT_TRUE(near(at(10, 20), 255, 255, 0));
    EXPECT_TRUE(near(at(157, 167), 255, 255, 0));

    // Two textures in turn cannot merge: one call each, and the last one drawn is on top.
    eng::Texture2D* other = solidTexture(8, 8, eng::Color4B(0, 255, 255, 255));
    int n = 0;
    // n counts sprites only and goes up at each one, so the 2nd, 4th and so on to the 50th turn
    // cyan, and no two neighbours share a texture.
    for (eng::Node* child : scene->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(child); s && (n++ % 2)) s->setTexture(other);
    draw();
    // The sample below at (155, 165) lies in both of the last sprites: in x the 49th covers 150 to
    // 158 and the 50th 153 to 161.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 50);
    // The 50th sprite (cyan) covers the 49th where they overlap.
    EXPECT_TRUE(near(at(10 + 3 * 49 - 2, 20 + 3 * 49 - 2), 0, 255, 255)) << str(at(155, 165));
}

TEST_F(SceneRenderTest, AChangedTextureIsUploadedAgainAndAnUnchangedOneIsNot) {
    eng::Texture2D* texture = solidTexture(4, 4, eng::Color4B(255, 0, 0, 255));
    auto* sprite = eng::Sprite::createWithTexture(texture);
    sprite->setPosition(100.f, 100.f);
    // At scale 10 each texel becomes a 10 x 10 block and the sprite covers 80 to 120 on both axes.
    sprite->setScale(10.f);
    scene->addChild(sprite);
    draw();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 1);
    draw();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 0);
    // Glyph atlases grow this way: a part of the pixels rewritten.
    std::vector<uint8_t> px(2 * 2 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 0, px[i + 1] = 0, px[i + 2] = 255, px[i + 3] = 255;
    // Row 0 of the pixel data is the top of the picture, while at() counts y from the bottom, so
    // the patch shows up at x 80..100, y 100..120.
    ASSERT_TRUE(texture->updateWithData(px.data(), 0, 0, 2, 2)); // the top-left quarter
    draw();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 1);
    // Both samples are centres of corner texels, well away from the line at 100 where texture
    // filtering could mix red and blue.
    EXPECT_TRUE(near(at(85, 115), 0, 0, 255)) << str(at(85, 115));  // top-left: now blue
    EXPECT_TRUE(near(at(115, 85), 255, 0, 0)) << str(at(115, 85));  // bottom-right: still red
}

TEST_F(SceneRenderTest, ACustomCommandDrawsWithGLAndTheSceneGoesOnAfterIt) {
    struct Probe : eng::Node {
        void draw(eng::Renderer* r, const eng::AffineTransform& t) override {
            r->addCustom(this, "probe", [](eng::Renderer&, const eng::RenderCommand&) {
                // glClear ignores the viewport but obeys the scissor box. Without the box the
                // whole frame would turn magenta.
                glEnable(GL_SCISSOR_TEST);
                glScissor(0, 0, 20, 20);
                glClearColor(1.f, 0.f, 1.f, 1.f);
                glClear(GL_COLOR_BUFFER_BIT);
                // Left on, the scissor would clip the sprite drawn next, which lies outside the 20
                // x 20 corner.
                glDisable(GL_SCISSOR_TEST);
                // Leaves no program bound on purpose: the sprite after the probe shows up only if
                // the renderer binds its own program again instead of relying on what it bound
                // earlier.
                glUseProgram(0);
            }, t);
        }
    };
    auto* probe = new Probe();
    // new leaves one reference with the caller. autorelease() hands it to the pool, and the scene
    // holds the node from then on.
    probe->autorelease();
    scene->addChild(probe);
    auto* after = eng::Sprite::createWithTexture(solidTexture(20, 20, eng::Color4B(0, 255, 0, 255)));
    after->setPosition(100.f, 100.f);
    scene->addChild(after);
    draw();
    EXPECT_TRUE(near(at(5, 5), 255, 0, 255)) << str(at(5, 5));
    EXPECT_TRUE(near(at(100, 100), 0, 255, 0)) << str(at(100, 100));
}

TEST_F(SceneRenderTest, AStripAndIndexedTrianglesDraw) {
    drawCommands([](eng::Renderer& r) {
        const eng::Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
        // A strip forms its triangles from vertices 0, 1, 2 and then 1, 2, 3, so the corners run
        // in a zigzag. Listed around the edge of the square, they would leave part of it unfilled.
        const eng::Vertex strip[] = {{eng::Vec2(0, 0), red, {}}, {eng::Vec2(50, 0), red, {}},
                                     {eng::Vec2(0, 50), red, {}}, {eng::Vec2(50, 50), red, {}}};
        r.addTriangleStrip(eng::Renderer::DrawState{}, strip, 4);
        // The long side runs along x + y = 300. The sample at (110, 110) adds up to 220 and is
        // inside; (190, 190) adds up to 380 and is outside.
        const eng::Vertex tri[] = {{eng::Vec2(100, 100), green, {}}, {eng::Vec2(200, 100), green, {}},
                                   {eng::Vec2(100, 200), green, {}}};
        const uint16_t idx[] = {0, 1, 2};
        r.addTriangles(eng::Renderer::DrawState{}, tri, 3, idx, 3);
    });
    EXPECT_TRUE(near(at(25, 25), 255, 0, 0)) << str(at(25, 25));
    EXPECT_TRUE(near(at(110, 110), 0, 255, 0)) << str(at(110, 110));
    EXPECT_TRUE(near(at(190, 190), 0, 0, 0)) << str(at(190, 190)); // beyond the diagonal
    // A strip joined by mistake to the triangle's vertices would link (50, 50) with (100, 100)
    // straight through this point.
    EXPECT_TRUE(near(at(75, 75), 0, 0, 0));
}

} // namespace

#include "engine/platform/FileUtils.h"
#include "framework/ui/CustomShader.h"

namespace {

TEST_F(SceneRenderTest, TheGamesPackagedShadersBuildWithGLAndItsGreyscaleTurnsColourGrey) {
    // Must come before the first shader getter, so that the packaged files can be found when the
    // programs are built.
    eng::FileUtils::getInstance()->addSearchPath(std::string(TESSARIN_RESOURCES_DIR) + "/");
    for (eng::GLProgram* p : {CustomShader::getHighLight(), CustomShader::getBlur(), CustomShader::getSnowBar(),
                              CustomShader::getGrayScale()}) {
        ASSERT_NE(p, nullptr);
        // The normal program would pass the null, link and handle checks just as well, so only
        // this comparison shows that the shader asked for was really built.
        EXPECT_NE(p, CustomShader::getNormal()) << p->getName() << ": " << p->getProgramLog();
        EXPECT_TRUE(p->isLinked()) << p->getName();
        EXPECT_NE(p->getBackendHandle(), 0u) << p->getName();
    }
    auto* sprite = eng::Sprite::createWithTexture(solidTexture(40, 40, eng::Color4B(0, 0, 255, 255)));
    sprite->setGLProgram(CustomShader::getGrayScale());
    sprite->setPosition(100.f, 100.f);
    // Blue starts at 200 rather than 255 to leave room for a lift, and red starts at 0, so any red
    // in the result comes from the shader.
    auto* lit = eng::Sprite::createWithTexture(solidTexture(40, 40, eng::Color4B(0, 0, 200, 255)));
    lit->setGLProgram(CustomShader::getHighLight());
    lit->setPosition(40.f, 40.f);
    scene->addChild(sprite);
    scene->addChild(lit);
    draw();
    // Blue's luminance: 0.114 of full.
    EXPECT_TRUE(near(at(100, 100), 29, 29, 29)) << str(at(100, 100));
    // The highlight lifts every channel towards white.
    const eng::Color4B h = at(40, 40);
    EXPECT_GT(h.r, 60) << str(h);
    EXPECT_GT(h.b, 200) << str(h);
}

} // namespace
