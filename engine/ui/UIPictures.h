// Loading the pictures widgets show, by file or atlas frame, without disturbing what a miss leaves shown.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui::detail {

/// Shows the picture on the sprite; false, logged with `who`, when there is no such file or frame (the
/// sprite then keeps what it showed).
bool loadSpritePicture(Sprite* sprite, const std::string& name, TextureResType type, const char* who);

} // namespace eng::ui::detail
