// A layout file once read and checked: the node tree as plain values, before any node is built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/layout/ExtensionData.h"
#include "engine/layout/TimelineData.h"

namespace eng::layout {

enum class Kind {
    NODE, SPRITE, IMAGE_VIEW, BUTTON, TEXT, TEXT_BMFONT, TEXT_ATLAS, LOADING_BAR, LAYOUT, SCROLL_VIEW,
    PAGE_VIEW, PARTICLE_SYSTEM, PROJECT_NODE,
};

bool kindFromName(const std::string& name, Kind& out);
const char* kindName(Kind kind);

struct Picture {
    std::string name;  // atlas frame name, or file
    bool isFile = false;
    bool isSet() const { return !name.empty(); }
};

struct NodeSpec {
    Kind kind = Kind::NODE;
    std::string name;
    int tag = -1;
    int zOrder = 0;

    bool hasPosition = false;
    Vec2 position;
    bool hasAnchor = false;
    Vec2 anchor;
    bool hasSize = false;
    Size size;
    Vec2 scale{1.f, 1.f};
    float rotation = 0.f;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
    // Every node of a layout passes its opacity and colour on unless the file says otherwise, so that
    // fading or tinting a layout's root reaches the whole tree.
    bool hasCascadeOpacity = false, cascadeOpacity = true;
    bool hasCascadeColor = false, cascadeColor = true;
    bool flippedX = false, flippedY = false;

    bool hasCustomProperty = false;
    std::string customProperty;
    LayoutRule rule;

    // widgets
    bool hasTouchEnabled = false, touchEnabled = false;
    bool hasSwallowTouches = false, swallowTouches = true;
    bool enabled = true;
    bool bright = true;

    // pictures: Sprite, ImageView, LoadingBar (picture); Button (normal, pressed, disabled)
    Picture picture, pressed, disabled;
    bool scale9 = false;
    bool hasCapInsets = false;
    Rect capInsets;

    // texts: Text, TextBMFont, TextAtlas, Button title
    std::string text;
    std::string font;      // Text: font name or file; TextBMFont: .fnt file; TextAtlas: character map picture
    float fontSize = 20.f;
    Color4B textColor = Color4B::WHITE;
    bool hasOutline = false;
    Color4B outlineColor = Color4B::BLACK;
    int outlineSize = 1;
    bool hasAreaSize = false;
    Size areaSize;
    int hAlign = 0;  // 0 left, 1 centre, 2 right
    int vAlign = 0;  // 0 top, 1 centre, 2 bottom
    bool shrinkToFit = false;
    int itemWidth = 0, itemHeight = 0;  // TextAtlas
    std::string startChar;              // TextAtlas: one character

    // Button
    bool pressedAction = true;
    float zoomScale = 0.1f;
    std::string titleFont;
    float titleSize = 20.f;
    Color3B titleColor = Color3B::WHITE;
    bool hasTitle = false;

    // LoadingBar
    float percent = 100.f;
    int barDirection = 0;  // 0 from the left, 1 from the right

    // Layout, ScrollView, PageView
    int backGroundColorType = 0;  // 0 none, 1 solid
    Color3B backGroundColor = Color3B::WHITE;
    uint8_t backGroundOpacity = 255;
    Picture backGroundImage;
    bool backGroundScale9 = false;
    bool hasBackGroundCapInsets = false;
    Rect backGroundCapInsets;
    bool clipping = false;
    int clippingType = 0;  // 0 stencil, 1 scissor

    // ScrollView
    int scrollDirection = 1;  // 0 none, 1 vertical, 2 horizontal, 3 both
    bool hasInnerSize = false;
    Size innerSize;
    bool bounce = true;

    // ParticleSystem, ProjectNode
    std::string file;

    std::vector<NodeSpec> children;  // for a ProjectNode: the nested file's root, alone
};

/// What the loader keeps of a file: its tree and, when it has one, its timeline.
struct Document {
    NodeSpec root;
    std::shared_ptr<timeline::TimelineData> timeline;  // null when the file has none
    size_t nodeCount = 0;
};

/// Limits past which a file counts as damaged.
inline constexpr int kMaxDepth = 64;            // node nesting, nested files included
inline constexpr int kMaxNestedFiles = 8;       // nested layout files within each other
inline constexpr size_t kMaxNodes = 20000;      // nodes of one tree, nested files included
inline constexpr int kMaxFrames = 1000000;      // last frame index of a timeline
inline constexpr size_t kMaxKeyframes = 200000; // keyframes of one timeline

struct ParseOptions {
    bool nodes = true;     // read the node tree (and the nested files)
    bool timeline = true;  // read the timeline
};

/// Reads and checks a whole document. On failure logs one line naming the file and the fault, and
/// answers false. `fileName` is used for the log and to detect nested files that include themselves.
bool parseDocument(const uint8_t* bytes, size_t size, const std::string& fileName, const ParseOptions& options,
                   Document& out);

} // namespace eng::layout
