// A view that draws with no display at all (EGL's surfaceless platform), for screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/app/GLView.h"
#include "engine/render/gl/EglOffscreen.h"
#include "engine/render/gl/GLRenderer.h"

namespace eng::desktop {

/// The frame is a pbuffer of the frame size; changing the frame size makes a new one. The view has its
/// own GL renderer and makes it the director's while it lives.
class OffscreenView : public GLView {
public:
    ~OffscreenView() override;
    /// Null, with the reason logged and in `error`, when no surfaceless GL ES 2 context can be made.
    static OffscreenView* create(const std::string& title, const Size& frameSize, std::string* error = nullptr);
    OffscreenView() = default;

    void setFrameSize(float width, float height) override;
    bool isOpenGLReady() const override { return _egl.isValid(); }

    EglOffscreen& context() { return _egl; }
    GLRenderer* renderer() const { return _renderer.get(); }
    void end() override;
    /// The frame as it is now, RGBA8 rows from the top.
    std::vector<uint8_t> readPixels() { return _egl.readPixels(); }
    /// Writes the frame as a PNG file; false (logged) when it cannot.
    bool saveScreenshot(const std::string& path);

private:
    bool initOffscreen(const std::string& title, const Size& frameSize);

    EglOffscreen _egl; // declared first: the renderer goes while its context is still there
    std::unique_ptr<GLRenderer> _renderer;
};

} // namespace eng::desktop
