// Atlases: frames by name, the atlas of each frame, removal by atlas, and damaged atlases adding nothing.
#include <gtest/gtest.h>

#include "VisualFixtures.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"

using namespace eng;
using visuals_test::atlasText;
using visuals_test::FrameSpec;

namespace {

// Writes small atlases and their pictures to the test environment, loads them into the sprite
// frame cache and checks which frames, textures and owners result. A load parses the plist, finds
// the texture beside it and registers each frame by name, or else registers nothing and logs why.
// Setup only writes the files, so each test chooses what to load and in which order. The two
// atlases share one frame name on purpose, which makes ownership visible when atlases are loaded
// and removed. Reference counts on the texture show who still holds it.
struct SpriteFrameCacheTest : ::testing::Test {
    void SetUp() override {
        visuals_test::writePng(env, "textures/home.png", 64, 32);
        // The shared frame is 10 x 20 but turned, so it takes up a 20 x 10 region of this atlas.
        visuals_test::writeFile(env, "textures/home.plist",
                                atlasText({{"img/home/play.png", 0, 0, 20, 10},
                                           {"img/home/star.png", 20, 0, 12, 12, false, 1, -2, 16, 16},
                                           {"img/common/shared.png", 40, 0, 10, 20, true}},
                                          64, 32, "home.png"));
        visuals_test::writePng(env, "textures/game.png", 32, 32);
        // Here the shared name stands for a different, upright 8 x 8 frame, so the two definitions
        // cannot be confused.
        visuals_test::writeFile(env, "textures/game.plist",
                                atlasText({{"img/game/board.png", 0, 0, 32, 32}, {"img/common/shared.png", 0, 0, 8, 8}},
                                          32, 32, "game.png"));
    }
    harness::TestEnvironment env;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
};

} // namespace

TEST_F(SpriteFrameCacheTest, AtlasFramesCarryTheirRectangleTrimAndAtlas) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile("textures/home.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("textures/home.plist"));
    EXPECT_EQ(frames->getFrameCount(), 3u);
    SpriteFrame* star = frames->getSpriteFrameByName("img/home/star.png");
    ASSERT_NE(star, nullptr);
    // The rectangle is the trimmed 12 x 12 area in the atlas; the 16 x 16 below is the picture
    // before trimming.
    EXPECT_EQ(star->getRect(), Rect(20, 0, 12, 12));
    EXPECT_EQ(star->getOffset(), Vec2(1, -2));
    EXPECT_EQ(star->getOriginalSize(), Size(16, 16));
    EXPECT_FALSE(star->isRotated());
    EXPECT_TRUE(frames->getSpriteFrameByName("img/common/shared.png")->isRotated());
    // The texture is the atlas's stem with ".png", cached, and held by each frame.
    Texture2D* t = textures->getTextureForKey("textures/home.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(star->getTexture(), t);
    // One reference is the texture cache's and three belong to the frames.
    EXPECT_EQ(t->getReferenceCount(), 1u + 3u);
    EXPECT_EQ(frames->getAtlasOfFrame("img/home/play.png"), "textures/home.plist");
    EXPECT_TRUE(frames->isSpriteFrameExist("img/home/play.png"));
    EXPECT_FALSE(frames->isSpriteFrameExist("img/home/none.png"));
    EXPECT_EQ(frames->getSpriteFrameByName("img/home/none.png"), nullptr);
    // A second load reads nothing again.
    EXPECT_TRUE(frames->addSpriteFramesWithFile("textures/home.plist"));
    // Had the second load built new frames beside the old ones, the count would have risen above
    // 4.
    EXPECT_EQ(t->getReferenceCount(), 4u);
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasTakesOnlyTheFramesItStillOwns) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile("textures/home.plist"));
    // The order matters: the atlas loaded last owns a name that both define.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("textures/game.plist"));
    // The later atlas took the shared name over.
    EXPECT_EQ(frames->getAtlasOfFrame("img/common/shared.png"), "textures/game.plist");
    // The home atlas defines three frames but now lists two, because the shared one has changed
    // owner.
    EXPECT_EQ(frames->getFrameNamesOfAtlas("textures/home.plist"),
              (std::vector<std::string>{"img/home/play.png", "img/home/star.png"}));

    // This raw pointer stays valid after the atlas is removed only because the texture cache and
    // the sprite both hold the texture.
    Texture2D* home = textures->getTextureForKey("textures/home.png");
    RefPtr<Sprite> shown(Sprite::createWithSpriteFrameName("img/home/play.png"));
    frames->removeSpriteFramesFromFile("textures/home.plist");
    EXPECT_FALSE(frames->isSpriteFrameExist("img/home/play.png"));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("textures/home.plist"));
    // The name is also in the removed file, but it belongs to the game atlas by now, so removal
    // must go by current owner and not by the file's contents.
    EXPECT_TRUE(frames->isSpriteFrameExist("img/common/shared.png"));
    EXPECT_TRUE(frames->isSpriteFrameExist("img/game/board.png"));
    // The sprite still shows its picture: it holds the texture, as does the cache (and the pool's sprite).
    EXPECT_EQ(shown->getTexture(), home);
    // Counted through: 4 after loading, 3 once the shared frame was replaced, 4 with the sprite,
    // and 2 after the last two frames went. The sprite therefore holds the texture but does not
    // keep its frame alive.
    EXPECT_EQ(home->getReferenceCount(), 2u);

    frames->removeSpriteFrameByName("img/game/board.png");
    EXPECT_FALSE(frames->isSpriteFrameExist("img/game/board.png"));
    // Removing a single frame also takes it off its atlas's list and leaves the atlas's other
    // frame in place.
    EXPECT_EQ(frames->getFrameNamesOfAtlas("textures/game.plist"), (std::vector<std::string>{"img/common/shared.png"}));
    // Loading the removed atlas again brings its frames back.
    EXPECT_TRUE(frames->addSpriteFramesWithFile("textures/home.plist"));
    // This works because removal cleared the loaded mark; with the mark still set, the load would
    // return true without reading anything.
    EXPECT_TRUE(frames->isSpriteFrameExist("img/home/play.png"));
}

TEST_F(SpriteFrameCacheTest, DamagedAtlasesAddNothing) {
    const std::string good = atlasText({{"a.png", 0, 0, 4, 4}, {"b.png", 4, 0, 4, 4}}, 16, 16, "x.png");
    // The text is taken by value, so the good atlas stays intact for the next row. The searched
    // text must occur in it exactly as atlasText writes it: if find() fails, std::string::replace
    // throws std::out_of_range.
    auto replace = [&](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Where a single rectangle is damaged it is the second frame's, so a valid first frame must
    // not slip in either. Frame b at x 14 with width 4 ends at 18, beyond 16. The turned 2 x 12
    // frame at x 8 lies 12 wide and ends at 20, though unturned it would end at 10 and fit.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"not xml", "frames = { a }", "not well-formed"},
        {"truncated", good.substr(0, good.size() / 2), "not well-formed"},
        {"no plist root", "<dict><key>frames</key><dict/></dict>", "no <plist> root"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no frames dictionary"},
        {"bad rectangle", replace(good, "{{4,0},{4,4}}", "{{4,0},{4}}"), "no valid frame rectangle"},
        {"words for numbers", replace(good, "{{4,0},{4,4}}", "{{four,0},{4,4}}"), "no valid frame rectangle"},
        {"negative size", replace(good, "{{4,0},{4,4}}", "{{4,0},{-4,4}}"), "empty or negative"},
        {"outside the texture", replace(good, "{{4,0},{4,4}}", "{{14,0},{4,4}}"), "outside its 16x16 texture"},
        {"turned outside", atlasText({{"a.png", 0, 0, 4, 4}, {"b.png", 8, 0, 2, 12, true}}, 16, 16), "outside"},
        {"key without value", replace(good, "<key>metadata</key>", "<key>metadata</key><key>x</key>"), "damaged"},
        {"bad format", replace(good, "<integer>2</integer>", "<integer>9</integer>"), "unsupported format 9"},
        {"format not a number", replace(good, "<integer>2</integer>", "<integer>two</integer>"), "not a number"},
    };
    // The texture exists before any row runs, so no row can fail merely for lack of one.
    visuals_test::writePng(env, "t/x.png", 16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.clearLog();
        // Every row overwrites the same path, so a failed load must leave no trace that would make
        // the next one skip reading.
        visuals_test::writeFile(env, "t/x.plist", c.text);
        EXPECT_FALSE(frames->addSpriteFramesWithFile("t/x.plist"));
        // The first log line is printed if the check fails; the test for an empty log is needed
        // because front() on an empty container is undefined.
        EXPECT_TRUE(env.logContains(c.logged)) << (env.logLines().empty() ? "" : env.logLines().front());
        EXPECT_EQ(frames->getFrameCount(), 0u);
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("t/x.plist"));
    }
    // The good one loads, so the cases above failed for their damage alone.
    visuals_test::writeFile(env, "t/x.plist", good);
    EXPECT_TRUE(frames->addSpriteFramesWithFile("t/x.plist"));
    EXPECT_EQ(frames->getFrameCount(), 2u);
}

TEST_F(SpriteFrameCacheTest, MissingAtlasOrTextureAddsNothing) {
    EXPECT_FALSE(frames->addSpriteFramesWithFile("textures/none.plist"));
    EXPECT_TRUE(env.logContains("cannot find 'textures/none.plist'"));
    // No picture is written for this atlas. The texture is looked for under the plist's own stem,
    // hence the .png path in the message below.
    visuals_test::writeFile(env, "textures/lonely.plist", atlasText({{"l.png", 0, 0, 2, 2}}, 4, 4));
    EXPECT_FALSE(frames->addSpriteFramesWithFile("textures/lonely.plist"));
    EXPECT_TRUE(env.logContains("has no texture 'textures/lonely.png'"));
    // The second atlas was readable and had a valid frame, yet the missing texture alone keeps it
    // out.
    EXPECT_EQ(frames->getFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, OlderFormatsRead) {
    visuals_test::writePng(env, "old/f.png", 32, 32);
    // Format 0 spells out each number under its own key instead of packing them into brace
    // strings. The metadata names no texture, so old/f.png is found from the plist's name.
    visuals_test::writeFile(env, "old/f.plist", R"(<plist><dict><key>frames</key><dict>
<key>zero.png</key><dict><key>x</key><real>1</real><key>y</key><real>2</real><key>width</key><real>3</real>
<key>height</key><real>4</real><key>offsetX</key><real>0.5</real><key>offsetY</key><real>0</real>
<key>originalWidth</key><real>5</real><key>originalHeight</key><real>6</real></dict>
</dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict></plist>)");
    ASSERT_TRUE(frames->addSpriteFramesWithFile("old/f.plist"));
    SpriteFrame* f = frames->getSpriteFrameByName("zero.png");
    ASSERT_NE(f, nullptr);
    // x 1, y 2, width 3 and height 4 go straight into the rectangle, while the original size of 5
    // x 6 is kept apart from it.
    EXPECT_EQ(f->getRect(), Rect(1, 2, 3, 4));
    EXPECT_EQ(f->getOffset(), Vec2(0.5f, 0));
    EXPECT_EQ(f->getOriginalSize(), Size(5, 6));

    visuals_test::writePng(env, "new/g.png", 32, 32);
    // Format 3 uses other key names, packs its values into brace strings and can list further
    // names for a frame under aliases.
    visuals_test::writeFile(env, "new/g.plist", R"(<plist><dict><key>frames</key><dict>
<key>three.png</key><dict><key>textureRect</key><string>{{2,2},{10,6}}</string>
<key>spriteOffset</key><string>{0,1}</string><key>spriteSourceSize</key><string>{12,8}</string>
<key>textureRotated</key><true/><key>aliases</key><array><string>three_alias.png</string></array></dict>
</dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>)");
    ASSERT_TRUE(frames->addSpriteFramesWithFile("new/g.plist"));
    // The frame is fetched by its alias, so the checks below also show that an alias carries the
    // full data of the frame it stands for.
    SpriteFrame* g = frames->getSpriteFrameByName("three_alias.png");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isRotated());
    EXPECT_EQ(g->getOriginalSize(), Size(12, 8));
    // The frame's own name is registered as well, with this file as its atlas.
    EXPECT_EQ(frames->getAtlasOfFrame("three.png"), "new/g.plist");
}
