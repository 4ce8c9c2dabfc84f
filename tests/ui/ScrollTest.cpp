// Scroll views move their content by finger and code; page views turn pages; tables reuse their cells.
#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"

using namespace eng;
using ui::ScrollView;
using ui::Widget;

namespace {

// Moves scroll views, page views and tables by finger and by code, and checks where the content
// ends up and which events are sent. The fixture's view shows 100 points of a 300 point high
// content, so the inner container's y runs from -200, with the top in view, to 0 at the bottom.
// Page views and tables have tests of their own on the plain UI fixture. Motion that is animated
// needs frames to run before its end position can be read, while drags and jumps show at once.
struct ScrollTest : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        addFrame("btn", 20, 20);
        view = ScrollView::create();
        view->setContentSize(Size(100, 100));
        view->setPosition(Vec2(100, 100));
        view->setInnerContainerSize(Size(100, 300));
        scene->addChild(view);
    }
    /// Drags one finger in steps from a to b.
    void drag(Vec2 a, Vec2 b, int steps = 5, bool release = true) {
        Finger f;
        f.down(a);
        // The cast keeps i / steps from being an integer division, which would give 0 until the
        // last step. With 5 steps over 50 points the finger moves 10 at a time, and the last move
        // lands on b.
        for (int i = 1; i <= steps; ++i) f.move(a + (b - a) * (float(i) / steps));
        // With release off the finger stays down after the call, so that a test can look at the
        // content in the middle of a drag. The caller then has to lift it.
        if (release) f.up(b);
    }
    ScrollView* view = nullptr;
};

} // namespace

TEST_F(ScrollTest, ContentStartsAtTheTopAndMovesByPercent) {
    EXPECT_EQ(view->getDescription(), "ScrollView");
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.f);
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->jumpToPercentVertical(25.f);
    // Percent counts from the top over the 200 points that can be scrolled: -200 + 0.25 * 200 =
    // -150.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -150));

    std::vector<ScrollView::EventType> events;
    view->addEventListener([&](Ref*, ScrollView::EventType t) { events.push_back(t); });
    // The last argument turns easing off, so the speed is even. The way from -150 to -50 takes 0.5
    // seconds, which is 30 frames at 60 a second. After 15 the content is near -100, and the
    // tolerance of 4 leaves room for about one frame of 3.3 points.
    view->scrollToPercentVertical(75.f, 0.5f, false);
    EXPECT_TRUE(view->isAutoScrolling());
    frames(15);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -100.f, 4.f);  // half way after half the time
    // With the 15 frames before, this makes 35, past the 30 that the scroll needs.
    frames(20);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -50));
    EXPECT_EQ(events.back(), ScrollView::EventType::AUTOSCROLL_ENDED);

    // The content is reached by name paths through the unnamed inner container, also with a background.
    view->setBackGroundImage("btn", ui::TextureResType::PLIST);
    Node* item = Node::create();
    item->setName("item");
    view->addChild(item);
    Node* step = view->getChildByName("");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getChildByName("item"), item);

    // A smaller content than the view is grown to the view's size.
    view->setInnerContainerSize(Size(10, 10));
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 100));
}

TEST_F(ScrollTest, FingerDragsTheContentWithinItsBoundsOrBouncesBack) {
    // The content follows the finger one to one, so 50 points up moves it from -200 to -150.
    drag(Vec2(150, 120), Vec2(150, 170));  // up 50
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -150));
    // 280 points up from -150 would reach 130, but without bounce the content stops at 0.
    drag(Vec2(150, 120), Vec2(150, 400));  // far past the bottom: clamped
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    drag(Vec2(150, 120), Vec2(190, 120));  // sideways moves nothing in a vertical view
    EXPECT_EQ(view->getInnerContainerPosition().x, 0.f);

    view->setBounceEnabled(true);
    // The content is already at its bottom edge, so the whole 40 points go past it. The finger
    // stays down, as lifting it would start the way back before the position is read.
    drag(Vec2(150, 120), Vec2(150, 160), 4, false);  // past the edge: half speed
    EXPECT_GT(view->getInnerContainerPosition().y, 0.f);
    EXPECT_LT(view->getInnerContainerPosition().y, 40.f);
    // Lifting the finger starts the spring back to the edge as an auto scroll, which is over
    // within 20 frames.
    Finger().up(Vec2(150, 160));
    EXPECT_TRUE(view->isAutoScrolling());
    frames(20);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollTest, DragThatStartsOnAButtonScrollsAndDoesNotClick) {
    ui::Button* b = ui::Button::create();
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(80, 40));
    // With the view at (100, 100) and the content at -200, the button's centre is at (150, 180) in
    // the scene: 100 + 50 and 100 - 200 + 280. The tap and the drag below aim at that point.
    b->setPosition(Vec2(50, 280));  // near the top of the content, in view
    view->addChild(b);
    EXPECT_EQ(b->getParent(), view->getInnerContainer());
    std::vector<std::string> log;
    b->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        log.push_back(t == Widget::TouchEventType::ENDED ? "ended" : t == Widget::TouchEventType::CANCELED ? "canceled" : "");
    });
    b->addClickEventListener([&](Ref*) { log.push_back("click"); });

    // A plain tap must still click through the scroll view. The click comes last, after the touch
    // listener has had its ended event.
    Finger().tap(Vec2(150, 180));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "click");

    log.clear();
    drag(Vec2(150, 180), Vec2(150, 150));  // down 30: a scroll
    ASSERT_FALSE(log.empty());
    // Once the movement counts as a scroll, the view takes the touch over, and the button gets a
    // cancel in place of an end and a click.
    EXPECT_EQ(log.back(), "canceled");
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0);
    EXPECT_EQ(view->getInnerContainerPosition().y, -200.f);  // already at the top: clamped

    // The start at y = 120 lies below the button, which covers 160 to 200. Moving the content to
    // -100 brings the button's centre to y = 280, while the view's box ends at 200.
    drag(Vec2(150, 120), Vec2(150, 220));  // up 100 from the empty part of the view
    EXPECT_EQ(view->getInnerContainerPosition().y, -100.f);
    // The button now lies above the view's box: clipped, it claims nothing there.
    log.clear();
    Finger().tap(Vec2(150, 280));
    EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, PageViewTurnsByDragAndByCode) {
    auto* pages = ui::PageView::create();
    pages->setContentSize(Size(200, 100));
    scene->addChild(pages);
    for (int i = 0; i < 3; ++i) {
        auto* page = ui::Layout::create();
        page->setTag(i);
        pages->addPage(page);
    }
    EXPECT_EQ(pages->getDescription(), "PageView");
    EXPECT_EQ(pages->getPageCount(), 3u);
    // Pages are laid side by side, each as large as the view, whatever size they had: page 2
    // starts at 2 * 200 = 400.
    EXPECT_EQ(pages->getItem(2)->getPosition(), Vec2(400, 0));
    EXPECT_EQ(pages->getItem(1)->getContentSize(), Size(200, 100));
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    std::vector<int> turns;
    pages->addEventListener([&](Ref* sender, ui::PageView::EventType) {
        turns.push_back(static_cast<ui::PageView*>(sender)->getCurrentPageIndex());
    });

    auto dragX = [](float from, float to) {
        Finger f;
        f.down(Vec2(from, 50));
        for (int i = 1; i <= 4; ++i) f.move(Vec2(from + (to - from) * i / 4.f, 50));
        f.up(Vec2(to, 50));
    };
    // 30 of 200 points is 15 percent, below the quarter that turns a page. No turning event is
    // sent, as the index does not change.
    dragX(150, 120);  // a short drag springs back
    frames(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_TRUE(turns.empty());

    // 80 of 200 points is 40 percent, enough to turn. The content then rests at a whole page,
    // -200, not where the finger left it.
    dragX(180, 100);  // more than a quarter page to the left: the next page
    frames(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-200, 0));
    EXPECT_EQ(turns, (std::vector<int>{1}));

    pages->scrollToPage(2);
    frames(30);
    EXPECT_EQ(turns, (std::vector<int>{1, 2}));
    // 90 points would be enough to turn, but there is no page after index 2.
    dragX(100, 10);  // past the last page: stays
    frames(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);

    pages->setCurrentPageIndex(0);  // at once, no turning event
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_EQ(turns.size(), 2u);

    pages->removePageAtIndex(0);
    EXPECT_EQ(pages->getPageCount(), 2u);
    // The page that was second moves up to index 0 and back to x = 0; its tag shows that it is the
    // same page.
    EXPECT_EQ(pages->getItem(0)->getTag(), 1);
    EXPECT_EQ(pages->getItem(0)->getPosition(), Vec2(0, 0));
}

TEST_F(UiTest, PageViewFromALayoutFile) {
    std::string doc = R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "PageView", "name": "pageView",
        "size": [300, 200], "children": [{"kind": "Layout", "name": "p0"}, {"kind": "Layout", "name": "p1"}]}})";
    RefPtr<Node> root(LayoutLoader::createNode(Data::fromString(doc)));
    auto* pages = dynamic_cast<ui::PageView*>(root.get());
    ASSERT_NE(pages, nullptr);
    // The document does not mention clipping, so a page view clips without being asked. Otherwise
    // the neighbouring pages would show beside the current one.
    EXPECT_TRUE(pages->isClippingEnabled());
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getItem(1)->getName(), "p1");
    EXPECT_EQ(pages->getItem(1)->getPosition(), Vec2(300, 0));

    std::string bad = R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "PageView",
        "children": [{"kind": "Node"}]}})";
    // One child of a wrong kind fails the whole document: the loader logs the reason and returns
    // null, not a page view with that child left out.
    EXPECT_EQ(LayoutLoader::createNode(Data::fromString(bad)), nullptr);
    EXPECT_TRUE(env.logContains("must be a widget kind"));
}

namespace {

/// 100 cells, 50 points each; counts the cells it had to make.
struct Cells : ui::TableViewDataSource, ui::TableViewDelegate {
    Size cellSizeForTable(ui::TableView*) override { return Size(100, 50); }
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, long idx) override {
        // dequeueCell gives null when no cell waits for reuse, and only then is a new one made.
        // That makes the count a measure of how well the table reuses its cells.
        ui::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = ui::TableViewCell::create();
            ++made;
        }
        // The tag is set on new and reused cells alike, since a reused one still carries the tag
        // of its former row.
        cell->setTag(static_cast<int>(idx));
        return cell;
    }
    long numberOfCellsInTableView(ui::TableView*) override { return count; }
    void tableCellTouched(ui::TableView*, ui::TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    long count = 100;
    int made = 0;
    int scrolls = 0;
    std::vector<long> touched;
};

std::vector<long> indices(const ui::TableView* t) {
    std::vector<long> out;
    for (auto* c : t->getCellsInView()) out.push_back(c->getIdx());
    return out;
}

} // namespace

TEST_F(UiTest, TableViewBuildsOnlyTheCellsInViewAndReusesThem) {
    Cells cells;
    ui::TableView* table = ui::TableView::create(&cells, Size(100, 200));
    table->setDelegate(&cells);
    scene->addChild(table);
    table->reloadData();
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(100, 5000));
    // The container is 100 * 50 = 5000 high, and its top 200 points show exactly four rows. Row 0
    // lies at 5000 - 50 = 4950, because y grows upwards.
    EXPECT_EQ(indices(table), (std::vector<long>{0, 1, 2, 3}));  // index 0 at the top
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 4950));
    EXPECT_EQ(cells.made, 4);

    // The view now shows 120 to 320 points below the top, which touches rows 2 to 6. Rows 0 and 1
    // are freed and three rows come in, so two cells are reused and one is made, five in all.
    table->setContentOffset(table->getContentOffset() + Vec2(0, 120));
    EXPECT_EQ(indices(table), (std::vector<long>{2, 3, 4, 5, 6}));
    EXPECT_EQ(cells.made, 5);  // two came back for reuse
    EXPECT_GT(cells.scrolls, 0);

    // Through the whole table a handful of cells do all the work.
    for (int step = 0; step < 60; ++step) table->setContentOffset(table->getContentOffset() + Vec2(0, 83));
    // 60 steps of 83 are 4980 points, more than the 4680 that were left, so the offset is clamped
    // at 0, the end of the table.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(indices(table).back(), 99);
    EXPECT_LE(cells.made, 6);
    EXPECT_EQ(table->cellAtIndex(99)->getTag(), 99);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);

    // Fewer cells after a reload: the extra ones wait for reuse.
    cells.count = 2;
    table->reloadData();
    EXPECT_EQ(indices(table), (std::vector<long>{0, 1}));
    // Two rows need only 100 points, but the container does not get smaller than the view's 200.
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(100, 200));
    EXPECT_GE(table->getFreeCellCount(), 1u);
}

TEST_F(UiTest, TableViewReportsTapsOnCellsButNotDrags) {
    Cells cells;
    ui::TableView* table = ui::TableView::create(&cells, Size(100, 200));
    table->setDelegate(&cells);
    table->setPosition(Vec2(0, 0));
    scene->addChild(table);
    table->reloadData();
    Finger f;
    // Rows are counted from the top: y = 175 falls in 150 to 200, row 0, and y = 10 in 0 to 50,
    // row 3.
    f.tap(Vec2(50, 175));  // the top cell
    f.tap(Vec2(50, 10));   // the fourth
    EXPECT_EQ(cells.touched, (std::vector<long>{0, 3}));

    f.down(Vec2(50, 90));
    ASSERT_NE(table->getTouchedCell(), nullptr);
    EXPECT_EQ(table->getTouchedCell()->getIdx(), 2);
    // A move of 50 points turns the touch into a scroll. The table lets go of the touched cell at
    // once, so lifting the finger reports no tap.
    f.move(Vec2(50, 140));
    EXPECT_EQ(table->getTouchedCell(), nullptr);
    f.up(Vec2(50, 140));
    EXPECT_EQ(cells.touched.size(), 2u);
    EXPECT_EQ(table->getContentOffset().y, -4800.f + 50.f);

    // Horizontal tables lay their cells out from the left.
    Cells wide;
    ui::TableView* strip = ui::TableView::create(&wide, Size(250, 50));
    // The direction is set before the reload that lays the cells out.
    strip->setDirection(ScrollView::Direction::HORIZONTAL);
    scene->addChild(strip);
    strip->reloadData();
    // 250 points cover two cells of 100 and half of a third, and a cell that is partly in view is
    // built too.
    EXPECT_EQ(indices(strip), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(strip->cellAtIndex(2)->getPosition(), Vec2(200, 0));
    // The second argument animates the move, so frames have to run first. At -400 the first cell
    // in view is 400 / 100 = 4.
    strip->setContentOffset(Vec2(-400, 0), true);
    frames(20);
    EXPECT_EQ(strip->getContentOffset(), Vec2(-400, 0));
    EXPECT_EQ(indices(strip).front(), 4);
}
