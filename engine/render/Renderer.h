// What the director draws through: a back end (null, OpenGL ES) derives from it.
#pragma once

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Around every visit of the running scene.
    virtual void beginFrame() {}
    virtual void endFrame() {}

protected:
    Renderer() = default;
};

} // namespace eng
