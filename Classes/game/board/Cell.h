// One piece: one of the 22 shapes in one of four quarter turns, made of squares, with its looks in the
// tray (placeable or greyed, lifted, waiting to be turned, bouncing) and as the board's shadow and tips.
#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "game/board/CellType.h"
#include "game/board/PieceShapes.h"
#include "game/board/Pos.h"

namespace eng {
class EventListenerTouchOneByOne;
}
class Grid;

class Cell : public eng::Node {
public:
    /// A piece of plain squares; the turn comes from the id. Null for an id outside 0 to 87: a piece
    /// without squares is never built.
    static Cell* create(int id, const ROTATE_DIRECTION_TYPE& turn);
    /// The same with one square, drawn at random, of the special type.
    static Cell* createWithEvent(int id, CELL_TYPE special);
    static Cell* createByGuideType(int id);
    ~Cell() override;

    virtual int getType() const { return type; }
    virtual void setType(int t) { type = t; }
    virtual int getPreType() const { return preType; }
    virtual void setPreType(int t) { preType = t; }
    virtual int getCurType() const { return curType; }
    virtual void setCurType(int t) { curType = t; }
    virtual int getOldType() const { return oldType; }
    virtual void setOldType(int t) { oldType = t; }
    virtual eng::Vec2 getHeadPosition() const { return headPosition; }
    virtual void setHeadPosition(eng::Vec2 p) { headPosition = p; }
    virtual int getGridCount() const { return gridCount; }
    virtual void setGridCount(int n) { gridCount = n; }
    virtual int getRotateNums() const { return rotateNums; }
    virtual void setRotateNums(int n) { rotateNums = n; }
    virtual int getColGridsNum() const { return colGridsNum; }
    virtual void setColGridsNum(int n) { colGridsNum = n; }
    virtual int getRowGridsNum() const { return rowGridsNum; }
    virtual void setRowGridsNum(int n) { rowGridsNum = n; }
    virtual bool getWaitRotate() const { return waitRotate; }
    virtual bool getIsPlaceaAvailable() const { return isPlaceaAvailable; }
    virtual bool getIsInTouchStatus() const { return inTouchStatus; }
    virtual bool getIsGuideCell() const { return isGuideCell; }
    virtual void setIsGuideCell(bool guide) { isGuideCell = guide; }
    virtual ROTATE_DIRECTION_TYPE getRotateDirection() const { return rotateDirection; }
    virtual void setRotateDirection(ROTATE_DIRECTION_TYPE d) { rotateDirection = d; }
    virtual CELL_TYPE getOneGridType() const { return oneGridType; }
    virtual void setOneGridType(CELL_TYPE t) { oneGridType = t; }

    /// The piece and every square.
    void setOpacity(uint8_t opacity) override;

    bool init(int id, CELL_TYPE special);
    void initData(int id, CELL_TYPE special);
    Cell* copySelf() const;

    float getCellHeight() const { return cellHeight; }
    int getShapeIndex() const { return shapeIndex; }
    const std::vector<Pos>& getGrids() const { return grids; }
    eng::Node* getGridsNode() const { return gridsNode; }
    eng::Node* getProjectionSprite() const { return projectionSprite; }
    eng::Node* getRotateIcon() const { return rotateIcon; }

    // --- geometry ----------------------------------------------------------------------------------
    std::vector<Pos> getCoodsByHeadCood(Pos head) const;
    /// With `turn` further quarter turns.
    std::vector<Pos> getCoodsByHeadCood(Pos head, const ROTATE_DIRECTION_TYPE& turn) const;
    /// The square offsets alone, as the board rules take them.
    std::vector<Pos> getOffsets() const { return grids; }
    void calculateRotatePositions(int n);
    void calculateRowColAndHead();

    void rotate();

    // --- stars and special squares -----------------------------------------------------------------
    void randomStar1();
    void randomStar2();
    std::vector<int> getGridsStarStatus() const;
    std::vector<bool> getGridsEventStatus() const;
    void updateGridsStarStatus(const std::vector<int>& stars);
    void updateGridsEventStatus(const std::vector<bool>& flags);
    void setGridStar(int index, int starType);
    bool hasGridsCotainStar() const;

    // --- looks -------------------------------------------------------------------------------------
    void shadow();
    void guide();
    void setIsPlaceaAvailable(bool available);
    void setIsInTouchStatus(bool inTouch);
    void setWaitRotate(bool wait);
    void playRotateIconAnim();
    void stopRotateIconAnim();
    void jump(bool on);
    void setTouchEnable(bool on);
    void resetCell();

protected:
    Cell() = default;
    void initView();
    void removeSquares();

    int type = 0;
    int preType = 0;
    int curType = 0;
    int oldType = 0;
    eng::Vec2 headPosition;
    int gridCount = 0;
    int rotateNums = 0;
    float cellHeight = 0.f;
    int colGridsNum = 0;
    int rowGridsNum = 0;
    bool waitRotate = false;
    bool isPlaceaAvailable = true;
    bool inTouchStatus = false;
    bool isGuideCell = false;
    ROTATE_DIRECTION_TYPE rotateDirection = ROTATE_DIRECTION_0;
    CELL_TYPE oneGridType = CELL_TYPE_NONE;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    std::vector<Pos> grids;
    int shapeIndex = 0;
    eng::Node* gridsNode = nullptr;
    eng::Node* projectionSprite = nullptr;
    eng::Node* rotateIcon = nullptr;
};
