// Shader programs: the built-ins, the syntax check that stands in for a compiler, the build hook and
// the uniforms a program and a program state keep.
#include <gtest/gtest.h>

#include "VisualFixtures.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Shaders.h"

using namespace eng;

namespace {

// Builds shader programs from source text and from files, then checks what the engine reports,
// caches and hands on. Source passes either the built-in syntax check or an installed build hook,
// and a rejected program comes back as null with the reason in the log. An accepted one can be
// stored in the shared cache under a name or wrapped in a state that lays its own uniforms over
// the program's. Every test goes through the same cache instance and reads the log through the
// environment.
struct ShaderTest : ::testing::Test {
    // The hook is static, and the test that installs one captures a local vector by reference.
    // Left in place, it would write to a destroyed vector on the next build.
    void TearDown() override { GLProgram::setBuildHook(nullptr); }
    harness::TestEnvironment env;
    // Members initialise in the order they are declared, so the environment is already set up when
    // the cache is first asked for.
    GLProgramCache* cache = GLProgramCache::getInstance();
};

} // namespace

TEST_F(ShaderTest, BuiltInProgramsAreThereAndLinked) {
    for (const char* name :
         {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
          GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR, GLProgram::SHADER_UI_GRAYSCALE,
          GLProgram::SHADER_NAME_POSITION_COLOR, GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST}) {
        SCOPED_TRACE(name);
        GLProgram* p = cache->getGLProgram(name);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isLinked()) << p->getProgramLog();
        EXPECT_EQ(p->getName(), name);
    }
    // An unknown name gives null, not a fallback program, so callers have to check.
    EXPECT_EQ(cache->getGLProgram("nothing"), nullptr);
}

TEST_F(ShaderTest, TheSyntaxCheckCatchesBrokenSource) {
    const std::string vert = shaders::positionTextureColorNoMvpVert;
    const std::string frag = shaders::positionTextureColorFrag;
    // Most rows damage one half of a pair that otherwise builds, so the complaint can be traced to
    // that half. If comments were counted, the second row would add one opening and three closing
    // braces and fail. The parentheses row opens two and closes one.
    struct Case {
        const char* what;
        std::string vert, frag;
        const char* complaint;  // null: it builds
    } cases[] = {
        {"the built-in pair", vert, frag, nullptr},
        {"braces in comments do not count", vert + "// }}}\n/* { */\n", frag, nullptr},
        {"empty fragment (a missing file)", vert, "", "fragment: empty source"},
        {"unbalanced braces", vert, frag + "}", "fragment: unbalanced braces"},
        {"unbalanced parentheses", vert, "void main() { gl_FragColor = vec4(1.0; }", "unbalanced parentheses"},
        {"no main", vert, "uniform float x;", "fragment: no main()"},
        {"no position", "attribute vec4 a_color;\nvoid main() {}", frag, "no attribute a_position"},
        {"foreign attribute", vert + "attribute vec2 a_extra;\n", frag, "unknown attribute a_extra"},
        {"precision on attributes", "attribute highp vec4 a_position;\nvoid main(void) {}", frag, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a complaint logged by an earlier row could satisfy the check for this one.
        env.clearLog();
        GLProgram* p = GLProgram::createWithByteArrays(c.vert, c.frag);
        if (!c.complaint) {
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->isLinked());
            EXPECT_TRUE(p->getProgramLog().empty());
        } else {
            EXPECT_EQ(p, nullptr);
            EXPECT_TRUE(env.logContains(c.complaint));
            EXPECT_TRUE(env.logContains("does not build"));
        }
    }
}

TEST_F(ShaderTest, TheBackEndsBuilderDecidesAndReportsTheSameWay) {
    std::vector<std::string> built;
    // The hook replaces the syntax check rather than adding to it: the source "v" has no main()
    // and would be refused otherwise, yet it builds below. Text put into log on failure reaches
    // the engine's log.
    GLProgram::setBuildHook([&](GLProgram* p, std::string& log) {
        built.push_back(p->getFragmentSource());
        if (p->getFragmentSource().find("bad") != std::string::npos) {
            log = "0:1: syntax error";
            return false;
        }
        return true;
    });
    EXPECT_NE(GLProgram::createWithByteArrays("v", "good"), nullptr);
    EXPECT_EQ(GLProgram::createWithByteArrays("v", "bad"), nullptr);
    EXPECT_TRUE(env.logContains("0:1: syntax error"));
    EXPECT_EQ(built, (std::vector<std::string>{"good", "bad"}));
    // A new context: every cached program builds again.
    built.clear();
    // The result is not the number of programs rebuilt. It is 0 here while the hook runs once for
    // each cached name, and the hook accepts them all.
    EXPECT_EQ(cache->reloadAllGLPrograms(), 0);
    EXPECT_EQ(built.size(), cache->getProgramNames().size());
}

TEST_F(ShaderTest, ProgramsFromFilesAndTheCache) {
    visuals_test::writeFile(env, "shader/test.vsh", shaders::positionTextureColorNoMvpVert);
    visuals_test::writeFile(env, "shader/test.fsh", shaders::uiGrayScaleFrag);
    GLProgram* p = GLProgram::createWithFilenames("shader/test.vsh", "shader/test.fsh");
    ASSERT_NE(p, nullptr);
    // Adding also names the program, as the check on getName() shows.
    cache->addGLProgram(p, "_Test_");
    EXPECT_EQ(cache->getGLProgram("_Test_"), p);
    EXPECT_EQ(p->getName(), "_Test_");
    EXPECT_EQ(GLProgram::createWithFilenames("shader/test.vsh", "shader/none.fsh"), nullptr);
    EXPECT_TRUE(env.logContains("cannot read 'shader/none.fsh'"));
    // The reset drops what was added by hand, while the built-ins can still be fetched straight
    // afterwards.
    cache->resetForTests();
    EXPECT_EQ(cache->getGLProgram("_Test_"), nullptr);
    EXPECT_NE(cache->getGLProgram(GLProgram::SHADER_UI_GRAYSCALE), nullptr);
}

TEST_F(ShaderTest, StatesOverlayTheirValuesOnTheProgramsDefaults) {
    GLProgram* p = GLProgram::createWithByteArrays(shaders::positionTextureColorNoMvpVert, shaders::positionTextureColorFrag);
    ASSERT_NE(p, nullptr);
    p->setUniformFloat("u_time", 1.f);
    p->setUniformVec2("u_size", Vec2(2, 3));
    RefPtr<GLProgramState> s(GLProgramState::create(p));
    // This overrides the program's 1 for this state only. The merged map then takes u_time 5 and
    // u_m from the state, and u_size (2, 3) from the program.
    s->setUniformFloat("u_time", 5.f);
    s->setUniformMat4("u_m", Mat4::ortho(0, 720, 0, 1280));
    auto merged = s->getUniforms();
    EXPECT_EQ(merged->at("u_time").f, 5.f);
    EXPECT_EQ(merged->at("u_size").v2, Vec2(2, 3));
    EXPECT_EQ(merged->at("u_m").type, UniformValue::Type::Mat4);
    // Unchanged values share one copy; a change on either side makes a new one.
    EXPECT_EQ(s->getUniforms(), merged);
    // The change is made on the program, not on the state, so the state has to notice it and drop
    // the map it had been sharing.
    p->setUniformInt("u_mode", 2);
    auto again = s->getUniforms();
    // This compares the pointers, not the contents: a new map must be made, because whoever holds
    // the old one relies on it not changing.
    EXPECT_NE(again, merged);
    EXPECT_EQ(again->at("u_mode").i, 2);
    EXPECT_EQ(merged->count("u_mode"), 0u);  // what a recorded command kept stays as it was
}
