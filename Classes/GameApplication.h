// The application delegate: drawing-context attributes, start-up, background and foreground.
#pragma once

#include "engine/app/Application.h"

// Seeds the random generator when constructed, sets up view and scene at launch, and stops or
// restarts animation as the application leaves or returns.
class GameApplication : public eng::Application {
public:
    GameApplication();
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;
};
