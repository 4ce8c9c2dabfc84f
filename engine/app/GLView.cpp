// Design-resolution policies and the conversions between frame pixels and design points.
#include "engine/app/GLView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {
namespace {
// Fits a design-sized coordinate space into the window's frame and converts points between the
// two. Both setters end in updateDesignMapping, which derives the scales, the viewport and the
// effective design size that the getters and conversions read. The context attributes are shared
// by all views.
GLContextAttrs g_contextAttrs;
} // namespace

GLView* GLView::create(const std::string& title, const Size& frameSize) {
    return createAndInit<GLView>(title, frameSize);
}

bool GLView::init(const std::string& title, const Size& frameSize) {
    _title = title;
    setFrameSize(frameSize.width, frameSize.height);
    return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(std::max(width, 0.f), std::max(height, 0.f));
    // Until a design resolution is set, the design size follows the frame at scale 1.
    if (!_hasDesignSize) _requestedDesignSize = _frameSize;
    updateDesignMapping();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) {
        log("GLView: ignoring the design resolution %.1f x %.1f", width, height);
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    _hasDesignSize = true;
    updateDesignMapping();
}

void GLView::updateDesignMapping() {
    // Starts from the request each time, because the FIXED policies overwrite _designSize and a
    // later resize must not build on that result.
    _designSize = _requestedDesignSize;
    if (_designSize.width <= 0.f || _designSize.height <= 0.f || _frameSize.width <= 0.f ||
        _frameSize.height <= 0.f) {
        // An empty size would lead to a zero scale or a division by zero, so the scales fall back
        // to 1.
        _scaleX = _scaleY = 1.f;
        _viewPort = Rect(Vec2::ZERO, _frameSize);
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // For a 480 x 320 design in a 960 x 720 frame the scales start at 2 and 2.25. NO_BORDER takes
    // 2.25 and crops the width, SHOW_ALL takes 2 and leaves bars, FIXED_HEIGHT makes the design
    // about 426.7 wide, FIXED_WIDTH makes it 360 high.
    switch (_policy) {
    case ResolutionPolicy::EXACT_FIT:
        break;
    case ResolutionPolicy::NO_BORDER:
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::SHOW_ALL:
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        _scaleX = _scaleY;
        _designSize.width = _frameSize.width / _scaleX;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        _scaleY = _scaleX;
        _designSize.height = _frameSize.height / _scaleY;
        break;
    }
    float w = _designSize.width * _scaleX;
    float h = _designSize.height * _scaleY;
    // Centred; the origin is negative when NO_BORDER overflows the frame, -60 in x in that
    // example.
    _viewPort = Rect((_frameSize.width - w) * 0.5f, (_frameSize.height - h) * 0.5f, w, h);
}

Size GLView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER && _scaleX > 0.f && _scaleY > 0.f)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Vec2((_designSize.width - visible.width) * 0.5f, (_designSize.height - visible.height) * 0.5f);
    }
    return Vec2::ZERO;
}

Vec2 GLView::frameToDesign(const Vec2& framePoint) const {
    // Frame y grows downwards and design y upwards. With SHOW_ALL above, the viewport starts at y
    // = 40, so frame point (0, 680) maps to (0, 0).
    float glY = _frameSize.height - framePoint.y;
    return Vec2((framePoint.x - _viewPort.origin.x) / _scaleX, (glY - _viewPort.origin.y) / _scaleY);
}

Vec2 GLView::designToFrame(const Vec2& designPoint) const {
    float glY = designPoint.y * _scaleY + _viewPort.origin.y;
    return Vec2(designPoint.x * _scaleX + _viewPort.origin.x, _frameSize.height - glY);
}

} // namespace eng
