// A scrolling list of cells of a data source, built only while they are in view and reused after.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng::ui {

class TableView;

/// One cell of a table; a data source makes it (or takes one back through dequeueCell).
class TableViewCell : public Node {
public:
    static TableViewCell* create() { return createAndInit<TableViewCell>(); }
    /// The index of the data it shows; -1 while it waits for reuse.
    long getIdx() const { return _idx; }
    void setIdx(long idx) { _idx = idx; }
    /// Called when the cell leaves the view, before it waits for reuse.
    virtual void reset() { _idx = -1; }

private:
    long _idx = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    /// The size of every cell, unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView*) { return Size::ZERO; }
    virtual Size tableCellSizeForIndex(TableView* table, long) { return cellSizeForTable(table); }
    /// A cell for the index: a reused one from dequeueCell, or a new one (autoreleased).
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A tap on a cell (a touch that went down and up on it without dragging).
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView {
public:
    /// For vertical tables: whether index 0 is at the top (the default) or at the bottom.
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create();
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool init() override;
    ~TableView() override;

    std::string getDescription() const override { return "TableView"; }

    /// Neither is owned; both must outlive the table (or be set to null first).
    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _delegate = delegate; }
    TableViewDelegate* getDelegate() const { return _delegate; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }

    /// Asks the data source again for everything: the cells in view are rebuilt (reusing the old ones).
    void reloadData();
    /// A cell waiting for reuse (null when there is none); the caller gives it its data.
    TableViewCell* dequeueCell();
    /// The cell of the index when it is in view, else null.
    TableViewCell* cellAtIndex(long idx) const;
    /// Rebuilds one cell in view through the data source.
    void updateCellAtIndex(long idx);
    /// The cells in view right now.
    const std::vector<TableViewCell*>& getCellsInView() const { return _cellsUsed; }
    size_t getFreeCellCount() const { return _cellsFree.size(); }

    /// The container of the cells.
    Layout* getContainer() const { return _inner; }
    /// Where the container sits: (0, 0) shows its bottom-left corner; offsets run from the minimum to 0.
    Vec2 getContentOffset() const { return _inner->getPosition(); }
    void setContentOffset(const Vec2& offset, bool animated = false);
    /// Over `seconds`.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 minContainerOffset() const { return getMinInnerPosition(); }
    Vec2 maxContainerOffset() const { return Vec2(); }

    /// The cell a touch went down on, until the touch ends or turns into a drag.
    TableViewCell* getTouchedCell() const { return _touchedCell; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void onContainerMoved() override;
    void onSizeChanged() override;
    /// The offset of a cell's lower-left corner in the container.
    Vec2 offsetFromIndex(long idx) const;
    long indexFromOffset(Vec2 offset) const;
    void updateContentSize();
    void updateCells();
    void placeCell(TableViewCell* cell, long idx);
    void recycle(TableViewCell* cell);
    TableViewCell* cellAtPoint(const Vec2& worldPoint) const;

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _delegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
    std::vector<float> _positions;          // start of each cell along the axis, and the end
    std::vector<TableViewCell*> _cellsUsed;  // in view; children of the container
    std::vector<TableViewCell*> _cellsFree;  // waiting for reuse, each retained
    TableViewCell* _touchedCell = nullptr;
    bool _updating = false;
};

} // namespace eng::ui
