// Shared set-up of the widget tests: a running scene, fingers in design points, frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

/// One finger, reported in design points through the engine's touch entry.
class Finger {
public:
    explicit Finger(int id = 0) : _id(id) {}
    void down(eng::Vec2 p) { eng::TouchInput::designBegan(_id, p); }
    void move(eng::Vec2 p) { eng::TouchInput::designMoved(_id, p); }
    void up(eng::Vec2 p) { eng::TouchInput::designEnded(_id, p); }
    void cancel(eng::Vec2 p) { eng::TouchInput::designCancelled(_id, p); }
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }

private:
    int _id;
};

struct UiTest : ::testing::Test {
    static constexpr float kFrame = 1.f / 60.f;
    void SetUp() override {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->step(0.f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(kFrame);
    }
    /// A PNG of one colour in the writable folder (found first on the search paths).
    std::string writePng(const std::string& name, uint32_t w, uint32_t h, uint8_t shade = 200) {
        std::vector<uint8_t> rgba(size_t(w) * h * 4, shade);
        std::vector<uint8_t> png = eng::Image::encodePng(rgba.data(), w, h);
        std::ofstream out(env.writablePath() + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return name;
    }
    /// An atlas frame named `name`, the whole of a new picture of that size.
    void addFrame(const std::string& name, uint32_t w, uint32_t h) {
        std::string flat = name;
        for (char& c : flat) if (c == '/') c = '_';
        std::string file = writePng(flat + ".png", w, h);
        eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(file);
        ASSERT_NE(texture, nullptr);
        eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, float(w), float(h)));
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    /// Draws one frame into a null renderer and answers it.
    eng::NullRenderer& drawFrame() {
        eng::Director::getInstance()->setRenderer(&renderer);
        eng::Director::getInstance()->step(0.f);
        eng::Director::getInstance()->setRenderer(nullptr);
        return renderer;
    }

    harness::TestEnvironment env;
    eng::NullRenderer renderer;
    eng::Scene* scene = nullptr;
};
