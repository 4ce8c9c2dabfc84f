// The scene tree and the key-value store as JSON, so that a scripted run can be checked from outside.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng::desktop {

/// {"frames", "frameSize", "designSize", "visibleSize", "scene": node-or-null, "store": {key: text}}.
/// A node is {"name", "kind", "tag", "z", "x", "y", "worldX", "worldY", "width", "height", "scaleX",
/// "scaleY", "rotation", "opacity", "visible", "children": [...]}, children in drawing order; "world" is
/// the anchor point in world (design) space. Store values are given as the store's text of them.
std::string dumpStateJson();
/// Sorts the children of the nodes it visits, as drawing would.
std::string dumpNodeJson(Node* node);

/// Writes dumpStateJson() to a file (relative to the working folder), atomically; false (and a log
/// line) when it cannot.
bool writeStateJson(const std::string& path);

} // namespace eng::desktop
