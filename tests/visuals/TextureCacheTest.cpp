// Texture cache: reference counts through sprites and removal, the report, and loading on the loader thread.
#include <gtest/gtest.h>

#include <thread>

#include "VisualFixtures.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/visual/Sprite.h"

using namespace eng;

namespace {

// Exercises the texture cache against real PNG files that are written into a test folder before
// each test. The synchronous tests follow reference counts: the cache owns one, and sprites or
// RefPtrs add their own, so a texture's lifetime can be read from its count. The asynchronous
// tests request loads, check that nothing is answered inside the call, then let the shared fixture
// helper wait for the loader and step the Director, which is when callbacks run.
struct TextureCacheTest : ::testing::Test {
    void SetUp() override {
        visuals_test::writePng(env, "img/a.png", 8, 4);
        visuals_test::writePng(env, "img/b.png", 2, 2, 255, 0, 0);
    }
    harness::TestEnvironment env;
    // Members are initialised in declaration order, so the environment exists before the cache is
    // first asked for.
    TextureCache* cache = TextureCache::getInstance();
};

} // namespace

TEST_F(TextureCacheTest, TheCacheHoldsOneReferenceAndSpritesOneEach) {
    Texture2D* t = cache->addImage("img/a.png");
    ASSERT_NE(t, nullptr);
    // The returned pointer is borrowed: the single reference belongs to the cache.
    EXPECT_EQ(t->getReferenceCount(), 1u);
    EXPECT_EQ(cache->addImage("img/a.png"), t);
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), t);
    // The relative name and the full path lead to the same entry.
    EXPECT_EQ(cache->getTextureForKey(env.writablePath() + "img/a.png"), t);
    EXPECT_EQ(t->getContentSize(), Size(8, 4));

    {
        RefPtr<Sprite> s1(Sprite::create("img/a.png"));
        RefPtr<Sprite> s2(Sprite::createWithTexture(t));
        // One reference from the cache and one from each of the two sprites.
        EXPECT_EQ(t->getReferenceCount(), 3u);
        // Switching the picture gives up the sprite's hold on the first texture, so its count
        // falls from 3 to 2.
        s2->setTexture(cache->addImage("img/b.png"));
        EXPECT_EQ(t->getReferenceCount(), 2u);
        // Still used: an unused-texture sweep keeps it.
        cache->removeUnusedTextures();
        EXPECT_EQ(cache->getTextureForKey("img/a.png"), t);
        // The step has to come before the count is checked below. While the pool still holds the
        // sprites, leaving the block would not destroy them, and they would keep their textures.
        Director::getInstance()->step(0.f);  // the pool lets go of the sprites' creation references
    }
    EXPECT_EQ(t->getReferenceCount(), 1u);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), nullptr);
    // The second picture is gone too, since the sprite that used it was destroyed with the block.
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovalDropsOnlyTheCachesReference) {
    Texture2D* t = cache->addImage("img/a.png");
    // This reference keeps the old texture alive after removal. It also makes the later pointer
    // comparison meaningful, because a new texture cannot reuse the address of a living one.
    RefPtr<Texture2D> held(t);
    cache->removeTextureForKey("img/a.png");
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), nullptr);
    EXPECT_EQ(t->getReferenceCount(), 1u);  // ours
    // Loading again makes a new texture; the old one lives on with whoever holds it.
    Texture2D* again = cache->addImage("img/a.png");
    EXPECT_NE(again, t);
    cache->removeTexture(again);
    cache->removeTexture(again);  // not cached any more: nothing happens
    cache->removeTextureForKey("never-loaded.png");
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, MissingOrDamagedFilesGiveNullAndALogLine) {
    visuals_test::writeFile(env, "img/bad.png", "not a picture");
    EXPECT_EQ(cache->addImage("img/none.png"), nullptr);
    EXPECT_TRUE(env.logContains("cannot find 'img/none.png'"));
    EXPECT_EQ(cache->addImage("img/bad.png"), nullptr);
    EXPECT_TRUE(env.logContains("cannot load 'img/bad.png'"));
    EXPECT_EQ(cache->addImage(""), nullptr);
    EXPECT_EQ(Sprite::create("img/none.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ReportHasOneLinePerTextureWithCountSizeAndMemory) {
    Texture2D* a = cache->addImage("img/a.png");
    cache->addImage("img/b.png");
    RefPtr<Texture2D> extra(a);
    std::string info = cache->getCachedTextureInfo();
    // The count is 2 for the cache and the extra holder. The picture takes 8 x 4 x 4 = 128 bytes,
    // which the report shows as 0 KB.
    std::string keyA = "\"" + env.writablePath() + "img/a.png\" rc=2 id=" + std::to_string(a->getUniqueId()) +
                       " 8 x 4 @ 32 bpp => 0 KB\n";
    EXPECT_NE(info.find(keyA), std::string::npos) << info;
    EXPECT_NE(info.find("img/b.png\" rc=1"), std::string::npos) << info;
    EXPECT_NE(info.find("TextureCache: 2 textures"), std::string::npos) << info;
    EXPECT_LT(info.find("img/a.png"), info.find("img/b.png"));
}

TEST_F(TextureCacheTest, AsyncLoadCallsBackOnTheMainThreadAtAStep) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Texture2D*> got;
    std::vector<std::thread::id> threads;
    auto record = [&](Texture2D* t) {
        got.push_back(t);
        threads.push_back(std::this_thread::get_id());
    };
    cache->addImageAsync("img/a.png", record);
    cache->addImageAsync("img/a.png", record);  // the same file: decoded once, both told
    cache->addImageAsync("img/none.png", record);
    EXPECT_TRUE(got.empty());  // never inside the call

    visuals_test::finishAsyncLoads();
    ASSERT_EQ(got.size(), 3u);
    // The missing file answers first: it needed no decoding and was queued at once.
    EXPECT_EQ(got[0], nullptr);
    EXPECT_NE(got[1], nullptr);
    // Both requests for the one file receive the same texture.
    EXPECT_EQ(got[1], got[2]);
    for (auto id : threads) EXPECT_EQ(id, mainThread);
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), got[1]);
    // Being requested twice adds no reference: the cache's own is the only one.
    EXPECT_EQ(got[1]->getReferenceCount(), 1u);

    // Already cached: still answered at the next step, not inside the call.
    got.clear();
    cache->addImageAsync("img/a.png", record);
    EXPECT_TRUE(got.empty());
    Director::getInstance()->step(1.f / 60.f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], cache->getTextureForKey("img/a.png"));
}

TEST_F(TextureCacheTest, UnboundOrResetLoadsCallNobody) {
    int calls = 0;
    cache->addImageAsync("img/b.png", [&](Texture2D*) { ++calls; });
    // Unbinding drops the callback but not the load, as the cache lookup below shows.
    cache->unbindImageAsync("img/b.png");
    visuals_test::finishAsyncLoads();
    EXPECT_EQ(calls, 0);
    EXPECT_NE(cache->getTextureForKey("img/b.png"), nullptr);  // still cached

    cache->addImageAsync("img/a.png", [&](Texture2D*) { ++calls; });
    // A reset drops both: the callback stays silent and the picture does not enter the cache
    // afterwards.
    cache->resetForTests();
    visuals_test::finishAsyncLoads();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), nullptr);
}
