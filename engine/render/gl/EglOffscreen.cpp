// A GL ES 2 context with no display: EGL's surfaceless platform (Mesa's software renderer) and a pbuffer.
#include "engine/render/gl/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {
namespace {

// Opens a GL ES 2 context that needs no window, draws into a pbuffer and reads the picture back.
// create() goes from display to config to context to surface and stores each handle once it
// exists, so a failed step can go through fail(), which records the reason and lets destroy()
// release what was made. resize() swaps only the surface and keeps the context. Reading back makes
// this context current first, then flips GL's bottom-up rows.
std::string eglErrorText() {
    char text[32];
    // Asking for the error also resets it, so this must run right after the call that failed and
    // before another EGL call.
    std::snprintf(text, sizeof text, "EGL error 0x%04x", static_cast<unsigned>(eglGetError()));
    return text;
}

// Matches whole words only, since one extension name may begin another: looking for EGL_KHR_image
// in "EGL_KHR_image_base EGL_KHR_image" rejects the first hit, which is followed by '_', and
// accepts the second.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startsWord = p == list || p[-1] == ' ';
        const bool endsWord = p[n] == ' ' || p[n] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

EGLDisplay surfacelessDisplay(std::string& why) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Checked before the lookup below because eglGetProcAddress may return a pointer even for a
    // function the implementation does not support.
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        why = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        why = "EGL has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) why = "no surfaceless EGL display: " + eglErrorText();
    return display;
}

} // namespace

EglOffscreen::~EglOffscreen() { destroy(); }

// The caller builds the message before destroy() makes further EGL calls, and destroy() leaves
// _error alone, so the reason outlives the cleanup.
bool EglOffscreen::fail(const std::string& why) {
    _error = why;
    log("EglOffscreen: %s", why.c_str());
    destroy();
    return false;
}

bool EglOffscreen::create(int width, int height, const GLContextAttrs& attrs) {
    destroy();
    _error.clear();
    if (width <= 0 || height <= 0) return fail("a pbuffer needs a positive size");
    std::string why;
    EGLDisplay display = surfacelessDisplay(why);
    if (display == EGL_NO_DISPLAY) return fail(why);
    EGLint major = 0, minor = 0;
    // Initialising a display twice is allowed and cheap; it is never terminated, since other
    // instances may still use it.
    if (!eglInitialize(display, &major, &minor)) return fail("eglInitialize failed: " + eglErrorText());
    _display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no GL ES API: " + eglErrorText());

    // The sizes are minimums, so a request for 16 depth bits may yield 24; the values really
    // obtained are read back into _attrs below.
    const EGLint configAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                  EGL_RED_SIZE, attrs.redBits, EGL_GREEN_SIZE, attrs.greenBits, EGL_BLUE_SIZE,
                                  attrs.blueBits, EGL_ALPHA_SIZE, attrs.alphaBits, EGL_DEPTH_SIZE,
                                  attrs.depthBits, EGL_STENCIL_SIZE, attrs.stencilBits, EGL_SAMPLES,
                                  attrs.multisamplingCount, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when nothing matches, hence the test of the count.
    if (!eglChooseConfig(display, configAttrs, &config, 1, &count) || count < 1)
        return fail("no EGL config with RGBA " + std::to_string(attrs.redBits) + "/" +
                    std::to_string(attrs.greenBits) + "/" + std::to_string(attrs.blueBits) + "/" +
                    std::to_string(attrs.alphaBits) + ", depth " + std::to_string(attrs.depthBits) +
                    ", stencil " + std::to_string(attrs.stencilBits));
    _config = config;
    auto attrib = [&](EGLint name) {
        EGLint v = 0;
        eglGetConfigAttrib(display, config, name, &v);
        return static_cast<int>(v);
    };
    _attrs = GLContextAttrs{attrib(EGL_RED_SIZE),   attrib(EGL_GREEN_SIZE), attrib(EGL_BLUE_SIZE),
                            attrib(EGL_ALPHA_SIZE), attrib(EGL_DEPTH_SIZE), attrib(EGL_STENCIL_SIZE),
                            attrib(EGL_SAMPLES)};

    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttrs);
    if (context == EGL_NO_CONTEXT) return fail("eglCreateContext failed: " + eglErrorText());
    _context = context;
    if (!makeSurface(width, height)) return false;
    return makeCurrent() || fail("eglMakeCurrent failed: " + eglErrorText());
}

// Needs _display and _config set and the former surface gone, as _surface is simply overwritten.
bool EglOffscreen::makeSurface(int width, int height) {
    if (width <= 0 || height <= 0) return fail("a pbuffer needs a positive size");
    const EGLint surfaceAttrs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(_display, _config, surfaceAttrs);
    if (surface == EGL_NO_SURFACE) return fail("eglCreatePbufferSurface failed: " + eglErrorText());
    _surface = surface;
    _width = width;
    _height = height;
    return true;
}

// The same size keeps the picture and the surface. A size that is not positive leaves everything
// as it was, but an EGL failure ends in fail() and costs the context too.
bool EglOffscreen::resize(int width, int height) {
    if (!isValid()) return false;
    if (width == _width && height == _height) return true;
    if (width <= 0 || height <= 0) {
        log("EglOffscreen: ignoring the size %d x %d", width, height);
        return false;
    }
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(_display, _surface);
    // Cleared so that a failure in makeSurface() does not make destroy() release the old surface
    // again.
    _surface = nullptr;
    if (!makeSurface(width, height)) return false;
    return makeCurrent() || fail("eglMakeCurrent failed: " + eglErrorText());
}

bool EglOffscreen::makeCurrent() {
    if (!_context || !_surface) return false;
    return eglMakeCurrent(_display, _surface, _surface, _context) == EGL_TRUE;
}

void EglOffscreen::destroy() {
    if (_display) {
        // Unbinds only its own context, leaving another instance's current; EGL would put off
        // destroying a context or surface still in use.
        if (eglGetCurrentContext() == _context) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_surface) eglDestroySurface(_display, _surface);
        if (_context) eglDestroyContext(_display, _context);
    }
    _surface = nullptr;
    _context = nullptr;
    _config = nullptr;
    _display = nullptr;
    _width = _height = 0;
}

std::vector<uint8_t> EglOffscreen::readPixels() {
    if (!makeCurrent()) return {};
    glFinish();
    return readFramebufferPixels(0, 0, _width, _height);
}

std::vector<uint8_t> readFramebufferPixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // Rows must be packed without gaps to fit the buffer: at alignment 8, a row of 3 pixels would
    // take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // With 3 rows, row 0 of the result comes from row 2 of GL's.
    for (int r = 0; r < height; ++r)
        std::memcpy(topDown.data() + static_cast<size_t>(r) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - r) * row, row);
    return topDown;
}

} // namespace eng
