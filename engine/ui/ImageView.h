// A picture widget: a file or an atlas frame, at its own size or stretched (or nine-sliced) to the widget's.
#pragma once

#include <string>

#include "engine/ui/UIPictures.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& name, TextureResType type);

    std::string getDescription() const override { return "ImageView"; }

    /// Shows the picture; a missing one is logged and the widget keeps what it showed.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadPicture(const std::string& name, TextureResType type) override;
    const std::string& getTextureFile() const { return _picture.getName(); }
    TextureResType getTextureType() const { return _picture.getType(); }

    /// Nine-slicing: the corners keep their size when the widget is larger than the picture.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _picture.isScale9Enabled(); }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _picture.getCapInsets(); }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);

    /// The sprite (or nine-slice sprite) that draws the picture.
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

protected:
    void onSizeChanged() override;

    Node* _holder = nullptr;  // a renderer child holding the picture
    detail::PictureSlot _picture;
    bool _flippedX = false, _flippedY = false;
};

} // namespace eng::ui
