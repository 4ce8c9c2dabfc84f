// Playing on the board through real touches: placing, clearing with its stagger and notifications,
// scores and combos, game over, the holder hint, the holder, revive and the spring-back.
#include "BoardFixture.h"

#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefault.h"
#include "game/board/BoardPictures.h"
#include "game/board/RunCounters.h"

using namespace boardtest;

namespace {

// Two holes in every row and column and at least one in every box, no two holes stacked: a single
// square fits anywhere without completing a line, a 2 by 2 block nowhere.
std::vector<std::pair<int, int>> sparseHoles() {
    const int pattern[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};
    std::vector<std::pair<int, int>> holes;
    for (int r = 0; r < 9; ++r) {
        holes.emplace_back(r, pattern[r]);
        holes.emplace_back(r, (pattern[r] + 1) % 9);
    }
    return holes;
}

} // namespace

class BoardPlayTest : public BoardScreenTest {};

TEST_F(BoardPlayTest, DraggedPieceLandsWhereItsHeadLies) {
    build();
    tray->setSlot(0, 24); // 2 by 2
    tray->setSlot(1, 0);
    NotificationLog log({"score", "refresh_cell"});
    dragTo(slotPoint(0), 2, 3);
    // The squares are the board's at once; the shadow of the preview has gone.
    for (auto [r, c] : std::vector<std::pair<int, int>>{{2, 3}, {3, 3}, {2, 4}, {3, 4}})
        EXPECT_NE(board->getBoardGrid(r, c), nullptr) << r << "," << c;
    EXPECT_EQ(board->occupiedCount(), 4);
    EXPECT_EQ(board->getShadowCell(), nullptr);
    EXPECT_EQ(tray->slot(0), nullptr);
    EXPECT_TRUE(BasicLayer::btnTouching); // busy until the pass starts
    EXPECT_TRUE(played("audio/block_place.mp3"));
    step(8);
    EXPECT_FALSE(BasicLayer::btnTouching);
    EXPECT_EQ(log.values, std::vector<int>{40});
    // The squares slide into their places.
    step(6);
    EXPECT_EQ(board->getBoardGrid(2, 3)->getPosition(), board->getPositionByRowCol(2, 3));
    EXPECT_FLOAT_EQ(board->getBoardGrid(2, 3)->getScale(), 1.f);
}

TEST_F(BoardPlayTest, PreviewShowsShadowAndWouldClearHighlight) {
    build();
    for (int c = 1; c < 9; ++c) board->put(5, c);
    tray->setSlot(0, 0);
    eng::Vec2 from = slotPoint(0);
    eng::TouchInput::designBegan(0, from);
    step(8);
    Cell* c = tray->getSelectedCell();
    ASSERT_NE(c, nullptr);
    eng::Vec2 lifted = c->getParent()->convertToWorldSpace(c->getPosition());
    auto toSquare = [&](int r, int col) {
        return board->convertToWorldSpace(board->getPositionByRowCol(r, col) - c->getHeadPosition()) - lifted;
    };
    eng::TouchInput::designMoved(0, from + toSquare(5, 0));
    step(1);
    ASSERT_NE(board->getShadowCell(), nullptr);
    EXPECT_TRUE(board->getIsTempoFill());
    EXPECT_EQ(board->getBoardGrid(5, 4)->getLocalZOrder(), 3);
    EXPECT_TRUE(BoardPictures::isHighlighted(board->getBoardGrid(5, 4)->getContentSprite()));
    // Moving within the same square keeps the same shadow.
    Cell* shadow = board->getShadowCell();
    eng::TouchInput::designMoved(0, from + toSquare(5, 0) + eng::Vec2(20, 10));
    step(1);
    EXPECT_EQ(board->getShadowCell(), shadow);
    // Over an occupied square the shadow and the highlight go.
    eng::TouchInput::designMoved(0, from + toSquare(5, 3));
    step(1);
    EXPECT_EQ(board->getShadowCell(), nullptr);
    EXPECT_FALSE(BoardPictures::isHighlighted(board->getBoardGrid(5, 4)->getContentSprite()));
    EXPECT_EQ(board->getBoardGrid(5, 4)->getLocalZOrder(), 2);
    eng::TouchInput::designEnded(0, from + toSquare(5, 3));
    step(10);
}

TEST_F(BoardPlayTest, RowColumnAndBoxClearTogetherWithStaggerAndNotificationsInOrder) {
    build();
    for (int i = 0; i < 9; ++i) {
        if (i == 4) continue;
        board->put(4, i, CELL_TYPE_NORMAL, i == 0 ? 1 : 0);
        board->put(i, 4);
    }
    for (const Pos& p : BoardRules::boxSquares(4))
        if (!board->getBoardGrid(p.row, p.col) && !(p.row == 4 && p.col == 4)) board->put(p.row, p.col);
    tray->setSlot(0, 0);
    tray->setSlot(1, 0);
    eng::RefPtr<Grid> first(board->getBoardGrid(4, 2)), last(board->getBoardGrid(4, 8)), top(board->getBoardGrid(8, 4));
    NotificationLog log({"add_collect_star", "use_rotate_finish", "start_collect_star", "refresh_cell", "score", "over"});
    eng::Vec2 centre = board->convertToWorldSpace(board->getPositionByRowCol(4, 4));
    dragTo(slotPoint(0), 4, 4);
    for (int i = 0; i < 20 && log.count("score") == 0; ++i) step(1);
    ASSERT_EQ(log.count("score"), 1);
    EXPECT_EQ(log.posted, (std::vector<std::string>{"add_collect_star", "start_collect_star", "refresh_cell", "score"}));
    EXPECT_EQ(board->getClearLineNum(), 3);
    EXPECT_EQ(board->getClearDirection(), 2);
    EXPECT_EQ(log.values, std::vector<int>{10 + 45 * 3 * 4});
    EXPECT_EQ(board->occupiedCount(), 0); // gone from the board at once
    // The effects follow the stagger: column 2 of the row at 0.06 s, its column 8 at 0.24 s, the
    // column's top square at 0.24 s.
    step(9); // 0.15 s
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(last->getParent(), board);
    EXPECT_EQ(top->getParent(), board);
    step(8); // 0.283 s
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_EQ(top->getParent(), nullptr);
    // The effect stands at the box's centre (taken before the combo shake moves the screen).
    EXPECT_TRUE(board->getEffectPos().fuzzyEquals(centre, 0.01f))
        << board->getEffectPos().x << "," << board->getEffectPos().y << " vs " << centre.x << "," << centre.y;
}

TEST_F(BoardPlayTest, ScoresFollowTheFormulaWithCombos) {
    build();
    GameData::getInstance()->setIsShake(true);
    NotificationLog log({"score"});
    // A three-square piece that clears nothing.
    tray->setSlot(0, 16);
    tray->setSlot(1, 0);
    dragAndSettle(slotPoint(0), 6, 8);
    EXPECT_EQ(log.values.back(), 30);
    EXPECT_EQ(GameData::getInstance()->getComboCount(), 0);
    EXPECT_EQ(RunCounters::getReviveBeforeScore(), 30); // the score after the move, before any revive
    // A four-square piece completing column 0: 40 + 90, combo 1.
    for (int r = 4; r < 9; ++r) board->put(r, 0);
    tray->setSlot(0, 28);
    eng::Device::resetForTests();
    eng::AudioEngine::recorder().clear();
    dragAndSettle(slotPoint(0), 0, 0);
    EXPECT_EQ(log.values.back(), 130);
    EXPECT_EQ(GameData::getInstance()->getComboCount(), 1);
    EXPECT_TRUE(played("audio/block_1_2.mp3"));
    EXPECT_EQ(eng::Device::vibrations(), std::vector<float>{0.05f});
    // A four-square L completing row 0 and column 4: 40 + 270 + 90, combo 2, the combo effects.
    for (int c : {0, 1, 2, 3, 7, 8}) board->put(0, c);
    for (int r = 2; r < 9; ++r) board->put(r, 4);
    tray->setSlot(0, 40);
    eng::Device::resetForTests();
    eng::AudioEngine::recorder().clear();
    dragTo(slotPoint(0), 0, 4);
    for (int i = 0; i < 20 && log.values.size() < 3; ++i) step(1);
    ASSERT_EQ(log.values.size(), 3u);
    EXPECT_EQ(log.values.back(), 400);
    EXPECT_EQ(GameData::getInstance()->getComboCount(), 2);
    EXPECT_TRUE(played("audio/sfx_combo_2.mp3"));
    EXPECT_TRUE(played("audio/effectGood.mp3"));
    EXPECT_EQ(eng::Device::vibrations(), std::vector<float>{0.1f});
    EXPECT_GT(layer->getNumberOfRunningActions(), 0u); // the shake
    eng::Vec2 before = layer->getPosition();
    stepSeconds(0.5f);
    EXPECT_EQ(layer->getPosition(), before); // back where it stood
    EXPECT_FALSE(layer->adRequests.empty());
}

TEST_F(BoardPlayTest, GameEndsWhenNothingFitsAndTheBoardGreys) {
    build();
    board->fillAllBut(sparseHoles());
    tray->setSlot(0, 0);
    tray->setSlot(1, 24);
    tray->setSlot(2, 24);
    NotificationLog log({"over", "tip_tranfer"});
    dragAndSettle(slotPoint(0), 0, 0);
    EXPECT_EQ(log.count("over"), 1);
    EXPECT_EQ(log.count("tip_tranfer"), 0);
    EXPECT_TRUE(board->getIsGameOver());
    EXPECT_TRUE(tray->isGameOver());
    EXPECT_EQ(GameData::getInstance()->getComboCount(), 0);
    stepSeconds(1.8f);
    EXPECT_EQ(board->getGameOverQueueSize(), 0u);
    int grey = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (Grid* g = board->getBoardGrid(r, c)) grey += g->getGraySprite() && g->getGraySprite()->getOpacity() == 200;
    EXPECT_EQ(grey, board->occupiedCount());
    // A touch on the tray is refused now.
    eng::TouchInput::designBegan(0, slotPoint(1));
    step(2);
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    eng::TouchInput::designEnded(0, slotPoint(1));
    // "over" again changes nothing.
    eng::NotificationCenter::getInstance()->postNotification("over");
    EXPECT_EQ(board->getGameOverQueueSize(), 0u);

    // Revive: up to 40 squares go, room is made for the tray pieces, the tray takes touches again.
    int before = board->occupiedCount();
    ASSERT_GT(before, 40);
    log.clear();
    NotificationLog revived({"revive_finish"});
    eng::NotificationCenter::getInstance()->postNotification("revive");
    EXPECT_EQ(board->occupiedCount(), before - 40);
    EXPECT_EQ(revived.count("revive_finish"), 1);
    EXPECT_FALSE(board->getIsGameOver());
    EXPECT_FALSE(tray->isGameOver());
    EXPECT_FALSE(board->getHasPlayed());
    EXPECT_TRUE(board->testCanPlayCell(tray->slot(1), false));
    EXPECT_TRUE(played("audio/block_1_1.mp3"));
    stepSeconds(0.6f);
    int grey2 = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (Grid* g = board->getBoardGrid(r, c)) grey2 += g->getGraySprite() != nullptr;
    EXPECT_EQ(grey2, 0);
}

TEST_F(BoardPlayTest, ReviveOnAnEmptyBoardStillAnswersAndGameOverOfAnEmptyBoardGreysNothing) {
    build();
    NotificationLog log({"revive_finish"});
    eng::NotificationCenter::getInstance()->postNotification("revive"); // not over: ignored
    EXPECT_EQ(log.count("revive_finish"), 0);
    eng::NotificationCenter::getInstance()->postNotification("over");
    EXPECT_TRUE(board->getIsGameOver());
    step(5);
    eng::NotificationCenter::getInstance()->postNotification("revive");
    EXPECT_EQ(log.count("revive_finish"), 1);
}

TEST_F(BoardPlayTest, LastPieceThatFitsNowherePointsToTheHolderAndGoesIn) {
    build();
    board->fillAllBut(sparseHoles());
    tray->setSlot(0, 0);
    tray->setSlot(1, -1);
    tray->setSlot(2, 24);
    NotificationLog log({"over", "tip_tranfer"});
    dragAndSettle(slotPoint(0), 0, 0);
    EXPECT_EQ(log.count("over"), 0);
    EXPECT_GE(log.count("tip_tranfer"), 1);
    EXPECT_NE(tray->getTipTranferHand(), nullptr);
    EXPECT_NE(tray->getTransferStation()->getArrowNode(), nullptr);
    // The 2 by 2 block cannot go on the board but can be lifted and dropped on the holder.
    eng::Vec2 from = slotPoint(2);
    eng::TouchInput::designBegan(0, from);
    step(8);
    Cell* c = tray->getSelectedCell();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(tray->getTipTranferHand()->isVisible(), false);
    eng::Vec2 lifted = c->getParent()->convertToWorldSpace(c->getPosition());
    moveAndRelease(from, holderPoint() - lifted);
    EXPECT_EQ(tray->getTransferStation()->getTransferCell(), c);
    EXPECT_EQ(tray->getTransferStation()->getTransferCellType(), 24);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("transfer_cell_type", -1), 24);
    EXPECT_EQ(tray->getTipTranferHand(), nullptr);
    EXPECT_EQ(tray->getTransferStation()->getArrowNode(), nullptr);
    // All three slots are empty: the tray refills.
    for (int i = 0; i < 3; ++i) EXPECT_NE(tray->slot(i), nullptr) << i;
    stepSeconds(0.6f);
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    // A second piece that fits nowhere is refused by the occupied holder: it cannot even be lifted.
    tray->setSlot(1, 24);
    eng::TouchInput::designBegan(0, slotPoint(1));
    step(8);
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    eng::TouchInput::designEnded(0, slotPoint(1));
    step(1);
}

TEST_F(BoardPlayTest, EveryDropPathLeavesTheTrayTakingTouches) {
    build();
    tray->setSlot(0, 0);
    tray->setSlot(1, 0);
    // Dropped outside the board: springs back, selection cleared.
    eng::Vec2 from = slotPoint(0);
    eng::TouchInput::designBegan(0, from);
    step(8);
    ASSERT_NE(tray->getSelectedCell(), nullptr);
    moveAndRelease(from, eng::Vec2(-300, 0));
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    EXPECT_TRUE(played("audio/block_wrong.mp3"));
    step(8);
    EXPECT_EQ(tray->slot(0)->getPosition(), tray->getPosInfos().at(0).position);
    EXPECT_FLOAT_EQ(tray->slot(0)->getScale(), 0.42f);
    // Touching the empty holder selects nothing, and the next touch still lifts a piece.
    eng::TouchInput::designBegan(0, holderPoint());
    step(2);
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    eng::TouchInput::designEnded(0, holderPoint());
    step(1);
    dragAndSettle(slotPoint(0), 8, 8);
    EXPECT_NE(board->getBoardGrid(8, 8), nullptr);
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    dragAndSettle(slotPoint(1), 0, 0);
    EXPECT_NE(board->getBoardGrid(0, 0), nullptr);
}

TEST_F(BoardPlayTest, RotateModeTapTurnsAndDragPlaces) {
    build();
    tray->setSlot(0, 28); // four in a column
    tray->setSlot(1, 0);
    NotificationLog log({"use_rotate_finish", "stop_rotate_cell"});
    eng::NotificationCenter::getInstance()->postNotification("start_rotate_cell");
    EXPECT_TRUE(tray->slot(0)->getWaitRotate());
    // A tap turns without lifting.
    eng::TouchInput::designBegan(0, slotPoint(0));
    step(2);
    eng::TouchInput::designEnded(0, slotPoint(0));
    step(15);
    EXPECT_EQ(tray->slot(0)->getType(), 29);
    EXPECT_FLOAT_EQ(tray->slot(0)->getScale(), 0.42f);
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    // A drag of 10 points lifts it, and dropping places it turned: a row of four.
    eng::Vec2 from = slotPoint(0);
    eng::TouchInput::designBegan(0, from);
    step(1);
    eng::TouchInput::designMoved(0, from + eng::Vec2(0, 12));
    step(8);
    Cell* c = tray->getSelectedCell();
    ASSERT_NE(c, nullptr);
    eng::Vec2 lifted = c->getParent()->convertToWorldSpace(c->getPosition());
    eng::Vec2 target = board->convertToWorldSpace(board->getPositionByRowCol(0, 2) - c->getHeadPosition());
    moveAndRelease(from + eng::Vec2(0, 12), target - lifted);
    step(20);
    for (int col = 2; col < 6; ++col) EXPECT_NE(board->getBoardGrid(0, col), nullptr) << col;
    EXPECT_EQ(log.count("use_rotate_finish"), 1); // the turned piece counted once
    EXPECT_EQ(log.count("stop_rotate_cell"), 1);  // 0.2 s after the placement
    EXPECT_FALSE(tray->getWaitRotate());
}

TEST_F(BoardPlayTest, EndingRotateModeChargesOnlyTheFirstTurnedPiece) {
    build();
    tray->setSlot(0, 28);
    tray->setSlot(1, 40);
    NotificationLog log({"use_rotate_finish"});
    eng::NotificationCenter::getInstance()->postNotification("start_rotate_cell");
    for (int slot : {0, 1}) {
        eng::TouchInput::designBegan(0, slotPoint(slot));
        step(1);
        eng::TouchInput::designEnded(0, slotPoint(slot));
        step(12);
    }
    EXPECT_NE(tray->slot(0)->getCurType(), tray->slot(0)->getPreType());
    EXPECT_NE(tray->slot(1)->getCurType(), tray->slot(1)->getPreType());
    eng::NotificationCenter::getInstance()->postNotification("stop_rotate_cell");
    EXPECT_EQ(log.count("use_rotate_finish"), 1);
    EXPECT_EQ(tray->slot(0)->getCurType(), tray->slot(0)->getPreType());
    EXPECT_NE(tray->slot(1)->getCurType(), tray->slot(1)->getPreType());
}

TEST_F(BoardPlayTest, RefillThatFitsNowhereIsRetriedOnceWithASingleSquare) {
    build();
    board->fillAllBut(sparseHoles());
    for (int i = 0; i < 3; ++i) tray->setSlot(i, -1);
    table.presets = {24, 24, 24, 24, 24, 24};
    tray->createNextCells(false, false);
    ASSERT_NE(tray->slot(0), nullptr);
    EXPECT_EQ(tray->slot(0)->getType(), 0); // the second filling starts with a single square
    EXPECT_EQ(tray->slot(1)->getType(), 24);
    EXPECT_TRUE(table.presets.empty()); // types were taken for all three slots both times
}

TEST_F(BoardPlayTest, IdleHintBouncesAFittingPieceAndItsTipPlacesIt) {
    build();
    for (int c = 1; c < 9; ++c) board->put(3, c);
    tray->setSlot(0, 0);
    tray->setSlot(1, 0);
    stepSeconds(30.2f);
    ASSERT_NE(tray->getTipCell(), nullptr);
    ASSERT_NE(board->getFillTipCell(), nullptr);
    Cell* tip = board->getFillTipCell();
    eng::Vec2 at = tip->getParent()->convertToWorldSpace(tip->getPosition());
    NotificationLog log({"score"});
    eng::TouchInput::designBegan(1, at);
    step(1);
    eng::TouchInput::designEnded(1, at);
    stepSeconds(0.6f);
    EXPECT_EQ(board->getBoardGrid(3, 0), nullptr); // the row it completed has cleared
    EXPECT_EQ(log.values, std::vector<int>{10 + 90});
    EXPECT_EQ(tray->getTipCell(), nullptr);
}

TEST_F(BoardPlayTest, SavedTrayComesBackWithItsStarAndDropsUnknownTypes) {
    GameData::getInstance()->setIsToturialGuided(true);
    GameLayerData::resetForTests(); // a saved game, as the loading screen reads it
    auto* reg = GameLayerData::getIntance();
    reg->savedGameScore = 120;
    reg->savedBoard[10] = 1;
    reg->savedStars[10] = 2; // a holiday star comes back as none
    reg->savedBoard[11] = 1;
    reg->savedStars[11] = 1;
    reg->savedCellTypes = {24, 500, -1};
    reg->savedCellFlags = {1, 1, -1};
    reg->savedCellStars = {{0, 1, 0, 1}, {0}, {}};
    build({true, 0, true, true});
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 120);
    ASSERT_NE(board->getBoardGrid(1, 1), nullptr);
    EXPECT_EQ(board->getBoardGrid(1, 1)->getStarType(), 0);
    EXPECT_EQ(board->getBoardGrid(1, 2)->getStarType(), 1);
    ASSERT_NE(tray->slot(0), nullptr);
    EXPECT_EQ(tray->slot(0)->getGridsStarStatus(), (std::vector<int>{0, 1, 0, 0})); // the first star only
    EXPECT_EQ(tray->slot(1), nullptr); // type 500 is no piece
    EXPECT_EQ(tray->slot(2), nullptr);
}

TEST_F(BoardPlayTest, HeldPieceAndItsStarSurviveARestart) {
    build();
    Cell* c = tray->setSlot(0, 28);
    c->setGridStar(2, 1);
    eng::Vec2 from = slotPoint(0);
    eng::TouchInput::designBegan(0, from);
    step(8);
    ASSERT_EQ(tray->getSelectedCell(), c);
    moveAndRelease(from, holderPoint() - c->getParent()->convertToWorldSpace(c->getPosition()));
    auto* store = eng::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("transfer_cell_type", -1), 28);
    EXPECT_EQ(store->getIntegerForKey("transfer_cell_star", -1), 2);
    EXPECT_EQ(store->getIntegerForKey("transfer_cell_star_type", -1), 1);
    // A new screen of the saved game (as after a restart) gets the piece and its star back.
    GameLayerData::getIntance()->clearRegistry();
    eng::Director::resetForTests();
    GameLayerData::resetForTests();
    GameLayerData::getIntance()->savedGameScore = 10;
    GameLayerData::getIntance()->savedCellTypes = {0};
    GameLayerData::getIntance()->savedCellFlags = {1};
    build({true, 0, true, true});
    Cell* held = tray->getTransferStation()->getTransferCell();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getType(), 28);
    EXPECT_EQ(held->getGridsStarStatus(), (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(BoardPlayTest, TurnedButUnchargedPieceIsHeldInItsCountedOrientation) {
    build();
    tray->setSlot(0, 28); // four in a column; one turn makes a row of four, which counts
    NotificationLog log({"use_rotate_finish"});
    eng::NotificationCenter::getInstance()->postNotification("start_rotate_cell");
    eng::TouchInput::designBegan(0, slotPoint(0));
    step(1);
    eng::TouchInput::designEnded(0, slotPoint(0));
    step(15);
    Cell* c = tray->slot(0);
    ASSERT_EQ(c->getType(), 29);
    ASSERT_EQ(c->getPreType(), 28); // turned, not yet charged
    // A drag lifts it; dropped on the holder it is kept as the orientation that last counted.
    eng::Vec2 from = slotPoint(0);
    eng::TouchInput::designBegan(0, from);
    step(1);
    eng::TouchInput::designMoved(0, from + eng::Vec2(0, 12));
    step(8);
    ASSERT_EQ(tray->getSelectedCell(), c);
    moveAndRelease(from + eng::Vec2(0, 12), holderPoint() - c->getParent()->convertToWorldSpace(c->getPosition()));
    ASSERT_EQ(tray->getTransferStation()->getTransferCell(), c);
    EXPECT_EQ(tray->getTransferStation()->getTransferCellType(), 28);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("transfer_cell_type", -1), 28);
    // Rotate mode ends without a charge: the holder's piece is not a tray piece.
    eng::NotificationCenter::getInstance()->postNotification("stop_rotate_cell");
    EXPECT_EQ(log.count("use_rotate_finish"), 0);
    // After a restart it comes back unturned.
    GameLayerData::getIntance()->clearRegistry();
    eng::Director::resetForTests();
    GameLayerData::resetForTests();
    GameLayerData::getIntance()->savedGameScore = 10;
    GameLayerData::getIntance()->savedCellTypes = {0};
    GameLayerData::getIntance()->savedCellFlags = {1};
    build({true, 0, true, true});
    Cell* held = tray->getTransferStation()->getTransferCell();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getType(), 28);
    EXPECT_EQ(held->getPreType(), held->getCurType());
    EXPECT_EQ(held->getColGridsNum(), 4); // a column again
}

TEST_F(BoardPlayTest, ChallengeGameLeavesTheClassicRunCountersAndHolderAlone) {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey("transfer_cell_type", 24);
    store->setIntegerForKey("transfer_cell_star", 1);
    GameData::getInstance()->setComboCount(5);
    GameData::getInstance()->setReviveBeforeScore(700);
    build({true, 1});
    EXPECT_EQ(tray->getTransferStation()->getTransferCellType(), -1);
    EXPECT_EQ(board->getComboCount(), 0);
    for (int c = 1; c < 9; ++c) board->put(0, c);
    tray->setSlot(0, 0);
    tray->setSlot(1, 0);
    dragAndSettle(slotPoint(0), 0, 0);
    EXPECT_EQ(board->getComboCount(), 1);
    EXPECT_EQ(GameData::getInstance()->getComboCount(), 5);
    EXPECT_EQ(GameData::getInstance()->getReviveBeforeScore(), 700);
    EXPECT_EQ(store->getIntegerForKey("combo_count", -1), 5);
    EXPECT_EQ(store->getIntegerForKey("transfer_cell_type", -1), 24);
    EXPECT_EQ(store->getIntegerForKey("transfer_cell_star", -9), 1);
}

TEST_F(BoardPlayTest, LockedSquareStaysAndIsReportedWhenItsLastLayerGoes) {
    build();
    for (int c = 1; c < 9; ++c) {
        if (c == 5)
            board->put(0, c, CELL_TYPE_NORMAL, 0, LOCK_TYPE_ICE, 1);
        else
            board->put(0, c);
    }
    tray->setSlot(0, 0);
    tray->setSlot(1, 0);
    NotificationLog log({"msg_game_collect_target"});
    eng::AudioEngine::recorder().clear();
    dragAndSettle(slotPoint(0), 0, 0);
    Grid* locked = board->getBoardGrid(0, 5);
    ASSERT_NE(locked, nullptr); // it lost its lock and stays
    EXPECT_EQ(locked->getLockTimes(), 0);
    EXPECT_EQ(board->occupiedCount(), 1);
    ASSERT_EQ(log.count("msg_game_collect_target"), 1);
    EXPECT_EQ(log.objects[0], locked);
    EXPECT_EQ(locked->getTempoTarget(), LOCK_TYPE_ICE);
    EXPECT_FLOAT_EQ(locked->getTempoDelayTime(), 5 * 0.03f);
    EXPECT_TRUE(played("audio/block_101_1.mp3"));
    stepSeconds(0.5f);
    EXPECT_FALSE(locked->getLockSprite()->isVisible()); // redrawn once the blast has played
}

TEST_F(BoardPlayTest, DelayedCellSoundsKeepOnlyTheLatestOfAType) {
    build();
    eng::AudioEngine::recorder().clear();
    board->sound_cell(LOCK_TYPE_ICE, 0.2f);
    step(6);
    board->sound_cell(LOCK_TYPE_ICE, 0.2f);
    board->sound_cell(LOCK_TYPE_WOOD, 0.1f); // no sound of its own
    stepSeconds(0.5f);
    auto s = sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), "audio/block_101_1.mp3"), 1);
    EXPECT_EQ(std::count(s.begin(), s.end(), "audio/block_102_1.mp3"), 0);
}
