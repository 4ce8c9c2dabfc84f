// Loading and giving back textures and atlases: a texture only leaves when nothing else holds it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FrameworkFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrameCache.h"
#include "framework/helper/ResManager.h"

namespace {

constexpr const char* kAtlas = "textures/common.plist"; // generated with the build
constexpr const char* kTexture = "textures/common.png";
constexpr const char* kFrame = "img/common/blackmask.png";

class ResManagerTest : public fwtest::SceneTest {
protected:
    static ResManager* res() { return ResManager::getInstance(); }
    static eng::SpriteFrameCache* frames() { return eng::SpriteFrameCache::getInstance(); }
    static eng::TextureCache* textures() { return eng::TextureCache::getInstance(); }

    /// Steps frames until the loader thread has delivered, without relying on how long decoding takes.
    // Generous bound: the loader thread may be slow under a loaded sanitizer run; a pass never waits it out.
    void waitForLoads(const std::function<bool()>& done) {
        for (int i = 0; i < 60000 && !done(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(ResManagerTest, TextureNamesOfAtlases) {
    EXPECT_EQ(ResManager::textureNameOfPlist("textures/home.plist"), "textures/home.png");
    EXPECT_EQ(ResManager::textureNameOfPlist("a.b/c.plist"), "a.b/c.png");
    EXPECT_EQ(ResManager::textureNameOfPlist("a.b/c"), "a.b/c.png");
}

TEST_F(ResManagerTest, AnAtlasNobodyShowsGoesWithItsTexture) {
    res()->toloadPlist(kAtlas);
    ASSERT_TRUE(frames()->isSpriteFrameExist(kFrame));
    ASSERT_GT(res()->getTextureReferenceCount(kTexture), 1); // the cache and the frames
    res()->unloadPlistDelay(kAtlas);
    EXPECT_TRUE(frames()->isSpriteFrameExist(kFrame)); // nothing happens before the next update
    step();
    EXPECT_FALSE(frames()->isSpriteFrameExist(kFrame));
    EXPECT_EQ(res()->getTextureReferenceCount(kTexture), 0);
}

TEST_F(ResManagerTest, AnAtlasTheScreenBelowStillShowsKeepsItsFramesAndTexture) {
    res()->toloadPlist(kAtlas);
    eng::Sprite* below = eng::Sprite::createWithSpriteFrameName(kFrame);
    ASSERT_NE(below, nullptr);
    scene->addChild(below);
    eng::Node* dialog = eng::Node::create();
    scene->addChild(dialog);
    dialog->addChild(eng::Sprite::createWithSpriteFrameName(kFrame));

    // The dialog closes and gives the atlas back in the same frame.
    dialog->removeFromParent();
    res()->unloadPlistDelay(kAtlas);
    env.clearLog();
    step();
    EXPECT_TRUE(frames()->isSpriteFrameExist(kFrame)); // the screen below can still make sprites of it
    EXPECT_GT(res()->getTextureReferenceCount(kTexture), 1);
    EXPECT_TRUE(env.logContains("QQQ unloadPlist keep frames, texture still used textures/common.plist"));
    EXPECT_NE(eng::Sprite::createWithSpriteFrameName(kFrame), nullptr);

    // Once the screen below lets go, the next give-back removes both.
    below->removeFromParent();
    step();
    res()->unloadPlist(kAtlas);
    EXPECT_FALSE(frames()->isSpriteFrameExist(kFrame));
    EXPECT_EQ(res()->getTextureReferenceCount(kTexture), 0);
}

TEST_F(ResManagerTest, UnloadingAnImageNeedsTheCacheToBeItsOnlyHolder) {
    res()->toloadImage("img/common/blackmask.png"); // also written as a loose picture
    ASSERT_EQ(res()->getTextureReferenceCount("img/common/blackmask.png"), 1);
    eng::Sprite* sprite = eng::Sprite::create("img/common/blackmask.png");
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    res()->unloadImage("img/common/blackmask.png");
    EXPECT_TRUE(env.logContains("QQQ unloadImage fail reference count than one img/common/blackmask.png"));
    EXPECT_EQ(res()->getTextureReferenceCount("img/common/blackmask.png"), 2);
    sprite->release();
    step(); // the frame's pool lets go of the sprite, and the sprite of its texture
    res()->unloadImage("img/common/blackmask.png");
    EXPECT_EQ(res()->getTextureReferenceCount("img/common/blackmask.png"), 0);
    res()->unloadImage("img/common/blackmask.png");
    EXPECT_TRUE(env.logContains("QQQ unloadImage fail texture is null img/common/blackmask.png"));
}

TEST_F(ResManagerTest, DelayedUnloadsOfEmptyNamesQueueNothing) {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    const size_t before = scheduler->pendingMainThreadFunctions();
    res()->unloadImageDelay("");
    res()->unloadPlistDelay("");
    EXPECT_EQ(scheduler->pendingMainThreadFunctions(), before);
    res()->unloadImageDelay("img/none.png");
    EXPECT_EQ(scheduler->pendingMainThreadFunctions(), before + 1);
}

TEST_F(ResManagerTest, TextureReportsWithinTheDelayGiveOneLine) {
    res()->toloadImage("img/common/blackmask.png");
    env.clearLog();
    res()->printTextureCache(0.01f);
    res()->printTextureCache(0.01f);
    step(3);
    int reports = 0;
    for (const std::string& line : env.logLines())
        if (line.rfind("QQQ ", 0) == 0) {
            ++reports;
            EXPECT_NE(line.find("blackmask.png"), std::string::npos);
        }
    EXPECT_EQ(reports, 1);
}

TEST_F(ResManagerTest, AsynchronousLoadsCallBackOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    eng::Texture2D* image = nullptr;
    bool imageDone = false, plistDone = false, plistOk = false;
    res()->toloadImageAsync("img/common/blackmask.png", [&](eng::Texture2D* t) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        image = t;
        imageDone = true;
    });
    res()->toloadPlistAsync(kAtlas, [&](bool ok) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        plistOk = ok;
        plistDone = true;
    });
    EXPECT_FALSE(imageDone); // never within the call
    waitForLoads([&] { return imageDone && plistDone; });
    ASSERT_TRUE(imageDone && plistDone);
    EXPECT_NE(image, nullptr);
    EXPECT_TRUE(plistOk);
    EXPECT_TRUE(frames()->isSpriteFrameExist(kFrame));

    bool failed = false, done = false;
    res()->toloadPlistAsync("textures/none.plist", [&](bool ok) {
        failed = !ok;
        done = true;
    });
    waitForLoads([&] { return done; });
    EXPECT_TRUE(failed);
}

TEST_F(ResManagerTest, ArmatureDescriptionsAreKeptByNameWhenTheirFileExists) {
    write("anim/hero.json", "{}");
    res()->toloadArmature("anim/hero.json");
    res()->toloadArmature("anim/none.json");
    EXPECT_TRUE(res()->isArmatureLoaded("anim/hero.json"));
    EXPECT_FALSE(res()->isArmatureLoaded("anim/none.json"));
    int called = 0;
    res()->toloadArmatureAsync("anim/hero.json", [&] { ++called; });
    EXPECT_EQ(called, 1);
    res()->unloadArmature("anim/hero.json");
    EXPECT_FALSE(res()->isArmatureLoaded("anim/hero.json"));
    res()->resetForTests();
}

} // namespace
