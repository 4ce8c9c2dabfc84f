// Picture loading for widgets, plain and nine-sliced.
#include "engine/ui/UIPictures.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/Label.h"
#include "engine/visual/Scale9Sprite.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"

namespace eng::ui::detail {
namespace {

// Turns picture names into sprite frames and puts them on sprites, and picks fonts for labels. A
// PLIST name is looked up among the cached frames; other types load a picture through the texture
// cache and wrap the whole of it in a frame. PictureSlot keeps a plain sprite and, on request, a
// nine-sliced one under the same holder, showing one at a time. Its setUp must succeed before the
// other methods, which use the plain sprite unchecked.
SpriteFrame* frameFor(const std::string& name, TextureResType type, const char* who) {
    if (name.empty()) return nullptr;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) log("%s: no sprite frame \"%s\"", who, name.c_str());
        return frame;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) {
        log("%s: no picture \"%s\"", who, name.c_str());
        return nullptr;
    }
    Size s = texture->getContentSize();
    return SpriteFrame::createWithTexture(texture, Rect(0.f, 0.f, s.width, s.height));
}

bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    // The length check comes first, as the unsigned subtraction would wrap round for a string
    // shorter than the tail.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

} // namespace

void applyFont(Label* label, const std::string& font, float size) {
    if (!label) return;
    if (endsWith(font, ".ttf") || endsWith(font, ".otf") || endsWith(font, ".TTF")) {
        // Starts from the label's own configuration, so settings other than file and size are
        // kept.
        TTFConfig config = label->getTTFConfig();
        config.fontFilePath = font;
        config.fontSize = size;
        if (label->setTTFConfig(config)) return;
        // A font file that cannot be read: the system font instead.
    }
    label->setSystemFontName(font.empty() ? "Arial" : font);
    label->setSystemFontSize(size);
}

bool loadSpritePicture(Sprite* sprite, const std::string& name, TextureResType type, const char* who) {
    if (!sprite) return false;
    SpriteFrame* frame = frameFor(name, type, who);
    if (!frame) return false;
    sprite->setSpriteFrame(frame);
    return true;
}

bool loadScale9Picture(Scale9Sprite* sprite, const std::string& name, TextureResType type, const char* who) {
    if (!sprite) return false;
    SpriteFrame* frame = frameFor(name, type, who);
    // Also false when the sprite itself turns the frame down.
    return frame && sprite->setSpriteFrame(frame);
}

bool PictureSlot::setUp(Node* holder, int z, const char* who) {
    _holder = holder;
    _z = z;
    _who = who;
    _sprite = Sprite::create();
    if (!_sprite) return false;
    _holder->addChild(_sprite, z);
    return true;
}

bool PictureSlot::load(const std::string& name, TextureResType type) {
    SpriteFrame* frame = frameFor(name, type, _who);
    // On failure the slot keeps its old picture, name and type.
    if (!frame) return false;
    // The plain sprite gets the frame even while the nine-sliced one is shown: getNaturalSize and
    // setScale9Enabled read it from there.
    _sprite->setSpriteFrame(frame);
    if (_nine) _nine->setSpriteFrame(frame);
    _loaded = true;
    _name = name;
    _type = type;
    return true;
}

void PictureSlot::setScale9Enabled(bool enabled) {
    if (enabled == (_nine != nullptr)) return;
    if (enabled) {
        _nine = Scale9Sprite::create();
        if (!_nine) return;
        _nine->setCapInsets(_capInsets);
        if (_loaded) _nine->setSpriteFrame(_sprite->getSpriteFrame());
        _holder->addChild(_nine, _z);
    } else {
        _holder->removeChild(_nine, true);
        _nine = nullptr;
    }
    // Applies the remembered visibility again, which swaps the sprite on show. A new nine-sliced
    // sprite gets its place and size from fit.
    setVisible(_visible);
}

void PictureSlot::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    if (_nine) _nine->setCapInsets(insets);
}

Size PictureSlot::getNaturalSize() const { return _loaded ? _sprite->getContentSize() : Size(); }

Node* PictureSlot::getRenderer() const {
    return _nine ? static_cast<Node*>(_nine) : static_cast<Node*>(_sprite);
}

void PictureSlot::setVisible(bool visible) {
    _visible = visible;
    // The plain sprite stays hidden while a nine-sliced one stands in for it, or both would be
    // drawn.
    _sprite->setVisible(visible && !_nine);
    if (_nine) _nine->setVisible(visible);
}

void PictureSlot::fit(const Size& box, bool stretch) {
    const Vec2 centre(box.width * 0.5f, box.height * 0.5f);
    Size natural = getNaturalSize();
    if (_nine) {
        _nine->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _nine->setPosition(centre);
        // Takes the box as its preferred size instead of being scaled, so the borders set by the
        // cap insets are not stretched with it.
        _nine->setPreferredSize(stretch ? box : natural);
    }
    _sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _sprite->setPosition(centre);
    // An unloaded slot has a natural size of zero, which must not reach the divisions below.
    if (!stretch || natural.width <= 0.f || natural.height <= 0.f) {
        _sprite->setScale(1.f);
        return;
    }
    // A 100 by 50 picture in a 200 by 150 box gets the scales 2 and 3, so its proportions are not
    // kept.
    _sprite->setScaleX(box.width / natural.width);
    _sprite->setScaleY(box.height / natural.height);
}

} // namespace eng::ui::detail
