// A clean world for one test: its own temporary writable folder, fresh engine services and game singletons.
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "GameConfig.h"
#include "SceneManager.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/input/TouchInput.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/visual/VisualCaches.h"
#include "framework/helper/Audio.h"
#include "framework/helper/AppAdapter.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/ParticleCache.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/GameData.h"
#include "framework/helper/LanguageType.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/helper/ResManager.h"
#include "game/screen/GameLayerData.h"
#include "framework/ui/BasicLayer.h"
#include "framework/ui/DialogMgr.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/platform/SendEventMgr.h"

namespace harness {

namespace {

// Test programs run without a Java part: only the "jvm" suites, which set their class path in main,
// start a JVM, so every other suite also runs under the sanitizers and never waits on Java threads.
const bool s_noJavaPart = [] {
    eng::JniHelper::setClassPath("");
    return true;
}();

std::string makeTempFolder() {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "tessarin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern + "/";
}

} // namespace

TestEnvironment::TestEnvironment() : _writable(makeTempFolder()) {
    resetServices();
    eng::LogCapture::clear();
    eng::LogCapture::start(std::getenv("TESSARIN_TEST_LOG") == nullptr);
}

TestEnvironment::~TestEnvironment() {
    eng::LogCapture::stop();
    eng::LogCapture::clear();
    resetServices();
    std::error_code ec;
    std::filesystem::remove_all(_writable, ec);
}

void TestEnvironment::resetServices() {
    // The scene goes first: its nodes may still reach the singletons below while they leave.
    eng::Director::resetForTests();
    eng::TouchInput::resetForTests();
    dropGameSingletons();
    eng::resetVisualCachesForTests();
    eng::UserDefault::getInstance()->resetForTests();
    eng::FileUtils::getInstance()->resetForTests();
    eng::FileUtils::getInstance()->setWritablePath(_writable);
    eng::AudioEngine::resetForTests();
    eng::Clock::resetForTests();
    eng::Device::resetForTests();
    eng::clearCRandSequence();
}

void TestEnvironment::dropGameSingletons() {
    GameData::resetForTests();
    GameLayerData::resetForTests();
    Audio::purgeInstance();
    GameConfig::resetForTests();
    SceneManager::resetForTests();
    DialogMgr::getInstance()->resetForTests();
    BasicLayer::btnTouching = false;
    SendEventMgr::resetForTests();
    AdmobManager::resetForTests();
    GDPRSdk::resetForTests();
    GameCenterPlatform::resetForTests();
    MultiLanguageManager::resetForTests();
    CSingleton<CStrinCfg>::destroyInstance();
    resetCountryCodeSource();
    AppAdapter::getInstance()->resetForTests();
    CSBManager::getInstance()->resetForTests();
    ResManager::getInstance()->resetForTests();
    ParticleCache::getInstance()->resetForTests();
}

std::vector<std::string> TestEnvironment::logLines() const { return eng::LogCapture::lines(); }

bool TestEnvironment::logContains(const std::string& text) const { return eng::LogCapture::contains(text); }

void TestEnvironment::clearLog() { eng::LogCapture::clear(); }

} // namespace harness
