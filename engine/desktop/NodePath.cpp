// Finding nodes by name path and the points where a finger would touch them, for scripts and tests.
#include "engine/desktop/NodePath.h"

namespace eng::desktop {

// Resolves name paths to nodes and gives the point to touch. The path is walked segment by
// segment, going down from the node found last, with a direct child winning over a deeper node of
// the same name.
Node* findNodeByPath(Node* root, const std::string& path) {
    if (!root) return nullptr;
    Node* current = root;
    bool any = false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string segment = path.substr(start, slash - start);
        start = slash + 1;
        if (segment.empty()) continue;
        any = true;
        Node* next = current->getChildByName(segment);
        if (!next) next = current->findDescendantByName(segment);
        if (!next) return nullptr;
        current = next;
    }
    // A path such as "" or "//" has no segment and gives null, not the root.
    return any ? current : nullptr;
}

Vec2 worldCentreOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    const Vec2 centre(box.origin.x + box.size.width / 2.f, box.origin.y + box.size.height / 2.f);
    // The box is in the parent's space, so the parent converts its centre; a node without a parent
    // is taken to be in world space already.
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(centre) : centre;
}

bool isVisibleOnScreen(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

} // namespace eng::desktop
