// What a layout file attaches to a node beyond its own properties: the editor's custom string and the rule
// by which the layout pass places and sizes the node inside its parent.
#pragma once

#include <cmath>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Node;

/// Placement of a node relative to its parent's content size, applied by ui::Helper::doLayout.
/// Unset margins are NaN. Sizes are applied before positions, so a stretched node is placed by its new size.
struct LayoutRule {
    bool usePercentPosition = false;
    Vec2 percentPosition;            // fraction of the parent's size
    bool usePercentWidth = false;
    bool usePercentHeight = false;
    Vec2 percentSize;                // fraction of the parent's size
    float left = NAN, right = NAN, top = NAN, bottom = NAN;  // distances of the node's box from the parent's edges
    bool stretchWidth = false;       // with left and right: width = parent width - left - right
    bool stretchHeight = false;      // with top and bottom: height = parent height - top - bottom

    bool isEmpty() const {
        return !usePercentPosition && !usePercentWidth && !usePercentHeight && std::isnan(left) &&
               std::isnan(right) && std::isnan(top) && std::isnan(bottom);
    }
};

/// Held as the node's user object, so any kind of node can carry it.
class ExtensionData : public Ref {
public:
    static ExtensionData* create() { return createAndInit<ExtensionData>(); }
    bool init() { return true; }

    /// The data of a node, or null when it has none.
    static ExtensionData* of(const Node* node);
    /// The data of a node, attached first when it has none (a foreign user object is replaced).
    static ExtensionData* ensure(Node* node);

    /// Free text the layout editor lets an author put on a node; the game keys its strings with it.
    const std::string& getCustomProperty() const { return _customProperty; }
    void setCustomProperty(const std::string& text) { _customProperty = text; }

    const LayoutRule& getLayoutRule() const { return _rule; }
    void setLayoutRule(const LayoutRule& rule) { _rule = rule; }

private:
    std::string _customProperty;
    LayoutRule _rule;
};

/// The custom property of a node ("" when it has none).
const std::string& getCustomProperty(const Node* node);

} // namespace eng
