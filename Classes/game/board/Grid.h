// One square: of the board, of a piece, of the placement preview or of a milk box, with its layers
// (what it is, lock, cover, star, the target it reports) each shown as a picture.
#pragma once

#include <deque>

#include "engine/scene/Node.h"
#include "game/board/CellType.h"

class Grid : public eng::Node {
public:
    static Grid* create(int starType, CELL_TYPE cellType, CELL_TYPE lockType, int lockTimes);
    static Grid* createByCoverType(CELL_TYPE coverType, int coverData);
    static Grid* createByGuideType();

    virtual void setLightState(bool on);
    virtual float getTempoDelayTime() const { return tempoDelayTime; }
    virtual void setTempoDelayTime(float seconds) { tempoDelayTime = seconds; }
    virtual int getTempoPath() const { return tempoPath; }
    virtual void setTempoPath(int path) { tempoPath = path; }
    virtual CELL_TYPE getTempoTarget() const { return tempoTarget; }
    virtual CELL_TYPE getCellType() const { return cellType; }
    virtual void setCellType(CELL_TYPE type) { cellType = type; }
    virtual int getCellTimes() const { return cellTimes; }
    virtual CELL_TYPE getLockType() const { return lockType; }
    virtual void setLockType(CELL_TYPE type) { lockType = type; }
    virtual int getLockTimes() const { return lockTimes; }
    virtual void setLockTimes(int times) { lockTimes = times; }
    virtual CELL_TYPE getCoverType() const { return coverType; }
    virtual void setCoverType(CELL_TYPE type) { coverType = type; }
    virtual int getCoverData() const { return coverData; }
    virtual void setCoverData(int data) { coverData = data; }
    virtual int getStarType() const { return starType; }
    virtual void setStarType(int type) { starType = type; }
    virtual int getRow() const { return row; }
    virtual void setRow(int r) { row = r; }
    virtual int getCol() const { return col; }
    virtual void setCol(int c) { col = c; }

    /// Only the face and the icon take the opacity.
    void setOpacity(uint8_t opacity) override;

    // --- layer changes -----------------------------------------------------------------------------
    void changeCellType(CELL_TYPE type);
    void setStarStatus(int starType);
    void updateLockState(int layers, bool highlight);
    /// One lock layer off; false when there was none. The picture is redrawn by updateLockState.
    bool removeOneLock();
    bool removeAllLock();
    void setTargetByForce(CELL_TYPE type) { tempoTarget = type; }
    void setTargetByCellType() { tempoTarget = cellType; }
    void setTargetByLockType() { tempoTarget = lockType; }
    void setTargetByCoverType() { tempoTarget = coverType == COVER_TYPE_BIG_BUBBLE ? COVER_TYPE_SMALL_BUBBLE : coverType; }
    void drawPalletNode();
    void setPalletVisible(bool visible);
    void drawConveyorNode(int direction);
    void runConveyorAnim();
    void drawMagnetNode();

    // --- states ------------------------------------------------------------------------------------
    void changeTempoFileNum() { setLightState(true); }
    void cleanTempoFileNum() { setLightState(false); }
    void setGameOverStatus();
    void setReviveStatus();
    void setCanTouchState(bool placeable);
    void setContentVisible(bool visible);
    bool isContentVisible() const;
    bool setContentVisibleWithCellType();
    bool hasCollect() const { return collectSprite != nullptr; }
    eng::Node* getStarNode() const { return starSprite; }
    static int getContentResId(CELL_TYPE type);
    static void setHightBlendFunc(eng::Node* sprite, bool highlight);

    // Pictures, for the board's effects and for tests.
    eng::Node* getHolderNode() const { return holderNode; }
    eng::Node* getContentSprite() const { return contentSprite; }
    eng::Node* getCollectSprite() const { return collectSprite; }
    eng::Node* getGraySprite() const { return graySprite; }
    eng::Node* getLockSprite() const { return lockSprite; }
    eng::Node* getExtraNode() const { return extraNode; }

    /// The face rule: no face under a cover, nor for gravity blocks, milk boxes and milk items.
    bool showsFace() const;

protected:
    Grid() = default;
    bool initGrid(float width, float height);
    void initView(float width, float height);
    void initContent(CELL_TYPE type);
    void initStarNode(CELL_TYPE type);
    void initCollect(CELL_TYPE type);
    void initCoverNode(CELL_TYPE cover, int data);
    eng::Node* makePicture(const std::string& frame, int z = 0);
    void dropExtraNode();

    float tempoDelayTime = 0.f;
    int tempoPath = 0;
    CELL_TYPE tempoTarget = CELL_TYPE_UNSET;
    CELL_TYPE cellType = CELL_TYPE_NORMAL;
    int cellTimes = 1;
    CELL_TYPE lockType = LOCK_TYPE_NONE;
    int lockTimes = 0;
    CELL_TYPE coverType = COVER_TYPE_NONE;
    int coverData = 1;
    int starType = 0;
    int row = -1;
    int col = -1;

    eng::Node* holderNode = nullptr;
    eng::Node* contentSprite = nullptr;
    eng::Node* starSprite = nullptr;
    eng::Node* collectSprite = nullptr;
    eng::Node* graySprite = nullptr;
    eng::Node* lockSprite = nullptr;
    eng::Node* extraNode = nullptr;
};

/// The 2 by 2 milk box of the events mode: a square holding four item squares handed out oldest first.
class MilkBoxGrid : public Grid {
public:
    static MilkBoxGrid* create(int row, int col);
    ~MilkBoxGrid() override;
    void setLightState(bool on) override;
    /// The oldest item, taken out of the queue (cellTimes one less); null when none is left.
    Grid* lessChilds();

protected:
    MilkBoxGrid() = default;
    void initChilds();
    std::deque<Grid*> items;
};
