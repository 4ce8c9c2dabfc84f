// Custom shader programs: built once from their fragment files; failures fall back to the normal program.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "framework/ui/CustomShader.h"

namespace {

// Checks that each packaged shader getter builds its program once, stores it in the engine's
// program cache under a fixed name, and returns that same object afterwards. A fragment file that
// is missing or does not compile yields the normal program instead, so callers still get something
// to draw with. Such a failure leaves no cache entry, and a later call with the same name builds
// again.
class CustomShaderTest : public fwtest::SceneTest {
protected:
    static eng::GLProgramCache* cache() { return eng::GLProgramCache::getInstance(); }
};

TEST_F(CustomShaderTest, PackagedProgramsBuildOnceAndStayCached) {
    struct Case {
        eng::GLProgram* (*get)();
        const char* name;
    };
    const Case cases[] = {
        {&CustomShader::getHighLight, "_HighLight_"},
        {&CustomShader::getBlur, "_Blur_"},
        {&CustomShader::getSnowBar, "_SnowBar_"},
        {&CustomShader::getGrayScale, "_GrayScale_"},
        {&CustomShader::getA8Color_noMVP, "ShaderPositionTextureA8Color_noMVP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GLProgram* program = c.get();
        ASSERT_NE(program, nullptr);
        // A non-null result proves little, because the fallback is non-null too; only a pointer
        // other than the normal program shows that the build worked.
        EXPECT_NE(program, CustomShader::getNormal()) << "the packaged program did not build";
        EXPECT_TRUE(program->isLinked());
        EXPECT_EQ(cache()->getGLProgram(c.name), program);
        EXPECT_EQ(c.get(), program);
    }
    ASSERT_NE(CustomShader::getNormal(), nullptr);
    EXPECT_EQ(CustomShader::getNormal(),
              cache()->getGLProgram(eng::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
}

TEST_F(CustomShaderTest, MissingOrBrokenFragmentsGiveTheNormalProgramAndAreNotCached) {
    EXPECT_EQ(GetCustomShader("_Missing_", "shader/none.fsh"), CustomShader::getNormal());
    EXPECT_TRUE(env.logContains("fragment file shader/none.fsh missing"));
    EXPECT_EQ(cache()->getGLProgram("_Missing_"), nullptr);

    // The parameter list of main is never closed, so this source exists but cannot compile.
    write("shader/broken.fsh", "void main( { gl_FragColor = vec4(1.0);");
    EXPECT_EQ(GetCustomShader("_Broken_", "shader/broken.fsh"), CustomShader::getNormal());
    EXPECT_TRUE(env.logContains("program _Broken_ does not build"));
    EXPECT_EQ(cache()->getGLProgram("_Broken_"), nullptr);

    // Fixed later, the same name builds: nothing wrong was remembered.
    write("shader/broken.fsh", "varying vec4 v_fragmentColor; void main() { gl_FragColor = v_fragmentColor; }");
    // This can succeed only because the failed attempt stored nothing under the name; a cached
    // fallback would be returned here instead.
    eng::GLProgram* fixed = GetCustomShader("_Broken_", "shader/broken.fsh");
    EXPECT_NE(fixed, CustomShader::getNormal());
    EXPECT_EQ(cache()->getGLProgram("_Broken_"), fixed);
}

} // namespace
