// A full-screen node that screens and dialogs are built on.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getDescription() const override;
};

} // namespace eng
