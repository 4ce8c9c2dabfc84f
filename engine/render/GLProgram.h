// A shader program: its GLSL ES source, whether it compiled and linked, and default uniform values.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Uniform.h"

namespace eng {

/// The engine's vertex layout feeds three attributes, by these names; a program may declare no others.
/// The renderer sets the uniforms u_MVPMatrix and u_PMatrix (both the projection: vertices come in
/// world space) and u_texture (the command's texture, unit 0) itself. Vertex programs hand the colour
/// and the texture coordinate on as v_fragmentColor and v_texCoord.
class GLProgram : public Ref {
public:
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "u_PMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "u_texture";
    static constexpr const char* UNIFORM_NAME_ALPHA_TEST_VALUE = "u_alphaValue";

    /// The built-in programs of the program cache.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_A8_COLOR = "ShaderPositionTextureA8Color";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* SHADER_UI_GRAYSCALE = "ShaderUIGrayScale";

    /// A named program without source (the drawing back end treats it as the default textured one).
    static GLProgram* create(const std::string& name) { return createAndInit<GLProgram>(name); }
    /// From source text; null when it does not compile and link (the log says why).
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    /// From two files found through the file lookup; null when one is missing or it does not build.
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    GLProgram() = default;
    ~GLProgram() override;
    virtual bool init(const std::string& name) {
        _name = name;
        return true;
    }
    /// Stores the sources and builds: compile + link (see setBuildHook). False when that fails.
    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    bool hasSource() const { return !_vertexSource.empty() || !_fragmentSource.empty(); }

    /// Compiles and links again (the GL back end does so when its context is new). False on failure.
    bool link();
    bool isLinked() const { return _linked; }
    /// What the last build said: empty when it went well.
    const std::string& getProgramLog() const { return _log; }

    /// How programs are built. By default, with no GL context, a program is checked for sound syntax:
    /// braces and parentheses balance, each stage has a main(), and the vertex stage declares
    /// a_position and no attribute outside the engine's three. The GL back end installs its own builder,
    /// which compiles for real, fills `log` and answers false on failure.
    using BuildHook = std::function<bool(GLProgram* program, std::string& log)>;
    static void setBuildHook(BuildHook hook);
    /// The check the default builder makes, on its own.
    static bool checkSyntax(const std::string& vertexSource, const std::string& fragmentSource, std::string& log);

    /// Default uniform values for every user of this program (a node's program state overrides them).
    void setUniformFloat(const std::string& name, float v);
    void setUniformVec2(const std::string& name, const Vec2& v);
    void setUniformVec3(const std::string& name, const Vec3& v);
    void setUniformVec4(const std::string& name, const Vec4& v);
    void setUniformMat4(const std::string& name, const Mat4& v);
    void setUniformInt(const std::string& name, int v);
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit = 1);
    const UniformSet& getUniforms() const { return _uniforms; }
    /// The defaults as one shared, unchanging copy (null when there are none), renewed on every change.
    std::shared_ptr<const UniformSet> getUniformSnapshot() const;
    /// Grows with every uniform change, so that states built on the program know to refresh.
    uint64_t getUniformVersion() const { return _uniformVersion; }

    /// The GL back end's own handle (0: not built there yet).
    uint32_t getBackendHandle() const { return _backendHandle; }
    void setBackendHandle(uint32_t handle) { _backendHandle = handle; }
    /// Called with every program that dies while it has a back-end handle.
    static void setReleaseHook(std::function<void(GLProgram*)> hook);

protected:
    void setUniform(const std::string& name, UniformValue value);

    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    bool _linked = false;
    std::string _log;
    UniformSet _uniforms;
    uint64_t _uniformVersion = 0;
    mutable std::shared_ptr<const UniformSet> _snapshot;
    uint32_t _backendHandle = 0;
};

} // namespace eng
