// Setting the picture of a node built from a layout file, whatever picture-showing kind it is.
#pragma once

#include <string>

namespace eng {

class Node;

/// Shows the atlas frame (or, with isFile, the picture file) on the node; false when the node shows no
/// pictures or the picture cannot be found (the node then keeps what it showed).
bool applyLayoutPicture(Node* node, const std::string& name, bool isFile);

} // namespace eng
