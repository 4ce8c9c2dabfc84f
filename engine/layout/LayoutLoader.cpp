// Turning checked layout documents into nodes of each kind, and timelines.
#include "engine/layout/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/ExtensionData.h"
#include "engine/layout/LayoutSpec.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/Sprite.h"

namespace eng {
namespace {

using layout::Kind;
using layout::NodeSpec;

// Runs after the kind-specific setup, so a size, anchor or position from the file wins over
// whatever that setup left; when the file omits one of these three, the node keeps what it has.
// The remaining properties are written unconditionally from the spec. For a project node this runs
// twice on the same node, first with the nested root's spec and then with the outer one: a nested
// scale of 2 under an outer scale of 1 ends as 1.
void applyCommon(Node* node, const NodeSpec& s) {
    node->setName(s.name);
    node->setTag(s.tag);
    if (s.hasSize) node->setContentSize(s.size);
    if (s.hasAnchor) node->setAnchorPoint(s.anchor);
    if (s.hasPosition) node->setPosition(s.position);
    node->setScaleX(s.scale.x);
    node->setScaleY(s.scale.y);
    node->setRotation(s.rotation);
    node->setVisible(s.visible);
    node->setCascadeOpacityEnabled(s.cascadeOpacity);
    node->setCascadeColorEnabled(s.cascadeColor);
    node->setColor(s.color);
    node->setOpacity(s.opacity);
    // The user object is touched only when there is something to store, because ensure() would
    // replace a foreign one. The text and the rule are written as a pair.
    if (s.hasCustomProperty || !s.rule.isEmpty()) {
        ExtensionData* data = ExtensionData::ensure(node);
        data->setCustomProperty(s.customProperty);
        data->setLayoutRule(s.rule);
    }
}

// Called only for nodes that pass the dynamic_cast in Builder::build. The two touch settings are
// written only when the file gives them, so each widget kind otherwise keeps the behaviour it was
// created with.
void applyWidget(ui::Widget* w, const NodeSpec& s) {
    if (s.hasTouchEnabled) w->setTouchEnabled(s.touchEnabled);
    if (s.hasSwallowTouches) w->setSwallowTouches(s.swallowTouches);
    w->setEnabled(s.enabled);
    // A disabled widget is dimmed whatever the file says about brightness: enabled false with
    // bright true gives setBright(false).
    w->setBright(s.enabled && s.bright);
}

void applyLayout(ui::Layout* l, const NodeSpec& s) {
    // The parser sets this type to 1 when the background has a "color"; otherwise colour and
    // opacity are left alone.
    if (s.backGroundColorType == 1) {
        l->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        l->setBackGroundColor(s.backGroundColor);
        l->setBackGroundColorOpacity(s.backGroundOpacity);
    }
    // Without a picture the nine-slice flag and the cap insets are skipped too, since they only
    // describe how that picture is cut.
    if (s.backGroundImage.isSet()) {
        l->setBackGroundImageScale9Enabled(s.backGroundScale9);
        if (s.hasBackGroundCapInsets) l->setBackGroundImageCapInsets(s.backGroundCapInsets);
        l->setBackGroundImage(s.backGroundImage.name,
                              s.backGroundImage.isFile ? ui::TextureResType::LOCAL : ui::TextureResType::PLIST);
    }
    l->setClippingEnabled(s.clipping);
    // The number is an index into the parser's list "stencil", "scissor", so 1 means scissor.
    // Reordering that list would swap the two here.
    l->setClippingType(s.clippingType == 1 ? ui::Layout::ClippingType::SCISSOR : ui::Layout::ClippingType::STENCIL);
}

ui::TextureResType resType(const layout::Picture& p) {
    return p.isFile ? ui::TextureResType::LOCAL : ui::TextureResType::PLIST;
}

/// A picture widget's nine-slice settings and size. One with a size from the file (or stretched) keeps
/// that size and fits its picture to it.
template <typename W> void applyPictureSize(W* w, const NodeSpec& s) {
    if (s.hasCapInsets) w->setCapInsets(s.capInsets);
    if (s.scale9) w->setScale9Enabled(true);
    // A nine-slice picture without a size in the file still turns the adaptation off, but no size
    // is set here. With a size, applyCommon later sets the same one again.
    if (s.hasSize || s.scale9) {
        w->ignoreContentAdaptWithSize(false);
        if (s.hasSize) w->setContentSize(s.size);
    }
}

Node* makeSprite(const NodeSpec& s) {
    Sprite* sprite = Sprite::create();
    if (!sprite) return nullptr;
    if (s.picture.isSet()) {
        // The same string is a path or a sprite frame name depending on isFile, so the flag has to
        // travel with the name.
        if (s.picture.isFile) {
            sprite->setTexture(s.picture.name);
        } else {
            sprite->setSpriteFrame(s.picture.name);
        }
    }
    sprite->setFlippedX(s.flippedX);
    sprite->setFlippedY(s.flippedY);
    return sprite;
}

Node* makeImageView(const NodeSpec& s) {
    ui::ImageView* v = ui::ImageView::create();
    if (!v) return nullptr;
    if (s.picture.isSet()) v->loadTexture(s.picture.name, resType(s.picture));
    // Comes after the picture is loaded, so that a size from the file is the last one set.
    applyPictureSize(v, s);
    v->setFlippedX(s.flippedX);
    v->setFlippedY(s.flippedY);
    return v;
}

Node* makeButton(const NodeSpec& s) {
    ui::Button* b = ui::Button::create();
    if (!b) return nullptr;
    if (s.picture.isSet()) b->loadTextureNormal(s.picture.name, resType(s.picture));
    if (s.pressed.isSet()) b->loadTexturePressed(s.pressed.name, resType(s.pressed));
    if (s.disabled.isSet()) b->loadTextureDisabled(s.disabled.name, resType(s.disabled));
    applyPictureSize(b, s);
    b->setPressedActionEnabled(s.pressedAction);
    b->setZoomScale(s.zoomScale);
    // The title shares the spec's text field with the text kinds. An empty "title" object still
    // counts as a title and applies the spec's initial font, size and colour.
    if (s.hasTitle) {
        b->setTitleFontName(s.titleFont);
        b->setTitleFontSize(s.titleSize);
        b->setTitleColor(s.titleColor);
        b->setTitleText(s.text);
    }
    return b;
}

Node* makeLoadingBar(const NodeSpec& s) {
    ui::LoadingBar* bar = ui::LoadingBar::create();
    if (!bar) return nullptr;
    if (s.picture.isSet()) bar->loadTexture(s.picture.name, resType(s.picture));
    applyPictureSize(bar, s);
    bar->setDirection(s.barDirection == 1 ? ui::LoadingBar::Direction::RIGHT : ui::LoadingBar::Direction::LEFT);
    bar->setPercent(s.percent);
    return bar;
}

Node* makeText(const NodeSpec& s) {
    ui::Text* t = ui::Text::create();
    if (!t) return nullptr;
    if (!s.font.empty()) t->setFontName(s.font);
    t->setFontSize(s.fontSize);
    t->setTextColor(s.textColor);
    if (s.hasOutline) t->enableOutline(s.outlineColor, s.outlineSize);
    // Both tables are indexed by the position of the word in the parser's choice lists, so their
    // order must match those lists: "right" is index 2 and gives RIGHT. The remainder keeps the
    // index within the three entries.
    static const TextHAlignment kH[] = {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT};
    static const TextVAlignment kV[] = {TextVAlignment::TOP, TextVAlignment::CENTER, TextVAlignment::BOTTOM};
    t->setTextHorizontalAlignment(kH[s.hAlign % 3]);
    t->setTextVerticalAlignment(kV[s.vAlign % 3]);
    // Shrinking is passed on only together with an area size; "shrinkToFit" without "areaSize" has
    // no effect.
    if (s.hasAreaSize) {
        t->setShrinkToFit(s.shrinkToFit);
        t->setTextAreaSize(s.areaSize);
    }
    t->setString(s.text);
    return t;
}

Node* makeParticles(const NodeSpec& s, const std::string& file) {
    if (ParticleSystem* p = ParticleSystemQuad::create(s.file)) return p;
    // A missing design leaves a still emitter in its place, so that the layout keeps its nodes.
    log("LayoutLoader: %s: particle design \"%s\" is unusable; its node stays empty", file.c_str(), s.file.c_str());
    ParticleSystem* still = ParticleSystemQuad::create();
    // Even the empty emitter may fail to be created; the null then goes up and build() gives up
    // the whole tree.
    if (still) still->stopSystem();
    return still;
}

// Walks a checked spec tree depth first: create() makes the node for its kind, the apply functions
// set the shared properties, then the children are built and attached. A null at any level is
// passed straight up, so the caller gets a whole tree or none. Nested layouts are already folded
// into the spec by the parser, and _file serves only to name the document in log lines.
class Builder {
public:
    explicit Builder(std::string file) : _file(std::move(file)) {}

    Node* build(const NodeSpec& s) {
        Node* node = create(s);
        if (!node) return nullptr;
        applyCommon(node, s);
        if (auto* w = dynamic_cast<ui::Widget*>(node)) applyWidget(w, s);
        // For a project node create() has already built the nested root with its children, and
        // `node` is that root. Going through s.children here would build it a second time and add
        // it beneath itself.
        if (s.kind != Kind::PROJECT_NODE) {
            // The static cast holds because create() returns a ui::PageView for exactly this kind.
            auto* pages = s.kind == Kind::PAGE_VIEW ? static_cast<ui::PageView*>(node) : nullptr;
            for (const NodeSpec& child : s.children) {
                Node* c = build(child);
                if (!c) return nullptr;
                if (pages) {
                    // The parser has already refused such pages by their kind; this tests the node
                    // actually built, since a Widget pointer is needed. Pages follow the order of
                    // the file, and their zOrder is not used.
                    auto* page = dynamic_cast<ui::Widget*>(c);
                    if (!page) {
                        log("LayoutLoader: %s: a page of a PageView must be a widget kind", _file.c_str());
                        return nullptr;
                    }
                    pages->addPage(page);
                } else {
                    // For a nested layout this is the project node's own zOrder; the one on the
                    // nested root is not used.
                    node->addChild(c, child.zOrder);
                }
            }
        }
        return node;
    }

private:
    Node* create(const NodeSpec& s) {
        switch (s.kind) {
        case Kind::NODE: return Node::create();
        case Kind::SPRITE: return makeSprite(s);
        case Kind::IMAGE_VIEW: return makeImageView(s);
        case Kind::BUTTON: return makeButton(s);
        case Kind::LOADING_BAR: return makeLoadingBar(s);
        case Kind::TEXT: return makeText(s);
        case Kind::PARTICLE_SYSTEM: return makeParticles(s, _file);
        case Kind::TEXT_BMFONT: return ui::TextBMFont::create(s.text, s.font);
        case Kind::TEXT_ATLAS: return ui::TextAtlas::create(s.text, s.font, s.itemWidth, s.itemHeight, s.startChar);
        case Kind::SCROLL_VIEW: {
            ui::ScrollView* v = ui::ScrollView::create();
            if (!v) return nullptr;
            applyLayout(v, s);
            // Ordered like the parser's words "none", "vertical", "horizontal", "both", so index 2
            // is HORIZONTAL. The mask keeps the index within the four entries.
            static const ui::ScrollView::Direction kDirections[] = {
                ui::ScrollView::Direction::NONE, ui::ScrollView::Direction::VERTICAL,
                ui::ScrollView::Direction::HORIZONTAL, ui::ScrollView::Direction::BOTH};
            v->setDirection(kDirections[s.scrollDirection & 3]);
            v->setBounceEnabled(s.bounce);
            // applyCommon sets this size again later, but the view should already have it when the
            // inner container is sized.
            if (s.hasSize) v->setContentSize(s.size);
            if (s.hasInnerSize) v->setInnerContainerSize(s.innerSize);
            return v;
        }
        case Kind::PAGE_VIEW: {
            ui::PageView* v = ui::PageView::create();
            if (v) applyLayout(v, s);
            return v;
        }
        case Kind::LAYOUT: {
            ui::Layout* l = ui::Layout::create();
            if (l) applyLayout(l, s);
            return l;
        }
        case Kind::PROJECT_NODE: {
            // The nested file's root stands in the node's place, with this node's own properties on top.
            if (s.children.empty()) return nullptr;
            // Goes through build() and not create(), so the nested root gets its own properties
            // and children first. The outer build() call then continues with this same node and
            // applies the project node's values over them.
            return build(s.children.front());
        }
        }
        return nullptr;
    }

    std::string _file;
};

Node* buildDocument(const uint8_t* bytes, size_t size, const std::string& name) {
    layout::Document doc;
    // The timeline is checked too: a file damaged anywhere builds nothing.
    if (!layout::parseDocument(bytes, size, name, layout::ParseOptions{}, doc)) return nullptr;
    Builder builder(name.empty() ? "(bytes)" : name);
    return builder.build(doc.root);
}

} // namespace

Node* LayoutLoader::createNode(const std::string& filename) {
    Data data = FileUtils::getInstance()->getDataFromFile(filename);
    if (data.isNull()) {
        log("LayoutLoader: %s: the file cannot be read", filename.c_str());
        return nullptr;
    }
    return buildDocument(data.getBytes(), data.getSize(), filename);
}

Node* LayoutLoader::createNode(const Data& data, const std::string& nameForLog) {
    return buildDocument(data.getBytes(), data.getSize(), nameForLog);
}

Node* LayoutLoader::createNodeWithVisibleSize(const std::string& filename) {
    Node* node = createNode(filename);
    if (node) {
        // The size must be set before the layout pass, because margins and percentages of the
        // children are worked out from their parent's size.
        node->setContentSize(Director::getInstance()->getVisibleSize());
        ui::Helper::doLayout(node);
    }
    return node;
}

ActionTimeline* LayoutLoader::createTimeline(const std::string& filename) {
    Data data = FileUtils::getInstance()->getDataFromFile(filename);
    if (data.isNull()) {
        log("LayoutLoader: %s: the file cannot be read", filename.c_str());
        return nullptr;
    }
    return createTimeline(data, filename);
}

ActionTimeline* LayoutLoader::createTimeline(const Data& data, const std::string& nameForLog) {
    layout::Document doc;
    layout::ParseOptions options;
    // The node tree is skipped entirely, so nested layouts are not opened and a fault among the
    // nodes does not stop the timeline from loading.
    options.nodes = false;
    if (!layout::parseDocument(data.getBytes(), data.getSize(), nameForLog, options, doc)) return nullptr;
    // A document without a "timeline" member parses successfully and leaves this pointer null, so
    // null here is not a failure.
    if (!doc.timeline) return ActionTimeline::create(std::make_shared<timeline::TimelineData>());
    return ActionTimeline::create(std::move(doc.timeline));
}

} // namespace eng
