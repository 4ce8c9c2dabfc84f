// The grid scroll view and its items: cells, sizes, stripes, sorting, hiding, and taps told from drags.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"
#include "framework/ui/QZScrollItem.h"
#include "framework/ui/QZScrollView.h"
#include "support/TestEnvironment.h"

using eng::Size;
using eng::Vec2;
using Direction = eng::ui::ScrollView::Direction;

namespace {

// An item that counts its taps; its content is one child with a touch listener of its own.
class CountingItem : public QZScrollItem {
public:
    // Follows the create pattern of the engine's nodes: init comes before initData, and
    // autorelease gives up the reference made by new, so a caller that wants to keep the item
    // beyond its parent must retain it.
    static CountingItem* create(Size size, int index) {
        auto* item = new CountingItem();
        item->init();
        item->initData(size, index);
        item->autorelease();
        return item;
    }
    // Builds the item's content and counts the calls, so a test can tell that the content was made
    // exactly once. The listener is tied to the child, not to the item, which lets the hiding test
    // see whether a pause reaches the item's children.
    void initItemView() override {
        ++views;
        child = eng::Node::create();
        addChild(child);
        childListener = eng::EventListenerTouchOneByOne::create();
        // Answering false leaves the touch unclaimed, so the child never takes a tap away from the
        // item under test.
        childListener->onTouchBegan = [](eng::Touch*, eng::Event*) { return false; };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(childListener, child);
    }
    void onItemClicked() override { ++clicks; }

    int views = 0;
    int clicks = 0;
    // Both pointers are plain and hold no reference: they are good only while the child stays on
    // the item and its listener stays registered.
    eng::Node* child = nullptr;
    eng::EventListenerTouchOneByOne* childListener = nullptr;
};

// Every test starts with an empty scene that is already running, because the touch tests need
// items on a live scene. The helpers build a standard grid and the sprite frames for stripes.
struct GridScrollTest : ::testing::Test {
    void SetUp() override {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        // A frame of zero length lets the director take up the new scene without moving any time
        // forward.
        eng::Director::getInstance()->step(0.f);
    }
    void frame() { eng::Director::getInstance()->step(1.f / 60.f); }
    // Registers an opaque white frame of the given size under a name, so stripes can be asked for
    // by name without an image file. The width is widened to size_t first so that the byte count
    // is not worked out in 32 bits.
    void addFrame(const std::string& name, uint32_t w, uint32_t h) {
        std::vector<uint8_t> px(size_t(w) * h * 4, 255);
        auto* texture = new eng::Texture2D();
        texture->initWithData(px.data(), w, h, true);
        texture->autorelease();
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, float(w), float(h))), name);
    }
    // Makes a 300 x 200 view of 100 x 100 items with gaps of 10. The count is given before the
    // items are added because the cell positions depend on the number of rows. At first each
    // item's index equals its place in the list.
    QZScrollView* verticalGrid(int count, int columns = 3) {
        QZScrollView* view = QZScrollView::create(Size(300, 200), Size(100, 100));
        view->initDataV(columns, 10.f, count);
        for (int i = 0; i < count; ++i) view->addItem(CountingItem::create(Size(100, 100), i));
        return view;
    }
    // The cast holds only for views filled with CountingItem, as verticalGrid does. The number is
    // a place in the list, which stops matching the item index after a sort or a removal.
    static CountingItem* item(QZScrollView* view, int i) { return static_cast<CountingItem*>(view->getItems()[size_t(i)]); }

    harness::TestEnvironment env;
    eng::Scene* scene = nullptr;
};

// Reads the index stored in each item, in list order, so a test can see which items are left and
// how they are arranged.
std::vector<int> indices(const QZScrollView* view) {
    std::vector<int> out;
    for (QZScrollItem* i : view->getItems()) out.push_back(i->getItemIndex());
    return out;
}

} // namespace

TEST_F(GridScrollTest, NewViewsScrollVerticallyAndBounceWithoutAScrollBar) {
    QZScrollView* view = QZScrollView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), Direction::VERTICAL);
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_EQ(view->getRowNum(), 1);
    EXPECT_EQ(view->getColNum(), 1);
    EXPECT_EQ(view->getItemNum(), 0);
    QZScrollView* sized = QZScrollView::create(Size(300, 200), Size(100, 80));
    EXPECT_EQ(sized->getContentSize(), Size(300, 200));
    EXPECT_EQ(sized->getItemSize(), Size(100, 80));
}

TEST_F(GridScrollTest, CellsFillRowsFromTheTopOrColumnsFromTheLeft) {
    QZScrollView* v = QZScrollView::create(Size(300, 200), Size(100, 100));
    v->initDataV(3, 10.f, 7);
    // Seven items in 3 columns need 3 rows, and each row is 100 of item plus 10 of gap. Item 4 is
    // in the second row and column, so its centre is x = 150 and y = 330 - 110 - 55 = 165.
    EXPECT_EQ(v->getInnerContainerSize(), Size(300, 330));  // 3 rows of 110
    struct Cell {
        int index;
        Vec2 centre;
    };
    for (const Cell& c : {Cell{0, {50, 275}}, Cell{2, {250, 275}}, Cell{4, {150, 165}}, Cell{6, {50, 55}}})
        EXPECT_EQ(v->getItemPos(c.index), c.centre) << "vertical " << c.index;

    QZScrollView* h = QZScrollView::create(Size(250, 200), Size(100, 100));
    // Five items in 2 rows need 3 columns. Each column fills from the bottom up: item 0 is at y =
    // 50 and item 1 above it at y = 150, then item 2 starts the next column.
    h->initDataH(2, 0.f, 5);
    EXPECT_EQ(h->getDirection(), Direction::HORIZONTAL);
    EXPECT_EQ(h->getInnerContainerSize(), Size(300, 200));  // 3 columns of 100
    for (const Cell& c : {Cell{0, {50, 50}}, Cell{1, {50, 150}}, Cell{3, {150, 150}}, Cell{4, {250, 50}}})
        EXPECT_EQ(h->getItemPos(c.index), c.centre) << "horizontal " << c.index;

    // Neither vertical nor horizontal: only direction and count are kept, nothing is sized or placed.
    QZScrollView* both = QZScrollView::create(Size(300, 200), Size(100, 100));
    both->initData(Direction::BOTH, 4, 20.f, 9);
    EXPECT_EQ(both->getItemNum(), 9);
    // The 4 and the gap of 20 passed in are dropped, so both counts keep their starting value of
    // 1.
    EXPECT_EQ(both->getColNum(), 1);
    EXPECT_EQ(both->getRowNum(), 1);
    EXPECT_EQ(both->getIntervalX(), 0.f);
    EXPECT_EQ(both->getInnerContainerSize(), Size(300, 200));
    EXPECT_EQ(both->getItemPos(5), Vec2::ZERO);

    // No columns at all counts as one rather than dividing by zero.
    QZScrollView* none = QZScrollView::create(Size(300, 200), Size(100, 100));
    none->initDataV(0, 0.f, 3);
    EXPECT_EQ(none->getInnerContainerSize(), Size(300, 300));
    // With one column the cell is as wide as the view, so the 100 wide item is centred at x = 150
    // and not at 50. Its y is 300 - 100 - 50 = 150.
    EXPECT_EQ(none->getItemPos(1), Vec2(150, 150));
}

TEST_F(GridScrollTest, ItemsGoIntoTheNextCellAndKnowTheirView) {
    QZScrollView* view = verticalGrid(7);
    // The view is moved off the origin to show that item positions are in the inner container's
    // coordinates: the fifth item is still expected at (150, 165).
    view->setPosition(Vec2(20, 30));
    scene->addChild(view);
    ASSERT_EQ(view->getItems().size(), 7u);
    CountingItem* fifth = item(view, 4);
    EXPECT_EQ(fifth->views, 1);
    EXPECT_EQ(fifth->getItemIndex(), 4);
    EXPECT_EQ(fifth->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(fifth->getPosition(), Vec2(150, 165));
    EXPECT_EQ(fifth->getParent(), view->getInnerContainer());
    EXPECT_EQ(fifth->getLocalZOrder(), 1);
    EXPECT_EQ(fifth->getScrollDirection(), 1);
    EXPECT_EQ(fifth->getViewRect().size, Size(300, 200));

    // A view with a zero side keeps the rectangle an item already has.
    QZScrollView* flat = QZScrollView::create(Size(300, 0), Size(10, 10));
    flat->setDirection(Direction::HORIZONTAL);
    fifth->setDataByView(flat);
    EXPECT_EQ(fifth->getViewRect().size, Size(300, 200));
    // The direction is taken over even though the rectangle was not: 1 stands for vertical and 2
    // for horizontal.
    EXPECT_EQ(fifth->getScrollDirection(), 2);
}

TEST_F(GridScrollTest, RefreshSkipsHiddenItemsAndRebuildsStripesForTheStoredCount) {
    // The frame has to be in the cache before stripes are requested by its name.
    addFrame("stripe", 300, 100);
    QZScrollView* view = verticalGrid(7);
    view->addItemBgWithSpriteFrameName("stripe");
    ASSERT_EQ(view->getItemBgs().size(), 3u);  // one per row of 7 items in 3 columns
    // A stripe shares the centre height of its row, 275 for the top one and 55 for the bottom one,
    // and is centred across the 300 wide view.
    EXPECT_EQ(view->getItemBgs()[0]->getPosition(), Vec2(150, 275));
    EXPECT_EQ(view->getItemBgs()[2]->getPosition(), Vec2(150, 55));
    EXPECT_EQ(view->getItemBgs()[0]->getParent(), view->getInnerContainer());

    item(view, 1)->setVisible(false);
    item(view, 2)->setVisible(false);
    EXPECT_EQ(view->getVisibleItemSize(), 5);
    // The list is copied because refresh replaces its contents, and each stripe is retained so
    // that its parent can still be read after the view has let go of it.
    std::vector<eng::Sprite*> oldBgs = view->getItemBgs();
    for (eng::Sprite* bg : oldBgs) bg->retain();
    view->refresh();
    // Five visible items: two rows of 110 (the inner container never gets smaller than the view).
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 220));
    // The visible items 0, 3, 4, 5 and 6 take cells 0 to 4. Item 3 moves up to the second cell,
    // and item 6 lands in cell 4: second row, second column, y = 220 - 110 - 55 = 55.
    EXPECT_EQ(item(view, 0)->getPosition(), Vec2(50, 165));
    EXPECT_EQ(item(view, 3)->getPosition(), Vec2(150, 165));
    EXPECT_EQ(item(view, 6)->getPosition(), Vec2(150, 55));
    EXPECT_EQ(view->getItemBgs().size(), 3u);  // still the stored count of 7
    for (eng::Sprite* bg : oldBgs) {
        EXPECT_EQ(bg->getParent(), nullptr);
        bg->release();
    }

    // No frame name: the stripes go and none come back.
    view->removeAllItemBgs();
    view->addItemBgWithSpriteFrameName("");
    EXPECT_TRUE(view->getItemBgs().empty());
    // Refresh rebuilds stripes from the remembered name, so an empty name must keep the list empty
    // here too.
    view->refresh();
    EXPECT_TRUE(view->getItemBgs().empty());
}

TEST_F(GridScrollTest, HorizontalStripesStandOnePerColumn) {
    addFrame("column", 100, 200);
    QZScrollView* view = QZScrollView::create(Size(250, 200), Size(100, 100));
    view->initDataH(2, 0.f, 5);
    view->addItemBgWithSpriteFrameName("column");
    ASSERT_EQ(view->getItemBgs().size(), 3u);
    // The second of three 100 wide columns has its centre at x = 150, and the stripe stands at
    // half the view's height of 200.
    EXPECT_EQ(view->getItemBgs()[1]->getPosition(), Vec2(150, 100));
}

TEST_F(GridScrollTest, LessItemTakesOutOnlyExistingPositions) {
    QZScrollView* view = verticalGrid(4);
    CountingItem* second = item(view, 1);
    CountingItem* third = item(view, 2);
    // Covers both sides of the valid range 0 to 3, including 4, the first position past the end.
    for (int outside : {-1, 4, 100}) view->lessItem(outside, true);
    EXPECT_EQ(indices(view), (std::vector<int>{0, 1, 2, 3}));
    // The extra reference keeps the pointer usable for the checks whatever the view lets go of.
    third->retain();
    view->lessItem(2, false);  // out of the list, still shown
    EXPECT_EQ(indices(view), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(third->getParent(), view->getInnerContainer());
    third->release();
    second->retain();
    // The second argument decides whether the item also leaves the inner container. Positions
    // refer to the list as it is now, {0, 1, 3}, so 1 is still the second item.
    view->lessItem(1, true);
    EXPECT_EQ(indices(view), (std::vector<int>{0, 3}));
    EXPECT_EQ(second->getParent(), nullptr);
    second->release();
}

TEST_F(GridScrollTest, SortExchangesPairsAndLaysTheItemsOutAgain) {
    QZScrollView* view = verticalGrid(5);
    std::vector<int> order = {2, 0, 4, 1, 3};
    // Changing an index does not move an item, so the list is 2, 0, 4, 1, 3 when sort begins.
    for (size_t i = 0; i < order.size(); ++i) item(view, int(i))->setItemIndex(order[i]);
    auto less = [](eng::Ref* a, eng::Ref* b) {
        return static_cast<QZScrollItem*>(a)->getItemIndex() < static_cast<QZScrollItem*>(b)->getItemIndex();
    };
    view->sort(less);
    // The comparison is a plain less-than, yet the largest index comes first: the reverse of what
    // std::sort would do with it. A caller who wants rising order has to pass a greater-than.
    EXPECT_EQ(indices(view), (std::vector<int>{4, 3, 2, 1, 0}));
    // Positions follow the new places in the list: the item with index 4 now stands in cell 0.
    EXPECT_EQ(item(view, 0)->getPosition(), view->getItemPos(0));
    EXPECT_EQ(item(view, 4)->getPosition(), view->getItemPos(4));
}

TEST_F(GridScrollTest, RemoveAllItemsEmptiesBothLists) {
    addFrame("stripe", 300, 100);
    QZScrollView* view = verticalGrid(3);
    view->addItemBgWithSpriteFrameName("stripe");
    CountingItem* first = item(view, 0);
    first->retain();
    view->removeAllItems();
    EXPECT_TRUE(view->getItems().empty());
    EXPECT_TRUE(view->getItemBgs().empty());
    EXPECT_EQ(first->getParent(), nullptr);
    // Items and stripes share the inner container, so an empty one shows that neither kind was
    // left behind.
    EXPECT_TRUE(view->getInnerContainer()->getChildren().empty());
    first->release();
}

TEST_F(GridScrollTest, HidingTheViewPausesTheItemsChildren) {
    QZScrollView* view = verticalGrid(2);
    scene->addChild(view);
    CountingItem* first = item(view, 0);
    EXPECT_FALSE(first->childListener->isPaused());
    view->setVisible(false);
    EXPECT_FALSE(view->isVisible());
    // Hiding the view has to reach every item and the listeners of its children, and showing it
    // again has to undo both.
    EXPECT_TRUE(first->getPauseTouch());
    EXPECT_TRUE(first->childListener->isPaused());
    EXPECT_TRUE(item(view, 1)->childListener->isPaused());
    view->setVisible(true);
    EXPECT_FALSE(first->getPauseTouch());
    EXPECT_FALSE(first->childListener->isPaused());
}

// Items straight on the scene (no view rectangle): a 100 x 100 item centred at (200, 200).
TEST_F(GridScrollTest, AMoveOfMoreThanFivePointsAlongTheDirectionIsADrag) {
    struct Case {
        const char* what;
        int direction;
        Vec2 move;
        bool clicks;
    };
    // The limit is strict: 5 points is still a tap and 6 is a drag. Only movement along the scroll
    // direction counts, so 20 points across it still clicks, and direction 3 watches both axes.
    // With direction 0 no distance makes a drag, but 60 up from the centre leaves the item, whose
    // edge is 50 away, and that loses the click as well.
    const Case cases[] = {
        {"vertical, 5 up", 1, {0, 5}, true},
        {"vertical, 6 up", 1, {0, 6}, false},
        {"vertical, 6 down", 1, {0, -6}, false},
        {"vertical, 20 sideways", 1, {20, 0}, true},
        {"horizontal, 6 right", 2, {6, 0}, false},
        {"horizontal, 20 up", 2, {0, 20}, true},
        {"both, 6 up", 3, {0, 6}, false},
        {"both, 6 left", 3, {-6, 0}, false},
        {"none, 40 across", 0, {40, 40}, true},
        {"out of the item", 0, {0, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingItem* it = CountingItem::create(Size(100, 100), 0);
        it->setPosition(Vec2(200, 200));
        scene->addChild(it);
        // Because its sides are zero, this view passes on its direction without giving the item a
        // rectangle that would limit where touches are accepted.
        QZScrollView* view = QZScrollView::create(Size(0, 0), Size(1, 1));  // no rectangle, only the direction
        view->setDirection(Direction(c.direction));
        it->setDataByView(view);
        ASSERT_EQ(it->getScrollDirection(), c.direction);
        eng::TouchInput::designBegan(1, Vec2(200, 200));
        eng::TouchInput::designMoved(1, Vec2(200, 200) + c.move);
        eng::TouchInput::designMoved(1, Vec2(200, 200));  // coming back does not undo a drag
        eng::TouchInput::designEnded(1, Vec2(200, 200));
        EXPECT_EQ(it->clicks, c.clicks ? 1 : 0);
        // Every case puts its item at the same point, so the old one must go before the next touch
        // or it could take that touch instead.
        it->removeFromParent();
    }
}

TEST_F(GridScrollTest, TouchesAreRefusedWhenTheItemCannotTakeThem) {
    CountingItem* it = CountingItem::create(Size(100, 100), 0);
    it->setPosition(Vec2(200, 200));
    scene->addChild(it);
    // Presses and releases at one point with no movement between, so a refused tap cannot be put
    // down to dragging.
    auto tap = [&](Vec2 p) {
        eng::TouchInput::designBegan(1, p);
        eng::TouchInput::designEnded(1, p);
    };
    tap(Vec2(200, 200));
    EXPECT_EQ(it->clicks, 1);
    // The item reaches from x = 150 to 250, so 260 misses it.
    tap(Vec2(260, 200));  // outside the item
    EXPECT_EQ(it->clicks, 1);
    // Each obstacle is lifted before the next is set, so every tap is refused for one reason only.
    // The count is checked once after all three.
    it->setTouchEnabled(false);
    tap(Vec2(200, 200));
    it->setTouchEnabled(true);
    it->setPauseTouch(true);
    tap(Vec2(200, 200));
    it->setPauseTouch(false);
    it->setVisible(false);
    tap(Vec2(200, 200));
    EXPECT_EQ(it->clicks, 1);
    it->setVisible(true);
    tap(Vec2(200, 200));
    // The last tap shows that the refusals left nothing behind that blocks later touches.
    EXPECT_EQ(it->clicks, 2);
    // Ending outside the item after a tap-sized move does not click either.
    eng::TouchInput::designBegan(1, Vec2(248, 200));
    // The item's edge is at x = 250. The touch travels only 4 points, less than a drag, so it is
    // the end position that prevents the click.
    eng::TouchInput::designEnded(1, Vec2(252, 200));
    EXPECT_EQ(it->clicks, 2);
}

TEST_F(GridScrollTest, CellsScrolledOutOfTheViewDoNotReact) {
    QZScrollView* view = verticalGrid(7);  // 300 x 200 showing the top of a 330 high grid
    view->setPosition(Vec2(0, 0));
    scene->addChild(view);
    frame();
    CountingItem* bottomRow = item(view, 6);  // partly below the view's lower edge
    CountingItem* topRow = item(view, 0);
    // The view shows the top 200 of 330, so its lower edge is at 130 in the inner container. The
    // centre of item 6 is at 55, which is 75 below that edge.
    Vec2 bottom = bottomRow->convertToWorldSpace(Vec2(50, 50));
    Vec2 top = topRow->convertToWorldSpace(Vec2(50, 50));
    // Confirms that the point really is below the view. Otherwise the missing click would prove
    // nothing about clipping.
    ASSERT_LT(bottom.y, view->convertToWorldSpace(Vec2::ZERO).y);
    eng::TouchInput::designBegan(1, bottom);
    eng::TouchInput::designEnded(1, bottom);
    EXPECT_EQ(bottomRow->clicks, 0);
    eng::TouchInput::designBegan(1, top);
    eng::TouchInput::designEnded(1, top);
    EXPECT_EQ(topRow->clicks, 1);
}
