// Start-up set-up of the click sound, the analytics reporter, the advertising bridge and the debug flag.
#include "App_Init.h"

#include "framework/helper/Audio.h"
#include "framework/helper/GameData.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"

namespace {
// Runs the start-up calls in a fixed order, then copies one debug reading into GameData, a
// file-local flag and, when one is installed, a hook.
bool s_displayStats = false;
} // namespace

std::function<void(bool)>& App_Init::displayStatsHook() {
    static std::function<void(bool)> hook;
    return hook;
}

bool App_Init::displayStats() { return s_displayStats; }

void App_Init::init() {
    Audio::getInstance()->preloadEffect("audio/click.ogg");
    Audio::getInstance()->initClickFile("audio/click.ogg");
    SendEventMgr::getInstance();
    AdmobManager::getInstance()->init();
    const bool debug = PlatformHelper::getInstance()->isAppDebug();
    GameData::getInstance()->debugBuild = debug;
    s_displayStats = debug;
    // Calling an empty std::function throws, so the hook is tested first. One installed after init
    // is not told the value and can read displayStats.
    if (displayStatsHook()) displayStatsHook()(debug);
}
