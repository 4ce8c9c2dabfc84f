// A shader program known by name; the drawing back end fills in what it compiles.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace eng {

class GLProgram : public Ref {
public:
    static GLProgram* create(const std::string& name) { return createAndInit<GLProgram>(name); }
    GLProgram() = default;
    virtual bool init(const std::string& name) {
        _name = name;
        return true;
    }

    const std::string& getName() const { return _name; }

protected:
    std::string _name;
};

} // namespace eng
