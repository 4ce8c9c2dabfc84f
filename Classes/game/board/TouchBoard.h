// The tray below the board: three slots of pieces and the holder; lifting, dragging and dropping pieces,
// turning them in rotate mode, the idle hint, the holder hint and the tutorial hand.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Touch;
class Event;
class EventListenerTouchOneByOne;
} // namespace eng
class Cell;
class CellTransferStation;
class CellTypeMgr;

// One tray slot in the tray's own coordinates, worked out by fillPosInfo from the content size.
struct PosInfo {
    float rightBound = 0.f; // a touch left of it selects the slot
    eng::Vec2 position;     // where the slot's piece stands
};

class TouchBoard : public eng::Node {
public:
    static TouchBoard* create();
    ~TouchBoard() override;

    virtual void initData();
    virtual void initView();
    virtual bool initViewWithResume();
    virtual Cell* createHalloweenCell(int type);
    virtual Cell* createCell(int type, bool withStar);
    void onEnter() override;

    void createTransferStation(eng::Vec2 position, eng::Size size);
    CellTransferStation* getTransferStation() const { return transferStation; }
    std::vector<Cell*> getNextCellsVec() const;
    // Has four entries, the three slots and then the holder's piece; each may be null.
    std::vector<Cell*> getAllCellsVec() const;
    // Does nothing unless all three slots are empty. singleFirst puts piece type 0 in the first
    // slot, and slideIn moves the set in from the left.
    void createNextCells(bool singleFirst, bool slideIn);
    void createNextCellsByTutorial();
    // Needs a piece marked by the idle hint and does nothing without one.
    void placeShowCell(eng::Vec2 worldPosition);
    int getNextCellKind();

    bool getTouching() const { return touching; }
    // Also copies the flag to the registry, so change it through here and not directly.
    void setTouching(bool on);
    bool checkTutorialCellAvailable(Cell* cell) const;
    void refreshCellRotateStatus();
    void stopTipTranferAnim();
    void waitTimeOut();

    // Handlers.
    void onGameOverNotified(eng::Ref* object);
    void onRefreshCellsPlaceStatus(eng::Ref* object);
    void onToturialFinishNotified(eng::Ref* object);
    void onGameReviveNotified(eng::Ref* object);
    void playTipTranferAnim(eng::Ref* object);
    void onStartRotateCellNotified(eng::Ref* object);
    void onStopRotateCellNotified(eng::Ref* object);
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    Cell* getSelectedCell() const { return selectedCell; }
    Cell* getTipCell() const { return tipCell; }
    eng::Node* getTutorialHand() const { return tutorialHand.get(); }
    eng::Node* getTipTranferHand() const { return tipTranferHand; }
    const std::map<int, PosInfo>& getPosInfos() const { return posInfos; }
    bool getWaitRotate() const { return waitRotate; }
    bool isGameOver() const { return gameOver; }
    bool isSelMoving() const { return selMoving; }
    bool isCellsMoving() const { return cellsMoving; }

protected:
    TouchBoard() = default;
    bool init() override;
    void initListener();
    void setSelectCell(eng::Vec2 point);
    void placeCell();
    void doRotateCell(Cell* cell);
    void delayRefreshCellState();
    void moveEnd_callBack();
    void onTimeOut(float dt);
    void onWaitStatusSwitch(float dt);
    void showTimeOutFillTip(bool show);
    void replayTipTranferAnim();
    void showTutorialHand(float dt);
    void removeTutorialHand();
    void fillPosInfo(int slot);
    void putInSlot(Cell* cell, int slot);
    void emptySlot(Cell* cell);
    int slotOf(const Cell* cell) const;

    CellTypeMgr* cellTypeMgr = nullptr;
    // Plain pointers to children of the tray, null for an empty slot. Clear the entry whenever its
    // piece is removed or moves to the holder.
    std::array<Cell*, 3> nextCells{};
    // Keys 0 to 2. Reading with the index operator adds missing keys.
    std::map<int, PosInfo> posInfos;
    // The piece that jumps for the idle hint, null while no hint is showing.
    Cell* tipCell = nullptr;
    // The piece being dragged, turned or flown to the board. While it is set, new touches are
    // refused.
    Cell* selectedCell = nullptr;
    eng::RefPtr<eng::Node> tutorialHand; // lives in the game layer
    eng::Vec2 touchBeganPos;
    bool gameOver = false;
    // True while a piece flies up, home or into the holder.
    bool selMoving = false;
    bool touching = false;
    bool cellsMoving = false;
    // Rotate mode only: the finger has moved far enough for a drag.
    bool touchMoved = false;
    bool waitRotate = false;
    // A piece was placed in rotate mode and the mode is about to stop; until then a touch lifts at
    // once.
    bool rotatePlaced = false;
    CellTransferStation* transferStation = nullptr;
    eng::Node* tipTranferHand = nullptr;
    // Start of the holder hint; the zero vector means not chosen yet.
    eng::Vec2 tipTranferPos;
    // Retained in initListener and released in the destructor.
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
};
