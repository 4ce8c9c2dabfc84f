// Window points reach listeners as design points through the view's scaling.
#include "InputFixture.h"

#include "engine/app/GLView.h"

namespace inputtest {
namespace {

TEST_F(InputTest, FramePointsBecomeDesignPoints) {
    // A 360 x 640 window showing a 720 x 1280 design: half scale, y flipped.
    GLView* view = GLView::create("input", Size(360, 640));
    // Both sides scale by 2 (720 / 360 and 1280 / 640), so SHOW_ALL leaves no border and the
    // window's corners are the design's corners.
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view);

    Node* n = addNode(scene);
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    l->onTouchCancelled = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, n);

    TouchInput::touchesBegan(0, Vec2(0, 0));
    TouchInput::touchesMoved(0, Vec2(180, 320));
    TouchInput::touchesEnded(0, Vec2(360, 640));
    // Window y grows downward and design y upward: (90, 160) becomes x = 90 * 2 = 180 and y = 1280
    // - 160 * 2 = 960, and the cancel at y 480 becomes 320.
    TouchInput::touchesBegan(1, Vec2(90, 160));
    TouchInput::touchesCancelled(1, Vec2(90, 480));
    EXPECT_EQ(seen, (std::vector<Vec2>{{0, 1280}, {360, 640}, {720, 0}, {180, 960}, {180, 320}}));
    // The same conversion can be asked for without a touch.
    EXPECT_EQ(TouchInput::toDesign(Vec2(360, 0)), Vec2(720, 1280));
}

} // namespace
} // namespace inputtest
