// A progress bar widget: its picture cut to a percentage, from the left or from the right.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Scale9Sprite;
class Sprite;
}

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0.f);
    static LoadingBar* create(const std::string& name, TextureResType type, float percent = 0.f);
    bool init() override;
    bool init(const std::string& name, TextureResType type, float percent);

    std::string getDescription() const override { return "LoadingBar"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadPicture(const std::string& name, TextureResType type) override;
    /// Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    /// LEFT fills from the left edge, RIGHT from the right edge. A nine-sliced bar keeps its ends and
    /// grows its middle; a plain one shows the part of its picture the percentage reaches.
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

protected:
    void onSizeChanged() override;
    void updateBar();

    Sprite* _renderer = nullptr;        // a renderer child
    Scale9Sprite* _scale9 = nullptr;    // a renderer child in the sprite's place while nine-slicing
    bool _loaded = false;
    Rect _fullRect;               // the picture's texture rectangle at 100 percent
    bool _rotated = false;
    Size _naturalSize;
    float _percent = 100.f;
    Direction _direction = Direction::LEFT;
    bool _scale9Enabled = false;
    Rect _capInsets;
};

} // namespace eng::ui
