// Table views: cell positions from the data source, the cells in view, reuse of those that leave it.
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace eng::ui {

// Lays out a data source's cells along one axis inside the scrolling container and keeps nodes
// placed only where they are needed for the view. reloadData recycles the placed cells, measures
// every size into _positions and lets updateCells fill the visible stretch; until it has run,
// nothing is shown. Later moves of the container and changes of size run updateCells again, which
// recycles the cells that left and asks the source for those that came in. Placed cells stand in
// _cellsUsed, sorted by index; recycled ones wait in _cellsFree.
TableView* TableView::create() { return createAndInit<TableView>(); }

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    TableView* table = create();
    if (table) {
        table->setDataSource(dataSource);
        table->setContentSize(viewSize);
    }
    return table;
}

bool TableView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

TableView::~TableView() {
    // Only the waiting cells carry a reference of the table's own, taken in recycle; the placed
    // ones are held by the container.
    for (TableViewCell* cell : _cellsFree) cell->release();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _fillOrder) return;
    _fillOrder = order;
    if (!_positions.empty()) reloadData();
}

void TableView::onSizeChanged() {
    ScrollView::onSizeChanged();
    if (!_positions.empty()) updateCells();
}

// --- geometry -----------------------------------------------------------------------------------

void TableView::updateContentSize() {
    _positions.clear();
    long n = _dataSource ? std::max(0L, _dataSource->numberOfCellsInTableView(this)) : 0;
    const bool horizontal = _direction == Direction::HORIZONTAL;
    float at = 0.f;
    _positions.reserve(static_cast<size_t>(n) + 1);
    for (long i = 0; i < n; ++i) {
        _positions.push_back(at);
        Size s = _dataSource->tableCellSizeForIndex(this, i);
        // Heights 40, 60 and 50 give the positions 0, 40, 100 and the end 150. A negative size
        // counts as 0, so the list never decreases, which the binary search in indexFromOffset
        // needs.
        at += std::max(0.f, horizontal ? s.width : s.height);
    }
    _positions.push_back(at);
    Size size = horizontal ? Size(at, _contentSize.height) : Size(_contentSize.width, at);
    setInnerContainerSize(size);
}

Vec2 TableView::offsetFromIndex(long idx) const {
    // The last entry of _positions is the end, not a cell, so an index is valid only if an entry
    // follows it. Others give (0, 0).
    if (idx < 0 || static_cast<size_t>(idx + 1) >= _positions.size()) return Vec2();
    const size_t i = static_cast<size_t>(idx);
    if (_direction == Direction::HORIZONTAL) return Vec2(_positions[i], 0.f);
    if (_fillOrder == VerticalFillOrder::BOTTOM_UP) return Vec2(0.f, _positions[i]);
    // Distances run down from the container's top but node positions run up, so the cell's lower
    // edge is the height minus the next start: with starts 0, 40, 100 and end 150 in a container
    // 150 high, index 1 lies at 150 - 100 = 50.
    return Vec2(0.f, _inner->getContentSize().height - _positions[i + 1]);
}

long TableView::indexFromOffset(Vec2 offset) const {
    // `offset` along the fill direction, from the first cell's edge.
    float d = _direction == Direction::HORIZONTAL ? offset.x : offset.y;
    if (_positions.size() < 2) return -1;
    // Finds the last cell that starts at or before d: with starts 0, 40 and 100, d = 60 stops at
    // 100 and gives index 1. The end entry is left out, and distances outside the cells clamp to
    // the first or last one.
    auto it = std::upper_bound(_positions.begin(), _positions.end() - 1, d);
    long idx = static_cast<long>(it - _positions.begin()) - 1;
    return std::clamp(idx, 0L, static_cast<long>(_positions.size()) - 2);
}

// --- cells ----------------------------------------------------------------------------------------

TableViewCell* TableView::dequeueCell() {
    if (_cellsFree.empty()) return nullptr;
    TableViewCell* cell = _cellsFree.front();
    _cellsFree.erase(_cellsFree.begin());
    cell->autorelease();  // the table's reference, handed over until the frame ends
    return cell;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

// Callers take the cell out of _cellsUsed themselves. The delegate is told first, while the cell
// still has its index and parent. The retain must precede removeChild, which drops the container's
// reference; dequeueCell or the destructor gives it back.
void TableView::recycle(TableViewCell* cell) {
    if (_touchedCell == cell) _touchedCell = nullptr;
    if (_delegate) _delegate->tableCellWillRecycle(this, cell);
    cell->retain();
    if (cell->getParent() == _inner) _inner->removeChild(cell, false);
    cell->reset();
    _cellsFree.push_back(cell);
}

void TableView::placeCell(TableViewCell* cell, long idx) {
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != _inner) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        _inner->addChild(cell);
    }
    // Keeps _cellsUsed sorted by index, which this search itself depends on: with 3, 4 and 6
    // placed, 5 goes in before 6.
    auto at = std::lower_bound(_cellsUsed.begin(), _cellsUsed.end(), idx,
                               [](TableViewCell* c, long i) { return c->getIdx() < i; });
    _cellsUsed.insert(at, cell);
}

void TableView::updateCells() {
    // Data source and delegate callbacks run inside this method; _updating makes a nested call,
    // such as one from a container move, return at once instead of changing the lists under the
    // loops.
    if (!_dataSource || _updating || _positions.size() < 2) return;
    _updating = true;
    // The stretch of the container in view, as distances from the first cell's edge.
    const Vec2 offset = _inner->getPosition();
    float from, to;
    if (_direction == Direction::HORIZONTAL) {
        from = -offset.x;
        to = from + _contentSize.width;
    } else if (_fillOrder == VerticalFillOrder::BOTTOM_UP) {
        from = -offset.y;
        to = from + _contentSize.height;
    } else {
        float height = _inner->getContentSize().height;
        // The view's lower edge is -offset.y above the container's bottom. With a container 1000
        // high, a view of 300 and offset -700, to is 300 and from is 0: the top of the list.
        to = height - (-offset.y);
        from = to - _contentSize.height;
    }
    const bool horizontal = _direction == Direction::HORIZONTAL;
    // With cells 50 high and a stretch of 0 to 300, first is 0 and last comes out as 6, whose
    // start is exactly 300; the check below takes it back to 5.
    long first = indexFromOffset(horizontal ? Vec2(from, 0.f) : Vec2(0.f, from));
    long last = indexFromOffset(horizontal ? Vec2(to, 0.f) : Vec2(0.f, to));
    // A cell that only touches the far edge is not in view.
    if (last > first && _positions[static_cast<size_t>(last)] >= to) --last;

    std::vector<TableViewCell*> leaving;
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() < first || cell->getIdx() > last) leaving.push_back(cell);
    }
    // Leaving cells are recycled before new ones are requested, so the source can get them back
    // through dequeueCell in the same pass.
    for (TableViewCell* cell : leaving) {
        _cellsUsed.erase(std::find(_cellsUsed.begin(), _cellsUsed.end(), cell));
        recycle(cell);
    }
    for (long idx = first; idx <= last && idx >= 0; ++idx) {
        if (cellAtIndex(idx)) continue;
        TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
        if (cell) placeCell(cell, idx);
    }
    _updating = false;
}

void TableView::reloadData() {
    // Loops over a copy, since recycle calls the delegate while the list is still in use.
    for (TableViewCell* cell : std::vector<TableViewCell*>(_cellsUsed)) recycle(cell);
    _cellsUsed.clear();
    _touchedCell = nullptr;
    updateContentSize();
    updateCells();
}

void TableView::updateCellAtIndex(long idx) {
    if (!_dataSource || idx < 0 || static_cast<size_t>(idx + 1) >= _positions.size()) return;
    // The old cell goes first, so the source may dequeue it and fill it again.
    if (TableViewCell* old = cellAtIndex(idx)) {
        _cellsUsed.erase(std::find(_cellsUsed.begin(), _cellsUsed.end(), old));
        recycle(old);
    }
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    if (cell) placeCell(cell, idx);
}

void TableView::onContainerMoved() {
    // The cells are brought up to date first, so the delegate sees those that match the new
    // offset.
    updateCells();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void TableView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        scrollToPosition(offset, 0.15f, true);
        return;
    }
    // A running automatic scroll is ended before the jump. The offset is clamped even when
    // bouncing is enabled.
    stopAutoScroll();
    moveInner(clampPosition(offset));
}

void TableView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    scrollToPosition(offset, seconds, false);
}

// --- touches ------------------------------------------------------------------------------------

TableViewCell* TableView::cellAtPoint(const Vec2& worldPoint) const {
    Vec2 p = _inner->convertToNodeSpace(worldPoint);
    for (TableViewCell* cell : _cellsUsed) {
        long idx = cell->getIdx();
        // The hit box uses the source's size, not the node's, so this needs a data source;
        // onTouchBegan checks for one.
        Size s = _dataSource->tableCellSizeForIndex(const_cast<TableView*>(this), idx);
        Vec2 o = offsetFromIndex(idx);
        if (Rect(o.x, o.y, s.width, s.height).containsPoint(p)) return cell;
    }
    return nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    _touchedCell = _dataSource ? cellAtPoint(touch->getLocation()) : nullptr;
    if (_touchedCell && _delegate) _delegate->tableCellHighlight(this, _touchedCell);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // The base class has already moved the content, which may have recycled the pressed cell;
    // recycle then cleared _touchedCell, so it is read only now.
    if (_touchedCell && touch->getLocation().distance(_pressPoint) > kScrollTakeOverDistance) {
        // A drag, not a tap.
        if (_delegate) _delegate->tableCellUnhighlight(this, _touchedCell);
        _touchedCell = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (TableViewCell* cell = _touchedCell) {
        // Cleared before the callbacks, so getTouchedCell is already null in them. A press that
        // became a drag has no cell left here and makes no tap.
        _touchedCell = nullptr;
        RefPtr<TableView> keep(this);
        if (_delegate) {
            _delegate->tableCellUnhighlight(this, cell);
            _delegate->tableCellTouched(this, cell);
        }
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (_touchedCell && _delegate) _delegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace eng::ui
