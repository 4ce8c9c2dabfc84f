// A GL ES 2 context with no display: EGL's surfaceless platform (Mesa's software renderer) and a pbuffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/GLView.h"

namespace eng {

/// Screenshots and pixel checks draw here. Main thread only; every instance has its own context and
/// pbuffer, and the one made current last is the one GL calls go to.
class EglOffscreen {
public:
    EglOffscreen() = default;
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    /// Makes the context and a pbuffer of the given size in pixels and makes them current. False, with
    /// the reason in error(), when the machine has no surfaceless EGL or no config with the attributes.
    bool create(int width, int height, const GLContextAttrs& attrs = GLView::getGLContextAttrs());
    /// A new pbuffer of another size on the same context (what was drawn is gone).
    bool resize(int width, int height);
    bool makeCurrent();
    void destroy();

    bool isValid() const { return _context != nullptr; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& error() const { return _error; }
    /// The attributes of the config in use: colour, depth and stencil bits.
    const GLContextAttrs& attributes() const { return _attrs; }

    /// The pbuffer's pixels, RGBA8, rows from the top (as a picture file stores them).
    std::vector<uint8_t> readPixels();

private:
    bool fail(const std::string& why);
    bool makeSurface(int width, int height);

    void* _display = nullptr;
    void* _config = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    int _width = 0;
    int _height = 0;
    GLContextAttrs _attrs;
    std::string _error;
};

/// Reads the bound framebuffer's rectangle (x, y from the bottom-left), RGBA8 rows from the top.
std::vector<uint8_t> readFramebufferPixels(int x, int y, int width, int height);

} // namespace eng
