// Shader programs: building through the installed builder (a syntax check without GL), uniform defaults.
#include "engine/render/GLProgram.h"

#include <cctype>
#include <regex>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {

// Builds shader programs from two source texts and keeps their default uniform values. Both
// factories end in link(), which asks the installed build hook or, without one, runs a purely
// textual check that collects its complaints in the program's log. The hooks are shared by all
// programs and live in function statics, so they exist at first use, even during static
// initialisation. Uniform setters funnel into setUniform, which advances the version and drops the
// cached snapshot. A program that dies with a back-end handle is passed to the release hook.
GLProgram::BuildHook& buildHook() {
    static GLProgram::BuildHook hook;
    return hook;
}

std::function<void(GLProgram*)>& releaseHook() {
    static std::function<void(GLProgram*)> hook;
    return hook;
}

/// The source with comments replaced by spaces, so that braces in comments do not count.
std::string stripComments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            // An unterminated comment swallows the rest of the source, so braces after it are not
            // counted.
            size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
            out += ' ';
        } else {
            out += s[i++];
        }
    }
    return out;
}

// Appends to log without clearing it. Empty source returns at once; otherwise all the checks run,
// so one build can report several problems.
bool checkStage(const char* stage, const std::string& source, std::string& log) {
    if (source.find_first_not_of(" \t\r\n") == std::string::npos) {
        log += std::string(stage) + ": empty source\n";
        return false;
    }
    std::string code = stripComments(source);
    int braces = 0, parens = 0;
    for (char c : code) {
        if (c == '{') ++braces;
        if (c == '}') --braces;
        if (c == '(') ++parens;
        if (c == ')') --parens;
        // Stopping at the first negative count catches wrong order: "}{" would add up to 0, but
        // ends here at -1.
        if (braces < 0 || parens < 0) break;
    }
    bool ok = true;
    if (braces != 0) {
        log += std::string(stage) + ": unbalanced braces\n";
        ok = false;
    }
    if (parens != 0) {
        log += std::string(stage) + ": unbalanced parentheses\n";
        ok = false;
    }
    // Accepts main() and main(void). It searches the stripped code, so a commented-out main does
    // not count.
    static const std::regex kMain(R"(\bvoid\s+main\s*\(\s*(void\s*)?\))");
    if (!std::regex_search(code, kMain)) {
        log += std::string(stage) + ": no main()\n";
        ok = false;
    }
    return ok;
}

} // namespace

// The hook receives the program while its members are still alive, so it can read the handle.
GLProgram::~GLProgram() {
    if (_backendHandle != 0 && releaseHook()) releaseHook()(this);
}

void GLProgram::setBuildHook(BuildHook hook) { buildHook() = std::move(hook); }
void GLProgram::setReleaseHook(std::function<void(GLProgram*)> hook) { releaseHook() = std::move(hook); }

bool GLProgram::checkSyntax(const std::string& vertexSource, const std::string& fragmentSource, std::string& log) {
    bool ok = checkStage("vertex", vertexSource, log);
    // checkStage stands before && so that the fragment stage is examined and logged even when the
    // vertex stage has failed.
    ok = checkStage("fragment", fragmentSource, log) && ok;
    std::string code = stripComments(vertexSource);
    // Captures the name after an optional precision and the type: "attribute highp vec4
    // a_position;" yields a_position.
    static const std::regex kAttribute(R"(\battribute\s+(?:(?:lowp|mediump|highp)\s+)?\w+\s+(\w+)\s*;)");
    bool hasPosition = false;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kAttribute); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1].str();
        if (name == ATTRIBUTE_NAME_POSITION) {
            hasPosition = true;
        } else if (name != ATTRIBUTE_NAME_COLOR && name != ATTRIBUTE_NAME_TEX_COORD) {
            log += "vertex: unknown attribute " + name + "\n";
            ok = false;
        }
    }
    if (!hasPosition) {
        log += "vertex: no attribute a_position\n";
        ok = false;
    }
    return ok;
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* p = new GLProgram();
    if (!p->initWithByteArrays(vertexSource, fragmentSource)) {
        // Not yet autoreleased, so it is deleted directly; if the builder had already set a
        // handle, the destructor still releases it.
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* fu = FileUtils::getInstance();
    std::string v = fu->getStringFromFile(vertexFile);
    std::string f = fu->getStringFromFile(fragmentFile);
    // An empty file is treated like a missing one. When both are empty, the message names the
    // vertex file.
    if (v.empty() || f.empty()) {
        log("GLProgram: cannot read '%s'", (v.empty() ? vertexFile : fragmentFile).c_str());
        return nullptr;
    }
    return createWithByteArrays(v, f);
}

bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    return link();
}

// Works from the stored sources, so it can be repeated. The log is cleared first and then
// describes this build alone.
bool GLProgram::link() {
    _log.clear();
    if (buildHook())
        _linked = buildHook()(this, _log);
    else
        _linked = checkSyntax(_vertexSource, _fragmentSource, _log);
    if (!_linked)
        eng::log("GLProgram: '%s' does not build: %s", _name.c_str(), _log.empty() ? "(no log)" : _log.c_str());
    return _linked;
}

// The version grows even when the value is the same as before. Dropping the snapshot leaves copies
// already handed out unchanged, as their holders share ownership.
void GLProgram::setUniform(const std::string& name, UniformValue value) {
    _uniforms[name] = std::move(value);
    ++_uniformVersion;
    _snapshot.reset();
}

// Copies the defaults on the first request after a change; later requests share that copy until
// setUniform drops it.
std::shared_ptr<const UniformSet> GLProgram::getUniformSnapshot() const {
    if (_uniforms.empty()) return nullptr;
    if (!_snapshot) _snapshot = std::make_shared<UniformSet>(_uniforms);
    return _snapshot;
}

void GLProgram::setUniformFloat(const std::string& name, float v) {
    setUniform(name, UniformValue::ofFloat(v));
}
void GLProgram::setUniformVec2(const std::string& name, const Vec2& v) {
    setUniform(name, UniformValue::ofVec2(v));
}
void GLProgram::setUniformVec3(const std::string& name, const Vec3& v) {
    setUniform(name, UniformValue::ofVec3(v));
}
void GLProgram::setUniformVec4(const std::string& name, const Vec4& v) {
    setUniform(name, UniformValue::ofVec4(v));
}
void GLProgram::setUniformMat4(const std::string& name, const Mat4& v) {
    setUniform(name, UniformValue::ofMat4(v));
}
void GLProgram::setUniformInt(const std::string& name, int v) {
    setUniform(name, UniformValue::ofInt(v));
}
void GLProgram::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    setUniform(name, UniformValue::ofTexture(texture, unit));
}

} // namespace eng
