// The UI layout pass and small look-ups over widget trees.
#pragma once

#include <string>

namespace eng {
class Node;
}

namespace eng::ui {

class Widget;

class Helper {
public:
    /// Places and sizes every node below `root`, parents before children, against its parent's content
    /// size: the layout rules a layout file gave its nodes and the percent size and position of widgets.
    static void doLayout(Node* root);
    /// The first widget of the subtree (the root included) with the name, depth first.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    /// The first widget of the subtree (the root included) with the tag, depth first.
    static Widget* seekWidgetByTag(Node* root, int tag);
};

} // namespace eng::ui
