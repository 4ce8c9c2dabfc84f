// The application delegate: drawing-context attributes, start-up, background and foreground.
#include "GameApplication.h"

#include "GameConfig.h"
#include "MainScene.h"
#include "engine/app/GLView.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "framework/helper/Audio.h"

GameApplication::GameApplication() { eng::csrand(static_cast<unsigned>(eng::Clock::nowSeconds())); }

GameApplication::~GameApplication() {
    // The localised string table (CStrinCfg) is deliberately not destroyed here: it lives for the whole
    // process, so that a second nativeAppInit in a live process never leaves it freed while the language
    // manager (MultiLanguageManager, which is never freed) still counts it as loaded.
    eng::AudioEngine::end();
}

void GameApplication::initGLContextAttrs() {
    eng::GLContextAttrs attrs{8, 8, 8, 8, 24, 8, 0};
    eng::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(eng::GLView::create("Tessarin", eng::Size(720.f, 1280.f)));
    }
    GameConfig::setDesignDeviceSize(eng::Size(720.f, 1280.f));
    GameConfig::getInstance();
    GameConfig::adpativeScreen();

    // Downloaded files (activity packs) are found before packaged assets of the same path.
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->addSearchPath(files->getWritablePath(), true);

    director->runWithScene(MainScene::create());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    Audio::getInstance()->stopAllEffects();
    eng::NotificationCenter::getInstance()->postNotification("app_enter_background");
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::NotificationCenter::getInstance()->postNotification("app_enter_foreground");
}

void GameApplication::applicationScreenSizeChanged(int, int) {
    // A resized desktop window: the design keeps one side and follows the new aspect ratio.
    GameConfig::getInstance()->initData();
    GameConfig::adpativeScreen();
}
