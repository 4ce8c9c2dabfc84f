// Stretches a design resolution along one axis until its aspect ratio matches the screen's.
#pragma once

#include "engine/base/Types.h"

class AppAdapter {
public:
    /// Created on first use.
    static AppAdapter* getInstance();

    /// With the GL view's frame size F: when F is wider than the design, the width grows to F.width /
    /// (F.height / design.height) and scale = scaleX = the growth; otherwise the height grows likewise and
    /// scale = scaleY. The adapted size becomes the view's design resolution (show-all), so nothing is cut.
    /// Without a view, or with a design size that has a zero side, nothing changes.
    void adpativeScreen(eng::Size designSize);

    eng::Size getDesignSize() const { return designSize; }
    eng::Size getAdaptedSize() const { return adaptedSize; }
    float getScale() const { return scale; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    /// Back to a new instance's values (tests only).
    void resetForTests();

private:
    AppAdapter() = default;

    eng::Size designSize;
    eng::Size adaptedSize;
    float scale = 1.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
};
