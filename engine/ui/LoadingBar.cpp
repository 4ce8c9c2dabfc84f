// Loading bars: the picture's texture rectangle cut to the percentage.
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/ui/UIPictures.h"
#include "engine/visual/Scale9Sprite.h"
#include "engine/visual/Sprite.h"

namespace eng::ui {

// Shows a fraction of one picture by cutting, squeezing or resizing its renderer. Loading records
// the picture's full texture rectangle, its rotation and its natural size, and the setters store
// their value and lead to updateBar. That method works out anchor, position and scale afresh from
// the stored state on each run. A nine-slice renderer, while there is one, is drawn in place of
// the plain sprite, which stays loaded but hidden.
LoadingBar* LoadingBar::create() { return createAndInit<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    return create(name, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    return createAndInit<LoadingBar>(name, type, percent);
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _renderer = Sprite::create();
    if (!_renderer) return false;
    addRendererChild(_renderer);
    return true;
}

bool LoadingBar::init(const std::string& name, TextureResType type, float percent) {
    if (!init()) return false;
    loadTexture(name, type);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) { loadPicture(name, type); }

bool LoadingBar::loadPicture(const std::string& name, TextureResType type) {
    // A failed load returns before the recorded rectangle and size are replaced.
    if (!detail::loadSpritePicture(_renderer, name, type, "LoadingBar")) return false;
    _loaded = true;
    if (_scale9) detail::loadScale9Picture(_scale9, name, type, "LoadingBar");
    // Taken straight after loading, before updateBar cuts the sprite's rectangle. Later cuts start
    // from this copy, so they do not add up.
    _fullRect = _renderer->getTextureRect();
    _rotated = _renderer->isTextureRectRotated();
    _naturalSize = _renderer->getContentSize();
    updateContentSizeWithRenderer();
    return true;
}

void LoadingBar::setPercent(float percent) {
    percent = std::clamp(percent, 0.f, 100.f);
    if (percent == _percent) return;
    _percent = percent;
    updateBar();
}

void LoadingBar::setDirection(Direction direction) {
    if (direction == _direction) return;
    _direction = direction;
    updateBar();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    if (enabled && !_scale9) {
        _scale9 = Scale9Sprite::create();
        if (_scale9) {
            _scale9->setCapInsets(_capInsets);
            // This class keeps no picture name, so a nine-slice made after loading gets its frame
            // from the sprite.
            if (_loaded) _scale9->setSpriteFrame(_renderer->getSpriteFrame());
            addRendererChild(_scale9);
        }
    } else if (!enabled && _scale9) {
        removeRendererChild(_scale9);
        _scale9 = nullptr;
    }
    // A nine-sliced bar is fitted to the content size, so natural sizing goes off. Disabling
    // nine-slicing does not turn it back on.
    if (enabled) _ignoreSize = false;
    onSizeChanged();
}

void LoadingBar::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    if (_scale9) _scale9->setCapInsets(insets);
    onSizeChanged();
}

Node* LoadingBar::getVirtualRenderer() { return _scale9 ? static_cast<Node*>(_scale9) : _renderer; }

Size LoadingBar::getVirtualRendererSize() const { return _naturalSize; }

void LoadingBar::onSizeChanged() { updateBar(); }

void LoadingBar::updateBar() {
    if (!_renderer || !_loaded) return;
    const float f = _percent / 100.f;
    const bool left = _direction == Direction::LEFT;
    _renderer->setVisible(!_scale9);
    if (_scale9) {
        // Anchored at the edge the bar fills from, so a change of width moves only the other end.
        _scale9->setAnchorPoint(left ? Vec2::ANCHOR_MIDDLE_LEFT : Vec2::ANCHOR_MIDDLE_RIGHT);
        _scale9->setPosition(Vec2(left ? 0.f : _contentSize.width, _contentSize.height * 0.5f));
        _scale9->setPreferredSize(Size(_contentSize.width * f, _contentSize.height));
        _scale9->setVisible(f > 0.f);
        return;
    }
    _renderer->setAnchorPoint(left ? Vec2::ANCHOR_MIDDLE_LEFT : Vec2::ANCHOR_MIDDLE_RIGHT);
    _renderer->setPosition(Vec2(left ? 0.f : _contentSize.width, _contentSize.height * 0.5f));
    // Content 200 wide over a picture 100 wide gives 2. The width test also keeps an empty picture
    // from dividing by zero.
    float stretchX = _ignoreSize || _naturalSize.width <= 0.f ? 1.f : _contentSize.width / _naturalSize.width;
    float stretchY = _ignoreSize || _naturalSize.height <= 0.f ? 1.f : _contentSize.height / _naturalSize.height;
    if (_rotated) {
        // A frame turned in its atlas: squeezing keeps the right part of the picture in view.
        _renderer->setScaleX(stretchX * f);
        _renderer->setScaleY(stretchY);
        return;
    }
    Rect cut = _fullRect;
    cut.size.width = _fullRect.size.width * f;
    // RIGHT keeps the far end of the picture: a rectangle at x 10, 200 wide, at 25 percent is cut
    // to 50 and starts at 160.
    if (!left) cut.origin.x = _fullRect.getMaxX() - cut.size.width;
    // The size shrinks with the cut, so the scales below need no percentage.
    _renderer->setTextureRect(cut, false, Size(_naturalSize.width * f, _naturalSize.height));
    _renderer->setScaleX(stretchX);
    _renderer->setScaleY(stretchY);
}

} // namespace eng::ui
