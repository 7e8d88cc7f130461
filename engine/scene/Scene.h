// Scene: the root of one screen's tree; its size is the window's, anchored at its centre.
// Depends on scene/Node.
#pragma once

#include "engine/scene/Node.h"

namespace fl {

class Scene : public Node {
public:
    static Scene* create() { return createAutoreleased<Scene>(); }
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

} // namespace fl
