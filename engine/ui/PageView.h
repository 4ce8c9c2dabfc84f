// A horizontal strip of pages, each as large as the view, that the finger or code turns one at a time.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng::ui {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref* sender, EventType type)>;

    /// Seconds a page turn takes.
    static constexpr float kTurnDuration = 0.3f;

    static PageView* create();
    bool init() override;
    ~PageView() override;

    std::string getDescription() const override { return "PageView"; }
    /// Pages lie side by side: only horizontal turning.
    void setDirection(Direction) override { ScrollView::setDirection(Direction::HORIZONTAL); }

    /// The page takes the view's size and the next place in the strip.
    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Widget*>& getPages() const { return _pageList; }
    const std::vector<Widget*>& getItems() const { return _pageList; }
    Widget* getItem(int index) const;
    size_t getPageCount() const { return _pageList.size(); }

    /// The page shown (or being turned to); -1 without pages.
    int getCurrentPageIndex() const { return _currentPage; }
    /// Shows the page at once (no turning event).
    void setCurrentPageIndex(int index);
    /// Turns to the page; the turning event follows when it is reached, if it is another page.
    void scrollToPage(int index);
    void scrollToPage(int index, float seconds);
    void scrollToItem(int index) { scrollToPage(index); }

    /// A drag longer than this (points) turns the page; 0 (the default) means a quarter of the width.
    void setCustomScrollThreshold(float threshold) { _threshold = threshold; }
    float getCustomScrollThreshold() const { return _threshold; }

    void addEventListener(const ccPageViewCallback& callback) { _pageCallback = callback; }
    using ScrollView::addEventListener;

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    void onSizeChanged() override;
    void handleRelease(Touch* touch) override;
    void onScrollStopped() override;
    void layoutPages();

    std::vector<Widget*> _pageList;  // each retained
    int _currentPage = -1;
    int _pageBeforeTurn = -1;
    float _threshold = 0.f;
    ccPageViewCallback _pageCallback;
};

} // namespace eng::ui
