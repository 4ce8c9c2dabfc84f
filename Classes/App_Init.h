// The one-time set-up of the services that needs the engine running, before the first screen with buttons.
#pragma once

#include <functional>

class App_Init {
public:
    App_Init() = default;
    ~App_Init() = default;

    /// Click sound, analytics reporter, advertising bridge, development-build flag, in that order.
    void init();

    /// Switches the engine's statistics overlay; set by whoever draws it (by default it only remembers).
    static std::function<void(bool)>& displayStatsHook();
    /// What init last asked of the statistics overlay.
    static bool displayStats();
};
