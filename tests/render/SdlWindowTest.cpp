// The real SDL window view on SDL's offscreen video driver (GL through EGL, no display needed): its
// size on a small display, drawing into it, and resizing.
#include <SDL2/SDL.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "engine/app/Application.h"
#include "engine/desktop/SdlWindow.h"
#include "engine/render/gl/EglOffscreen.h"
#include "engine/visual/Sprite.h"

namespace {

using rendertest::near;
using rendertest::solidTexture;

struct ResizeRecorder : eng::Application {
    std::vector<std::pair<int, int>> sizes;
    void applicationScreenSizeChanged(int w, int h) override { sizes.emplace_back(w, h); }
};

class SdlWindowTest : public ::testing::Test {
protected:
    harness::TestEnvironment env;
    ResizeRecorder app;
    eng::desktop::SdlWindowView* view = nullptr;

    void SetUp() override {
        // SDL unloads Mesa's driver when its window goes; the leak checker would then count what the
        // driver keeps for the whole process as lost. A display of our own keeps the driver loaded.
        static eng::EglOffscreen* keepDriverLoaded = [] {
            auto* egl = new eng::EglOffscreen();
            egl->create(1, 1);
            return egl;
        }();
        (void)keepDriverLoaded;
        // The offscreen driver pretends a 1024 x 768 display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        view = eng::desktop::SdlWindowView::create("Tessarin", eng::Size(720.f, 1280.f));
        ASSERT_NE(view, nullptr) << "no SDL window on the offscreen video driver";
        eng::Director::getInstance()->setOpenGLView(view);
    }
};

TEST_F(SdlWindowTest, OpensTitledAndShrunkToTheDisplayKeepingTheAspectRatio) {
    EXPECT_STREQ(SDL_GetWindowTitle(view->window()), "Tessarin");
    const eng::Size frame = view->getFrameSize();
    EXPECT_LE(frame.height, 768.f);
    EXPECT_GT(frame.height, 600.f);
    EXPECT_NEAR(frame.width / frame.height, 720.f / 1280.f, 0.01f);
    EXPECT_TRUE(SDL_GetWindowFlags(view->window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_NE(eng::Director::getInstance()->getRenderer(), nullptr);
    int stencil = 0, depth = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    EXPECT_GE(stencil, 8);
    EXPECT_GE(depth, 24);
}

TEST_F(SdlWindowTest, TheSceneDrawsIntoTheWindow) {
    view->setDesignResolutionSize(720.f, 1280.f, eng::ResolutionPolicy::SHOW_ALL);
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    auto* sprite = eng::Sprite::createWithTexture(solidTexture(360, 640, eng::Color4B(0, 200, 255, 255)));
    sprite->setPosition(180.f, 320.f); // the bottom-left quarter of the design
    scene->addChild(sprite);
    eng::Director::getInstance()->step(0.f);
    const int w = int(view->getFrameSize().width), h = int(view->getFrameSize().height);
    const std::vector<uint8_t> px = eng::readFramebufferPixels(0, 0, w, h);
    ASSERT_EQ(px.size(), size_t(w) * h * 4);
    auto at = [&](int x, int y) { // from the bottom-left
        const size_t i = (size_t(h - 1 - y) * w + x) * 4;
        return eng::Color4B(px[i], px[i + 1], px[i + 2], px[i + 3]);
    };
    EXPECT_TRUE(near(at(w / 4, h / 4), 0, 200, 255));
    EXPECT_TRUE(near(at(w * 3 / 4, h * 3 / 4), 0, 0, 0));
    view->swapBuffers();
}

TEST_F(SdlWindowTest, AResizedWindowBecomesTheFrameAndTellsTheApplication) {
    SDL_SetWindowSize(view->window(), 300, 600);
    view->pollEvents();
    ASSERT_EQ(app.sizes.size(), 1u);
    EXPECT_EQ(app.sizes[0], std::make_pair(300, 600));
    EXPECT_EQ(view->getFrameSize().width, 300.f);
    EXPECT_EQ(view->getFrameSize().height, 600.f);
    // The same size again is no change.
    SDL_SetWindowSize(view->window(), 300, 600);
    view->pollEvents();
    EXPECT_EQ(app.sizes.size(), 1u);
}

} // namespace
