// A scroll view that lays out fixed-size items in a grid: a vertical list of columns or a horizontal strip of rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"

namespace eng {
class Sprite;
}
class QZScrollItem;

/// Vertical grids fill rows of `colNum` items from the top; horizontal strips fill columns of `rowNum`
/// items from the left. Each line may have a background stripe from a sprite frame. Items and stripes
/// live in the inner container (items at z-order 1, above the stripes).
class QZScrollView : public eng::ui::ScrollView {
public:
    /// Vertical, bouncing, without a scroll bar.
    QZScrollView();
    ~QZScrollView() override;

    static QZScrollView* create();
    /// The view's size and the size of every item.
    static QZScrollView* create(eng::Size viewSize, eng::Size itemSize);
    bool init() override;
    bool init(eng::Size viewSize, eng::Size itemSize);

    std::string getDescription() const override { return "QZScrollView"; }

    /// Also pauses (hidden) or resumes (shown) the touches of every item's children.
    void setVisible(bool visible) override;

    /// Direction and item count; `perLine` items per row (vertical: columns, spaced `spacing` apart
    /// vertically) or per column (horizontal: rows, spaced horizontally); sizes the inner container.
    /// Any other direction stores nothing more and sizes nothing.
    void initData(Direction direction, int perLine, float spacing, int count);
    void initDataV(int columns, float spacing, int count);
    void initDataH(int rows, float spacing, int count);

    /// Puts the item in the next free cell, tells it the view's area and adds it.
    void addItem(QZScrollItem* item);
    /// The centre of cell `index` in the inner container.
    eng::Vec2 getItemPos(int index) const;
    /// Takes the item at that list position out of the list (and off its parent when `remove` is set);
    /// an index outside the list changes nothing.
    void lessItem(int index, bool remove);
    /// Lays the visible items over consecutive cells in list order, sizes the inner container for them
    /// and builds the background stripes again.
    void refresh();
    /// Sizes the inner container for `count` items.
    void setInnerSize(int count);
    /// Stores the frame name and, when it is not empty, adds one stripe per line of the item count.
    void addItemBgWithSpriteFrameName(std::string frameName);
    void removeAllItemBgs();
    /// Items and stripes leave their parents; both lists are emptied.
    void removeAllItems();
    int getVisibleItemSize() const;
    /// Exchange sort: every pair (earlier p, later q) for which cmp(p, q) holds changes places; then
    /// refresh. With a less-than comparison the items end in descending order.
    void sort(const std::function<bool(eng::Ref*, eng::Ref*)>& cmp);

    int getItemNum() const { return _itemNum; }
    void setItemNum(int n) { _itemNum = n; }
    int getRowNum() const { return _rowNum; }
    void setRowNum(int n) { _rowNum = n; }
    int getColNum() const { return _colNum; }
    void setColNum(int n) { _colNum = n; }
    float getIntervalY() const { return _intervalY; }
    void setIntervalY(float v) { _intervalY = v; }
    float getIntervalX() const { return _intervalX; }
    void setIntervalX(float v) { _intervalX = v; }
    eng::Size getItemSize() const { return _itemSize; }
    void setItemSize(eng::Size size) { _itemSize = size; }
    const std::string& getItemBgFile() const { return _itemBgFile; }
    void setItemBgFile(const std::string& name) { _itemBgFile = name; }
    std::vector<QZScrollItem*> getItems() const;
    const std::vector<eng::Sprite*>& getItemBgs() const { return _itemBgs; }

private:
    /// Items per line, never below 1 (a grid of no columns would divide by zero).
    int columns() const;
    int rows() const;
    /// Lines needed for n items.
    static int linesFor(int n, int perLine);

    int _itemNum = 0;
    int _rowNum = 1;
    int _colNum = 1;
    float _intervalY = 0.f;
    float _intervalX = 0.f;
    eng::Size _itemSize;
    std::string _itemBgFile;
    std::vector<QZScrollItem*> _items;    // retained
    std::vector<eng::Sprite*> _itemBgs;   // retained
};
