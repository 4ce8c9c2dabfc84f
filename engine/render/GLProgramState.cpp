// Program states: per-user uniform overrides merged lazily with the program's defaults.
#include "engine/render/GLProgramState.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace eng {

GLProgramState::~GLProgramState() {
    if (_program) _program->release();
}

bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    safeAssign(_program, program);
    return true;
}

void GLProgramState::setGLProgram(GLProgram* program) {
    if (!program || program == _program) return;
    safeAssign(_program, program);
    _merged.reset();
}

void GLProgramState::set(const std::string& name, UniformValue value) {
    _own[name] = std::move(value);
    _merged.reset();
}

void GLProgramState::setUniformFloat(const std::string& name, float v) {
    UniformValue u;
    u.type = UniformValue::Type::Float;
    u.f = v;
    set(name, std::move(u));
}
void GLProgramState::setUniformVec2(const std::string& name, const Vec2& v) {
    UniformValue u;
    u.type = UniformValue::Type::Vec2;
    u.v2 = v;
    set(name, std::move(u));
}
void GLProgramState::setUniformVec3(const std::string& name, const Vec3& v) {
    UniformValue u;
    u.type = UniformValue::Type::Vec3;
    u.v3 = v;
    set(name, std::move(u));
}
void GLProgramState::setUniformVec4(const std::string& name, const Vec4& v) {
    UniformValue u;
    u.type = UniformValue::Type::Vec4;
    u.v4 = v;
    set(name, std::move(u));
}
void GLProgramState::setUniformMat4(const std::string& name, const Mat4& v) {
    UniformValue u;
    u.type = UniformValue::Type::Mat4;
    u.m4 = v;
    set(name, std::move(u));
}
void GLProgramState::setUniformInt(const std::string& name, int v) {
    UniformValue u;
    u.type = UniformValue::Type::Int;
    u.i = v;
    set(name, std::move(u));
}
void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    UniformValue u;
    u.type = UniformValue::Type::Texture;
    u.i = unit;
    u.texture = texture;
    set(name, std::move(u));
}

std::shared_ptr<const UniformSet> GLProgramState::getUniforms() {
    if (!_program) return nullptr;
    if (_merged && _mergedProgramVersion == _program->getUniformVersion()) return _merged;
    auto merged = std::make_shared<UniformSet>(_program->getUniforms());
    for (const auto& [k, v] : _own) (*merged)[k] = v;
    _merged = std::move(merged);
    _mergedProgramVersion = _program->getUniformVersion();
    return _merged;
}

std::shared_ptr<const UniformSet> GLProgramState::uniformsOf(GLProgram* program) {
    return program ? program->getUniformSnapshot() : nullptr;
}

} // namespace eng
