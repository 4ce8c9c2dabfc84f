// Picture widgets.
#include "engine/ui/ImageView.h"

#include "engine/ui/UIPictures.h"
#include "engine/visual/Sprite.h"

namespace eng::ui {

ImageView* ImageView::create() { return createAndInit<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    return createAndInit<ImageView>(name, type);
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _renderer = Sprite::create();
    if (!_renderer) return false;
    addRendererChild(_renderer);
    return true;
}

bool ImageView::init(const std::string& name, TextureResType type) {
    if (!init()) return false;
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) { loadPicture(name, type); }

bool ImageView::loadPicture(const std::string& name, TextureResType type) {
    if (!detail::loadSpritePicture(_renderer, name, type, "ImageView")) return false;
    _textureFile = name;
    _textureType = type;
    updateContentSizeWithRenderer();
    return true;
}

void ImageView::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    if (enabled) _ignoreSize = false;
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    onSizeChanged();
}

void ImageView::setFlippedX(bool flipped) { _renderer->setFlippedX(flipped); }

void ImageView::setFlippedY(bool flipped) { _renderer->setFlippedY(flipped); }

Node* ImageView::getVirtualRenderer() { return _renderer; }

Size ImageView::getVirtualRendererSize() const { return _renderer ? _renderer->getContentSize() : Size(); }

void ImageView::onSizeChanged() {
    if (!_renderer) return;
    _renderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _renderer->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
    Size natural = _renderer->getContentSize();
    if (_ignoreSize || natural.width <= 0.f || natural.height <= 0.f) {
        _renderer->setScale(1.f);
        return;
    }
    // Stretched to the widget's size.
    _renderer->setScaleX(_contentSize.width / natural.width);
    _renderer->setScaleY(_contentSize.height / natural.height);
}

} // namespace eng::ui
