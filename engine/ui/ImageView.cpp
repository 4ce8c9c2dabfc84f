// Picture widgets.
#include "engine/ui/ImageView.h"

#include "engine/visual/Sprite.h"

namespace eng::ui {

// Shows one picture slot inside a holder node, which is the widget's renderer child. Loading a
// picture lets the widget update its size from the picture, and each size change fits the picture
// again. While _ignoreSize is set the picture is not stretched to the widget.
ImageView* ImageView::create() { return createAndInit<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    return createAndInit<ImageView>(name, type);
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _holder = Node::create();
    if (!_holder || !_picture.setUp(_holder, 0, "ImageView")) return false;
    _holder->setCascadeColorEnabled(true);
    _holder->setCascadeOpacityEnabled(true);
    addRendererChild(_holder);
    return true;
}

bool ImageView::init(const std::string& name, TextureResType type) {
    if (!init()) return false;
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) { loadPicture(name, type); }

bool ImageView::loadPicture(const std::string& name, TextureResType type) {
    // A failed load returns before the size is touched.
    if (!_picture.load(name, type)) return false;
    updateContentSizeWithRenderer();
    return true;
}

void ImageView::setScale9Enabled(bool enabled) {
    _picture.setScale9Enabled(enabled);
    // Nine-slicing needs the widget's own size to count. Turning it off does not set _ignoreSize
    // again, so a plain picture is then stretched to the widget.
    if (enabled) _ignoreSize = false;
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& insets) {
    _picture.setCapInsets(insets);
    onSizeChanged();
}

void ImageView::setFlippedX(bool flipped) {
    _flippedX = flipped;
    _picture.getSprite()->setFlippedX(flipped);
}

void ImageView::setFlippedY(bool flipped) {
    _flippedY = flipped;
    _picture.getSprite()->setFlippedY(flipped);
}

Node* ImageView::getVirtualRenderer() { return _picture.getRenderer(); }

Size ImageView::getVirtualRendererSize() const { return _picture.getNaturalSize(); }

void ImageView::onSizeChanged() {
    if (!_holder) return;
    _holder->setContentSize(_contentSize);
    _picture.fit(_contentSize, !_ignoreSize);
}

} // namespace eng::ui
