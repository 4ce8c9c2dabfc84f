// The design resolution: one side of the design device kept, the other stretched to the screen's aspect ratio.
#pragma once

#include "engine/base/Types.h"

class GameConfig {
public:
    static GameConfig* getInstance();
    /// Drops the instance so that the next getInstance computes the resolution again (tests only).
    static void resetForTests();

    virtual eng::Size getDesignResolutionSize() const { return designResolutionSize; }
    virtual void setDesignResolutionSize(const eng::Size& size) { designResolutionSize = size; }
    virtual float getBgScale() const { return bgScale; }
    virtual void setBgScale(float scale) { bgScale = scale; }
    virtual float getDesignWScale() const { return designWScale; }
    virtual void setDesignWScale(float scale) { designWScale = scale; }
    virtual float getDesignHScale() const { return designHScale; }
    virtual void setDesignHScale(float scale) { designHScale = scale; }

    static eng::Size getDesignDeviceSize() { return _designDeviceSize; }
    static void setDesignDeviceSize(const eng::Size& size) { _designDeviceSize = size; }

    /// Computes the design resolution and the scales from the GL view's frame size.
    void initData();
    /// Hands the design resolution to the GL view with the show-all policy.
    static void adpativeScreen();
    float getDesignScale() const;

private:
    GameConfig() = default;
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;
    virtual ~GameConfig() = default;

    static eng::Size _designDeviceSize;
    eng::Size designResolutionSize;
    float bgScale = 1.f;
    float designWScale = 1.f;
    float designHScale = 1.f;
};
