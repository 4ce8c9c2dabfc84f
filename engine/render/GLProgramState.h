// One user's uniform values over a shared program: what a node sets stays its own.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Uniform.h"

namespace eng {

class GLProgram;
class Texture2D;

class GLProgramState : public Ref {
public:
    static GLProgramState* create(GLProgram* program) { return createAndInit<GLProgramState>(program); }
    GLProgramState() = default;
    ~GLProgramState() override;
    bool init(GLProgram* program);

    GLProgram* getGLProgram() const { return _program; }
    /// Keeps the values set so far.
    void setGLProgram(GLProgram* program);

    void setUniformFloat(const std::string& name, float v);
    void setUniformVec2(const std::string& name, const Vec2& v);
    void setUniformVec3(const std::string& name, const Vec3& v);
    void setUniformVec4(const std::string& name, const Vec4& v);
    void setUniformMat4(const std::string& name, const Mat4& v);
    void setUniformInt(const std::string& name, int v);
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit = 1);
    /// This state's own values (without the program's defaults).
    const UniformSet& getOwnUniforms() const { return _own; }

    /// The program's defaults overlaid with this state's values; shared and unchanged until a value
    /// changes, so the renderer can keep it with a command at no cost.
    std::shared_ptr<const UniformSet> getUniforms();
    /// The same for a program with no state of its own.
    static std::shared_ptr<const UniformSet> uniformsOf(GLProgram* program);

private:
    void set(const std::string& name, UniformValue value);

    GLProgram* _program = nullptr;
    UniformSet _own;
    std::shared_ptr<const UniformSet> _merged;
    uint64_t _mergedProgramVersion = 0;
};

} // namespace eng
