// Attaching layout extension data to nodes through their user object.
#include "engine/layout/ExtensionData.h"

#include "engine/scene/Node.h"

namespace eng {

// Gives null for a null node, for a node without a user object and for one whose user object is of
// another type.
ExtensionData* ExtensionData::of(const Node* node) {
    return node ? dynamic_cast<ExtensionData*>(node->getUserObject()) : nullptr;
}

ExtensionData* ExtensionData::ensure(Node* node) {
    if (!node) return nullptr;
    if (ExtensionData* data = of(node)) return data;
    ExtensionData* data = create();
    node->setUserObject(data);
    return data;
}

const std::string& getCustomProperty(const Node* node) {
    // Static, so the returned reference stays valid when there is no data to refer to.
    static const std::string kEmpty;
    ExtensionData* data = ExtensionData::of(node);
    return data ? data->getCustomProperty() : kEmpty;
}

} // namespace eng
