// Widgets claim touches before what lies under them, only when they and their ancestors are visible.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"

using namespace eng;
using ui::Widget;

namespace {

const char* typeName(Widget::TouchEventType t) {
    switch (t) {
    case Widget::TouchEventType::BEGAN: return "began";
    case Widget::TouchEventType::MOVED: return "moved";
    case Widget::TouchEventType::ENDED: return "ended";
    case Widget::TouchEventType::CANCELED: return "canceled";
    }
    return "?";
}

struct WidgetTest : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        layer = Layer::create();
        scene->addChild(layer);
        // The layer claims whatever reaches it, as a screen does.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("layer");
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);

        panel = ui::Layout::create();
        panel->setContentSize(Size(200, 200));
        panel->setPosition(Vec2(100, 100));
        layer->addChild(panel);
        button = makeWidget(panel, Vec2(50, 50), "button");
    }

    Widget* makeWidget(Node* parent, Vec2 pos, const std::string& name) {
        Widget* w = Widget::create();
        w->setName(name);
        w->setContentSize(Size(40, 40));
        w->setPosition(pos);  // anchored in the middle: covers pos ± 20 in the parent
        w->setTouchEnabled(true);
        w->addTouchEventListener([this, name](Ref*, Widget::TouchEventType t) { log.push_back(name + " " + typeName(t)); });
        w->addClickEventListener([this, name](Ref*) { log.push_back(name + " click"); });
        parent->addChild(w);
        return w;
    }

    using Log = std::vector<std::string>;
    Log log;
    Layer* layer = nullptr;
    ui::Layout* panel = nullptr;
    Widget* button = nullptr;
    const Vec2 onButton{150, 150};  // world point on the button
};

} // namespace

TEST_F(WidgetTest, ClickAndTouchEventListenersBothRun) {
    Finger f;
    f.down(onButton);
    EXPECT_TRUE(button->isHighlighted());
    f.move(onButton + Vec2(5, 0));
    f.up(onButton + Vec2(5, 0));
    EXPECT_EQ(log, (Log{"button began", "button moved", "button ended", "button click"}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getTouchBeganPosition(), onButton);
    EXPECT_EQ(button->getTouchEndPosition(), onButton + Vec2(5, 0));

    // Released away from the widget: cancelled, no click.
    log.clear();
    f.down(onButton);
    f.move(Vec2(400, 400));
    EXPECT_FALSE(button->isHighlighted());
    f.up(Vec2(400, 400));
    EXPECT_EQ(log, (Log{"button began", "button moved", "button canceled"}));

    log.clear();
    f.down(onButton);
    f.cancel(onButton);
    EXPECT_EQ(log, (Log{"button began", "button canceled"}));
}

TEST_F(WidgetTest, WidgetSwallowsBeforeTheLayerUnderIt) {
    Finger f;
    f.tap(onButton);
    EXPECT_EQ(log.front(), "button began");
    EXPECT_EQ(std::count(log.begin(), log.end(), "layer"), 0);

    // A miss goes on to the layer.
    log.clear();
    f.tap(Vec2(10, 10));
    EXPECT_EQ(log, (Log{"layer"}));

    // Not swallowing: the layer hears it as well.
    log.clear();
    button->setSwallowTouches(false);
    f.tap(onButton);
    EXPECT_EQ(log, (Log{"button began", "layer", "button ended", "button click"}));

    // Of two overlapping widgets the later one (drawn on top) is asked first.
    log.clear();
    button->setSwallowTouches(true);
    makeWidget(panel, Vec2(60, 50), "over");
    f.tap(onButton);
    EXPECT_EQ(log.front(), "over began");
    EXPECT_EQ(std::count(log.begin(), log.end(), "button began"), 0);
}

TEST_F(WidgetTest, HiddenAncestorOrDisabledWidgetClaimsNothing) {
    struct Case {
        const char* what;
        std::function<void(WidgetTest&)> change;
        std::function<void(WidgetTest&)> undo;
    };
    const Case cases[] = {
        {"hidden panel", [](WidgetTest& t) { t.panel->setVisible(false); }, [](WidgetTest& t) { t.panel->setVisible(true); }},
        {"hidden layer", [](WidgetTest& t) { t.layer->setVisible(false); }, [](WidgetTest& t) { t.layer->setVisible(true); }},
        {"hidden widget", [](WidgetTest& t) { t.button->setVisible(false); }, [](WidgetTest& t) { t.button->setVisible(true); }},
        {"disabled widget", [](WidgetTest& t) { t.button->setEnabled(false); }, [](WidgetTest& t) { t.button->setEnabled(true); }},
        {"disabled parent widget", [](WidgetTest& t) { t.panel->setEnabled(false); }, [](WidgetTest& t) { t.panel->setEnabled(true); }},
        {"touch off", [](WidgetTest& t) { t.button->setTouchEnabled(false); }, [](WidgetTest& t) { t.button->setTouchEnabled(true); }},
    };
    Finger f;
    for (const Case& c : cases) {
        log.clear();
        c.change(*this);
        f.tap(onButton);
        // The touch passes on to the layer's plain listener (which checks no visibility).
        EXPECT_EQ(log, (Log{"layer"})) << c.what;
        c.undo(*this);
        log.clear();
        f.tap(onButton);
        EXPECT_EQ(log.front(), "button began") << c.what;
    }
}

TEST_F(WidgetTest, ClippingContainerHidesTheOutsideOfItsChildren) {
    // A widget that sticks out of a clipping panel only reacts inside it.
    Widget* edge = makeWidget(panel, Vec2(190, 100), "edge");  // covers 170..210 of the 0..200 panel
    panel->setClippingEnabled(true);
    Finger f;
    f.tap(Vec2(100 + 205, 200));
    EXPECT_EQ(log, (Log{"layer"}));
    log.clear();
    f.tap(Vec2(100 + 180, 200));
    EXPECT_EQ(log.front(), "edge began");
    EXPECT_EQ(panel->getClippingRect(), Rect(100, 100, 200, 200));
    (void)edge;
}

TEST_F(WidgetTest, ListenerComesBackAfterCleanupAndRemovalFromHandlerIsSafe) {
    RefPtr<Widget> keep(button);
    button->removeFromParent();  // cleaned up: listeners gone
    panel->addChild(button);
    Finger f;
    f.tap(onButton);
    EXPECT_EQ(log.front(), "button began");

    // A click handler that removes its own widget.
    log.clear();
    button->addClickEventListener([this](Ref* sender) {
        log.push_back("removing");
        static_cast<Node*>(sender)->removeFromParent();
    });
    keep = nullptr;
    f.tap(onButton);
    EXPECT_EQ(log.back(), "removing");
    EXPECT_EQ(panel->getChildByName("button"), nullptr);
}

TEST_F(WidgetTest, BrightStateAndPercentLayout) {
    EXPECT_EQ(button->getBrightStyle(), Widget::BrightStyle::NORMAL);
    button->setBright(false);
    EXPECT_EQ(button->getBrightStyle(), Widget::BrightStyle::NONE);
    Finger f;
    f.down(onButton);  // still touchable: only enabled decides that
    EXPECT_EQ(log.front(), "button began");
    EXPECT_EQ(button->getBrightStyle(), Widget::BrightStyle::NONE);
    f.up(onButton);
    button->setBright(true);
    EXPECT_EQ(button->getBrightStyle(), Widget::BrightStyle::NORMAL);

    button->setSizeType(Widget::SizeType::PERCENT);
    button->setPositionType(Widget::PositionType::PERCENT);
    button->setSizePercent(Vec2(0.5f, 0.25f));
    button->setPositionPercent(Vec2(0.5f, 1.f));
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_EQ(button->getPosition(), Vec2(100, 200));
    panel->setContentSize(Size(400, 400));
    ui::Helper::doLayout(panel);
    EXPECT_EQ(button->getContentSize(), Size(200, 100));
    EXPECT_EQ(ui::Helper::seekWidgetByName(layer, "button"), button);
}

namespace {

TEST_F(WidgetTest, AWidgetSquashedToNothingClaimsNoTouch) {
    // At scale 0 the widget has no inverse transform; a point that would lie inside it if world and
    // node space were the same must not reach it.
    button->setScale(0.f);
    Finger f;
    f.tap(Vec2(20, 20));
    EXPECT_EQ(log, (Log{"layer"}));
    button->setScale(1.f);
    log.clear();
    f.tap(onButton);
    EXPECT_EQ(log.front(), "button began");
}

} // namespace
