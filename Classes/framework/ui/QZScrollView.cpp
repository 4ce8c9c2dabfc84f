// Grid layout, background stripes, sorting and hiding of the grid scroll view.
#include "framework/ui/QZScrollView.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/visual/Sprite.h"
#include "framework/ui/QZScrollItem.h"

// Places retained items in a grid inside the scroll view's inner container and draws optional
// stripes behind the lines. initData stores the direction, the items per line and the spacing,
// then sizes the container; addItem gives each new item the cell after the last one. Vertical
// positions are measured down from the container's top, so the container has to be sized before
// anything is placed. After items are hidden, taken out or reordered, refresh repeats the whole
// sequence: size, positions, stripes.
QZScrollView::QZScrollView() {
    _direction = Direction::VERTICAL;
    _bounceEnabled = true;
    _scrollBarEnabled = false;
}

QZScrollView::~QZScrollView() {
    // Drops the list's own reference from addItem; the one held by the parent node is separate.
    for (QZScrollItem* item : _items) item->release();
    for (eng::Sprite* bg : _itemBgs) bg->release();
}

QZScrollView* QZScrollView::create() { return eng::createAndInit<QZScrollView>(); }

QZScrollView* QZScrollView::create(eng::Size viewSize, eng::Size itemSize) {
    return eng::createAndInit<QZScrollView>(viewSize, itemSize);
}

bool QZScrollView::init() { return ScrollView::init(); }

bool QZScrollView::init(eng::Size viewSize, eng::Size itemSize) {
    if (!init()) return false;
    setContentSize(viewSize);
    _itemSize = itemSize;
    return true;
}

void QZScrollView::setVisible(bool visible) {
    ScrollView::setVisible(visible);
    for (QZScrollItem* item : _items) item->setPauseTouch(!visible);
}

// initData stores perLine unchanged, so the lower bound is applied here at each read.
int QZScrollView::columns() const { return std::max(1, _colNum); }
int QZScrollView::rows() const { return std::max(1, _rowNum); }
// Rounds up, so 7 items at 3 per line give (7 + 2) / 3 = 3 lines.
int QZScrollView::linesFor(int n, int perLine) { return n <= 0 ? 0 : (n + perLine - 1) / perLine; }

void QZScrollView::initData(Direction direction, int perLine, float spacing, int count) {
    setDirection(direction);
    _itemNum = count;
    if (perLine < 1) eng::log("QZScrollView: %d items per line counts as 1", perLine);
    if (direction == Direction::VERTICAL) {
        _colNum = perLine;
        _intervalY = spacing;
    } else if (direction == Direction::HORIZONTAL) {
        _rowNum = perLine;
        _intervalX = spacing;
    } else {
        return;
    }
    setInnerSize(count);
}

void QZScrollView::initDataV(int columns, float spacing, int count) {
    initData(Direction::VERTICAL, columns, spacing, count);
}

void QZScrollView::initDataH(int rows, float spacing, int count) {
    initData(Direction::HORIZONTAL, rows, spacing, count);
}

void QZScrollView::setInnerSize(int count) {
    const eng::Size view = getContentSize();
    if (_direction == Direction::VERTICAL) {
        // Every line carries a full interval: 3 lines of height 100 with spacing 10 take 330.
        // Cells are centred in their line, which leaves half an interval above the first and below
        // the last.
        float height = float(linesFor(count, columns())) * (_itemSize.height + _intervalY);
        setInnerContainerSize(eng::Size(view.width, height));
    } else if (_direction == Direction::HORIZONTAL) {
        float width = float(linesFor(count, rows())) * (_itemSize.width + _intervalX);
        setInnerContainerSize(eng::Size(width, view.height));
    }
}

eng::Vec2 QZScrollView::getItemPos(int index) const {
    const eng::Size view = getContentSize();
    if (_direction == Direction::VERTICAL) {
        int cols = columns();
        // Splits the width into 2 * cols halves and takes the odd ones: 600 wide with 3 columns
        // gives x of 100, 300 and 500.
        float x = view.width / float(2 * cols) * float(2 * (index % cols) + 1);
        // With 3 columns, index 4 is in row 1; at a container height of 330 and lines of 110, y is
        // 330 - 1.5 * 110 = 165.
        float y = getInnerContainerSize().height - (float(index / cols) + 0.5f) * (_itemSize.height + _intervalY);
        return eng::Vec2(x, y);
    }
    if (_direction == Direction::HORIZONTAL) {
        int rowCount = rows();
        float x = (float(index / rowCount) + 0.5f) * (_itemSize.width + _intervalX);
        // Within a column the first item is the lowest, as y grows upward: 400 high with 2 rows
        // gives 100, then 300.
        float y = view.height / float(2 * rowCount) * float(2 * (index % rowCount) + 1);
        return eng::Vec2(x, y);
    }
    return eng::Vec2::ZERO;
}

void QZScrollView::addItem(QZScrollItem* item) {
    if (!item) {
        eng::log("QZScrollView::addItem: no item");
        return;
    }
    // The list size before the push is the new item's index. Hidden items count here too, until
    // refresh closes the gaps.
    item->setPosition(getItemPos(int(_items.size())));
    item->setDataByView(this);
    addChild(item, 1);
    item->retain();
    _items.push_back(item);
}

void QZScrollView::lessItem(int index, bool remove) {
    if (index < 0 || size_t(index) >= _items.size()) return;
    QZScrollItem* item = _items[size_t(index)];
    // Leaves the list first and is released last, since that release may destroy it. The other
    // items keep their places until refresh.
    _items.erase(_items.begin() + index);
    if (remove) item->removeFromParent();
    item->release();
}

void QZScrollView::refresh() {
    // Sized first: the cells are placed from the top of the inner container.
    setInnerSize(getVisibleItemSize());
    int cell = 0;
    for (QZScrollItem* item : _items) {
        if (!item->isVisible()) continue;
        // Only visible items use up a cell, so visible, hidden, visible take cells 0 and 1 without
        // a gap.
        item->setPosition(getItemPos(cell++));
    }
    // The next call only appends stripes, so the old ones must go first.
    removeAllItemBgs();
    addItemBgWithSpriteFrameName(_itemBgFile);
}

void QZScrollView::addItemBgWithSpriteFrameName(std::string frameName) {
    _itemBgFile = std::move(frameName);
    if (_itemBgFile.empty()) return;
    const eng::Size view = getContentSize();
    if (_direction == Direction::VERTICAL) {
        int lines = linesFor(_itemNum, columns());
        float innerHeight = getInnerContainerSize().height;
        for (int k = 0; k < lines; ++k) {
            eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName(_itemBgFile);
            // One missing frame ends the loop; stripes already added stay.
            if (!bg) return;
            bg->setPosition(view.width * 0.5f, innerHeight - (float(k) + 0.5f) * (_itemSize.height + _intervalY));
            addChild(bg);
            bg->retain();
            _itemBgs.push_back(bg);
        }
    } else if (_direction == Direction::HORIZONTAL) {
        int lines = linesFor(_itemNum, rows());
        for (int k = 0; k < lines; ++k) {
            eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName(_itemBgFile);
            if (!bg) return;
            bg->setPosition((float(k) + 0.5f) * (_itemSize.width + _intervalX), view.height * 0.5f);
            addChild(bg);
            bg->retain();
            _itemBgs.push_back(bg);
        }
    }
}

void QZScrollView::removeAllItemBgs() {
    std::vector<eng::Sprite*> bgs;
    // Emptying the member list first means that code run by the removals never sees a stripe that
    // is about to be released.
    bgs.swap(_itemBgs);
    for (eng::Sprite* bg : bgs) {
        bg->removeFromParent();
        bg->release();
    }
}

void QZScrollView::removeAllItems() {
    std::vector<QZScrollItem*> items;
    items.swap(_items);
    for (QZScrollItem* item : items) {
        item->removeFromParent();
        item->release();
    }
    removeAllItemBgs();
}

int QZScrollView::getVisibleItemSize() const {
    return int(std::count_if(_items.begin(), _items.end(), [](const QZScrollItem* i) { return i->isVisible(); }));
}

void QZScrollView::sort(const std::function<bool(eng::Ref*, eng::Ref*)>& cmp) {
    if (cmp) {
        // Example with less-than on 2, 3, 1: 2 and 3 change places, no other pair does, and the
        // result is 3, 2, 1. Without a comparison only the refresh happens.
        for (size_t p = 0; p < _items.size(); ++p)
            for (size_t q = p + 1; q < _items.size(); ++q)
                if (cmp(_items[p], _items[q])) std::swap(_items[p], _items[q]);
    }
    refresh();
}

std::vector<QZScrollItem*> QZScrollView::getItems() const { return _items; }
