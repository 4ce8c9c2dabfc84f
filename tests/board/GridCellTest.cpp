// Squares and pieces: layers and their pictures, stars by mode and tutorial, turning, the milk box.
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/visual/SpriteFrameCache.h"
#include "framework/helper/GameData.h"
#include "game/board/BoardPictures.h"
#include "game/board/Cell.h"
#include "game/board/EventsRes.h"
#include "game/board/Grid.h"
#include "game/screen/GameLayerData.h"
#include "support/TestEnvironment.h"

namespace {

// Checks single squares and the pieces made of them, without a board: how type, lock and cover
// decide the pictures and child nodes, and how a piece follows from its id, turns and carries
// stars. Tests that build squares or pieces call mode() first, because the game mode and the
// tutorial state decide whether stars may appear, and the pictures come from the atlases it loads.
// Pictures are compared by frame name, so a wrong state shows up as a wrong path.
class GridCellTest : public ::testing::Test {
protected:
    // Can be called again within a test to switch modes; the layer data is reset each time so that
    // nothing carries over from the previous mode. The tutorial counts as done by default, because
    // without that even mode 0 gives no stars.
    void mode(int m, bool tutorialDone = true) {
        GameData::getInstance()->setGameMode(m);
        GameData::getInstance()->setIsToturialGuided(tutorialDone);
        GameLayerData::resetForTests();
        for (const char* plist : {"textures/block/block.plist", "textures/common.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    }
    // A new fixture object is made for each test, so each one starts with its own environment.
    harness::TestEnvironment env;
};

} // namespace

TEST_F(GridCellTest, FaceFollowsTheCellTypeAndItsCover) {
    mode(0);
    Grid* g = Grid::create(0, CELL_TYPE_NORMAL, LOCK_TYPE_NONE, 0);
    ASSERT_NE(g, nullptr);
    // The face sprite's tag holds the cell type it was last drawn for, which lets the test tell a
    // real change from an ignored one.
    EXPECT_EQ(g->getContentSprite()->getTag(), CELL_TYPE_NORMAL);
    EXPECT_EQ(BoardPictures::frameOf(g->getContentSprite()), "img/block/grid/block_1_1.png");
    g->changeCellType(CELL_TYPE_NONE); // 0 leaves the face alone
    EXPECT_EQ(g->getContentSprite()->getTag(), CELL_TYPE_NORMAL);
    g->changeCellType(CELL_TYPE_MAGIC_HAT);
    EXPECT_EQ(BoardPictures::frameOf(g->getContentSprite()), "img/block/grid/block_1_3.png");
    EXPECT_TRUE(g->hasCollect());
    g->changeCellType(CELL_TYPE_NORMAL);
    // Going back to a normal square hides the icon but keeps its node, so hasCollect() says that
    // an icon exists, not that it can be seen.
    EXPECT_FALSE(g->getCollectSprite()->isVisible());
    EXPECT_TRUE(g->hasCollect()); // once made, it counts

    struct {
        CELL_TYPE type;
        bool face;
    } cases[] = {{CELL_TYPE_GRAVITY, false}, {CELL_TYPE_MILK_BOX, false}, {CELL_TYPE_MILK_ITEM, false},
                 {CELL_TYPE_PLANE, true},    {CELL_TYPE_GUIDE, true}};
    // Some types replace the face with their own picture, while others keep it underneath. A new
    // type has to fall on one side or the other.
    for (const auto& c : cases) {
        Grid* s = Grid::create(0, c.type, LOCK_TYPE_NONE, 0);
        EXPECT_EQ(s->isContentVisible(), c.face) << c.type;
    }
    // Here the cover alone, with no special cell type, is enough to hide the face.
    Grid* covered = Grid::createByCoverType(COVER_TYPE_SMALL_BUBBLE, 1);
    EXPECT_FALSE(covered->isContentVisible());
    EXPECT_FLOAT_EQ(covered->getCollectSprite()->getScale(), 1.3446f);
    EXPECT_GT(covered->getCollectSprite()->getNumberOfRunningActions(), 0u); // breathing
}

TEST_F(GridCellTest, StarsOnlyInTheClassicGameAfterTheTutorial) {
    struct {
        int mode;
        bool tutorial;
        int star;
    } cases[] = {{0, true, 1}, {0, false, 0}, {1, true, 0}, {2, true, 0}};
    for (const auto& c : cases) {
        mode(c.mode, c.tutorial);
        // Each case asks for a star with the first argument, so a 0 in the table means that the
        // mode or the tutorial refused it.
        Grid* g = Grid::create(1, CELL_TYPE_NORMAL, LOCK_TYPE_NONE, 0);
        EXPECT_EQ(g->getStarType(), c.star) << c.mode << c.tutorial;
        EXPECT_EQ(g->getStarNode() != nullptr, c.star == 1);
    }
}

TEST_F(GridCellTest, LocksAndTheMagnetLight) {
    mode(2);
    // The 2 is the number of locks, and the lock's picture ends in the same number.
    Grid* g = Grid::create(0, CELL_TYPE_MAGNET, LOCK_TYPE_ICE, 2);
    ASSERT_NE(g->getLockSprite(), nullptr);
    EXPECT_EQ(BoardPictures::frameOf(g->getLockSprite()), "img/block/grid/block_101_2.png");
    g->drawMagnetNode();
    EXPECT_EQ(g->getExtraNode(), nullptr); // still locked
    EXPECT_TRUE(g->removeOneLock());
    EXPECT_TRUE(g->removeOneLock());
    // Two locks give two successful removals; the third finds none left and reports false.
    EXPECT_FALSE(g->removeOneLock());
    // Brings the picture in line with the count, which is now 0, and so hides the lock. The magnet
    // light can be drawn from here on.
    g->updateLockState(g->getLockTimes(), false);
    EXPECT_FALSE(g->getLockSprite()->isVisible());
    g->drawMagnetNode();
    EXPECT_NE(g->getExtraNode(), nullptr);

    Grid* c = Grid::create(0, CELL_TYPE_NORMAL, LOCK_TYPE_NONE, 0);
    c->setCoverType(COVER_TYPE_CONVEYOR);
    c->changeCellType(CELL_TYPE_PIECE_SPECIAL);
    // Makes sure there is an icon to lose; otherwise the check after drawing the arrow would prove
    // nothing.
    ASSERT_TRUE(c->hasCollect());
    c->drawConveyorNode(1);
    EXPECT_FALSE(c->hasCollect()); // the arrow takes the icon's place
    // Each step of the direction is a quarter turn, so direction 1 gives 90 degrees.
    EXPECT_FLOAT_EQ(c->getExtraNode()->getRotation(), 90.f);
    EXPECT_EQ(c->getExtraNode()->getName(), "conveyor");
}

TEST_F(GridCellTest, SpecialFramesFollowTheTheme) {
    // Type 202 has no picture path of its own here and borrows that of 201.
    EXPECT_EQ(EventsRes::event_cell_path(202, 1), "img/block/grid/block_201_1.png");
    EXPECT_EQ(EventsRes::event_cell_path(59, 6), "img/block/grid/block_59_6.png");
    // State 6 is the last one type 59 has a picture for; 7 goes back to the first. Type 53 answers
    // with its first picture for state 3 as well, while type 50 follows the state.
    EXPECT_EQ(EventsRes::event_cell_path(59, 7), "img/block/grid/block_59_1.png");
    EXPECT_EQ(EventsRes::event_cell_path(50, 3), "img/block/grid/block_50_3.png");
    EXPECT_EQ(EventsRes::event_cell_path(53, 3), "img/block/grid/block_53_1.png");
}

TEST_F(GridCellTest, MilkBoxHandsOutItsItemsOldestFirst) {
    mode(2);
    MilkBoxGrid* box = MilkBoxGrid::create(2, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getCellTimes(), 4);
    for (int i = 0; i < 4; ++i) {
        Grid* item = box->lessChilds();
        ASSERT_NE(item, nullptr);
        // Tags number the items from 1000 in the order they are handed out, so the loop checks the
        // order as well as the count.
        EXPECT_EQ(item->getTag(), 1000 + i);
    }
    // An empty box answers null and its count stays at 0 instead of going below.
    EXPECT_EQ(box->lessChilds(), nullptr);
    EXPECT_EQ(box->getCellTimes(), 0);
}

TEST_F(GridCellTest, PiecesComeFromTheirIdAndTurn) {
    mode(0);
    // The direction passed in does not decide the turn: id 13 already stands for a turned piece
    // and overrides it.
    Cell* c = Cell::create(13, ROTATE_DIRECTION_0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getRotateDirection(), ROTATE_DIRECTION_90); // the turn comes from the id
    EXPECT_EQ(c->getGridCount(), 3);
    EXPECT_EQ(Cell::create(88, ROTATE_DIRECTION_0), nullptr); // no piece without squares
    EXPECT_EQ(Cell::create(-1, ROTATE_DIRECTION_0), nullptr);
    Cell* big = Cell::create(36, ROTATE_DIRECTION_0);
    EXPECT_EQ(big->getColGridsNum(), 3);
    EXPECT_EQ(big->getRowGridsNum(), 3);
    EXPECT_EQ(big->getHeadPosition(), eng::Vec2(-71, 71));
    // Places the piece with its head at (5, 3). The last square comes out at (3, 5), two less on
    // the first axis and two more on the second, which is the far corner of a three by three
    // piece.
    auto at = big->getCoodsByHeadCood(Pos(5, 3));
    ASSERT_EQ(at.size(), 5u);
    EXPECT_EQ(at[4], Pos(3, 5));
    // The answer keeps the order of getGrids() and points to the same squares, not to copies.
    EXPECT_EQ(at[4].grid, big->getGrids()[4].grid);
    c->setGridStar(-1, 1); // out of range: nothing
    // The piece has three squares, so 2 is the last valid index and 3 is the first one past the
    // end.
    c->setGridStar(3, 1);
    EXPECT_FALSE(c->hasGridsCotainStar());
}

TEST_F(GridCellTest, TurningKeepsTheStarOnItsSquareAndCountsByShape) {
    mode(0);
    Cell* c = Cell::create(52, ROTATE_DIRECTION_0); // the T
    c->setGridStar(2, 1);
    c->rotate();
    EXPECT_EQ(c->getType(), 53);
    // Turning moves the squares but keeps their order, so the star stays at index 2 while the id
    // goes from 52 to 53.
    EXPECT_EQ(c->getGridsStarStatus(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_NE(c->getCurType(), c->getPreType());
    c->rotate();
    EXPECT_EQ(c->getCurType(), c->getPreType()); // a half-turned T counts as not turned
    // Four turns in all bring the piece back to id 52.
    c->rotate();
    c->rotate();
    EXPECT_EQ(c->getType(), 52);
    EXPECT_EQ(c->getGridsStarStatus(), (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(GridCellTest, StarDrawStopsAtTheFirstStarAndOnlyWhereAllowed) {
    mode(0);
    // rand() * 2^-31 in [0.5, 0.59) gives a star: the second square here.
    eng::setCRandSequence({0, 1100000000, 1100000000, 1100000000});
    Cell* c = Cell::create(28, ROTATE_DIRECTION_0);
    c->randomStar1();
    EXPECT_EQ(c->getGridsStarStatus(), (std::vector<int>{0, 1, 0, 0}));
    mode(0, false);
    // This number would put a star on the first square, so its absence comes from the unfinished
    // tutorial and not from luck.
    eng::setCRandSequence({1100000000});
    Cell* t = Cell::create(28, ROTATE_DIRECTION_0);
    t->randomStar1();
    EXPECT_FALSE(t->hasGridsCotainStar());
    mode(2);
    Cell* e = Cell::createWithEvent(28, CELL_TYPE_PIECE_SPECIAL);
    e->randomStar1();
    EXPECT_FALSE(e->hasGridsCotainStar());
    EXPECT_EQ(e->getGridsEventStatus().size(), 4u);
    // The fixed numbers outlive the test unless cleared, and later draws would depend on them.
    eng::clearCRandSequence();
}

TEST_F(GridCellTest, LookChangesOnlyWhenTheStateChanges) {
    mode(0);
    Cell* c = Cell::create(24, ROTATE_DIRECTION_0);
    c->setIsPlaceaAvailable(false);
    Grid* g = c->getGrids()[0].grid;
    EXPECT_EQ(BoardPictures::frameOf(g->getContentSprite()), "img/block/grid/block_1_1_gray.png");
    // Plants a different picture as a marker. If the repeated call redrew the squares, the gray
    // one would come back.
    BoardPictures::setFrame(g->getContentSprite(), "img/block/grid/block_1_3.png");
    c->setIsPlaceaAvailable(false); // the same value: no square changes
    EXPECT_EQ(BoardPictures::frameOf(g->getContentSprite()), "img/block/grid/block_1_3.png");
    c->setIsInTouchStatus(true);
    EXPECT_FLOAT_EQ(g->getScale(), 0.9f);
    EXPECT_TRUE(BoardPictures::isHighlighted(g->getContentSprite()));
    c->setIsInTouchStatus(false);
    EXPECT_FLOAT_EQ(g->getScale(), 1.f);
}
