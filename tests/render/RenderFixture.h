// A scene drawn offscreen with the GL renderer, and the pixel facts the render tests check.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/desktop/OffscreenView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

namespace rendertest {

/// A texture of one colour (premultiplied, as the engine keeps them).
inline eng::Texture2D* solidTexture(int w, int h, eng::Color4B c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(c.r * c.a / 255);
        px[i + 1] = uint8_t(c.g * c.a / 255);
        px[i + 2] = uint8_t(c.b * c.a / 255);
        px[i + 3] = c.a;
    }
    auto* t = new eng::Texture2D();
    t->initWithData(px.data(), uint32_t(w), uint32_t(h), true);
    t->autorelease();
    return t;
}

/// Frame and design of the same size unless a test asks otherwise: one design point is one pixel.
class RenderTest : public ::testing::Test {
protected:
    harness::TestEnvironment env;
    eng::desktop::OffscreenView* view = nullptr;
    eng::Scene* scene = nullptr;
    std::vector<uint8_t> pixels;

    void SetUp() override { open(eng::Size(200.f, 200.f), eng::Size(200.f, 200.f)); }

    void open(eng::Size frame, eng::Size design) {
        std::string why;
        view = eng::desktop::OffscreenView::create("render test", frame, &why);
        // Never skipped: CI has the same machine image, so no surfaceless EGL is a failure.
        ASSERT_NE(view, nullptr) << "no offscreen GL ES context: " << why;
        view->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::SHOW_ALL);
        eng::Director::getInstance()->setOpenGLView(view);
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }

    eng::GLRenderer& renderer() { return *view->renderer(); }

    /// One frame of the scene, then its pixels.
    void draw() {
        eng::Director::getInstance()->step(0.f);
        pixels = view->readPixels();
    }
    /// One frame of hand-made commands instead of the scene.
    void drawCommands(const std::function<void(eng::Renderer&)>& record) {
        renderer().beginFrame();
        record(renderer());
        renderer().endFrame();
        pixels = view->readPixels();
    }

    /// The pixel at a frame point counted from the bottom-left, as design points are.
    eng::Color4B at(int x, int y) const {
        const int w = int(view->getFrameSize().width), h = int(view->getFrameSize().height);
        const size_t i = (size_t(h - 1 - y) * w + x) * 4;
        return eng::Color4B(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    }
    /// How many pixels of the rectangle are not the background (black).
    int litPixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const eng::Color4B c = at(x, y);
                if (c.r + c.g + c.b > 60) ++n;
            }
        return n;
    }
};

inline bool near(const eng::Color4B& c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline std::string str(const eng::Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

/// A quad covering the rectangle with the given colour and the whole texture.
inline eng::Quad quadOf(float x0, float y0, float x1, float y1, eng::Color4B c = eng::Color4B::WHITE) {
    eng::Quad q;
    q.bl = {eng::Vec2(x0, y0), c, eng::Vec2(0.f, 1.f)};
    q.br = {eng::Vec2(x1, y0), c, eng::Vec2(1.f, 1.f)};
    q.tl = {eng::Vec2(x0, y1), c, eng::Vec2(0.f, 0.f)};
    q.tr = {eng::Vec2(x1, y1), c, eng::Vec2(1.f, 0.f)};
    return q;
}

} // namespace rendertest
