#pragma once
// A full-window container node: scenes are built from layers (the counter, the kitchen, popups). A layer
// takes the window's size, sits at its bottom-left corner and ignores its anchor point for position, while
// scaling and rotation pivot on its centre (a popup layer scaled in grows from the middle of the screen).
// Input is wired through event listeners on the Director's dispatcher, not through the layer itself.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
};

}  // namespace engine
