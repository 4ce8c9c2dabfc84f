// The shader programs the board squares and effects draw with, built once and kept in the program cache.
#pragma once

#include <string>

namespace eng {
class GLProgram;
}

/// The program cached under `name`, or one built from the engine's position-texture-colour vertex stage
/// without the model-view-projection transform and the fragment file, then cached. A fragment file that
/// is missing or a program that does not build is logged and not cached; the normal program is answered.
eng::GLProgram* GetCustomShader(const std::string& name, const std::string& fragmentFile);

class CustomShader {
public:
    /// The engine's position-texture-colour program without the model-view-projection transform.
    static eng::GLProgram* getNormal();
    static eng::GLProgram* getHighLight();
    static eng::GLProgram* getBlur();
    static eng::GLProgram* getSnowBar();
    /// The packaged grey-scale fragment stage on the same vertex stage.
    static eng::GLProgram* getGrayScale();
    /// The engine's A8-colour fragment stage (glyph coverage) on the same vertex stage.
    static eng::GLProgram* getA8Color_noMVP();

    static constexpr const char* kHighLightName = "_HighLight_";
    static constexpr const char* kBlurName = "_Blur_";
    static constexpr const char* kSnowBarName = "_SnowBar_";
    static constexpr const char* kGrayScaleName = "_GrayScale_";
    static constexpr const char* kA8ColorNoMvpName = "ShaderPositionTextureA8Color_noMVP";
};
