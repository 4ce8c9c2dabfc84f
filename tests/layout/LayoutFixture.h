// Shared set-up of the layout tests: a running scene, frame stepping at 60 a second, files in the writable folder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/Data.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

struct LayoutTest : ::testing::Test {
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->step(0.f);
    }

    static eng::Data bytes(const std::string& text) { return eng::Data::fromString(text); }

    /// A file in the writable folder, which the search paths look at first.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream out(env.writablePath() + name, std::ios::binary);
        out << text;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(kFrame);
    }

    /// Builds the layout, puts it on the scene and runs its timeline on it.
    eng::ActionTimeline* runLayout(const std::string& text, eng::Node** rootOut) {
        eng::Node* root = eng::LayoutLoader::createNode(bytes(text));
        eng::ActionTimeline* t = eng::LayoutLoader::createTimeline(bytes(text));
        if (!root || !t) return nullptr;
        scene->addChild(root);
        root->runAction(t);
        *rootOut = root;
        return t;
    }

    harness::TestEnvironment env;
    eng::Scene* scene = nullptr;
};

/// Wraps a node tree and an optional timeline into a document.
inline std::string layoutDoc(const std::string& root, const std::string& timeline = std::string()) {
    std::string doc = R"({"format": "tessarin-layout", "version": 1, "root": )" + root;
    if (!timeline.empty()) doc += R"(, "timeline": )" + timeline;
    return doc + "}";
}
