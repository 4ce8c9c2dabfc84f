// A view that draws with no display at all (EGL's surfaceless platform), for screenshots.
#include "engine/desktop/OffscreenView.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Director.h"

namespace eng::desktop {

// Ties an EGL context, a GL renderer and the director together for drawing without a display.
// Creation makes the context first, then the renderer that needs it, then registers the renderer
// with the director; end undoes this in reverse and may run more than once.
OffscreenView* OffscreenView::create(const std::string& title, const Size& frameSize, std::string* error) {
    auto* view = new OffscreenView();
    if (!view->initOffscreen(title, frameSize)) {
        // The message lives inside the view, so it is copied out before the delete.
        if (error) *error = view->_egl.error();
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool OffscreenView::initOffscreen(const std::string& title, const Size& frameSize) {
    _title = title;
    const int w = static_cast<int>(std::lround(frameSize.width));
    const int h = static_cast<int>(std::lround(frameSize.height));
    if (!_egl.create(w, h)) return false;
    // The base version is called by name because the override would resize the frame just made.
    GLView::setFrameSize(static_cast<float>(w), static_cast<float>(h));
    _renderer = std::make_unique<GLRenderer>();
    Director::getInstance()->setRenderer(_renderer.get());
    return true;
}

OffscreenView::~OffscreenView() { end(); }

void OffscreenView::end() {
    if (!_renderer) return;
    Director* director = Director::getInstance();
    // Another renderer may have been set since; only our own is taken away.
    if (director->getRenderer() == _renderer.get()) director->setRenderer(nullptr);
    // The renderer's GL objects can only be freed with their context current.
    _egl.makeCurrent();
    _renderer.reset();
}

void OffscreenView::setFrameSize(float width, float height) {
    const int w = static_cast<int>(std::lround(width));
    const int h = static_cast<int>(std::lround(height));
    if (_egl.isValid() && !_egl.resize(w, h)) return; // logged; the old frame stays
    GLView::setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

bool OffscreenView::saveScreenshot(const std::string& path) {
    if (!_egl.isValid() || !_renderer) {
        log("desktop: no offscreen frame to save as %s", path.c_str());
        return false;
    }
    return writePng(path, _egl.readPixels(), _egl.width(), _egl.height());
}

} // namespace eng::desktop
