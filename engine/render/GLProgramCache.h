// Shader programs by name, with the engine's built-in ones always there.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/GLProgram.h"

namespace eng {

class GLProgramCache {
public:
    static GLProgramCache* getInstance();

    /// Null when no program has that name.
    GLProgram* getGLProgram(const std::string& key) const;
    /// Retains the program; one under the same name is replaced. A null program is ignored.
    void addGLProgram(GLProgram* program, const std::string& key);
    void removeGLProgram(const std::string& key);
    std::vector<std::string> getProgramNames() const;

    /// Builds the built-in programs (done at first use); a built-in that fails is logged and left out.
    void loadDefaultGLPrograms();
    /// Builds every cached program again (a new GL context); answers how many failed.
    int reloadAllGLPrograms();

    /// Back to the built-in programs only.
    void resetForTests();

private:
    GLProgramCache() = default;
    void clear();
    std::map<std::string, RefPtr<GLProgram>> _programs;
};

} // namespace eng
