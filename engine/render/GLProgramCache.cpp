// The program cache and its built-in programs.
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Shaders.h"

namespace eng {

// Keeps one shared map from names to GL programs and fills it with the built-in ones when the
// cache is first asked for. The map holds a reference to each program, while lookups hand out
// plain pointers, so a caller that keeps one beyond a removal, a replacement or a reset needs a
// reference of its own. Loading runs on the new object directly, because calling getInstance from
// there would re-enter the static's initialisation.
GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache* cache = [] {
        auto* c = new GLProgramCache();
        c->loadDefaultGLPrograms();
        return c;
    }();
    return cache;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto it = _programs.find(key);
    return it == _programs.end() ? nullptr : it->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    _programs[key] = program;
    // A program that already has a name keeps it, so its own name may differ from the key it is
    // found under.
    if (program->getName().empty()) program->setName(key);
}

void GLProgramCache::removeGLProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it == _programs.end()) return;
    RefPtr<GLProgram> held = std::move(it->second);  // let go of only once it is out of the cache
    _programs.erase(it);
}

std::vector<std::string> GLProgramCache::getProgramNames() const {
    std::vector<std::string> names;
    for (const auto& [k, p] : _programs) names.push_back(k);
    return names;
}

void GLProgramCache::loadDefaultGLPrograms() {
    struct BuiltIn {
        const char* name;
        const char* vert;
        const char* frag;
    };
    const BuiltIn builtIns[] = {
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, shaders::positionTextureColorVert,
         shaders::positionTextureColorFrag},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, shaders::positionTextureColorNoMvpVert,
         shaders::positionTextureColorFrag},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR, shaders::positionTextureColorVert,
         shaders::positionTextureA8ColorFrag},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, shaders::positionTextureColorNoMvpVert,
         shaders::positionTextureColorAlphaTestFrag},
        {GLProgram::SHADER_NAME_POSITION_COLOR, shaders::positionColorVert, shaders::positionColorFrag},
        {GLProgram::SHADER_UI_GRAYSCALE, shaders::positionTextureColorNoMvpVert, shaders::uiGrayScaleFrag},
    };
    for (const BuiltIn& b : builtIns) {
        auto* p = new GLProgram();
        p->setName(b.name);
        if (!p->initWithByteArrays(b.vert, b.frag)) {
            log("GLProgramCache: built-in program '%s' left out", b.name);
            p->release();
            continue;
        }
        addGLProgram(p, b.name);
        // The cache took its own reference in addGLProgram; giving up the creating one leaves the
        // cache as owner.
        p->release();
    }
}

int GLProgramCache::reloadAllGLPrograms() {
    int failed = 0;
    // Programs without source are skipped and not counted; one that fails to link stays in the
    // map.
    for (auto& [k, p] : _programs)
        if (p->hasSource() && !p->link()) ++failed;
    return failed;
}

void GLProgramCache::clear() {
    auto all = std::move(_programs);  // released when `all` goes, with the cache already empty
    // A moved-from map is valid but not guaranteed empty.
    _programs.clear();
}

void GLProgramCache::resetForTests() {
    // Loading only replaces entries of the same name, so others must be cleared first.
    clear();
    loadDefaultGLPrograms();
}

} // namespace eng
