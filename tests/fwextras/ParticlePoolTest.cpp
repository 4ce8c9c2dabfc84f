// The particle pool: finished effects come back, leave their parents, and are handed out oldest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/visual/ParticleSystem.h"
#include "framework/helper/ParticleCache.h"
#include "support/TestEnvironment.h"

namespace {

// A short burst: emits for 0.1 s, every particle lives 0.2 s.
std::string burstPlist() {
    // The variances are all zero, so each particle lives exactly 0.2 s, and the waits in the tests
    // can be worked out from the duration and the lifespan.
    const std::pair<const char*, double> reals[] = {
        {"maxParticles", 5},        {"duration", 0.1},           {"angle", 90},
        {"angleVariance", 0},       {"speed", 10},               {"speedVariance", 0},
        {"particleLifespan", 0.2},  {"particleLifespanVariance", 0}, {"startParticleSize", 4},
        {"startParticleSizeVariance", 0}, {"finishParticleSize", 2}, {"finishParticleSizeVariance", 0},
        {"startColorRed", 1},       {"startColorGreen", 1},      {"startColorBlue", 1},
        {"startColorAlpha", 1},     {"startColorVarianceRed", 0}, {"startColorVarianceGreen", 0},
        {"startColorVarianceBlue", 0}, {"startColorVarianceAlpha", 0}, {"finishColorRed", 1},
        {"finishColorGreen", 1},    {"finishColorBlue", 1},      {"finishColorAlpha", 0},
        {"finishColorVarianceRed", 0}, {"finishColorVarianceGreen", 0}, {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0}, {"sourcePositionx", 0}, {"sourcePositiony", 0},
        {"sourcePositionVariancex", 0}, {"sourcePositionVariancey", 0}, {"gravityx", 0},
        {"gravityy", 0},            {"radialAcceleration", 0},   {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 0}, {"rotationStart", 0},
        {"rotationStartVariance", 0}, {"rotationEnd", 0},       {"rotationEndVariance", 0},
        {"maxRadius", 0},           {"maxRadiusVariance", 0},    {"minRadius", 0},
        {"minRadiusVariance", 0},   {"rotatePerSecond", 0},      {"rotatePerSecondVariance", 0},
        {"emissionRate", 50},
    };
    // The plist is put together as text so that the effect goes through the same file loading as a
    // real one. std::to_string writes the decimals in full, so 0.1 becomes 0.100000.
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : reals)
        s += std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>\n";
    // The texture is named without a folder: SetUp writes dot.png into the same directory as the
    // plist.
    s += "<key>emitterType</key><integer>0</integer>\n<key>blendFuncSource</key><integer>1</integer>\n"
         "<key>blendFuncDestination</key><integer>771</integer>\n<key>configName</key><string>burst</string>\n"
         "<key>textureFileName</key><string>dot.png</string>\n</dict>\n</plist>\n";
    return s;
}

// Writes the effect and its texture to the writable path and starts a scene, so that every test
// can load the burst by its name and run it frame by frame.
struct ParticlePoolTest : ::testing::Test {
    void SetUp() override {
        auto* files = eng::FileUtils::getInstance();
        // The folder has to exist before the two files are written into it. A failed write stops
        // SetUp, and the test body is then not run.
        files->createDirectory(env.writablePath() + "particle");
        std::vector<uint8_t> rgba(8 * 8 * 4, 255);
        std::vector<uint8_t> png = eng::Image::encodePng(rgba.data(), 8, 8);
        // Building the string from a range keeps the zero bytes in the PNG data, where a C string
        // would stop at the first one.
        ASSERT_TRUE(files->writeStringToFile(std::string(png.begin(), png.end()),
                                             env.writablePath() + "particle/dot.png"));
        ASSERT_TRUE(files->writeStringToFile(burstPlist(), env.writablePath() + kFile));
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->step(0.f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1.f / 60.f);
    }
    // Steps until the pool holds `count` idle effects of the file (at most 2 s).
    bool waitForIdle(size_t count) {
        for (int i = 0; i < 120 && pool->idleCount(kFile) < count; ++i) frames(1);
        // Asks for an exact match, so an effect that was queued twice makes this answer false
        // instead of passing as enough.
        return pool->idleCount(kFile) == count;
    }

    // Serves both as the path to load and as the name under which the pool files its idle effects.
    static constexpr const char* kFile = "particle/burst.plist";
    // Declared before the pool because members are set up in order: getInstance must run with the
    // environment already in place.
    harness::TestEnvironment env;
    ParticleCache* pool = ParticleCache::getInstance();
    eng::Scene* scene = nullptr;
};

} // namespace

TEST_F(ParticlePoolTest, FinishedEffectsComeBackAndAreReusedInTheOrderTheyFinished) {
    eng::Node* parent = eng::Node::create();
    scene->addChild(parent);
    eng::ParticleSystemQuad* first = pool->add(kFile, parent, eng::Vec2(10, 20), 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), kFile);
    EXPECT_TRUE(first->isAutoRemoveOnFinish());
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(first->getParent(), parent);
    EXPECT_EQ(first->getLocalZOrder(), 3);
    EXPECT_EQ(first->getPosition(), eng::Vec2(10, 20));
    // Six frames are 0.1 s. Particles live for 0.2 s, so the first effect is still busy and the
    // pool has nothing idle to hand out.
    frames(6);
    eng::ParticleSystemQuad* second = pool->add(kFile, parent, eng::Vec2(30, 40), 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);  // the first is still running: a second system

    // The first effect began 0.1 s earlier and so finishes first, which fixes the order of the
    // queue for the checks below.
    ASSERT_TRUE(waitForIdle(2));
    for (eng::ParticleSystemQuad* done : {first, second}) {
        EXPECT_EQ(done->getParent(), nullptr);  // auto-removed, kept alive by the pool
        EXPECT_FALSE(done->isVisible());
        EXPECT_FALSE(done->isActive());
    }
    EXPECT_TRUE(parent->getChildren().empty());

    eng::Node* other = eng::Node::create();
    scene->addChild(other);
    eng::ParticleSystemQuad* again1 = pool->add(kFile, other, eng::Vec2(1, 2), 5);
    eng::ParticleSystemQuad* again2 = pool->add(kFile, other, eng::Vec2(3, 4), 6);
    // The queue gives back the longest-waiting effect first. A stack would return the second one
    // here.
    EXPECT_EQ(again1, first);
    EXPECT_EQ(again2, second);
    EXPECT_EQ(pool->idleCount(kFile), 0u);
    EXPECT_EQ(first->getParent(), other);
    // A reused effect must take the new parent, order and position, with nothing kept from its
    // first run.
    EXPECT_EQ(first->getLocalZOrder(), 5);
    EXPECT_EQ(first->getPosition(), eng::Vec2(1, 2));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isActive());
    // They run again and come back again.
    frames(3);
    EXPECT_GT(first->getParticleCount(), 0);
    ASSERT_TRUE(waitForIdle(2));
    EXPECT_TRUE(other->getChildren().empty());
}

TEST_F(ParticlePoolTest, GetHandsOutWithoutAddingOrStarting) {
    eng::ParticleSystemQuad* fresh = pool->get(kFile);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getParent(), nullptr);
    EXPECT_EQ(fresh->getName(), kFile);
    EXPECT_TRUE(fresh->isAutoRemoveOnFinish());
    EXPECT_EQ(fresh->getParticleCount(), 0);
    // Put also accepts an effect that was never started or added to a parent.
    pool->put(fresh);
    EXPECT_EQ(pool->idleCount(kFile), 1u);
    EXPECT_EQ(pool->get(kFile), fresh);
    EXPECT_EQ(pool->idleCount(kFile), 0u);
    // Handed out like a new one: whoever takes it adds and starts it before the frame ends.
    EXPECT_FALSE(fresh->isActive());
    scene->addChild(fresh);
    // Put hides and stops an effect, and get does not undo either. Without this line and the start
    // below, a reused effect would stay unseen and idle.
    fresh->setVisible(true);
    fresh->start();
    frames(2);
    EXPECT_EQ(fresh->getParent(), scene);
    EXPECT_GT(fresh->getParticleCount(), 0);
}

TEST_F(ParticlePoolTest, PutMakesTheQueueOfANewNameAndIgnoresNullAndRepeats) {
    pool->put(nullptr);
    eng::ParticleSystemQuad* own = eng::ParticleSystemQuad::create(kFile);
    ASSERT_NE(own, nullptr);
    // The pool files an effect under its node name, so the name must be set before put. Here it
    // differs from the file the effect was loaded from.
    own->setName("my_effect");
    EXPECT_EQ(pool->idleCount("my_effect"), 0u);
    pool->put(own);
    EXPECT_EQ(pool->idleCount("my_effect"), 1u);
    EXPECT_FALSE(own->isVisible());
    EXPECT_FALSE(own->isActive());
    pool->put(own);  // already waiting: not queued twice
    EXPECT_EQ(pool->idleCount("my_effect"), 1u);
    pool->releaseAll();  // keeps everything
    EXPECT_EQ(pool->idleCount("my_effect"), 1u);
    frames(1);  // the autorelease pool drains: the pool's reference keeps it
    EXPECT_EQ(pool->get("my_effect"), own);
}

TEST_F(ParticlePoolTest, AnEffectPutBackByHandWhileDyingOutIsNotQueuedTwice) {
    eng::ParticleSystemQuad* effect = pool->add(kFile, scene, eng::Vec2::ZERO, 0);
    // Three frames are 0.05 s, within the 0.1 s of emission, so there are live particles when the
    // effect is put back.
    frames(3);
    ASSERT_GT(effect->getParticleCount(), 0);
    pool->put(effect);  // its particles still live: the last-frame callback comes later
    EXPECT_EQ(pool->idleCount(kFile), 1u);
    // Half a second is longer than the emission and the lifespan together (0.3 s), so the effect
    // has finished by itself by now and its own return has been tried.
    frames(30);
    EXPECT_EQ(pool->idleCount(kFile), 1u);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(pool->add(kFile, scene, eng::Vec2::ZERO, 0), effect);
    // If the effect had been queued twice, this second add would hand out the same system while it
    // is already in use.
    EXPECT_NE(pool->add(kFile, scene, eng::Vec2::ZERO, 0), effect);
}

TEST_F(ParticlePoolTest, MissingFilesAndParentsAnswerNull) {
    EXPECT_EQ(pool->add("particle/none.plist", scene, eng::Vec2::ZERO, 0), nullptr);
    EXPECT_EQ(pool->get("particle/none.plist"), nullptr);
    // The file is fine here, so only the missing parent can be the cause of the null.
    EXPECT_EQ(pool->add(kFile, nullptr, eng::Vec2::ZERO, 0), nullptr);
    // Failures are also written to the log, under the pool's name.
    EXPECT_TRUE(env.logContains("ParticleCache"));
}
