// Buttons, picture views, loading bars and container backgrounds: pictures per state, zoom, cuts, drawing.
#include "UiFixture.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/Sprite.h"

using namespace eng;
using ui::Widget;

namespace {

// Checks how picture widgets turn their state into what is drawn: which picture shows, its scale,
// cut and position, and the render commands of a frame. The fixture registers three 100 by 40
// frames, and the expected sizes and scales are worked out from those numbers. Tests that need
// touches or drawing put the widget into the scene and then run frames or call drawFrame; the
// others read the widget right after a setter. The last test builds the same kinds of widget from
// a layout document and then changes a picture by a timeline.
struct PictureWidgets : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        addFrame("btn_n", 100, 40);
        addFrame("btn_p", 100, 40);
        addFrame("btn_d", 100, 40);
    }
    ui::Button* makeButton(Vec2 pos) {
        ui::Button* b = ui::Button::create("btn_n", "btn_p", "btn_d", ui::TextureResType::PLIST);
        b->setPosition(pos);
        scene->addChild(b);
        return b;
    }
};

} // namespace

TEST_F(PictureWidgets, ButtonZoomsItsPicturesWhilePressedOnlyWhenAsked) {
    ui::Button* b = makeButton(Vec2(200, 200));
    EXPECT_EQ(b->getDescription(), "Button");
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    Node* zoom = b->getPressedZoomNode();

    struct Case {
        bool enabled;
        float zoomScale;
        float pressedScale;
    };
    // The pressed scale is 1 plus the zoom scale: 0.1 gives 1.1 and -0.2 gives 0.8, so a negative
    // value shrinks the pictures. With the action off the zoom scale is ignored and the pictures
    // stay at 1.
    for (const Case& c : {Case{true, 0.1f, 1.1f}, Case{true, -0.2f, 0.8f}, Case{false, 0.1f, 1.f}}) {
        b->setPressedActionEnabled(c.enabled);
        b->setZoomScale(c.zoomScale);
        Finger f;
        f.down(Vec2(200, 200));
        frames(5);
        // The zoom sits on an inner node that holds the pictures, and is read after a few frames
        // both on press and on release.
        EXPECT_FLOAT_EQ(zoom->getScaleX(), c.pressedScale) << c.enabled << " " << c.zoomScale;
        EXPECT_FLOAT_EQ(b->getScaleX(), 1.f);  // the widget itself keeps its scale and its touch box
        EXPECT_TRUE(b->getRendererClicked()->isVisible());
        EXPECT_FALSE(b->getRendererNormal()->isVisible());
        f.up(Vec2(200, 200));
        frames(5);
        EXPECT_FLOAT_EQ(zoom->getScaleX(), 1.f);
        EXPECT_TRUE(b->getRendererNormal()->isVisible());
    }
}

TEST_F(PictureWidgets, PressEffectThroughTheTouchListenerWithTheZoomOff) {
    // What a screen installs on its buttons: its own scale 0.05 lower exactly while a finger is on it.
    ui::Button* b = makeButton(Vec2(200, 200));
    b->setScale(0.8f);
    b->setPressedActionEnabled(false);
    b->setZoomScale(0.f);
    int clicks = 0;
    b->addTouchEventListener([b](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::BEGAN) b->setScale(0.75f);
        // Both endings restore the scale. Without the CANCELED branch, a touch that is cancelled
        // instead of lifted would leave the button at 0.75.
        if (t == Widget::TouchEventType::ENDED || t == Widget::TouchEventType::CANCELED) b->setScale(0.8f);
    });
    b->addClickEventListener([&](Ref*) { ++clicks; });
    Finger f;
    f.down(Vec2(200, 200));
    frames(3);
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(b->getPressedZoomNode()->getScaleX(), 1.f);
    f.up(Vec2(200, 200));
    // No frames run between the lift and this check: the listener sets the scale during the up
    // event itself, without an animation.
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.8f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PictureWidgets, ButtonShowsTheDisabledPictureWhenNotBright) {
    ui::Button* b = makeButton(Vec2(200, 200));
    b->setBright(false);
    EXPECT_TRUE(b->getRendererDisabled()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    // getVirtualRenderer follows the state: it returns the picture that stands for the button's
    // present look, not a fixed one.
    EXPECT_EQ(b->getVirtualRenderer(), b->getRendererDisabled());
    b->setBright(true);
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    // Disabling shows the disabled look too, and refuses touches.
    b->setEnabled(false);
    EXPECT_TRUE(b->getRendererDisabled()->isVisible());
    int began = 0;
    // The listener counts events of every type, so a count of 0 shows that the tap brought neither
    // a begin nor an end.
    b->addTouchEventListener([&](Ref*, Widget::TouchEventType) { ++began; });
    Finger().tap(Vec2(200, 200));
    EXPECT_EQ(began, 0);
    b->setEnabled(true);
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    // A button without a disabled picture keeps showing its normal one.
    ui::Button* plain = ui::Button::create("btn_n", "", "", ui::TextureResType::PLIST);
    plain->setBright(false);
    EXPECT_TRUE(plain->getRendererNormal()->isVisible());
}

TEST_F(PictureWidgets, ImageViewTakesItsPictureSizeOrStretchesToItsOwn) {
    std::string file = writePng("icon.png", 30, 20);
    ui::ImageView* v = ui::ImageView::create(file);
    EXPECT_EQ(v->getDescription(), "ImageView");
    EXPECT_FALSE(v->isTouchEnabled());
    EXPECT_EQ(v->getContentSize(), Size(30, 20));
    // The view still adapts to its picture here, so loading a new one also changes its content
    // size, from 30 by 20 to 100 by 40.
    v->loadTexture("btn_n", ui::TextureResType::PLIST);
    EXPECT_EQ(v->getContentSize(), Size(100, 40));
    EXPECT_EQ(v->getTextureFile(), "btn_n");

    // A missing picture is logged and changes nothing.
    v->loadTexture("nope.png");
    EXPECT_TRUE(env.logContains("nope.png"));
    EXPECT_EQ(v->getTextureFile(), "btn_n");
    EXPECT_EQ(v->getContentSize(), Size(100, 40));

    // Adapting has to go off before the size is set, so that the view keeps its own size and
    // stretches the picture to it. The 100 by 40 picture in a 200 by 20 view is scaled by 200/100
    // = 2 across and 20/40 = 0.5 up, and sits at the view's centre.
    v->ignoreContentAdaptWithSize(false);
    v->setContentSize(Size(200, 20));
    Node* sprite = v->getVirtualRenderer();
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 10));
}

TEST_F(PictureWidgets, LoadingBarCutsItsPictureToThePercent) {
    ui::LoadingBar* bar = ui::LoadingBar::create("btn_n", ui::TextureResType::PLIST, 50.f);
    EXPECT_EQ(bar->getDescription(), "LoadingBar");
    EXPECT_EQ(bar->getContentSize(), Size(100, 40));
    auto* sprite = static_cast<Sprite*>(bar->getVirtualRenderer());
    // The bar shortens the part of the picture it shows instead of scaling it: 50 percent of 100
    // is 50 wide. The sprite hangs on the left edge at half the height.
    EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, 50.f);
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 20));

    bar->setDirection(ui::LoadingBar::Direction::RIGHT);
    // Filling from the right shows the right part of the picture, so the cut starts at 100 - 50 =
    // 50 and the sprite hangs on the right edge.
    EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, 50.f);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 20));

    struct Case {
        float set, got;
    };
    // Percents outside 0 to 100 are clamped, so 150 gives 100 and -3 gives 0. As the picture is
    // 100 wide, the width of the cut equals the percent.
    for (Case c : {Case{150.f, 100.f}, Case{-3.f, 0.f}, Case{25.f, 25.f}}) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.got);
        EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, c.got);
    }

    // Nine-sliced, stretched to 300 wide: the slice grows with the percent, from the right edge.
    bar->setScale9Enabled(true);
    bar->setContentSize(Size(300, 40));
    // The loop above left the bar at 25 percent. At 50 percent of 300 the slice is 150 wide,
    // placed at x = 300 because the direction is still RIGHT.
    bar->setPercent(50.f);
    Node* nine = bar->getVirtualRenderer();
    EXPECT_EQ(nine->getDescription(), "Scale9Sprite");
    EXPECT_EQ(nine->getContentSize(), Size(150, 40));
    EXPECT_EQ(nine->getPosition(), Vec2(300, 20));
    // The nine-sliced picture takes the place of the plain sprite. If both stayed visible, the bar
    // would be drawn twice.
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(PictureWidgets, LayoutDrawsItsColourAndClipsItsChildren) {
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize(Size(100, 50));
    panel->setPosition(Vec2(10, 20));
    panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(255, 0, 0));
    panel->setBackGroundColorOpacity(128);
    ui::ImageView* inside = ui::ImageView::create("btn_n", ui::TextureResType::PLIST);
    panel->addChild(inside);
    scene->addChild(panel);

    NullRenderer& r = drawFrame();
    const RenderCommand* bg = r.commandOf(panel);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(r.boundsOf(*bg), Rect(10, 20, 100, 50));
    // The red is multiplied by the opacity: 255 * 128 / 255 = 128.
    EXPECT_EQ(r.colorOf(*bg), Color4B(128, 0, 0, 128));  // premultiplied
    // Two nodes draw: the panel with its background colour and the picture inside it.
    EXPECT_EQ(r.drawnNodes().size(), 2u);

    panel->setClippingEnabled(true);
    drawFrame();
    // The quads before "clip-stencil-done" mark the clip shape; the two after it are the
    // background and the child, so the background is clipped as well. The reference r is read
    // again without a new assignment, since it shows the latest frame.
    EXPECT_EQ(r.commandKinds(),
              (std::vector<std::string>{"clip-begin", "quads", "clip-stencil-done", "quads", "quads", "clip-end"}));

    panel->setVisible(false);
    drawFrame();
    // Hiding the panel takes away its child's drawing and the clip commands too, not just the
    // background.
    EXPECT_TRUE(r.commandKinds().empty());
}

TEST_F(PictureWidgets, LayoutFileBuildsPictureWidgets) {
    std::string doc = R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "Node", "children": [
        {"kind": "Button", "name": "btn_play", "tag": 1001, "normal": {"frame": "btn_n"}, "pressed": {"frame": "btn_p"},
         "zoomScale": 0.2, "title": {"text": "Play", "fontSize": 30, "color": [1, 2, 3]}},
        {"kind": "Button", "name": "btn_off", "normal": {"frame": "btn_n"}, "pressedAction": false, "touchEnabled": false},
        {"kind": "ImageView", "name": "icon", "picture": {"frame": "btn_d"}, "size": [50, 20]},
        {"kind": "LoadingBar", "name": "bar", "picture": {"frame": "btn_n"}, "percent": 30, "direction": "right"},
        {"kind": "Sprite", "name": "sp", "picture": {"frame": "btn_n"}, "flippedX": true},
        {"kind": "Layout", "name": "bg", "size": [10, 10], "background": {"picture": {"frame": "btn_d"}, "scale9": true}},
        {"kind": "ParticleSystem", "name": "particle", "file": "particle/none.plist"}
    ]}})";
    // The RefPtr keeps the tree alive; the plain pointers fetched below point into it and stay
    // valid only as long as it does.
    RefPtr<Node> root(LayoutLoader::createNode(Data::fromString(doc)));
    ASSERT_TRUE(root);
    auto* play = dynamic_cast<ui::Button*>(root->getChildByName("btn_play"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTag(), 1001);
    // The document gives this button neither "touchEnabled" nor "pressedAction", so both checks
    // show that a button from a file has them on unless told otherwise, as "btn_off" is.
    EXPECT_TRUE(play->isTouchEnabled());
    EXPECT_TRUE(play->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(play->getZoomScale(), 0.2f);
    EXPECT_EQ(play->getTitleText(), "Play");
    EXPECT_EQ(play->getTitleColor(), Color3B(1, 2, 3));
    EXPECT_EQ(play->getContentSize(), Size(100, 40));
    auto* off = dynamic_cast<ui::Button*>(root->getChildByName("btn_off"));
    EXPECT_FALSE(off->isPressedActionEnabled());
    EXPECT_FALSE(off->isTouchEnabled());
    auto* icon = dynamic_cast<ui::ImageView*>(root->getChildByName("icon"));
    EXPECT_EQ(icon->getContentSize(), Size(50, 20));
    // A "size" in the document stretches the picture instead of being replaced by the picture's
    // size: 50 / 100 = 0.5.
    EXPECT_FLOAT_EQ(icon->getVirtualRenderer()->getScaleX(), 0.5f);
    auto* bar = dynamic_cast<ui::LoadingBar*>(root->getChildByName("bar"));
    EXPECT_FLOAT_EQ(bar->getPercent(), 30.f);
    EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);
    auto* sp = dynamic_cast<Sprite*>(root->getChildByName("sp"));
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->getSpriteFrameName(), "btn_n");
    EXPECT_TRUE(sp->isFlippedX());
    auto* bg = dynamic_cast<ui::Layout*>(root->getChildByName("bg"));
    ASSERT_NE(bg->getBackGroundImageRenderer(), nullptr);
    EXPECT_EQ(bg->getBackGroundImageRenderer()->getDescription(), "Scale9Sprite");
    // The nine-sliced background fills the panel's 10 by 10, not the 100 by 40 of its frame.
    EXPECT_EQ(bg->getBackGroundImageRenderer()->getContentSize(), Size(10, 10));

    // A particle design that cannot be read leaves a still emitter under the node's name.
    auto* particle = dynamic_cast<ParticleSystem*>(root->getChildByName("particle"));
    ASSERT_NE(particle, nullptr);
    EXPECT_FALSE(particle->isActive());
    EXPECT_TRUE(env.logContains("particle/none.plist"));

    // A timeline changes pictures by frame.
    std::string anim = R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "Node"},
        "timeline": {"duration": 5, "tracks": [{"node": "icon", "property": "picture",
          "keys": [{"frame": 0, "value": {"frame": "btn_d"}}, {"frame": 3, "value": {"frame": "btn_p"}}]}]}})";
    scene->addChild(root.get());
    ActionTimeline* t = LayoutLoader::createTimeline(Data::fromString(anim));
    // The timeline finds its targets by name, here "icon", among the nodes under the one it runs
    // on, so it has to run on the root. The root joins the scene first so that running frames move
    // the action on.
    root->runAction(t);
    t->gotoFrameAndPlay(0, false);
    // Five frames carry the timeline past its key at frame 3, where the picture changes from
    // "btn_d" to "btn_p".
    frames(5);
    EXPECT_EQ(icon->getTextureFile(), "btn_p");
}
