// The 9 by 9 playing field: placement tests, the preview under a dragged piece, the drop, the clear pass,
// scoring and combo, game over and revive, and the tutorial's prepared boards.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/base/Types.h"
#include "framework/ui/BasicLayer.h"
#include "game/board/CellType.h"
#include "game/board/PieceShapes.h"
#include "game/board/Pos.h"

// Keeps the state of one board and declares the steps that read and change it. Placement tests
// answer through return values and reference arguments, while the drop, the clear pass and the
// tutorial work on the same fields, chiefly the 81 entries of boardGrids. Scoring carries a sound
// level from method to method as a plain int reference, and position lists travel between the
// clear steps in the same way. The virtual methods are the places where a subclass can replace a
// step. Preview, guide, tutorial and game-over squares have their own members, apart from the
// board array.
class Cell;
class Grid;

// Cell and Grid are only forward declared here, so inline bodies in this class can pass their
// pointers around but cannot call into them. Code that needs a member of either must go in a
// source file that includes the full type.
class GameBoard : public BasicLayer {
public:
    /// The level of a clear sound: 0 "block_1_1", 1 "block_1_2", 2 Good, 3 Great, 4 Perfect, 5+ Amazing.
    using Sound_Effect = int;

    static GameBoard* create();
    GameBoard();
    ~GameBoard() override;
    bool init() override;

    // Set-up, run by the node's base in this order every time the board enters the scene.
    void initListener() override;
    void initData() override;
    void initView() override;

    // Virtual, so a subclass can answer differently; code that reads the isGameOver field directly
    // bypasses such an override.
    virtual bool getIsGameOver() const { return isGameOver; }
    // Only stores the flag: this version does not grey any square or send a notification.
    virtual void setIsGameOver(bool over) { isGameOver = over; }
    /// Drops the piece where it lies: true when placed.
    virtual bool addCell(Cell* cell);
    virtual void delayClearBoard();
    virtual void clearBoard(float dt);
    virtual void resetData();
    // The level is passed by reference, so a change made here reaches the caller, whereas
    // sound_score takes its level by value and cannot alter it.
    virtual void calculateScore(Sound_Effect& effect);
    virtual void calculateAdmobAndClearState();
    virtual void clearRow(std::vector<Pos>& list);
    virtual void clearCol(std::vector<Pos>& list);
    virtual void clearSudoku(std::vector<Pos>& list);
    virtual void tryClearGrid(Grid* grid, int row, int col, int delayIndex);
    virtual void sound_cell(int type, float delay);

    // --- placement tests (none changes the board) --------------------------------------------------
    bool testCanPlayCell(Cell* cell, bool rotate) const;
    bool testHasLoactionToPlayCells(bool all);
    // Both pos and many are references for handing back results next to the bool, so the caller
    // must supply variables for them.
    bool testGetSingleAvailablePosForCell(Cell* cell, eng::Vec2& pos, bool& many) const;
    Grid* getBoardGrid(int row, int col) const;
    eng::Vec2 getPositionByRowCol(int row, int col) const;
    bool testCanPlayCellAtRowCol(Cell* cell, int row, int col);
    bool isBoardEmptyFor(const std::vector<Pos>& positions) const;
    Pos getHeadPosOnGameBoard(Cell* cell) const;
    bool testGetFirstAvailablePosForCellByRotate(Cell* cell, eng::Vec2& pos, ROTATE_DIRECTION_TYPE& turn) const;
    Pos getFillPos(Cell* cell);
    bool isBoardEmptyForCell(Cell* cell, Pos head, bool rotate) const;

    // The board as the shared rules read it.
    bool occupied(int row, int col) const;
    bool fills(int row, int col) const;

    // --- preview -----------------------------------------------------------------------------------
    void tempoPlaceCell(Cell* cell);
    Cell* cleanTempoShadowCell(bool clean);
    int cleanTempoFileNum();
    bool showFillTip(Cell* cell);
    void clearFillTip();
    void addGuideCell(const std::vector<Pos>& positions);
    void cleanGuideCell();
    // Looks at guideGrids alone; squares in tutorialGuideGrids do not make this true.
    bool hasGuideCell() const { return !guideGrids.empty(); }

    // --- the clear pass ----------------------------------------------------------------------------
    void calculateAndClear(Sound_Effect& effect);
    void clearGrid(Grid* grid, int delayIndex, bool fromRevive);
    void clearLock(Grid* grid, int delayIndex);
    void sound_score(Sound_Effect effect);
    bool canClearRow(int row) const;
    bool canClearCol(int col) const;
    bool canClearSudoku(Pos pos) const;
    bool canClearGrid(int row, int col) const;
    std::vector<Pos> getSudoku(Pos pos) const;
    void clearLockAnim(CELL_TYPE lock, eng::Vec2 worldPos);
    // Has no return value and is const, so its result can only come back through box, which is
    // changed in place.
    void getSortSudokuPosVec(std::vector<Pos>& box) const;

    // --- score, game over, revive ------------------------------------------------------------------
    void showComboEffect(int points, int lines, eng::Vec2 worldPos);
    void showGoodEffect(int points, int lines, eng::Vec2 worldPos);
    void onGameOverNotified(eng::Ref* object);
    void onGameReviveNotified(eng::Ref* object);
    void onStartRotateCellNotified(eng::Ref* object);
    void onStopRotateCellNotified(eng::Ref* object);
    void onBoadDisableProgress(float dt);
    void shake(int n);

    // --- tutorial ----------------------------------------------------------------------------------
    void createBoardWithGuide();
    // Takes the level by value, unlike calculateAndClear, so the caller's own level stays as it
    // was.
    bool clearBoardByGuide(Sound_Effect effect, eng::Vec2 effectPos);
    void createNextGuideStep(float dt);

    // Read-only views for the saved game and for tests.
    int getMoveScore() const { return moveScore; }
    int getComboCount() const { return comboCount; }
    int getClearLineNum() const { return clearLineNum; }
    int getClearDirection() const { return clearDirection; }
    std::pair<int, int> getBlastTypes() const { return {blastTypeA, blastTypeB}; }
    eng::Vec2 getEffectPos() const { return effectPos; }
    Cell* getShadowCell() const { return shadowCell; }
    Cell* getFillTipCell() const { return fillTipCell; }
    bool getIsTempoFill() const { return isTempoFill; }
    bool getHasPlayed() const { return hasPlayed; }
    // Returns a reference, not a copy: it follows later changes to the list and must not outlive
    // the board. Copy the vector to keep a snapshot.
    const std::vector<Pos>& getTempoPosVec() const { return tempoPosVec; }
    const std::vector<Grid*>& getTutorialGuideGrids() const { return tutorialGuideGrids; }
    size_t getGameOverQueueSize() const { return gameOverGrids.size(); }

protected:
    void initSudokuDict();
    Pos headSquareOf(Cell* cell) const;
    // boardPos is optional; a caller that needs just the yes or no leaves it null, so the pointer
    // has to be tested before it is written.
    bool cellInBoard(Cell* cell, eng::Vec2* boardPos = nullptr) const;
    eng::Vec2 cellPositionInBoard(Cell* cell) const;
    void placeCellAtHead(Cell* cell, Pos head);
    void checkShadowCellFills();
    bool checkCellFills(Cell* cell, Pos head);
    void tryClearRow(std::vector<Pos>& rows);
    void tryClearCol(std::vector<Pos>& cols);
    void tryClearSudoku(std::vector<Pos>& boxes);
    void setBoardGrid(int row, int col, Grid* grid);
    void removeTutorialGuideGrids();

    // The initial values from here on are applied once per object, while initData runs on every
    // entry to the scene. A field that must start fresh on re-entry cannot rely on its
    // initializer.
    bool isGameOver = false;
    // One entry for each of the 9 x 9 = 81 squares. The empty braces make every entry null at
    // first; without them the pointers would hold indeterminate values.
    std::array<Grid*, 81> boardGrids{};
    std::array<std::vector<Pos>, 9> sudokuDict;
    std::array<int, 81> sudokuIndex{};
    bool isTempoFill = false;
    // This list and the two after it hold raw pointers, so clearing a vector neither deletes the
    // squares nor takes them out of the scene.
    std::vector<Grid*> guideGrids;
    std::vector<Grid*> tutorialGuideGrids;
    std::vector<Grid*> gameOverGrids;
    std::vector<Pos> tempoPosVec;
    bool isRotatedCell = false;
    bool hasPlayed = false;
    int moveScore = 0;
    int comboCount = 0;
    int clearDirection = 0;
    int clearLineNum = 0;
    int blastTypeA = 2;
    int blastTypeB = 3;
    eng::Vec2 effectPos;
    std::map<int, bool> lockTypeHits;
    Cell* fillTipCell = nullptr;
    Cell* shadowCell = nullptr;

};
