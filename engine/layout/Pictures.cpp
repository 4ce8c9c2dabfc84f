// Picture changes for the node kinds that show one.
#include "engine/layout/Pictures.h"

#include "engine/ui/Widget.h"

namespace eng {

bool applyLayoutPicture(Node* node, const std::string& name, bool isFile) {
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        return widget->loadPicture(name, isFile ? ui::TextureResType::LOCAL : ui::TextureResType::PLIST);
    }
    return false;
}

} // namespace eng
