// Picture changes for the node kinds that show one.
#include "engine/layout/Pictures.h"

#include "engine/ui/UIPictures.h"
#include "engine/ui/Widget.h"
#include "engine/visual/Sprite.h"

namespace eng {

// Picks a file or atlas source from isFile, then tries the node as a widget, which loads the
// picture itself, then as a sprite; another kind, or null, answers false.
bool applyLayoutPicture(Node* node, const std::string& name, bool isFile) {
    const ui::TextureResType type = isFile ? ui::TextureResType::LOCAL : ui::TextureResType::PLIST;
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) return widget->loadPicture(name, type);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) return ui::detail::loadSpritePicture(sprite, name, type, "Timeline");
    return false;
}

} // namespace eng
