// The view the game draws into: frame size, design resolution and the mapping between the two.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

enum class ResolutionPolicy {
    /// The design fills the frame, stretched on one axis when the aspect ratios differ.
    EXACT_FIT,
    /// The design covers the frame with one scale; the overflowing sides are cut off.
    NO_BORDER,
    /// The whole design is shown with one scale; bars fill the rest of the frame.
    SHOW_ALL,
    /// The design height is kept; its width follows the frame's aspect ratio.
    FIXED_HEIGHT,
    /// The design width is kept; its height follows the frame's aspect ratio.
    FIXED_WIDTH,
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class GLView : public Ref {
public:
    /// A view without a window; a desktop back end derives from it to attach one.
    static GLView* create(const std::string& title, const Size& frameSize);
    GLView() = default;
    bool init(const std::string& title, const Size& frameSize);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getTitle() const { return _title; }

    /// The frame in pixels; the design mapping follows it.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size in use (FIXED_WIDTH and FIXED_HEIGHT adapt one side to the frame).
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    /// The part of the design space that shows on the frame, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// Pixels per design point.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Where the design rectangle lies on the frame, in pixels, origin bottom-left.
    const Rect& getViewPortRect() const { return _viewPort; }

    /// Frame pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;

    // Back-end hooks; the headless view has no window, so they do nothing.
    virtual bool isOpenGLReady() const { return true; }
    virtual void pollEvents() {}
    virtual void swapBuffers() {}
    virtual bool windowShouldClose() const { return false; }
    virtual void end() {}

protected:
    void updateDesignMapping();

    std::string _title;
    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    bool _hasDesignSize = false;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    Rect _viewPort;
};

} // namespace eng
