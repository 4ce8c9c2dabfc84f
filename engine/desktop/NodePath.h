// Finding nodes by name path and the points where a finger would touch them, for scripts and tests.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng::desktop {

/// "a/b/c" from `root`: each segment names a direct child of the node reached so far or, failing that,
/// the first node of that name deeper in its subtree (so unnamed layout nodes can be skipped). Empty
/// segments are ignored. Null when a segment finds nothing or the path is empty.
Node* findNodeByPath(Node* root, const std::string& path);

/// The centre of the node's bounding box in world (design) space.
Vec2 worldCentreOf(const Node* node);

/// The node with all its ancestors visible.
bool isVisibleOnScreen(const Node* node);

} // namespace eng::desktop
