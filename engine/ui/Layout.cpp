// Layout backgrounds and clipping.
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/visual/DrawSupport.h"
#include "engine/visual/Sprite.h"

namespace eng::ui {

// Gives a container its background and its clipping. The colour setters only store values, which
// draw reads each time, while the picture setters all end in updateBackGroundImage, which builds,
// reloads or drops the picture to match the stored settings. When clipping is on, visit draws the
// layout's box as a stencil around its normal drawing.
Layout* Layout::create() { return createAndInit<Layout>(); }

Layout::~Layout() = default;

bool Layout::init() {
    if (!Widget::init()) return false;
    // Containers keep the size they are given and sit by their lower-left corner.
    _ignoreSize = false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    _colorType = type;
}

void Layout::setBackGroundColor(const Color3B& color) {
    _backGroundColor = color;
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _backGroundColorOpacity = opacity;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    _backGroundImageName = name;
    _backGroundImageType = type;
    updateBackGroundImage();
}

void Layout::removeBackGroundImage() {
    _backGroundImageName.clear();
    updateBackGroundImage();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    _backGroundScale9 = enabled;
    updateBackGroundImage();
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    _backGroundCapInsets = insets;
    updateBackGroundImage();
}

// May be called after any change to the settings: the holder is made on first need, and the
// picture is loaded only when its name or type differs from what the slot holds.
void Layout::updateBackGroundImage() {
    if (_backGroundImageName.empty()) {
        if (_imageHolder) removeRendererChild(_imageHolder);
        _imageHolder = nullptr;
        // The slot was set up under the holder just removed, so it is reset along with it and set
        // up afresh for the next picture.
        _image = detail::PictureSlot();
        return;
    }
    if (!_imageHolder) {
        _imageHolder = Node::create();
        if (!_imageHolder || !_image.setUp(_imageHolder, 0, "Layout")) return;
        _imageHolder->setCascadeColorEnabled(true);
        _imageHolder->setCascadeOpacityEnabled(true);
        // Named, so that in a scroll view the inner container stays the one unnamed child that a name
        // path's empty segment ("list//item") reaches.
        _imageHolder->setName("__background");
        addRendererChild(_imageHolder, 1);
    }
    _image.setCapInsets(_backGroundCapInsets);
    _image.setScale9Enabled(_backGroundScale9);
    if (_image.getName() != _backGroundImageName || _image.getType() != _backGroundImageType) {
        if (!_image.load(_backGroundImageName, _backGroundImageType)) {
            _backGroundImageName = _image.getName();  // what stays shown
            // With no earlier picture to fall back on, the background is removed. That call comes
            // back here with an empty name and ends in the first branch, so it goes only one level
            // deep.
            if (!_image.isLoaded()) {
                removeBackGroundImage();
                return;
            }
        }
    }
    fitBackGroundImage();
}

void Layout::fitBackGroundImage() {
    if (!_imageHolder) return;
    _imageHolder->setContentSize(_contentSize);
    // A nine-sliced background fills the layout; a plain one keeps its own size, centred.
    _image.fit(_contentSize, _backGroundScale9);
}

void Layout::onSizeChanged() { fitBackGroundImage(); }

// Each corner is transformed on its own, so a turned layout gets a turned box. Both the background
// colour and the clip stencil are drawn this way.
void Layout::drawBox(Renderer* renderer, const AffineTransform& t, const Color4B& color) {
    Quad q;
    const float w = _contentSize.width, h = _contentSize.height;
    q.bl.position = t.apply(Vec2(0.f, 0.f));
    q.br.position = t.apply(Vec2(w, 0.f));
    q.tl.position = t.apply(Vec2(0.f, h));
    q.tr.position = t.apply(Vec2(w, h));
    q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
    Renderer::DrawState state;
    state.program = draw::builtIn(GLProgram::SHADER_NAME_POSITION_COLOR);
    state.node = this;
    renderer->addQuads(state, &q, 1);
}

void Layout::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || _colorType != BackGroundColorType::SOLID) return;
    const Color3B& tint = getDisplayedColor();
    // The two opacities multiply: 128 for the background and 128 displayed give about 0.25.
    float a = _backGroundColorOpacity / 255.f * getDisplayedOpacity() / 255.f;
    Color4F c(_backGroundColor.r / 255.f * tint.r / 255.f, _backGroundColor.g / 255.f * tint.g / 255.f,
              _backGroundColor.b / 255.f * tint.b / 255.f, a);
    drawBox(renderer, nodeToWorld, draw::premultiplied(c));
}

void Layout::setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }

Rect Layout::getClippingRect() const {
    // The world box of the layout (its axis-aligned bounds when turned).
    Rect box = getNodeToWorldTransform().applyToRect(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
    // Climbs to the nearest clipping ancestor and intersects with its rectangle, which that call
    // has worked out in the same way.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* outer = dynamic_cast<const Layout*>(n);
        if (!outer || !outer->isClippingEnabled()) continue;
        Rect o = outer->getClippingRect();
        float x0 = std::max(box.getMinX(), o.getMinX()), y0 = std::max(box.getMinY(), o.getMinY());
        float x1 = std::min(box.getMaxX(), o.getMaxX()), y1 = std::min(box.getMaxY(), o.getMaxY());
        // A box spanning 0 to 100 inside an outer one spanning 60 to 200 leaves 60 to 100, so 40
        // wide. Boxes that do not meet would give a negative size, hence the limit at 0.
        box = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
        break;  // the outer one already includes its own outer clips
    }
    return box;
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!_visible) return;
    // A layout with no width or height takes the unclipped path, so its children are still drawn.
    if (!_clippingEnabled || !renderer || _contentSize.width <= 0.f || _contentSize.height <= 0.f) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    // The layout's box is the stencil (for both clipping types: a scissor is the same rectangle).
    renderer->beginClip(this, 1.f, false);
    // What is drawn before clipStencilDone forms the stencil. The layout's own transform is
    // multiplied in here because drawBox expects node-to-world, while Widget::visit is given the
    // parent's transform.
    drawBox(renderer, parentToWorld * getNodeToParentTransform(), Color4B::WHITE);
    renderer->clipStencilDone(this);
    Widget::visit(renderer, parentToWorld);
    // Closes the clip opened above, so that nodes drawn after this layout are not cut by its box.
    renderer->endClip(this);
}

} // namespace eng::ui
