// Picture loading for widgets.
#include "engine/ui/UIPictures.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"

namespace eng::ui::detail {

bool loadSpritePicture(Sprite* sprite, const std::string& name, TextureResType type, const char* who) {
    if (!sprite || name.empty()) return false;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            log("%s: no sprite frame \"%s\"", who, name.c_str());
            return false;
        }
        sprite->setSpriteFrame(frame);
        return true;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) {
        log("%s: no picture \"%s\"", who, name.c_str());
        return false;
    }
    sprite->setTexture(texture);
    Size s = texture->getContentSize();
    sprite->setTextureRect(Rect(0.f, 0.f, s.width, s.height));
    return true;
}

} // namespace eng::ui::detail
