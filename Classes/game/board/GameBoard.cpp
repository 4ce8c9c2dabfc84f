// The board: geometry and placement, the preview, the drop, the clear pass, scoring, game over, revive
// and the tutorial. The rules themselves live in BoardRules, shared with the plain model.
#include "game/board/GameBoard.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/helper/Audio.h"
#include "framework/helper/GameData.h"
#include "game/board/AnimationFactory.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardRules.h"
#include "game/board/Cell.h"
#include "game/board/Grid.h"
#include "game/board/RunCounters.h"
#include "game/board/ShakeAction.h"
#include "game/board/TouchBoard.h"
#include "game/board/TutorialData.h"
#include "game/screen/GameLayerData.h"
#include "game/screen/NotifyInfo.h"

namespace {

// Runs the nine by nine board from the preview of a dragged piece to the clearing, scoring and end
// of a game. addCell moves a piece's grids onto the board and queues clearBoard, which clears full
// lines, scores them, refills the tray and then tests whether a move is left. boardGrids is the
// logical state and changes at once, while the nodes catch up through delayed actions. tempoPosVec
// carries the last tested or placed squares between methods: addCell sets it and calculateAndClear
// reads it a moment later. Game over, revive and rotation arrive as notifications.
eng::NotificationCenter* nc() { return eng::NotificationCenter::getInstance(); }
GameLayerData* registry() { return GameLayerData::getIntance(); }
void play(const std::string& file) { Audio::getInstance()->playEffect(file, false); }

// A format with a single %d simply ignores b. Text beyond 95 characters is cut off.
std::string fmt(const char* f, int a, int b = 0) {
    char s[96];
    std::snprintf(s, sizeof s, f, a, b);
    return s;
}

// Indexed by the Sound_Effect value, 0 to 5; sound_score maps other values to the last entry.
const char* const kSoundScore[] = {"audio/block_1_1.mp3", "audio/block_1_2.mp3", "audio/effectGood.mp3",
                                   "audio/effectGreat.mp3", "audio/effectPerfect.mp3", "audio/effectAmazing.mp3"};

} // namespace

GameBoard* GameBoard::create() {
    auto* node = new GameBoard();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The board leaves the game screen's touches to the tray.
GameBoard::GameBoard() { touchEnabled = false; }

bool GameBoard::init() {
    if (!BasicLayer::init()) return false;
    setName("GameBoard");
    return true;
}

GameBoard::~GameBoard() {
    // Observers and scheduled callbacks capture this as a plain pointer, so both kinds must be
    // withdrawn before the board is gone.
    nc()->removeAllObservers(this);
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void GameBoard::initListener() {
    nc()->addObserver(this, "over", [this](eng::Ref* o) { onGameOverNotified(o); });
    nc()->addObserver(this, "revive", [this](eng::Ref* o) { onGameReviveNotified(o); });
    nc()->addObserver(this, "start_rotate_cell", [this](eng::Ref* o) { onStartRotateCellNotified(o); });
    nc()->addObserver(this, "stop_rotate_cell", [this](eng::Ref* o) { onStopRotateCellNotified(o); });
}

void GameBoard::initData() {
    boardGrids.fill(nullptr);
    isGameOver = false;
    isTempoFill = false;
    isRotatedCell = false;
    hasPlayed = false;
    shadowCell = nullptr;
    fillTipCell = nullptr;
    // Comes before the combo is read below, so that comboCount reflects the run that has just
    // begun.
    if (!RunCounters::isClassic()) RunCounters::beginOtherModeRun();
    comboCount = RunCounters::getComboCount();
    moveScore = 0;
    clearDirection = 0;
    clearLineNum = 0;
    blastTypeA = 2;
    blastTypeB = 3;
    effectPos = eng::Vec2();
    initSudokuDict();
}

void GameBoard::initSudokuDict() {
    auto dict = BoardRules::buildSudokuDict();
    // Squares keep the order of buildSudokuDict: tryClearSudoku takes entry 4 of each box as its
    // centre. sudokuIndex is the way back, from a square to its box.
    for (int b = 0; b < 9; ++b) sudokuDict[b].assign(dict[b].begin(), dict[b].end());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) sudokuIndex[BoardRules::indexOf(r, c)] = BoardRules::boxIndex(r, c);
}

void GameBoard::initView() {
    // While the tutorial is unfinished, its own board is built and the saved game is not loaded.
    if (!registry()->getIsFinishGuide()) {
        createBoardWithGuide();
        return;
    }
    auto* services = BoardServices::get();
    services->sendEvent("game_play", {{"online", services->isNetworkConnected() ? "T" : "F"}, {"location", "1"}});
    GameData* gd = GameData::getInstance();
    if (registry()->hasGameSaveStatus()) {
        gd->setCurScoreNum(registry()->getSavedGameScore());
        for (int i = 0; i < BoardRules::kSquares; ++i) {
            // Saved squares are stored row by row, so index 40 is row 4, column 4. Values of 0 or
            // less are empty, and each other one comes back as a normal square without a lock.
            if (registry()->savedBoard[i] <= 0) continue;
            int star = registry()->savedStars[i] == 1 ? 1 : 0; // a saved holiday star comes back as none
            Grid* g = Grid::create(star, CELL_TYPE_NORMAL, LOCK_TYPE_NONE, 0);
            if (!g) continue;
            g->setPosition(getPositionByRowCol(i / 9, i % 9));
            addChild(g, 2);
            setBoardGrid(i / 9, i % 9, g);
        }
        return;
    }
    if (gd->getGamePlayedTimes() == 1) services->sendEvent("game_enter_second");
    // The time left over from the previous game is reported first, because the next line wipes it.
    if (gd->getCurGameUsedTime() > 0) services->sendGameOverTime(gd->getCurGameUsedTime());
    gd->setCurGameUsedTime(0);
}

// --- geometry and tests ------------------------------------------------------------------------------

void GameBoard::setBoardGrid(int row, int col, Grid* grid) {
    // A position off the board is ignored, so callers need not check it first.
    if (!BoardRules::onBoard(row, col)) return;
    boardGrids[BoardRules::indexOf(row, col)] = grid;
    // The grid learns its own square here. Passing nullptr frees the square but leaves the row and
    // column in the grid that stood there.
    if (grid) {
        grid->setRow(row);
        grid->setCol(col);
    }
}

Grid* GameBoard::getBoardGrid(int row, int col) const {
    return BoardRules::onBoard(row, col) ? boardGrids[BoardRules::indexOf(row, col)] : nullptr;
}

eng::Vec2 GameBoard::getPositionByRowCol(int row, int col) const { return BoardRules::squareCentre(row, col); }

bool GameBoard::occupied(int row, int col) const { return getBoardGrid(row, col) != nullptr; }

bool GameBoard::fills(int row, int col) const {
    Grid* g = getBoardGrid(row, col);
    // A gravity square takes up room, so occupied is true for it, but it does not count towards a
    // full line.
    return g && g->getCellType() != CELL_TYPE_GRAVITY;
}

bool GameBoard::isBoardEmptyFor(const std::vector<Pos>& positions) const {
    return BoardRules::isBoardEmptyFor(*this, positions);
}

bool GameBoard::isBoardEmptyForCell(Cell* cell, Pos head, bool rotate) const {
    if (!cell) return false;
    return BoardRules::fitsAtTurned(*this, cell->getOffsets(), head.row, head.col, rotate);
}

bool GameBoard::testCanPlayCell(Cell* cell, bool rotate) const {
    return cell && BoardRules::canPlaceAnywhere(*this, cell->getOffsets(), rotate);
}

bool GameBoard::testCanPlayCellAtRowCol(Cell* cell, int row, int col) {
    if (!cell) return false;
    // Overwrites tempoPosVec, which the queued clear pass reads to find its lines. A call between
    // addCell and that pass would change the squares it looks at.
    tempoPosVec = cell->getCoodsByHeadCood(Pos(row, col));
    return isBoardEmptyFor(tempoPosVec);
}

bool GameBoard::testHasLoactionToPlayCells(bool all) {
    if (!registry()->isInitLayersFinish()) return false;
    TouchBoard* tray = registry()->getTouchBoard();
    std::vector<Cell*> pieces = all ? tray->getAllCellsVec() : tray->getNextCellsVec();
    for (Cell* c : pieces)
        if (c && testCanPlayCell(c, false)) return true;
    // The fourth entry stands for the holder. {none, A, none, none} with A fitting nowhere posts
    // the hint, which makes the holder show its arrow, and still counts as a move. With two pieces
    // left that fit nowhere the answer is false.
    if (all && pieces.size() == 4 && !pieces[3]) {
        int present = static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](Cell* c) { return c != nullptr; }));
        if (present == 1) {
            // One piece left that fits nowhere, and a free holder to park it in.
            nc()->postNotification("tip_tranfer");
            return true;
        }
    }
    return false;
}

bool GameBoard::testGetSingleAvailablePosForCell(Cell* cell, eng::Vec2& pos, bool& many) const {
    many = false;
    if (!cell) return false;
    Pos p;
    bool single = BoardRules::singleAvailablePos(*this, cell->getOffsets(), p, many);
    // x carries the row and y the column, not a point on screen. pos is also filled when several
    // places exist, although the result is then false; with no place it stays as it was.
    if (single || many) pos = eng::Vec2(static_cast<float>(p.row), static_cast<float>(p.col));
    return single;
}

bool GameBoard::testGetFirstAvailablePosForCellByRotate(Cell* cell, eng::Vec2& pos, ROTATE_DIRECTION_TYPE& turn) const {
    if (!cell) return false;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // Squares are tried row by row and each with all four turns, so the first hit is the
            // topmost and then leftmost head square, with the lowest turn that fits. As above, x
            // of pos is the row.
            if (occupied(r, c)) continue;
            for (int t = 0; t < 4; ++t) {
                if (BoardRules::isBoardEmptyFor(*this, cell->getCoodsByHeadCood(Pos(r, c), static_cast<ROTATE_DIRECTION_TYPE>(t)))) {
                    pos = eng::Vec2(static_cast<float>(r), static_cast<float>(c));
                    turn = static_cast<ROTATE_DIRECTION_TYPE>(t);
                    return true;
                }
            }
        }
    return false;
}

Pos GameBoard::getFillPos(Cell* cell) {
    if (!cell) return Pos(-1, -1);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (isBoardEmptyForCell(cell, Pos(r, c), false) && checkCellFills(cell, Pos(r, c))) return Pos(r, c);
    return Pos(-1, -1);
}

eng::Vec2 GameBoard::cellPositionInBoard(Cell* cell) const {
    // The piece may hang under another node, so its position goes through world space. Without a
    // parent its position is taken as a world position already.
    eng::Vec2 world = cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition()) : cell->getPosition();
    return convertToNodeSpace(world);
}

bool GameBoard::cellInBoard(Cell* cell, eng::Vec2* boardPos) const {
    eng::Vec2 p = cellPositionInBoard(cell);
    if (boardPos) *boardPos = p;
    // Looks only at the piece's own position, not at its grids. A piece inside the board can still
    // have grids over the edge, which isBoardEmptyFor has to sort out.
    return eng::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p);
}

Pos GameBoard::headSquareOf(Cell* cell) const {
    // The reverse of placeCellAtHead: position plus head offset is the point whose square is
    // looked up, so a piece placed at a head square reports that same square.
    return BoardRules::squareOfPoint(cellPositionInBoard(cell) + cell->getHeadPosition());
}

Pos GameBoard::getHeadPosOnGameBoard(Cell* cell) const { return cell ? headSquareOf(cell) : Pos(-1, -1); }

void GameBoard::placeCellAtHead(Cell* cell, Pos head) {
    cell->setPosition(getPositionByRowCol(head.row, head.col) - cell->getHeadPosition());
}

// --- preview -----------------------------------------------------------------------------------------

void GameBoard::tempoPlaceCell(Cell* cell) {
    if (!cell) return;
    bool fits = false;
    Pos head;
    if (cellInBoard(cell)) {
        head = headSquareOf(cell);
        tempoPosVec = cell->getCoodsByHeadCood(head);
        fits = isBoardEmptyFor(tempoPosVec);
    }
    if (fits) {
        if (shadowCell) {
            Pos shadowHead = headSquareOf(shadowCell);
            // While the piece stays over the same head square nothing changes, so the lit lines
            // are not counted again.
            if (shadowHead == head) return;
            // The old highlights go before the shadow moves; otherwise lines that are no longer
            // completed would stay lit.
            if (isTempoFill) cleanTempoFileNum();
        } else {
            // The copy is made once and then moved along, until the piece no longer fits and the
            // copy is removed.
            shadowCell = cell->copySelf();
            if (!shadowCell) return;
            shadowCell->setScale(1.f);
            shadowCell->shadow();
            addChild(shadowCell, 1);
        }
        placeCellAtHead(shadowCell, head);
        checkShadowCellFills();
        return;
    }
    if (shadowCell) {
        if (isTempoFill) cleanTempoFileNum();
        isTempoFill = false;
        shadowCell->removeFromParent();
        shadowCell = nullptr;
    }
}

void GameBoard::checkShadowCellFills() {
    isTempoFill = false;
    if (!shadowCell) return;
    tempoPosVec = shadowCell->getCoodsByHeadCood(headSquareOf(shadowCell));
    BoardRules::FullLines lines = BoardRules::fullLinesOf(BoardRules::fillFlags(*this, tempoPosVec, false));
    auto light = [this](int r, int c) {
        // Squares under the shadow itself hold no grid yet and are skipped. A grid where a full
        // row and a full column cross gets the call twice, once for each line. Layer 3 lifts it
        // above its neighbours on layer 2 until cleanTempoFileNum puts it back.
        if (Grid* g = getBoardGrid(r, c)) {
            g->changeTempoFileNum();
            g->setLocalZOrder(3);
        }
    };
    for (int r : lines.rows)
        for (int c = 0; c < 9; ++c) light(r, c);
    for (int c : lines.cols)
        for (int r = 0; r < 9; ++r) light(r, c);
    for (int b : lines.boxes)
        for (const Pos& p : sudokuDict[b]) light(p.row, p.col);
    isTempoFill = lines.any();
}

Cell* GameBoard::cleanTempoShadowCell(bool clean) {
    // With clean false the lines stay lit after the shadow has gone, and isTempoFill stays set so
    // that a later call can still put them out.
    if (clean && isTempoFill) cleanTempoFileNum();
    Cell* removed = shadowCell;
    if (removed) {
        removed->retain();
        removed->autorelease(); // the caller may look at it until the frame ends
        removed->removeFromParent();
    }
    shadowCell = nullptr;
    return removed;
}

int GameBoard::cleanTempoFileNum() {
    int n = 0;
    for (Grid* g : boardGrids) {
        if (!g) continue;
        g->cleanTempoFileNum();
        g->setLocalZOrder(2);
        // Counts every grid on the board, lit or not; calculateAdmobAndClearState uses the result
        // as a measure of how full the board is.
        ++n;
    }
    isTempoFill = false;
    return n;
}

bool GameBoard::checkCellFills(Cell* cell, Pos head) {
    // The cell must not be null here; the callers check it. tempoPosVec is left holding the
    // squares tested.
    tempoPosVec = cell->getCoodsByHeadCood(head);
    return BoardRules::fullLinesOf(BoardRules::fillFlags(*this, tempoPosVec, true)).any();
}

bool GameBoard::showFillTip(Cell* cell) {
    // The earlier tip goes even when no new place is found, so a tip on screen belongs to the last
    // piece asked about.
    clearFillTip();
    if (!cell) return false;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (!isBoardEmptyForCell(cell, Pos(r, c), false) || !checkCellFills(cell, Pos(r, c))) continue;
            fillTipCell = cell->copySelf();
            if (!fillTipCell) return false;
            fillTipCell->setScale(1.f);
            fillTipCell->setTouchEnable(true);
            fillTipCell->guide();
            addChild(fillTipCell, 1);
            placeCellAtHead(fillTipCell, Pos(r, c));
            return true;
        }
    return false;
}

void GameBoard::clearFillTip() {
    if (fillTipCell) fillTipCell->removeFromParent();
    fillTipCell = nullptr;
}

void GameBoard::addGuideCell(const std::vector<Pos>& positions) {
    cleanGuideCell();
    for (const Pos& p : positions) {
        // Guide grids are children of the board but are not entered in boardGrids, so they neither
        // block a piece nor fill a line.
        Grid* g = Grid::createByGuideType();
        if (!g) continue;
        g->setPosition(getPositionByRowCol(p.row, p.col));
        // Starts invisible so that the first fade-in does not jump. One round takes 2.7 seconds.
        g->setOpacity(0);
        addChild(g, 2);
        g->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeIn::create(1.5f), eng::FadeOut::create(1.2f), nullptr)));
        guideGrids.push_back(g);
    }
}

void GameBoard::cleanGuideCell() {
    for (Grid* g : guideGrids) g->removeFromParent();
    // The removed nodes may be freed, so the pointers must not outlive the loop above.
    guideGrids.clear();
}

// --- the drop ----------------------------------------------------------------------------------------

bool GameBoard::addCell(Cell* cell) {
    if (!cell) return false;
    // Worked out afresh on each attempt. clearBoard reads it after a successful drop to report
    // that a rotation was used.
    isRotatedCell = cell->getPreType() != cell->getCurType();
    if (!cellInBoard(cell)) return false;
    Pos head = headSquareOf(cell);
    if (!registry()->getIsFinishGuide()) {
        int step = registry()->getTutorialStep();
        if (!Tutorial::isValidStep(step)) return false;
        // Tutorial targets are stored as column and then row, the reverse of Pos. The piece must
        // land with its head exactly on the target of the current step.
        auto [col, row] = Tutorial::TutorialHandTargets[step];
        if (head.col != static_cast<int>(col) || head.row != static_cast<int>(row)) return false;
    }
    std::vector<Pos> positions = cell->getCoodsByHeadCood(head);
    // The last test that can refuse the drop. Up to here neither the board nor tempoPosVec has
    // changed, so a refused piece can go back as it was.
    if (!isBoardEmptyFor(positions)) return false;
    tempoPosVec = positions;
    play("audio/block_place.mp3");
    for (const Pos& p : positions) {
        Grid* g = p.grid;
        if (!g) continue;
        // Measured while the grid still has its old parent, so that the slide begins where the
        // player sees the grid.
        eng::Vec2 spot = convertToNodeSpace(g->getParent() ? g->getParent()->convertToWorldSpace(g->getPosition()) : g->getPosition());
        // Paired with the release below. It keeps the grid alive between leaving the piece and
        // joining the board.
        g->retain();
        g->removeFromParentAndCleanup(false);
        g->setPosition(spot);
        g->drawMagnetNode();
        // Slide and scaling follow each other and take 0.1 seconds together, the same time that
        // delayClearBoard waits before the clear pass.
        g->runAction(eng::Sequence::create(eng::MoveTo::create(0.05f, getPositionByRowCol(p.row, p.col)),
                                           eng::ScaleTo::create(0.05f, 1.f), nullptr));
        addChild(g, 2);
        g->release();
        // The square counts as taken at once, while the grid is still sliding.
        setBoardGrid(p.row, p.col, g);
    }
    // Ten points a square, so a piece of four brings 40. calculateScore later adds the points for
    // lines to this.
    moveScore = 10 * cell->getGridCount();
    // Stays set until resetData, at the start of the clear pass, takes it back.
    BasicLayer::btnTouching = true;
    eng::RefPtr<GameBoard> self(this); // the board lives until its queued pass has run
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([self] { self->delayClearBoard(); });
    return true;
}

void GameBoard::delayClearBoard() {
    scheduleOnce([this](float dt) { clearBoard(dt); }, 0.1f, "delay_clear_board");
}

// --- the clear pass ----------------------------------------------------------------------------------

void GameBoard::clearBoard(float) {
    if (getParent()) {
        eng::Node* parent = getParent();
        // The starting point for the score effect. tryClearRow, tryClearCol and tryClearSudoku
        // replace the parts they know better.
        effectPos = parent->getParent() ? parent->getParent()->convertToWorldSpace(parent->getPosition()) : parent->getPosition();
    }
    // Must come before the lines are counted, because it sets clearLineNum and the lock hits back
    // to nothing.
    resetData();
    Sound_Effect effect = 0;
    calculateAndClear(effect);
    bool tutorialJustFinished = false;
    if (!registry()->getIsFinishGuide()) {
        // A tutorial step with another to follow ends here, without score, tray refill or save.
        // After the last step the pass goes on, but the score notification and the save are left
        // out.
        if (clearBoardByGuide(effect, effectPos)) return;
        tutorialJustFinished = true;
    }
    calculateScore(effect);
    calculateAdmobAndClearState();
    // The tray is refilled before the test for remaining moves below, so that the new pieces count
    // in it.
    if (TouchBoard* tray = registry()->getTouchBoard()) tray->createNextCells(false, true);
    if (isRotatedCell) {
        nc()->postNotification("use_rotate_finish");
        isRotatedCell = false;
    }
    nc()->postNotification("start_collect_star");
    nc()->postNotification("refresh_cell");
    if (!tutorialJustFinished) {
        eng::RefPtr<NotifyInfo> info(NotifyInfo::create(moveScore));
        nc()->postNotification("score", info.get());
        registry()->saveGameInfo();
    }
    GameData* gd = GameData::getInstance();
    int now = static_cast<int>(eng::Clock::nowSeconds());
    // Adds the time since the last stamp and then moves the stamp. With 120 seconds used, a stamp
    // of 1000 and now 1015, the total becomes 135 and the next move counts from 1015.
    gd->setCurGameUsedTime(gd->getCurGameUsedTime() + now - registry()->getHistoryTime());
    registry()->setHistoryTime(now);
    // The test can itself post the holder hint. A finished challenge gets past this line even when
    // moves are left, but this board's own handler ignores the notification that follows.
    if (testHasLoactionToPlayCells(true) && !gd->getChallengeFinish()) return;
    GameLayerHooks* layer = registry()->getGameLayer();
    if (layer && !layer->getIsGameOver()) nc()->postNotification("over");
}

void GameBoard::resetData() {
    BasicLayer::btnTouching = false;
    // From now on a rotation that ends without a possible move no longer ends the game; see
    // onStopRotateCellNotified.
    hasPlayed = true;
    clearDirection = 0;
    clearLineNum = 0;
    int a = eng::random_int(2, 6);
    int b = eng::random_int(2, 6);
    std::tie(blastTypeA, blastTypeB) = BoardRules::blastTypes(a, b);
    lockTypeHits.clear();
}

void GameBoard::calculateAndClear(Sound_Effect& effect) {
    // All lines are found before the first is cleared. Otherwise clearing a row would take a
    // square out of a column that was also full.
    BoardRules::LineLists lines = BoardRules::findLines(*this, tempoPosVec);
    clearDirection = BoardRules::clearDirectionOf(lines);
    // A box alone leaves the effect at 0, while a row or column raises it to 1, which picks a
    // different sound.
    if (!lines.rows.empty() || !lines.cols.empty()) effect = 1;
    tryClearRow(lines.rows);
    tryClearCol(lines.cols);
    tryClearSudoku(lines.boxes);
}

void GameBoard::tryClearRow(std::vector<Pos>& rows) {
    if (rows.empty()) return;
    // Rows settle only the height of the effect and columns only its x, so a move clearing just
    // rows keeps the x set in clearBoard.
    effectPos.y = 0;
    for (auto& group : BoardRules::groupByRow(rows)) {
        int r = group.front().row;
        clearRow(group);
        ++clearLineNum;
        // The centre line of the row: row 0 lies at 32, and each further row is one pitch higher
        // in the board's space.
        float y = convertToWorldSpace(eng::Vec2(32.f, BoardRules::kPitch * r + 32.f)).y;
        effectPos.y = BoardRules::runningMean(effectPos.y, y);
    }
}

void GameBoard::tryClearCol(std::vector<Pos>& cols) {
    if (cols.empty()) return;
    effectPos.x = 0;
    for (auto& group : BoardRules::groupByCol(cols)) {
        int c = group.front().col;
        clearCol(group);
        ++clearLineNum;
        float x = convertToWorldSpace(eng::Vec2(BoardRules::kPitch * c + 32.f, 32.f)).x;
        effectPos.x = BoardRules::runningMean(effectPos.x, x);
    }
}

void GameBoard::tryClearSudoku(std::vector<Pos>& boxes) {
    if (boxes.empty()) return;
    // Boxes come last and throw away what rows and columns worked out, so with a box cleared the
    // effect follows the boxes alone.
    effectPos = eng::Vec2();
    for (int b : BoardRules::boxesInOrder(boxes)) {
        ++clearLineNum;
        const Pos& centre = sudokuDict[b][4];
        eng::Vec2 p = convertToWorldSpace(getPositionByRowCol(centre.row, centre.col));
        effectPos.x = BoardRules::runningMean(effectPos.x, p.x);
        effectPos.y = BoardRules::runningMean(effectPos.y, p.y);
        // Clearing works on a copy, so the stored box keeps its order and entry 4 stays the
        // centre.
        std::vector<Pos> copy = sudokuDict[b];
        clearSudoku(copy);
    }
}

void GameBoard::clearRow(std::vector<Pos>& list) {
    if (list.empty()) return;
    // The list serves only to name the row; which of its squares are visited, and with what delay
    // index, is up to BoardRules.
    BoardRules::clearRowSquares(*this, list.front().row, clearDirection,
                                [this](int r, int c, int i) { tryClearGrid(getBoardGrid(r, c), r, c, i); });
}

void GameBoard::clearCol(std::vector<Pos>& list) {
    if (list.empty()) return;
    BoardRules::clearColSquares(*this, list.front().col,
                                [this](int r, int c, int i) { tryClearGrid(getBoardGrid(r, c), r, c, i); });
}

void GameBoard::clearSudoku(std::vector<Pos>& list) {
    BoardRules::clearBoxSquares(*this, list, clearDirection,
                                [this](int r, int c, int i) { tryClearGrid(getBoardGrid(r, c), r, c, i); });
}

void GameBoard::getSortSudokuPosVec(std::vector<Pos>& box) const { BoardRules::sortSudokuFromCentre(box); }

void GameBoard::tryClearGrid(Grid* grid, int row, int col, int delayIndex) {
    if (!grid) return;
    // True means that a lock took the hit and the square survives this line. False means no lock
    // was there to take it, so the square itself goes.
    if (!grid->removeOneLock()) {
        clearGrid(grid, delayIndex, false);
        // The square is free at once, although the node stays visible until its delayed blast. The
        // test for remaining moves therefore already sees the gap.
        setBoardGrid(row, col, nullptr);
        return;
    }
    lockTypeHits[grid->getLockType()] = true;
    clearLock(grid, delayIndex);
    // Only the loss of the last lock counts as a collected target. Delay and target are set on the
    // grid first, because the grid itself is what the notification carries.
    if (grid->getLockTimes() == 0) {
        grid->setTempoDelayTime(std::max(delayIndex, 0) * BoardRules::kStagger);
        grid->setTargetByLockType();
        nc()->postNotification("msg_game_collect_target", grid);
    }
}

void GameBoard::clearGrid(Grid* grid, int delayIndex, bool fromRevive) {
    if (!grid) return;
    // Negative indexes mean no wait. The revive passes column minus 4, so column 2 goes at once
    // and column 6 after two staggers.
    float delay = std::max(delayIndex, 0) * BoardRules::kStagger;
    if (grid->hasCollect() || BoardServices::get()->hasEventsTarget(CELL_TYPE_NORMAL)) {
        grid->setTempoDelayTime(delay);
        grid->setTargetByCellType();
        nc()->postNotification("msg_game_collect_target", grid);
    }
    grid->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this, grid] {
                                              // The position is read before removeFromParent,
                                              // since the grid may be freed by it.
                                              eng::Vec2 at = grid->getPosition();
                                              eng::Node* blast = AnimationFactory::getInstance()->createNormalBlastAnim(blastTypeA, blastTypeB);
                                              grid->removeFromParent();
                                              if (blast) {
                                                  blast->setPosition(at);
                                                  addChild(blast, 7);
                                              }
                                          }),
                                          nullptr));
    // Sent now, while grid and star node are still in place; the removal above waits in an action.
    // Stars of type 2 are reported on a revive too, those of type 1 are not.
    if (grid->getStarType() == 2 && grid->getStarNode()) nc()->postNotification("add_collect_halloween", grid->getStarNode());
    if (!fromRevive && grid->getStarType() == 1 && grid->getStarNode())
        nc()->postNotification("add_collect_star", grid->getStarNode());
}

void GameBoard::clearLock(Grid* grid, int delayIndex) {
    if (!grid) return;
    float delay = std::max(delayIndex, 0) * BoardRules::kStagger;
    auto* seq = eng::Sequence::create(
        eng::DelayTime::create(delay), eng::CallFunc::create([this, grid] {
            if (eng::Node* blast = AnimationFactory::getInstance()->createLockBlastAnim(grid->getLockType(), 0.f)) {
                blast->setPosition(grid->getPosition());
                addChild(blast, 8);
            }
        }),
        eng::DelayTime::create(1.f / 6.f), eng::CallFunc::create([grid] {
            // The lock count is read when the action runs, not when it is queued, so the picture
            // shows the count of that moment. The sixth of a second lets the blast start first.
            grid->updateLockState(grid->getLockTimes(), false);
            grid->drawMagnetNode();
        }),
        nullptr);
    seq->setTag(999);
    grid->runAction(seq);
}

void GameBoard::clearLockAnim(CELL_TYPE lock, eng::Vec2 worldPos) {
    if (eng::Node* blast = AnimationFactory::getInstance()->createLockBlastAnim(lock, 0.f)) {
        blast->setPosition(convertToNodeSpace(worldPos));
        addChild(blast, 8);
    }
}

void GameBoard::sound_cell(int type, float delay) {
    if (type != CELL_TYPE_NORMAL && type != LOCK_TYPE_ICE) return;
    std::string file = fmt("audio/block_%d_%d.mp3", type, 1);
    if (delay <= 0.f) {
        play(file);
        return;
    }
    // The key holds the type, so delayed sounds of different types do not cancel each other.
    std::string key = fmt("delay_play_sound_%d", type);
    unschedule(key); // at most one delayed sound of a type is pending
    scheduleOnce([file](float) { play(file); }, delay, key);
}

// Out of range values, negative ones included, take the last sound: 2 plays effectGood, and 7
// plays the same as 5.
void GameBoard::sound_score(Sound_Effect effect) { play(kSoundScore[(effect >= 0 && effect <= 5) ? effect : 5]); }

bool GameBoard::canClearRow(int row) const { return row >= 0 && row < 9 && BoardRules::rowFull(*this, row); }
bool GameBoard::canClearCol(int col) const { return col >= 0 && col < 9 && BoardRules::colFull(*this, col); }
bool GameBoard::canClearSudoku(Pos pos) const {
    return BoardRules::onBoard(pos.row, pos.col) && BoardRules::boxFull(*this, BoardRules::boxIndex(pos.row, pos.col));
}
bool GameBoard::canClearGrid(int row, int col) const { return fills(row, col); }
std::vector<Pos> GameBoard::getSudoku(Pos pos) const {
    if (!BoardRules::onBoard(pos.row, pos.col)) return {};
    return sudokuDict[BoardRules::boxIndex(pos.row, pos.col)];
}

// --- score -------------------------------------------------------------------------------------------

void GameBoard::calculateScore(Sound_Effect& effect) {
    int lines = clearLineNum;
    BoardRules::MoveScore s = BoardRules::scoreMove(lines, comboCount);
    // moveScore already holds the points for the squares placed, so this makes it the total of the
    // move.
    moveScore += s.points;
    GameData* gd = GameData::getInstance();
    // Until a revive is used, this keeps the whole score including the current move: 1200 plus a
    // move of 60 gives 1260. Afterwards only the points of each move are added up, separately.
    if (gd->getUseReviveTimes() < 1)
        RunCounters::setReviveBeforeScore(gd->getCurScoreNum() + moveScore);
    else
        RunCounters::setReviveLaterAddScore(RunCounters::getReviveLaterAddScore() + moveScore);
    // A move without a line breaks the combo and shows no effect, but its placement points have
    // been counted above.
    if (lines < 1) {
        comboCount = 0;
        RunCounters::setComboCount(0);
        return;
    }
    for (const auto& [lock, hit] : lockTypeHits)
        if (hit && lock != LOCK_TYPE_NONE) sound_cell(lock, 0.f);
    comboCount = s.combo;
    RunCounters::setComboCount(comboCount);
    // From the second step of a combo the combo effect takes over, with its own sound. Below that,
    // the sound depends on whether a row or column was among the lines.
    if (comboCount >= 2) {
        showComboEffect(s.points, lines, effectPos);
    } else {
        sound_score(effect);
        showGoodEffect(s.points, lines, effectPos);
    }
}

void GameBoard::showComboEffect(int points, int lines, eng::Vec2 p) {
    if (comboCount < 2) return;
    if (eng::Node* pop = AnimationFactory::getInstance()->createComboAnim(points, comboCount, lines)) {
        float width = eng::Director::getInstance()->getWinSize().width;
        // Keeps the centre of the effect at least 315 from either side: on a screen 1080 wide, 100
        // becomes 315 and 1000 becomes 765.
        p.x = std::max(315.f, std::min(p.x, width - 315.f));
        pop->setPosition(convertToNodeSpace(p));
        addChild(pop, 12);
    }
    // Combos above 6 repeat the sixth sound.
    play(fmt("audio/sfx_combo_%d.mp3", std::min(comboCount, 6)));
    // Several lines at once add a shake that grows with their number; three lines pass 0.4 and 8
    // to the action.
    if (lines >= 2) {
        if (GameLayerHooks* layer = registry()->getGameLayer())
            if (eng::Node* node = layer->getLayerNode())
                node->runAction(ShakeAction::create(0.1f * lines + 0.1f, static_cast<float>(lines + 5)));
        sound_score(lines);
    }
    // Stronger with the combo and capped at 4: a combo of 2 gives 0.1 seconds, and 4 or more give
    // 0.2.
    if (GameData::getInstance()->getIsShake()) eng::Device::vibrate(std::min(comboCount, 4) * 0.05f);
}

void GameBoard::showGoodEffect(int points, int lines, eng::Vec2 p) {
    float width = 0.f;
    if (eng::Node* pop = AnimationFactory::getInstance()->createScoreAnim(points, comboCount, lines, width)) {
        float screen = eng::Director::getInstance()->getWinSize().width;
        // createScoreAnim fills in width, so half of it is the margin that keeps the effect within
        // the screen.
        p.x = std::max(width / 2.f, std::min(p.x, screen - width / 2.f));
        pop->setPosition(convertToNodeSpace(p));
        addChild(pop, 12);
    }
    if (lines >= 2) {
        if (GameLayerHooks* layer = registry()->getGameLayer())
            if (eng::Node* node = layer->getLayerNode())
                node->runAction(ShakeAction::create(0.1f * lines + 0.1f, static_cast<float>(lines + 5)));
        sound_score(lines);
    }
    // Goes by the lines of this move, not by the combo: one line gives 0.05 seconds, four or more
    // give 0.2.
    if (GameData::getInstance()->getIsShake()) eng::Device::vibrate(std::min(lines, 4) * 0.05f);
}

void GameBoard::shake(int n) {
    if (GameData::getInstance()->getIsShake()) eng::Device::vibrate(std::min(n, 4) * 0.05f);
}

void GameBoard::calculateAdmobAndClearState() {
    int n = cleanTempoFileNum();
    // Falls from 1 on an empty board to almost 0 on a full one: 40 grids give 0.508, and 81 give
    // 0.0037.
    if (GameLayerHooks* layer = registry()->getGameLayer()) layer->reqFullAd(1.f - 0.0123f * n);
}

// --- game over and revive ----------------------------------------------------------------------------

void GameBoard::onGameOverNotified(eng::Ref*) {
    // A repeated notification is ignored, which keeps the greying from being queued twice.
    if (isGameOver || GameData::getInstance()->getChallengeFinish()) return;
    isGameOver = true;
    gameOverGrids.clear();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (Grid* g = getBoardGrid(r, c)) gameOverGrids.push_back(g);
    // The count sets the interval, so greying takes about 1.5 seconds however many squares there
    // are: 30 squares go 0.05 seconds apart.
    size_t queued = gameOverGrids.size();
    if (queued > 0) {
        // An empty board has nothing to grey, and no interval to divide by.
        schedule([this](float dt) { onBoadDisableProgress(dt); }, 1.5f / queued, static_cast<unsigned>(queued), 0.f,
                 "board_disable_progress");
    }
    comboCount = 0;
    RunCounters::setComboCount(0);
}

void GameBoard::onBoadDisableProgress(float) {
    if (gameOverGrids.empty()) {
        unschedule("board_disable_progress");
        return;
    }
    size_t i = static_cast<size_t>(eng::crand()) % gameOverGrids.size();
    Grid* g = gameOverGrids[i];
    // Taken out of the list as it is picked, so no square is greyed twice.
    gameOverGrids.erase(gameOverGrids.begin() + static_cast<std::ptrdiff_t>(i));
    // Compares pointers before touching the grid, so one that has left the board since the list
    // was made is not used.
    if (std::find(boardGrids.begin(), boardGrids.end(), g) != boardGrids.end()) g->setGameOverStatus();
}

void GameBoard::onGameReviveNotified(eng::Ref*) {
    // A revive counts only after a game over; without one, nothing is taken off the board.
    if (!registry()->isInitLayersFinish() || !isGameOver) return;
    isGameOver = false;
    // Squares still waiting to grey are on the board no longer once emptied: stop the greying.
    unschedule("board_disable_progress");
    gameOverGrids.clear();
    std::vector<Pos> listed;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (Grid* g = getBoardGrid(r, c)) {
                g->setReviveStatus();
                listed.emplace_back(r, c);
            }
    std::vector<std::vector<Pos>> tray;
    // A missing piece becomes an empty list, so the entries keep the order of the tray.
    for (Cell* c : registry()->getTouchBoard()->getNextCellsVec()) tray.push_back(c ? c->getOffsets() : std::vector<Pos>{});
    for (const Pos& p : BoardRules::chooseReviveSquares(listed, tray, [] { return eng::crand(); })) {
        Grid* g = getBoardGrid(p.row, p.col);
        if (!g) continue;
        g->setLightState(true);
        g->setLocalZOrder(3);
        // Calls clearGrid directly, past tryClearGrid, so a lock does not hold the square back. No
        // line is counted and no score is given.
        clearGrid(g, p.col - 4, true);
        setBoardGrid(p.row, p.col, nullptr);
    }
    sound_score(0);
    nc()->postNotification("revive_finish");
    // Until the next piece is placed, ending a rotation may end the game again.
    hasPlayed = false;
}

void GameBoard::onStartRotateCellNotified(eng::Ref*) {}

void GameBoard::onStopRotateCellNotified(eng::Ref*) {
    // The test runs first and can post the holder hint even when hasPlayed then prevents the end
    // of the game.
    if (!testHasLoactionToPlayCells(true) && !hasPlayed) nc()->postNotification("over");
}

// --- tutorial ----------------------------------------------------------------------------------------

void GameBoard::createBoardWithGuide() {
    int step = registry()->getTutorialStep();
    if (!Tutorial::isValidStep(step)) return;
    if (step == 0) BoardServices::get()->sendEvent("first_guide_start");
    for (int i = 0; i < BoardRules::kSquares; ++i) {
        if (Tutorial::TutorialBoards[step][i] <= 0) continue;
        Grid* g = Grid::create(0, CELL_TYPE_NORMAL, LOCK_TYPE_NONE, 0);
        if (!g) continue;
        g->setPosition(getPositionByRowCol(i / 9, i % 9));
        addChild(g, 2);
        setBoardGrid(i / 9, i % 9, g);
    }
    tutorialGuideGrids.clear();
    // Stored as column and then row, like the hand targets. These grids are left out of
    // boardGrids, so the piece can be dropped onto them.
    for (const auto& [col, row] : Tutorial::TutorialGuideCells[step]) {
        Grid* g = Grid::create(0, CELL_TYPE_NORMAL, LOCK_TYPE_NONE, 0);
        if (!g) continue;
        g->changeCellType(CELL_TYPE_GUIDE);
        g->setPosition(getPositionByRowCol(static_cast<int>(row), static_cast<int>(col)));
        g->setOpacity(255);
        addChild(g, 2);
        g->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(1.f, 60), eng::FadeTo::create(1.f, 255), nullptr)));
        // Remembered so that clearBoardByGuide can take them away once the piece has been placed.
        tutorialGuideGrids.push_back(g);
    }
}

void GameBoard::removeTutorialGuideGrids() {
    for (Grid* g : tutorialGuideGrids) g->removeFromParent();
    tutorialGuideGrids.clear();
}

bool GameBoard::clearBoardByGuide(Sound_Effect effect, eng::Vec2 p) {
    removeTutorialGuideGrids();
    int lines = clearLineNum;
    if (lines > 0) {
        int before = comboCount;
        ++comboCount;
        // The first clear in a row shows the plain effect. From the second on, comboCount is at
        // least 2, which showComboEffect requires. Both show 0 points, as the tutorial scores
        // nothing here.
        if (before == 0) {
            showGoodEffect(0, lines, p);
            sound_score(effect);
        } else {
            showComboEffect(0, lines, p);
        }
    }
    int step = registry()->getTutorialStep();
    if (step >= 0 && step <= 3) BoardServices::get()->sendEvent(fmt("first_guide_finish_%d", step + 1));
    // Steps 0 to 2 lead on to the next one after a second, and the caller stops its pass. Step 3
    // is the last and falls through to finish the tutorial.
    if (step < 3) {
        registry()->setTutorialStep(step + 1);
        scheduleOnce([this](float dt) { createNextGuideStep(dt); }, 1.0f, "create_next_guide_step");
        return true;
    }
    registry()->setIsFinishGuide(true);
    nc()->postNotification("toturial_finish");
    BoardServices::get()->sendEvent("game_course_finish");
    // The caller goes on to calculateScore, so both counters are emptied: the practice lines bring
    // no points and their combo does not carry over into the real game.
    clearLineNum = 0;
    comboCount = 0;
    return false;
}

void GameBoard::createNextGuideStep(float) {
    // The step runs a second after it was scheduled, and tray and game layer are used below
    // without a null check, so the layers must be ready.
    if (!registry()->isInitLayersFinish()) return;
    createBoardWithGuide();
    registry()->getTouchBoard()->createNextCellsByTutorial();
    registry()->getGameLayer()->showSkipButton();
}
