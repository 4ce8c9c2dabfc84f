// The desktop program asks the delegate for its drawing-context attributes before it makes the view, as
// the platform does, so the view's context has what the game asked for.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/desktop/OffscreenView.h"
#include "engine/desktop/Runner.h"
#include "engine/scene/Director.h"
#include "support/TestEnvironment.h"

namespace {

// Asks for a stencil buffer; what the view's context really got is noted when launching finishes.
struct StencilApp : eng::Application {
    static inline int launchedWithStencil = -1;
    void initGLContextAttrs() override {
        eng::GLContextAttrs attrs;
        attrs.stencilBits = 8;
        eng::GLView::setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override {
        auto* view = dynamic_cast<eng::desktop::OffscreenView*>(eng::Director::getInstance()->getOpenGLView());
        launchedWithStencil = view ? view->context().attributes().stencilBits : -1;
        return true;
    }
};

StencilApp* g_app = nullptr;
void makeStencilApp(JNIEnv*) { g_app = new StencilApp(); }

TEST(DesktopStartOrderTest, TheViewIsMadeWithTheAttributesTheDelegateAskedFor) {
    harness::TestEnvironment env;
    // What stands before the delegate speaks: no stencil at all (the offscreen context then has none).
    eng::GLContextAttrs none;
    none.stencilBits = 0;
    eng::GLView::setGLContextAttrs(none);
    const std::string writable = env.writablePath() + "game";
    const char* argv[] = {"tessarin", "--offscreen", "--frames", "1", "--size", "90x160", "--writable", writable.c_str()};
    EXPECT_EQ(eng::desktop::runDesktop(8, const_cast<char**>(argv), &makeStencilApp), 0);
    EXPECT_GE(StencilApp::launchedWithStencil, 8);
    delete g_app;
    eng::GLView::setGLContextAttrs(eng::GLContextAttrs());
}

} // namespace
