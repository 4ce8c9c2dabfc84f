// What sprites record: quads in world space in drawing order, hidden nodes absent, cascaded colour and
// opacity, atlas frames turned and trimmed, flips, and per-sprite programs with their uniforms.
#include <gtest/gtest.h>

#include "VisualFixtures.h"
#include "engine/app/GLView.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"

using namespace eng;

namespace {

// Runs sprites through a real director step and inspects the commands a NullRenderer recorded, so
// drawing is checked as data and not as pixels. Each test puts nodes under the running scene,
// calls frame(), and looks up a command by the node that issued it. A change to a node shows up
// only in the commands of the next frame, so tests step again and fetch the command anew after
// each change. Atlas tests also read a sprite's local quad directly, which needs no frame.
struct SpriteDrawTest : ::testing::Test {
    void SetUp() override {
        // The picture is deliberately not square, so swapped axes or a missed rotation show up in
        // the bounds.
        visuals_test::writePng(env, "img/w.png", 10, 20);
        visuals_test::writePng(env, "img/half.png", 4, 4, 255, 255, 255, 128);
        director->setRenderer(&renderer);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    // The renderer is a member of the fixture while the director is reached through a shared
    // instance, so the director must let go of it before the fixture is destroyed.
    void TearDown() override { director->setRenderer(nullptr); }
    void frame() { director->step(1.f / 60.f); }

    harness::TestEnvironment env;
    Director* director = Director::getInstance();
    NullRenderer renderer;
    Scene* scene = nullptr;
};

// Scaling, rotation and texture divisions leave rounding errors, so positions and texture
// coordinates are compared with a small tolerance.
bool near(const Vec2& a, const Vec2& b) { return a.fuzzyEquals(b, 1e-4f); }

} // namespace

TEST_F(SpriteDrawTest, CommandsFollowDrawingOrderAndSkipHiddenNodes) {
    Sprite* back = Sprite::create("img/w.png");
    Sprite* front = Sprite::create("img/w.png");
    Sprite* below = Sprite::create("img/half.png");  // a child under its parent
    Sprite* hidden = Sprite::create("img/w.png");
    Sprite* hiddenChild = Sprite::create("img/w.png");
    Node* plain = Node::create();
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    back->addChild(below, -1);
    scene->addChild(plain);
    scene->addChild(hidden, 3);
    // The child is itself visible; it must stay out of the list because its parent is hidden.
    hidden->addChild(hiddenChild);
    hidden->setVisible(false);
    frame();
    // Z-order sorts siblings only: back (1) comes before front (2), and below (-1) is drawn just
    // before its own parent. The plain node records nothing.
    EXPECT_EQ(renderer.drawnNodes(), (std::vector<const Node*>{below, back, front}));
    EXPECT_EQ(renderer.commandKinds(), (std::vector<std::string>{"quads", "quads", "quads"}));
    Texture2D* w = TextureCache::getInstance()->getTextureForKey("img/w.png");
    // Index 1 is back, since below with its own picture comes first.
    EXPECT_EQ(renderer.drawnTextures()[1], w);
    EXPECT_EQ(renderer.commandOf(front)->program.get(),
              GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    // Z-orders change at run time.
    front->setLocalZOrder(0);
    frame();
    // front at 0 now precedes back at 1, and below still travels with its parent. front ties with
    // the plain node at 0, but that node draws nothing, so the tie cannot show here.
    EXPECT_EQ(renderer.drawnNodes(), (std::vector<const Node*>{front, below, back}));
}

TEST_F(SpriteDrawTest, QuadsAreInWorldSpaceThroughEveryAncestor) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2.f);
    scene->addChild(root);
    Sprite* s = Sprite::create("img/w.png");  // 10 x 20, anchored at its centre
    s->setPosition(5, 5);
    root->addChild(s);
    frame();
    const RenderCommand* c = renderer.commandOf(s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->vertexCount, 4u);
    EXPECT_EQ(c->indexCount, 6u);
    Rect r = renderer.boundsOf(*c);
    // Centred on (5, 5), the 10 x 20 sprite starts at (0, -5) in its parent. Doubled, that is (0,
    // -10), and moved by (100, 50) it lands at (100, 40).
    EXPECT_TRUE(near(r.origin, Vec2(100 + 2 * (5 - 5), 50 + 2 * (5 - 10)))) << r.origin.x << "," << r.origin.y;
    EXPECT_EQ(r.size, Size(20, 40));
    const Vertex* v = renderer.verticesOf(*c);
    EXPECT_TRUE(near(v[0].texCoord, Vec2(0, 1)));  // bottom-left shows the picture's last row
    EXPECT_TRUE(near(v[3].texCoord, Vec2(1, 0)));

    s->setRotation(90.f);  // clockwise: the sprite now lies 40 wide and 20 high on screen
    frame();
    r = renderer.boundsOf(*renderer.commandOf(s));
    // The size is wrapped in a Vec2 to use the tolerant comparison, as a rotation seldom gives
    // exact whole numbers.
    EXPECT_TRUE(near(Vec2(r.size.width, r.size.height), Vec2(40, 20)));
}

TEST_F(SpriteDrawTest, ColourAndOpacityCascadeWhenSwitchedOnAndArePremultiplied) {
    Node* parent = Node::create();
    // Both cascades are switched on explicitly, and on the parent: it decides whether its children
    // inherit.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 255));
    scene->addChild(parent);
    Sprite* child = Sprite::create("img/w.png");
    child->setColor(Color3B(255, 128, 0));
    parent->addChild(child);
    Sprite* alone = Sprite::create("img/w.png");
    alone->setOpacity(255);
    scene->addChild(alone);
    frame();
    // (255, 128, 0) × (255, 0, 255) = (255, 0, 0), at opacity 128: premultiplied to (128, 0, 0, 128).
    EXPECT_EQ(renderer.colorOf(*renderer.commandOf(child)), Color4B(128, 0, 0, 128));
    EXPECT_EQ(renderer.colorOf(*renderer.commandOf(alone)), Color4B(255, 255, 255, 255));

    // Only opacity stops cascading. The parent's colour still removes the child's green, so the
    // child is pure red at its own full opacity.
    parent->setCascadeOpacityEnabled(false);
    frame();
    EXPECT_EQ(renderer.colorOf(*renderer.commandOf(child)), Color4B(255, 0, 0, 255));
    child->setOpacity(0);  // invisible but still drawn: a fade-in starts from there
    frame();
    // Premultiplying by zero clears the colour channels too. The command must still exist, unlike
    // for a node hidden with setVisible(false).
    EXPECT_EQ(renderer.colorOf(*renderer.commandOf(child)), Color4B(0, 0, 0, 0));
}

TEST_F(SpriteDrawTest, AtlasFramesTurnedAndTrimmedDrawWhereTheyBelong) {
    visuals_test::writePng(env, "t/atlas.png", 100, 50);
    // The numbers after each name are x, y, width and height, then whether the frame is turned,
    // the trim offset and the untrimmed size.
    visuals_test::writeFile(env, "t/atlas.plist",
                            visuals_test::atlasText({{"upright.png", 10, 0, 20, 10, false, 2, -1, 30, 20},
                                                     {"turned.png", 50, 10, 20, 10, true}},
                                                    100, 50));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("t/atlas.plist"));

    Sprite* up = Sprite::createWithSpriteFrameName("upright.png");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->getContentSize(), Size(30, 20));  // the untrimmed size
    EXPECT_EQ(up->getSpriteFrameName(), "upright.png");
    // Trimmed 20 x 10 inside 30 x 20, its centre 2 right and 1 down of the original's centre.
    EXPECT_TRUE(near(up->getOffsetPosition(), Vec2(2 + 5, -1 + 5)));
    const Quad& q = up->getQuad();
    // The region spans x 10 to 30 and y 0 to 10 of a 100 x 50 atlas, so its left edge is 10/100
    // and its bottom edge 10/50. Texture v grows downwards, which gives the bottom corners the
    // larger value.
    EXPECT_TRUE(near(q.bl.texCoord, Vec2(0.1f, 0.2f)));
    EXPECT_TRUE(near(q.tr.texCoord, Vec2(0.3f, 0.0f)));
    up->setFlippedX(true);
    // Flipping mirrors the trim offset as well as the picture: 2 becomes -2, so x goes from 7 to
    // 3. Otherwise a trimmed picture would shift inside its untrimmed box when flipped.
    EXPECT_TRUE(near(up->getOffsetPosition(), Vec2(-2 + 5, -1 + 5)));
    EXPECT_TRUE(near(up->getQuad().bl.texCoord, Vec2(0.3f, 0.2f)));

    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isTextureRectRotated());
    // The size is that of the upright picture, not of the 10 x 20 region it occupies in the atlas.
    EXPECT_EQ(turned->getContentSize(), Size(20, 10));
    // Stored a quarter turn clockwise in a 10 x 20 region at (50, 10).
    const Quad& t = turned->getQuad();
    // The region covers u 0.5 to 0.6 and v 0.2 to 0.6. The sprite's bottom-left corner sits at the
    // region's top-left, and going right along the sprite means going down the atlas.
    EXPECT_TRUE(near(t.bl.texCoord, Vec2(0.5f, 0.2f)));
    EXPECT_TRUE(near(t.br.texCoord, Vec2(0.5f, 0.6f)));
    EXPECT_TRUE(near(t.tl.texCoord, Vec2(0.6f, 0.2f)));
    EXPECT_TRUE(near(t.tr.texCoord, Vec2(0.6f, 0.6f)));
    // Only the texture coordinates are turned; the corner positions stay those of an upright 20 x
    // 10 sprite.
    EXPECT_TRUE(near(t.tr.position, Vec2(20, 10)));

    // A missing frame keeps the picture and says so.
    turned->setSpriteFrame("none.png");
    EXPECT_TRUE(env.logContains("no sprite frame named 'none.png'"));
    EXPECT_EQ(turned->getSpriteFrameName(), "turned.png");
    // Creating from a missing name gives null, whereas switching an existing sprite to one leaves
    // it unchanged.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
    // Switching frames by name.
    turned->setSpriteFrame("upright.png");
    // The turned flag and the size must follow the new frame, or the upright picture would be
    // sampled sideways.
    EXPECT_FALSE(turned->isTextureRectRotated());
    EXPECT_EQ(turned->getContentSize(), Size(30, 20));
    EXPECT_TRUE(turned->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("upright.png")));
}

TEST_F(SpriteDrawTest, EachSpriteKeepsItsOwnProgramAndUniforms) {
    GLProgram* grey = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_UI_GRAYSCALE);
    ASSERT_NE(grey, nullptr);
    Sprite* a = Sprite::create("img/w.png");
    Sprite* b = Sprite::create("img/w.png");
    Sprite* plainSprite = Sprite::create("img/w.png");
    a->setGLProgram(grey);
    b->setGLProgram(grey);
    // Uniforms are set after the program, on the state the sprite holds for it. Both sprites use
    // the same program, so a value stored there instead would leak from one to the other.
    a->getGLProgramState()->setUniformFloat("u_amount", 0.25f);
    b->getGLProgramState()->setUniformVec4("u_tint", Vec4{1, 0, 0, 1});
    a->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(plainSprite);
    frame();
    const RenderCommand* ca = renderer.commandOf(a);
    const RenderCommand* cb = renderer.commandOf(b);
    EXPECT_EQ(ca->program.get(), grey);
    ASSERT_TRUE(ca->uniforms);
    EXPECT_EQ(ca->uniforms->at("u_amount").f, 0.25f);
    EXPECT_EQ(ca->uniforms->count("u_tint"), 0u);
    // The extra parentheses are needed because commas inside braces would otherwise split the
    // macro's arguments.
    EXPECT_EQ(cb->uniforms->at("u_tint").v4, (Vec4{1, 0, 0, 1}));
    EXPECT_EQ(ca->blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(cb->blend, BlendFunc::ALPHA_PREMULTIPLIED);
    // The two share texture and program but differ in both uniforms and blend function.
    EXPECT_FALSE(ca->canBatchWith(*cb));
    // Sprites of one texture, program, uniforms and blend can be batched.
    const RenderCommand* cp = renderer.commandOf(plainSprite);
    Sprite* twin = Sprite::create("img/w.png");
    scene->addChild(twin);
    frame();
    // Both commands are looked up after the second frame, as the twin had none in the first.
    EXPECT_TRUE(renderer.commandOf(plainSprite)->canBatchWith(*renderer.commandOf(twin)));
    (void)cp;
}

TEST_F(SpriteDrawTest, SpritesWithoutATextureDrawTheirRectangleInTheirColour) {
    Sprite* none = Sprite::create();
    scene->addChild(none);
    frame();
    // With neither a texture nor a rectangle there is no area to fill, so no command is recorded
    // at all.
    EXPECT_EQ(renderer.drawCount(), 0u);
    none->setTextureRect(Rect(0, 0, 8, 6));
    none->setColor(Color3B(0, 255, 0));
    frame();
    const RenderCommand* c = renderer.commandOf(none);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->texture.get(), nullptr);
    // Without a texture the sprite falls back to the program that uses only position and colour.
    EXPECT_EQ(c->program.get(), GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR));
    EXPECT_EQ(renderer.boundsOf(*c).size, Size(8, 6));
    EXPECT_EQ(renderer.colorOf(*c), Color4B(0, 255, 0, 255));
}
