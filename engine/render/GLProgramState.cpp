// Program states: per-user uniform overrides merged lazily with the program's defaults.
#include "engine/render/GLProgramState.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Layers one user's uniform values over the defaults of a shared program. Setters write to the
// user's own set and drop the merged one; getUniforms rebuilds it on the next request, or when the
// program's uniform version has changed. A merged set is replaced and not edited, so a command
// that holds an earlier one keeps the values it was recorded with.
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
    // The old program's defaults are in the merged set, and the version check alone could miss the
    // switch if both programs had the same version number.
    _merged.reset();
}

void GLProgramState::set(const std::string& name, UniformValue value) {
    _own[name] = std::move(value);
    _merged.reset();
}

void GLProgramState::setUniformFloat(const std::string& name, float v) {
    set(name, UniformValue::ofFloat(v));
}
void GLProgramState::setUniformVec2(const std::string& name, const Vec2& v) {
    set(name, UniformValue::ofVec2(v));
}
void GLProgramState::setUniformVec3(const std::string& name, const Vec3& v) {
    set(name, UniformValue::ofVec3(v));
}
void GLProgramState::setUniformVec4(const std::string& name, const Vec4& v) {
    set(name, UniformValue::ofVec4(v));
}
void GLProgramState::setUniformMat4(const std::string& name, const Mat4& v) {
    set(name, UniformValue::ofMat4(v));
}
void GLProgramState::setUniformInt(const std::string& name, int v) {
    set(name, UniformValue::ofInt(v));
}
void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    set(name, UniformValue::ofTexture(texture, unit));
}

std::shared_ptr<const UniformSet> GLProgramState::getUniforms() {
    if (!_program) return nullptr;
    // Handing back the same pointer also keeps draws mergeable, since canBatchWith compares set
    // pointers, not values.
    if (_merged && _mergedProgramVersion == _program->getUniformVersion()) return _merged;
    auto merged = std::make_shared<UniformSet>(_program->getUniforms());
    // Own values go in last, so they win over defaults of the same name.
    for (const auto& [k, v] : _own) (*merged)[k] = v;
    _merged = std::move(merged);
    _mergedProgramVersion = _program->getUniformVersion();
    return _merged;
}

std::shared_ptr<const UniformSet> GLProgramState::uniformsOf(GLProgram* program) {
    return program ? program->getUniformSnapshot() : nullptr;
}

} // namespace eng
