// The layout pass: layout-file rules and widget percentages applied from the root down.
#include "engine/ui/Helper.h"

#include <cmath>

#include "engine/layout/ExtensionData.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

// Lays out a node tree from the root down. For each child, a widget first applies its own percent
// size and position, then a layout-file rule, if it has one, is applied on top, and only then are
// the child's own children placed against its new size. The look-ups by name and by tag share one
// depth-first search.
void applyRule(Node* node, const LayoutRule& rule, const Size& parent) {
    Size size = node->getContentSize();
    if (rule.usePercentWidth) size.width = parent.width * rule.percentSize.x;
    if (rule.usePercentHeight) size.height = parent.height * rule.percentSize.y;
    // An unset margin is NaN, and stretching needs both sides. With a parent 400 wide, left 30 and
    // right 50, the width becomes 320; margins wider than the parent give 0.
    if (rule.stretchWidth && !std::isnan(rule.left) && !std::isnan(rule.right))
        size.width = std::fmax(0.f, parent.width - rule.left - rule.right);
    if (rule.stretchHeight && !std::isnan(rule.top) && !std::isnan(rule.bottom))
        size.height = std::fmax(0.f, parent.height - rule.top - rule.bottom);
    if (size != node->getContentSize()) node->setContentSize(size);

    Vec2 pos = node->getPosition();
    if (rule.usePercentPosition) {
        pos = Vec2(parent.width * rule.percentPosition.x, parent.height * rule.percentPosition.y);
    }
    // Margins place the node's scaled box; the anchor decides where the position sits within it.
    const Size& s = node->getContentSize();
    float w = s.width * std::fabs(node->getScaleX());
    float h = s.height * std::fabs(node->getScaleY());
    const Vec2& a = node->getAnchorPoint();
    // A margin replaces the percent position on its axis, and left wins over right. With a parent
    // 400 wide, right 20, a box 100 wide and anchor 0.5, x is 400 - 20 - 50 = 330.
    if (!std::isnan(rule.left)) {
        pos.x = rule.left + a.x * w;
    } else if (!std::isnan(rule.right)) {
        pos.x = parent.width - rule.right - (1.f - a.x) * w;
    }
    if (!std::isnan(rule.bottom)) {
        pos.y = rule.bottom + a.y * h;
    } else if (!std::isnan(rule.top)) {
        pos.y = parent.height - rule.top - (1.f - a.y) * h;
    }
    if (pos != node->getPosition()) node->setPosition(pos);
}

void layoutChildren(Node* parent, int depth) {
    // Layout files cannot nest deeper than the loader allows; this guards trees built by hand.
    if (depth > 512) return;
    const Size parentSize = parent->getContentSize();
    auto* parentWidget = dynamic_cast<Widget*>(parent);
    for (Node* child : parent->getChildren()) {
        // Renderer children belong to the widget's own drawing, and the widget places them itself.
        if (parentWidget && parentWidget->isRendererChild(child)) continue;
        if (auto* w = dynamic_cast<Widget*>(child)) w->updateSizeAndPosition(parentSize);
        if (ExtensionData* data = ExtensionData::of(child); data && !data->getLayoutRule().isEmpty())
            applyRule(child, data->getLayoutRule(), parentSize);
        layoutChildren(child, depth + 1);
    }
    // A scroll view's content lives in its inner container, laid out against the container's size.
    if (auto* scroll = dynamic_cast<ScrollView*>(parent)) layoutChildren(scroll->getInnerContainer(), depth + 1);
}

// A node is tested before its children, so a match higher on a branch wins over one below it.
// Plain nodes are searched through but never returned.
template <typename Pred> Widget* seek(Node* node, const Pred& pred, int depth) {
    if (!node || depth > 512) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(node); w && pred(w)) return w;
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, pred, depth + 1)) return found;
    }
    return nullptr;
}

} // namespace

void Helper::doLayout(Node* root) {
    if (root) layoutChildren(root, 0);
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return seek(root, [&](Widget* w) { return w->getName() == name; }, 0);
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return seek(root, [&](Widget* w) { return w->getTag() == tag; }, 0);
}

} // namespace eng::ui
