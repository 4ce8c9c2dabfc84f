// Adapts the 720 by 1280 design to the screen: 720 wide on tall screens, 1280 high on wide ones.
#include "GameConfig.h"

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

// Stretches the design device size to the aspect ratio of the view's frame and hands the result to
// the view. getInstance computes it once, on first use, so the device size has to be set before
// that. After a change of frame, initData and then adpativeScreen must run again.
eng::Size GameConfig::_designDeviceSize{320.f, 480.f};

namespace {
GameConfig* s_config = nullptr;
}

GameConfig* GameConfig::getInstance() {
    if (!s_config) {
        s_config = new GameConfig();
        s_config->initData();
    }
    return s_config;
}

void GameConfig::resetForTests() {
    delete s_config;
    s_config = nullptr;
}

void GameConfig::initData() {
    const float dw = _designDeviceSize.width;
    const float dh = _designDeviceSize.height;
    // Recomputing starts from the values of a new instance, so a second run gives the same answer.
    bgScale = designWScale = designHScale = 1.f;
    designResolutionSize = _designDeviceSize;

    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    eng::Size frame = view ? view->getFrameSize() : eng::Size();
    if (frame.width <= 0.f || frame.height <= 0.f || dw <= 0.f || dh <= 0.f) {
        eng::log("GameConfig: no usable frame size (%gx%g); keeping the design device size", frame.width,
                 frame.height);
        return;
    }
    const float fw = frame.width;
    const float fh = frame.height;
    const float w = fw / dw;
    const float H = fh / w;
    designHScale = H / dh;
    bgScale = designHScale;
    // On a 720 by 1280 design, a 1440 by 1280 frame has ratios 2 and 1, so the result is 1440 by
    // 1280 with designWScale 2 and designHScale 0.5. A 1080 by 2400 frame takes the other branch:
    // 720 by 1600, designHScale 1.25.
    if (fw / dw > fh / dh) {
        const float W = fw / (fh / dh);
        designWScale = W / dw;
        bgScale = designWScale;
        designResolutionSize = eng::Size(W, dh);
    } else {
        designResolutionSize = eng::Size(dw, H);
    }
}

void GameConfig::adpativeScreen() {
    GameConfig* config = getInstance();
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const eng::Size size = config->getDesignResolutionSize();
    view->setDesignResolutionSize(size.width, size.height, eng::ResolutionPolicy::SHOW_ALL);
}

// Picks the scale bgScale was not taken from: 0.5 and 1 for those two frames.
float GameConfig::getDesignScale() const { return designHScale == bgScale ? designWScale : designHScale; }
