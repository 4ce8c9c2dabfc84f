// Particle systems: reading a design, the life cycle (finite duration, stop, reset, the last-frame
// callback before auto-removal, the pooled reuse it allows), drawing, and damaged designs refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include "VisualFixtures.h"
#include "engine/platform/Random.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/ParticleSystem.h"

using namespace eng;

namespace {

// Generates particle designs as plist text, writes them into the test environment and runs the
// resulting systems in a scene with fixed time steps. A baseline design emits 20 particles a
// second for 0.5 s, and a particle lives 0.3 s, so a burst is over after about 0.8 s; the frame
// counts in the tests follow from these numbers. Tests override single keys to reach other paths,
// or embed a picture by chaining the gzip and base64 helpers. The Director is shared between
// tests, so the fixture attaches its renderer before a test and detaches it afterwards.
std::string design(const std::map<std::string, std::string>& overrides = {}) {
    std::map<std::string, std::string> keys = {
        {"maxParticles", "<real>10</real>"},       {"duration", "<real>0.5</real>"},
        {"emitterType", "<integer>0</integer>"},   {"angle", "<real>90</real>"},
        {"angleVariance", "<real>0</real>"},       {"speed", "<real>100</real>"},
        {"speedVariance", "<real>0</real>"},       {"particleLifespan", "<real>0.3</real>"},
        {"particleLifespanVariance", "<real>0</real>"}, {"startParticleSize", "<real>20</real>"},
        {"finishParticleSize", "<real>10</real>"}, {"startColorRed", "<real>1</real>"},
        {"startColorGreen", "<real>0</real>"},     {"startColorBlue", "<real>0</real>"},
        {"startColorAlpha", "<real>1</real>"},     {"finishColorAlpha", "<real>0</real>"},
        {"emissionRate", "<real>20</real>"},       {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>1</integer>"}, {"textureFileName", "<string>spark.png</string>"},
    };
    // An empty value removes the key from the design; a non-empty one replaces or adds it and must
    // carry its own plist tags, as in "<real>0</real>".
    for (const auto& [k, v] : overrides) {
        if (v.empty())
            keys.erase(k);
        else
            keys[k] = v;
    }
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys) s += "<key>" + k + "</key>" + v + "\n";
    return s + "</dict>\n</plist>\n";
}

std::string base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Packs three bytes into 24 bits and cuts them into four 6-bit indices; missing bytes count as
    // zero. The single byte 0x4D gives indices 19 and 16 and then two pads: "TQ==".
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = uint32_t(in[i]) << 16 | (i + 1 < in.size() ? uint32_t(in[i + 1]) << 8 : 0) |
                     (i + 2 < in.size() ? in[i + 2] : 0);
        out += abc[(n >> 18) & 63];
        out += abc[(n >> 12) & 63];
        out += i + 1 < in.size() ? abc[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? abc[n & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& in) {
    z_stream s{};
    // Window bits of 15 ask for the largest window, and the added 16 makes zlib write a gzip
    // header and trailer instead of its own.
    deflateInit2(&s, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflate is called once with Z_FINISH, so the output has to fit at once; the extra 128 bytes
    // cover the wrapper and small inputs that do not shrink.
    std::vector<uint8_t> out(in.size() + 128);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = uInt(in.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    // The total must be read before deflateEnd releases the stream, and it trims the unused room.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

struct ParticleTest : ::testing::Test {
    // The picture is written along with the design because creating the system looks up the
    // texture too. The renderer is set before the scene runs, so the first frame already draws
    // into it.
    void SetUp() override {
        visuals_test::writePng(env, "particle/spark.png", 8, 8, 255, 255, 255, 255);
        visuals_test::writeFile(env, "particle/burst.plist", design());
        director->setRenderer(&renderer);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    // The renderer is a member of the fixture and dies with it, while the Director keeps living;
    // it must not be left holding the pointer.
    void TearDown() override { director->setRenderer(nullptr); }
    // The default step of 0.05 s makes 20 frames one second, longer than a whole burst.
    void frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) director->step(dt);
    }

    // Declared first, so the environment exists before the Director is fetched and is destroyed
    // after the other members.
    harness::TestEnvironment env;
    Director* director = Director::getInstance();
    NullRenderer renderer;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(ParticleTest, TheDesignIsReadWithItsTextureNextToIt) {
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/burst.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 10);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(p->getLife(), 0.3f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 20.f);
    EXPECT_EQ(p->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    // The design names just "spark.png"; the key shows that it was resolved against the folder of
    // the plist.
    EXPECT_EQ(p->getTexture(), TextureCache::getInstance()->getTextureForKey("particle/spark.png"));
    // SRC_ALPHA over a premultiplied picture becomes ONE: the colours come premultiplied.
    EXPECT_EQ(p->getBlendFunc(), (BlendFunc{1, 1}));
    EXPECT_EQ(p->getConfigFile(), "particle/burst.plist");
    EXPECT_TRUE(p->isActive());
    // Without an emission rate: as many as live at once.
    visuals_test::writeFile(env, "particle/norate.plist", design({{"emissionRate", ""}}));
    // The fallback rate is maxParticles / particleLifespan: 10 / 0.3 is about 33.3 a second, which
    // keeps the full number alive.
    EXPECT_FLOAT_EQ(ParticleSystemQuad::create("particle/norate.plist")->getEmissionRate(), 10.f / 0.3f);
}

TEST_F(ParticleTest, AFiniteSystemStopsThenCallsBackBeforeRemovingItself) {
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/burst.plist");
    p->setAutoRemoveOnFinish(true);
    std::vector<std::string> events;
    // Records the state at the moment of the call, so the test can tell that emission had stopped
    // but the parent was still set.
    p->addLastFrameCallback([&](ParticleSystem* s) {
        events.push_back(std::string("last frame, ") + (s->getParent() == scene ? "still on the scene" : "gone") +
                         (s->isActive() ? ", active" : ", stopped"));
    });
    scene->addChild(p);
    frames(4);  // 0.2 s: emitting
    EXPECT_GT(p->getParticleCount(), 0);
    EXPECT_TRUE(p->isActive());
    // A live particle is one quad of four vertices; unused capacity is not drawn.
    EXPECT_EQ(renderer.commandOf(p)->vertexCount, unsigned(p->getParticleCount()) * 4u);
    frames(7);  // 0.55 s: the duration is over
    EXPECT_FALSE(p->isActive());
    // Emission has ended, but the last particles are still alive, so the callback has to wait.
    EXPECT_TRUE(events.empty());
    // Auto-removal drops the scene's reference; without this one the system could be destroyed
    // before the checks below read it.
    RefPtr<ParticleSystemQuad> keep(p);
    // 19 frames make 0.95 s, past the 0.5 s of emission plus the 0.3 s of the last particle.
    frames(8);  // every particle lived 0.3 s
    EXPECT_EQ(events, (std::vector<std::string>{"last frame, still on the scene, stopped"}));
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(p->getParticleCount(), 0);
    // Further frames must not bring a second call.
    frames(3);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ParticleTest, WithoutAutoRemoveItStaysAndCanStartAgain) {
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/burst.plist");
    int calls = 0;
    p->addLastFrameCallback([&](ParticleSystem*) { ++calls; });
    scene->addChild(p);
    // One second covers the whole burst of about 0.8 s.
    frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p->getParent(), scene);
    EXPECT_FALSE(p->isActive());
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    frames(2);
    EXPECT_GT(p->getParticleCount(), 0);
    // Stopping lets the live particles finish; the callback comes when the last one goes.
    p->stopSystem();
    // Stopping ends emission without clearing what is already flying.
    int left = p->getParticleCount();
    EXPECT_GT(left, 0);
    // 0.5 s is longer than the 0.3 s a particle can still have left.
    frames(10);
    EXPECT_EQ(calls, 2);
    // A replaced callback is the only one called.
    int other = 0;
    p->addLastFrameCallback([&](ParticleSystem*) { ++other; });
    p->start();
    frames(20);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(ParticleTest, APoolCanTakeItBackInItsCallbackAndReuseIt) {
    // The particle pool's pattern: keep it, stop it, hide it in the callback; auto-remove takes it
    // off its parent; later it is added again and started.
    std::vector<RefPtr<ParticleSystem>> pool;
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/burst.plist");
    p->setAutoRemoveOnFinish(true);
    p->addLastFrameCallback([&](ParticleSystem* s) {
        // The pool takes a reference here, while the system still has its parent, so it survives
        // the removal that follows the callback.
        pool.push_back(s);
        // Stopping again from inside the callback must not trigger another call; the pool size of
        // 1 below confirms it.
        s->stopSystem();
        s->setVisible(false);
    });
    scene->addChild(p);
    frames(20);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(p->getReferenceCount(), 1u);  // only the pool
    // A different parent shows that the system is not tied to the node it first ran under.
    Node* other = Node::create();
    scene->addChild(other);
    other->addChild(p);
    p->setVisible(true);
    p->start();
    frames(3);
    EXPECT_GT(p->getParticleCount(), 0);  // updating again
    frames(20);
    // The second burst calls back again, so the same system is now in the pool twice.
    EXPECT_EQ(pool.size(), 2u);
}

TEST_F(ParticleTest, ParticlesUseTheirOwnRandomNumbers) {
    // Copies the whole engine state: a single number drawn from the shared generator would make
    // the comparison fail.
    std::mt19937 before = Random::engine();
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/burst.plist");
    // The design sets these variances to zero; they are raised so that random numbers really
    // influence the particles.
    p->setAngleVar(180);
    p->setLifeVar(0.1f);
    scene->addChild(p);
    frames(10);
    EXPECT_TRUE(before == Random::engine());
}

TEST_F(ParticleTest, EmbeddedPicturesAreDecoded) {
    auto png = visuals_test::pngOf(visuals_test::solid(4, 4, 0, 255, 0), 4, 4);
    visuals_test::writeFile(env, "particle/inline.plist",
                            design({{"textureFileName", "<string>inline.png</string>"},
                                    {"textureImageData", "<string>" + base64(gzip(png)) + "</string>"}}));
    // No inline.png is written to disk here, so the texture has to come from the embedded data.
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/inline.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 4u);
    EXPECT_EQ(p->getTexture()->getPixel(0, 0), Color4B(0, 255, 0, 255));
    // Plain (not compressed) embedded PNG bytes are read too.
    visuals_test::writeFile(env, "particle/inline2.plist",
                            design({{"textureFileName", "<string>inline2.png</string>"},
                                    {"textureImageData", "<string>" + base64(png) + "</string>"}}));
    // The second design uses another picture name, so a texture stored for the first cannot stand
    // in for it.
    EXPECT_NE(ParticleSystemQuad::create("particle/inline2.plist"), nullptr);
}

TEST_F(ParticleTest, DamagedDesignsGiveNoSystem) {
    auto png = visuals_test::pngOf(visuals_test::solid(4, 4, 0, 255, 0), 4, 4);
    auto gz = gzip(png);
    // Half the stream keeps a valid gzip start but lacks the end, so it fails during decompression
    // and not at recognition.
    gz.resize(gz.size() / 2);
    // The design-based cases change only the keys they need, so the logged reason points at that
    // change. 1e300 is a valid double but far beyond the range of float.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"not a plist", "maxParticles = 10", "not well-formed"},
        {"an array", "<plist><array/></plist>", "is not a particle design"},
        {"no maxParticles", design({{"maxParticles", ""}}), "no usable maxParticles"},
        {"zero particles", design({{"maxParticles", "<real>0</real>"}}), "no usable maxParticles"},
        {"too many particles", design({{"maxParticles", "<real>1e6</real>"}}), "no usable maxParticles"},
        {"text for a number", design({{"speed", "<string>fast</string>"}}), "'speed' is not a number"},
        {"an endless number", design({{"angle", "<real>1e300</real>"}}), "'angle' is not a number"},
        {"unknown emitter", design({{"emitterType", "<integer>7</integer>"}}), "unknown emitter type 7"},
        {"unknown blend", design({{"blendFuncSource", "<integer>12345</integer>"}}), "unknown blend function"},
        {"missing texture", design({{"textureFileName", "<string>none.png</string>"}}), "has no texture 'none.png'"},
        {"texture going up", design({{"textureFileName", "<string>../spark.png</string>"}}), "has no texture"},
        {"bad base64", design({{"textureFileName", "<string>x.png</string>"}, {"textureImageData", "<string>@@@@</string>"}}),
         "not base64"},
        {"cut-off gzip",
         design({{"textureFileName", "<string>x.png</string>"}, {"textureImageData", "<string>" + base64(gz) + "</string>"}}),
         "damaged compressed picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.clearLog();
        // The same file is overwritten for each case, so create has to read it afresh to report
        // the matching reason.
        visuals_test::writeFile(env, "particle/bad.plist", c.text);
        EXPECT_EQ(ParticleSystemQuad::create("particle/bad.plist"), nullptr);
        EXPECT_TRUE(env.logContains(c.logged)) << (env.logLines().empty() ? "" : env.logLines().front());
    }
    // A design file that does not exist gives null as well.
    EXPECT_EQ(ParticleSystemQuad::create("particle/none.plist"), nullptr);
}

TEST_F(ParticleTest, RadiusModeCirclesTheSource) {
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/burst.plist");
    // The setters replace values read from the design, which describes a gravity emitter; they are
    // applied before the first frame so no particle starts under the old mode.
    p->setEmitterMode(ParticleSystem::Mode::RADIUS);
    p->setStartRadius(50);
    // This marker keeps the radius constant over a particle's life, so the distance checked below
    // stays 50 at any age.
    p->setEndRadius(ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS);
    p->setRotatePerSecond(90);
    // Ten frames last 0.5 s, so with a life of 2 s no particle dies during the test.
    p->setLife(2.f);
    p->setDuration(ParticleSystem::DURATION_INFINITY);
    p->setPositionType(ParticleSystem::PositionType::GROUPED);
    p->setPosition(200, 300);
    scene->addChild(p);
    frames(10);
    const RenderCommand* c = renderer.commandOf(p);
    ASSERT_NE(c, nullptr);
    const Vertex* v = renderer.verticesOf(*c);
    for (uint32_t q = 0; q < c->vertexCount / 4; ++q) {
        // Vertices 0 and 3 are opposite corners of the quad, so their midpoint is the particle's
        // centre whatever its size or rotation.
        Vec2 centre = (v[q * 4].position + v[q * 4 + 3].position) * 0.5f;
        // Only the distance is checked. The angle changes with age, by up to 45 degrees here at 90
        // degrees a second.
        EXPECT_NEAR(centre.distance(Vec2(200, 300)), 50.f, 0.01f);
    }
}
