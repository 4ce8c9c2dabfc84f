// A clean world with a running scene and the writable folder as a place for the test's own files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

namespace fwtest {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GLView* view = eng::GLView::create("test", eng::Size(720, 1280));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::SHOW_ALL);
        eng::Director::getInstance()->setOpenGLView(view);
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        step();
    }

    /// Writes a file below the writable folder, which the search paths look into first.
    void write(const std::string& name, const std::string& text) {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        const std::string full = env.writablePath() + name;
        const size_t slash = full.rfind('/');
        ASSERT_TRUE(files->createDirectory(full.substr(0, slash)));
        ASSERT_TRUE(files->writeStringToFile(text, full));
    }
    void remove(const std::string& name) { eng::FileUtils::getInstance()->removeFile(env.writablePath() + name); }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->step(1.f / 60.f);
    }
    static void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.f + 0.5f)); }

    harness::TestEnvironment env;
    eng::Scene* scene = nullptr;
};

/// A layout with a named panel whose opacity runs 0 -> 255 over frames 0 to 30, with animations.
inline const char* kAnimatedLayout = R"({
  "format": "tessarin-layout", "version": 1,
  "root": {"kind": "Node", "name": "root", "children": [
    {"kind": "Node", "name": "panel", "opacity": 100, "children": [{"kind": "Node", "name": "icon"}]}]},
  "timeline": {"duration": 30,
    "animations": [{"name": "get", "start": 0, "end": 10}, {"name": "loop", "start": 10, "end": 30}],
    "tracks": [{"node": "panel", "property": "opacity",
                "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]}]}
})";

} // namespace fwtest
