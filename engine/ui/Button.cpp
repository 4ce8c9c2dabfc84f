// Buttons: the picture for each state and the zoom while pressed.
#include "engine/ui/Button.h"

#include "engine/action/ActionInterval.h"
#include "engine/visual/Label.h"
#include "engine/visual/Sprite.h"

namespace eng::ui {

// Shows one of three picture slots according to the button's state, with the normal picture
// standing in for a missing pressed or disabled one. The slots and the title label hang under one
// holder node, so zooming the holder scales them together without touching the button's own scale.
// Loading a picture or changing the size leads to onSizeChanged, which centres the holder, refits
// the slots and refreshes the title. init must build the holder and slots before any picture is
// loaded.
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
    if (!_holder || !_normal.setUp(_holder, 0, "Button") || !_pressed.setUp(_holder, 0, "Button") ||
        !_disabled.setUp(_holder, 0, "Button"))
        return false;
    _holder->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _holder->setCascadeColorEnabled(true);
    _holder->setCascadeOpacityEnabled(true);
    addRendererChild(_holder);
    showOnly(&_normal);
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
    // An empty name skips the slot, so a button can be created with just a normal picture; a
    // failed load leaves the layout untouched.
    if (name.empty() || !_normal.load(name, type)) return;
    updateContentSizeWithRenderer();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (name.empty() || !_pressed.load(name, type)) return;
    // Refitting is enough here: getVirtualRendererSize reads the normal picture alone, so this one
    // has no say in the button's size.
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (name.empty() || !_disabled.load(name, type)) return;
    onSizeChanged();
}

bool Button::loadPicture(const std::string& name, TextureResType type) {
    if (!_normal.load(name, type)) return false;
    updateContentSizeWithRenderer();
    return true;
}

void Button::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    for (detail::PictureSlot* slot : {&_normal, &_pressed, &_disabled}) slot->setScale9Enabled(enabled);
    if (enabled) _ignoreSize = false;
    // The state's picture stays the one shown.
    if (!_bright) {
        // This branch also stops the zoom and resets the scale; the two below only pick the
        // picture, so a zoom in progress carries on.
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        showOnly(_pressed.isLoaded() ? &_pressed : &_normal);
    } else {
        showOnly(&_normal);
    }
    onSizeChanged();
}

void Button::setCapInsets(const Rect& insets) {
    for (detail::PictureSlot* slot : {&_normal, &_pressed, &_disabled}) slot->setCapInsets(insets);
    onSizeChanged();
}

Node* Button::getVirtualRenderer() {
    if (!_bright) return (_disabled.isLoaded() ? _disabled : _normal).getRenderer();
    if (_brightStyle == BrightStyle::HIGHLIGHT && _pressed.isLoaded()) return _pressed.getRenderer();
    return _normal.getRenderer();
}

// Measured from the normal picture in every state, so pressing or disabling the button does not
// change its natural size. Without a normal picture the custom size stands in.
Size Button::getVirtualRendererSize() const {
    if (_normal.isLoaded()) return _normal.getNaturalSize();
    return _customSize;
}

void Button::showOnly(detail::PictureSlot* shown) {
    _normal.setVisible(shown == &_normal);
    _pressed.setVisible(shown == &_pressed);
    _disabled.setVisible(shown == &_disabled);
}

void Button::zoomTo(float scale) {
    // Stopping comes before the comparison: if a release arrives while the press zoom is still at
    // scale 1, the target already matches and the early return must not leave that zoom running.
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
    showOnly(&_normal);
    if (_pressedActionEnabled) {
        zoomTo(1.f);
    } else {
        _holder->stopActionByTag(kZoomActionTag);
        _holder->setScale(1.f);
    }
}

void Button::onPressStateChangedToPressed() {
    showOnly(_pressed.isLoaded() ? &_pressed : &_normal);
    // _zoomScale is the growth added to 1, not the final scale: 0.1 zooms the holder to 1.1.
    if (_pressedActionEnabled) zoomTo(1.f + _zoomScale);
}

void Button::onPressStateChangedToDisabled() {
    showOnly(_disabled.isLoaded() ? &_disabled : &_normal);
    // Snaps back even when the press zoom is enabled, so a button disabled in mid-press does not
    // stay enlarged.
    _holder->stopActionByTag(kZoomActionTag);
    _holder->setScale(1.f);
}

void Button::onSizeChanged() {
    if (!_holder) return;
    _holder->setContentSize(_contentSize);
    // The holder's anchor is its middle, so half the size centres it and zooming grows evenly to
    // all sides: a 200 by 80 button puts it at (100, 40).
    _holder->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
    for (detail::PictureSlot* slot : {&_normal, &_pressed, &_disabled}) slot->fit(_contentSize, !_ignoreSize);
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

void Button::updateTitle() {
    // The label is made only once there is text. When it exists, empty text still passes through,
    // so that the old title gets cleared.
    if (!_holder || (_titleText.empty() && !_title)) return;
    if (!_title) {
        _title = Label::create();
        if (!_title) return;
        _title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _holder->addChild(_title, 1);
    }
    // Every setting is applied again on each call, so a colour or font chosen before the first
    // text takes effect when the label is created.
    detail::applyFont(_title, _titleFontName, _titleFontSize);
    _title->setTextColor(Color4B(_titleColor));
    _title->setString(_titleText);
    _title->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
}

} // namespace eng::ui
