// The holder beside the tray: keeps one piece aside, survives a restart, and points at itself when the
// last tray piece fits only there.
#pragma once

#include "engine/scene/Node.h"

class Cell;

class CellTransferStation : public eng::Node {
public:
    static CellTransferStation* create();
    ~CellTransferStation() override;

    virtual void initData();
    virtual void initView();
    virtual int getTransferCellType() const { return transferCellType; }
    virtual Cell* getTransferCell() const { return transferCell; }
    virtual void setTransferCell(Cell* cell) { transferCell = cell; }
    void onEnter() override;

    /// -1 empties the holder.
    void setTransferCellType(int type);
    void setTransferCellStar(Cell* cell);
    /// Takes a dropped piece that overlaps the free holder; true when taken.
    bool canSaveCell(Cell* cell);
    bool containTransferArea(Cell* cell) const;
    void updateTransferAreaState(Cell* cell);
    /// The point, in the holder's space, lies within it.
    bool isContain(eng::Vec2 point) const;
    void playTipTranferAnim(eng::Ref* object);
    void stopTipTranferAnim();

    eng::Node* getHolderLight() const { return holderLight; }
    eng::Node* getArrowNode() const { return arrowNode; }

protected:
    CellTransferStation() = default;
    /// The held piece's keys belong to the classic game; the other modes keep theirs apart.
    static bool usesClassicKeys();

    eng::Node* holderLight = nullptr;
    Cell* transferCell = nullptr;
    eng::Node* arrowNode = nullptr;
    int transferCellType = -1;
};
