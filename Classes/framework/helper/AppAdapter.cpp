// Stretches a design resolution along one axis until its aspect ratio matches the screen's.
#include "framework/helper/AppAdapter.h"

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

AppAdapter* AppAdapter::getInstance() {
    static AppAdapter instance;
    return &instance;
}

void AppAdapter::adpativeScreen(eng::Size design) {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (!view) {
        eng::log("AppAdapter::adpativeScreen: no GL view");
        return;
    }
    const eng::Size frame = view->getFrameSize();
    // A zero side would make the ratios infinite or undefined and hand the view a meaningless size.
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        eng::log("AppAdapter::adpativeScreen: cannot adapt %gx%g to a %gx%g frame", design.width,
                 design.height, frame.width, frame.height);
        return;
    }
    const float rx = frame.width / design.width;
    const float ry = frame.height / design.height;
    if (rx > ry) {
        adaptedSize = eng::Size(frame.width / ry, design.height);
        scale = scaleX = adaptedSize.width / design.width;
    } else {
        adaptedSize = eng::Size(design.width, frame.height / rx);
        scale = scaleY = adaptedSize.height / design.height;
    }
    designSize = design;
    view->setDesignResolutionSize(adaptedSize.width, adaptedSize.height, eng::ResolutionPolicy::SHOW_ALL);
}

void AppAdapter::resetForTests() { *this = AppAdapter(); }
