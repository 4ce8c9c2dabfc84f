// Page views: the strip of pages and turning by drag or by code.
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

// Lays pages side by side in the scroll view's inner container and shows one by shifting the
// container a whole number of view widths. The page list gives the order and holds a reference to
// each page. One index names the page shown or being turned to, another the page before the turn,
// and a turn is reported when they differ as scrolling stops. Adding, removing and resizing all go
// through layoutPages.
PageView* PageView::create() { return createAndInit<PageView>(); }

PageView::~PageView() {
    // Gives back the references taken in insertPage.
    for (Widget* page : _pageList) page->release();
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    ScrollView::setDirection(Direction::HORIZONTAL);
    return true;
}

Widget* PageView::getItem(int index) const {
    return index >= 0 && index < static_cast<int>(_pageList.size()) ? _pageList[static_cast<size_t>(index)] : nullptr;
}

void PageView::addPage(Widget* page) { insertPage(page, static_cast<int>(_pageList.size())); }

void PageView::insertPage(Widget* page, int index) {
    // Null and pages already in the strip are ignored, so no page is listed or retained twice.
    if (!page || std::find(_pageList.begin(), _pageList.end(), page) != _pageList.end()) return;
    index = std::clamp(index, 0, static_cast<int>(_pageList.size()));
    page->retain();
    _pageList.insert(_pageList.begin() + index, page);
    ScrollView::addChild(page);
    if (_currentPage < 0) {
        _currentPage = 0;
    } else if (index <= _currentPage && _pageList.size() > 1) {
        ++_currentPage;  // the page shown stays the page shown
    }
    // Both indices move together, so a shift of places is not reported as a turn.
    _pageBeforeTurn = _currentPage;
    layoutPages();
}

void PageView::removePage(Widget* page) {
    auto it = std::find(_pageList.begin(), _pageList.end(), page);
    if (it == _pageList.end()) return;
    removePageAtIndex(static_cast<int>(it - _pageList.begin()));
}

void PageView::removePageAtIndex(int index) {
    Widget* page = getItem(index);
    if (!page) return;
    _pageList.erase(_pageList.begin() + index);
    // The page may have been moved to another parent meanwhile. The list's reference keeps it
    // alive until the release below.
    if (page->getParent() == _inner) ScrollView::removeChild(page, true);
    page->release();
    if (_pageList.empty()) {
        _currentPage = -1;
    } else if (index < _currentPage || _currentPage >= static_cast<int>(_pageList.size())) {
        // With three pages and page 2 shown, removing page 0 or page 2 gives 1. Removing page 1
        // while it is shown keeps 1, now the following page.
        --_currentPage;
    }
    _pageBeforeTurn = _currentPage;
    layoutPages();
}

void PageView::removeAllPages() {
    while (!_pageList.empty()) removePageAtIndex(static_cast<int>(_pageList.size()) - 1);
}

void PageView::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_pageList.begin(), _pageList.end(), child);
    if (it != _pageList.end()) {
        // Pages go through the list so that it never keeps a removed one; they are cleaned up
        // whatever the cleanup argument says.
        removePageAtIndex(static_cast<int>(it - _pageList.begin()));
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
    removeAllPages();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::layoutPages() {
    if (!_inner) return;
    const Size view = _contentSize;
    for (size_t i = 0; i < _pageList.size(); ++i) {
        Widget* page = _pageList[i];
        page->setContentSize(view);
        const Vec2& a = page->getAnchorPoint();
        // For a view 480 wide, page 2 with anchor 0.5 stands at 480 * 2.5 = 1200.
        page->setPosition(Vec2(view.width * (static_cast<float>(i) + a.x), view.height * a.y));
    }
    _inner->setContentSize(Size(view.width * std::max<size_t>(1, _pageList.size()), view.height));
    // A running scroll aims at a position worked out from the old layout.
    stopAutoScroll();
    moveInner(Vec2(-view.width * std::max(0, _currentPage), 0.f));
}

void PageView::setCurrentPageIndex(int index) {
    if (_pageList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_pageList.size()) - 1);
    stopAutoScroll();
    _currentPage = index;
    // Equal indices keep this from being reported as a turn.
    _pageBeforeTurn = index;
    moveInner(Vec2(-_contentSize.width * static_cast<float>(index), 0.f));
}

void PageView::scrollToPage(int index) { scrollToPage(index, kTurnDuration); }

void PageView::scrollToPage(int index, float seconds) {
    if (_pageList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_pageList.size()) - 1);
    // A turn redirected on its way keeps its first starting page: going from 0 to 1 and back to 0
    // before arriving reports nothing. The flag must be read before startAutoScroll resets it.
    if (!_autoScrolling) _pageBeforeTurn = _currentPage;
    _currentPage = index;
    startAutoScroll(Vec2(-_contentSize.width * static_cast<float>(index), 0.f), seconds, true);
}

void PageView::handleRelease(Touch*) {
    if (!_pressed) return;
    _pressed = false;
    bool dragged = _dragging;
    _dragging = false;
    if (!dragged || _pageList.empty() || _contentSize.width <= 0.f) return;
    // How far the strip was dragged away from the current page decides where it goes.
    float moved = -_inner->getPositionX() - _contentSize.width * static_cast<float>(_currentPage);
    float threshold = _threshold > 0.f ? _threshold : _contentSize.width * 0.25f;
    int target = _currentPage;
    if (moved > threshold) target = _currentPage + 1;
    if (moved < -threshold) target = _currentPage - 1;
    // With width 480, page 1 shown and the container at -620, the drag is 140, over the threshold
    // of 120, so page 2 is next. A shorter drag returns to page 1, and scrollToPage clamps targets
    // beyond either end.
    scrollToPage(target);
}

void PageView::onScrollStopped() {
    if (_pageBeforeTurn == _currentPage) return;
    // Updated before the callback, which may itself start another turn.
    _pageBeforeTurn = _currentPage;
    if (_pageCallback) {
        auto callback = _pageCallback;
        callback(this, EventType::TURNING);
    }
}

} // namespace eng::ui
