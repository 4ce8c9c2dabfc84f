// Loading the pictures widgets show, by file or atlas frame, plain or nine-sliced, without disturbing
// what a miss leaves shown.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Label;
class Scale9Sprite;
class Sprite;
}

namespace eng::ui::detail {

/// Shows the picture on the sprite; false, logged with `who`, when there is no such file or frame (the
/// sprite then keeps what it showed).
bool loadSpritePicture(Sprite* sprite, const std::string& name, TextureResType type, const char* who);
bool loadScale9Picture(Scale9Sprite* sprite, const std::string& name, TextureResType type, const char* who);

/// Gives the label a font by name: a .ttf/.otf file, or a system font name ("" is the default one).
void applyFont(Label* label, const std::string& font, float size);

/// One picture of a widget: a plain sprite, and a nine-slice sprite in its place while nine-slicing is on.
/// Both are children of the holder given at set-up.
class PictureSlot {
public:
    /// `z` is the local z-order within the holder.
    bool setUp(Node* holder, int z, const char* who);
    /// False (logged) when the picture is missing: the slot keeps what it showed.
    bool load(const std::string& name, TextureResType type);
    bool isLoaded() const { return _loaded; }
    const std::string& getName() const { return _name; }
    TextureResType getType() const { return _type; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _nine != nullptr; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }

    /// Centres the picture in a box; `stretch` fits it to the box, else it keeps its own size.
    void fit(const Size& box, bool stretch);
    void setVisible(bool visible);
    /// The picture's own size (zero before one is loaded).
    Size getNaturalSize() const;
    /// The node that draws it now.
    Node* getRenderer() const;
    Sprite* getSprite() const { return _sprite; }

private:
    Node* _holder = nullptr;
    int _z = 0;
    const char* _who = "Widget";
    Sprite* _sprite = nullptr;       // child of the holder
    Scale9Sprite* _nine = nullptr;   // child of the holder while nine-slicing
    bool _loaded = false;
    bool _visible = true;
    std::string _name;
    TextureResType _type = TextureResType::LOCAL;
    Rect _capInsets;
};

} // namespace eng::ui::detail
