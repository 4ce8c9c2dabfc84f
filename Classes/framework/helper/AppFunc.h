// Small game-wide actions shared by several screens and dialogs.
#pragma once

#include <string>

class AppFunc {
public:
    /// A rewarded video was asked for but none is ready: reports "ad_reward_fail" with the location and the
    /// bridge's last load error, and toasts why (no fill, no network, or still loading).
    static void toShowVideoFail(const std::string& location);
};
