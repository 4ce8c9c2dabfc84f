// The root of a node tree the director runs; it covers the visible area.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getDescription() const override;
};

} // namespace eng
