// Layout backgrounds and clipping.
#include "engine/ui/Layout.h"

#include <algorithm>

namespace eng::ui {

Layout* Layout::create() { return createAndInit<Layout>(); }

Layout::~Layout() = default;

bool Layout::init() {
    if (!Widget::init()) return false;
    // Containers keep the size they are given and sit by their lower-left corner.
    _ignoreSize = false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    _colorType = type;
    updateBackGroundColor();
}

void Layout::setBackGroundColor(const Color3B& color) {
    _backGroundColor = color;
    updateBackGroundColor();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _backGroundColorOpacity = opacity;
    updateBackGroundColor();
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    _backGroundImageName = name;
    _backGroundImageType = type;
    updateBackGroundImage();
}

void Layout::removeBackGroundImage() {
    _backGroundImageName.clear();
    updateBackGroundImage();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    _backGroundScale9 = enabled;
    updateBackGroundImage();
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    _backGroundCapInsets = insets;
    updateBackGroundImage();
}

void Layout::updateBackGroundColor() {}

void Layout::updateBackGroundImage() {}

void Layout::onSizeChanged() {
    updateBackGroundColor();
    updateBackGroundImage();
}

void Layout::setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }

Rect Layout::getClippingRect() const {
    // The world box of the layout (its axis-aligned bounds when turned).
    Rect box = getNodeToWorldTransform().applyToRect(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* outer = dynamic_cast<const Layout*>(n);
        if (!outer || !outer->isClippingEnabled()) continue;
        Rect o = outer->getClippingRect();
        float x0 = std::max(box.getMinX(), o.getMinX()), y0 = std::max(box.getMinY(), o.getMinY());
        float x1 = std::min(box.getMaxX(), o.getMaxX()), y1 = std::min(box.getMaxY(), o.getMaxY());
        box = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
        break;  // the outer one already includes its own outer clips
    }
    return box;
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    Widget::visit(renderer, parentToWorld);
}

} // namespace eng::ui
