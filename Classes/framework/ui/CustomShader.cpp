// The shader programs the board squares and effects draw with, built once and kept in the program cache.
#include "framework/ui/CustomShader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Shaders.h"

namespace {

// Answers each shader request from the program cache by name and, on a miss, compiles the fragment
// source with the shared vertex stage and caches the result. GetCustomShader reads that source
// from a file, while getA8Color_noMVP hands over the engine's own string; both end in
// buildAndCache. A failed read or build falls back to getNormal and leaves the name uncached, so
// the next request for it tries again.
eng::GLProgram* buildAndCache(const std::string& name, const std::string& fragmentSource) {
    eng::GLProgram* program =
        eng::GLProgram::createWithByteArrays(eng::shaders::positionTextureColorNoMvpVert, fragmentSource);
    if (!program) {
        // Caching a program that cannot draw would make every later request answer it too.
        eng::log("CustomShader: program %s does not build; the normal program is used", name.c_str());
        return CustomShader::getNormal();
    }
    program->setName(name);
    eng::GLProgramCache::getInstance()->addGLProgram(program, name);
    return program;
}

} // namespace

eng::GLProgram* GetCustomShader(const std::string& name, const std::string& fragmentFile) {
    // The name alone decides a hit: asking for a cached name with a different fragment file still
    // answers the first program.
    if (eng::GLProgram* cached = eng::GLProgramCache::getInstance()->getGLProgram(name)) return cached;
    const std::string source = eng::FileUtils::getInstance()->getStringFromFile(fragmentFile);
    if (source.empty()) {
        eng::log("CustomShader: fragment file %s missing or empty; the normal program is used", fragmentFile.c_str());
        return CustomShader::getNormal();
    }
    return buildAndCache(name, source);
}

eng::GLProgram* CustomShader::getNormal() {
    // Only looks the program up and never builds it, so the fallback cannot loop back into
    // buildAndCache.
    return eng::GLProgramCache::getInstance()->getGLProgram(eng::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

eng::GLProgram* CustomShader::getHighLight() { return GetCustomShader(kHighLightName, "shader/HighLight.fsh"); }

eng::GLProgram* CustomShader::getBlur() { return GetCustomShader(kBlurName, "shader/example_Blur.fsh"); }

eng::GLProgram* CustomShader::getSnowBar() { return GetCustomShader(kSnowBarName, "shader/SnowBar.fsh"); }

eng::GLProgram* CustomShader::getGrayScale() { return GetCustomShader(kGrayScaleName, "shader/GrayScale.fsh"); }

eng::GLProgram* CustomShader::getA8Color_noMVP() {
    if (eng::GLProgram* cached = eng::GLProgramCache::getInstance()->getGLProgram(kA8ColorNoMvpName)) return cached;
    return buildAndCache(kA8ColorNoMvpName, eng::shaders::positionTextureA8ColorFrag);
}
