// Buttons: the picture for each state and the zoom while pressed.
#include "engine/ui/Button.h"

#include "engine/action/ActionInterval.h"
#include "engine/ui/UIPictures.h"
#include "engine/visual/Sprite.h"

namespace eng::ui {

Button* Button::create() { return createAndInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return createAndInit<Button>(normal, pressed, disabled, type);
}

Button::~Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _holder = Node::create();
    _normal = Sprite::create();
    _pressed = Sprite::create();
    _disabled = Sprite::create();
    if (!_holder || !_normal || !_pressed || !_disabled) return false;
    _holder->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _holder->setCascadeColorEnabled(true);
    _holder->setCascadeOpacityEnabled(true);
    _holder->addChild(_normal);
    _holder->addChild(_pressed);
    _holder->addChild(_disabled);
    addRendererChild(_holder);
    showOnly(_normal);
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (name.empty() || !detail::loadSpritePicture(_normal, name, type, "Button")) return;
    _normalLoaded = true;
    updateContentSizeWithRenderer();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (name.empty() || !detail::loadSpritePicture(_pressed, name, type, "Button")) return;
    _pressedLoaded = true;
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (name.empty() || !detail::loadSpritePicture(_disabled, name, type, "Button")) return;
    _disabledLoaded = true;
    onSizeChanged();
}

bool Button::loadPicture(const std::string& name, TextureResType type) {
    if (!detail::loadSpritePicture(_normal, name, type, "Button")) return false;
    _normalLoaded = true;
    updateContentSizeWithRenderer();
    return true;
}

void Button::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    if (enabled) _ignoreSize = false;
    onSizeChanged();
}

void Button::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    onSizeChanged();
}

Node* Button::getVirtualRenderer() {
    if (!_bright) return _disabledLoaded ? _disabled : _normal;
    if (_brightStyle == BrightStyle::HIGHLIGHT && _pressedLoaded) return _pressed;
    return _normal;
}

Size Button::getVirtualRendererSize() const {
    if (_normalLoaded) return _normal->getContentSize();
    return _customSize;
}

void Button::showOnly(Sprite* shown) {
    _normal->setVisible(shown == _normal);
    _pressed->setVisible(shown == _pressed);
    _disabled->setVisible(shown == _disabled);
}

void Button::zoomTo(float scale) {
    _holder->stopActionByTag(kZoomActionTag);
    if (_holder->getScaleX() == scale && _holder->getScaleY() == scale) return;
    Action* zoom = ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    _holder->runAction(zoom);
}

void Button::setPressedActionEnabled(bool enabled) {
    _pressedActionEnabled = enabled;
    if (!enabled) {
        _holder->stopActionByTag(kZoomActionTag);
        _holder->setScale(1.f);
    }
}

void Button::onPressStateChangedToNormal() {
    showOnly(_normal);
    if (_pressedActionEnabled) {
        zoomTo(1.f);
    } else {
        _holder->stopActionByTag(kZoomActionTag);
        _holder->setScale(1.f);
    }
}

void Button::onPressStateChangedToPressed() {
    showOnly(_pressedLoaded ? _pressed : _normal);
    if (_pressedActionEnabled) zoomTo(1.f + _zoomScale);
}

void Button::onPressStateChangedToDisabled() {
    showOnly(_disabledLoaded ? _disabled : _normal);
    _holder->stopActionByTag(kZoomActionTag);
    _holder->setScale(1.f);
}

void Button::fitPicture(Sprite* sprite, bool loaded) {
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
    Size natural = sprite->getContentSize();
    if (!loaded || _ignoreSize || natural.width <= 0.f || natural.height <= 0.f) {
        sprite->setScale(1.f);
        return;
    }
    sprite->setScaleX(_contentSize.width / natural.width);
    sprite->setScaleY(_contentSize.height / natural.height);
}

void Button::onSizeChanged() {
    if (!_holder) return;
    _holder->setContentSize(_contentSize);
    _holder->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
    fitPicture(_normal, _normalLoaded);
    fitPicture(_pressed, _pressedLoaded);
    fitPicture(_disabled, _disabledLoaded);
    updateTitle();
}

void Button::setTitleText(const std::string& text) {
    _titleText = text;
    updateTitle();
}

void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    updateTitle();
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    updateTitle();
}

void Button::setTitleFontName(const std::string& name) {
    _titleFontName = name;
    updateTitle();
}

void Button::updateTitle() {}

} // namespace eng::ui
