#pragma once
// The root of what is on screen. The Director runs one Scene at a time and keeps covered ones on its stack;
// game code builds a Scene, adds its layers and hands it to the Director (runWithScene, pushScene,
// replaceScene). A scene fills the window, sits at its bottom-left corner and ignores its anchor point for
// position (scaling and rotation still pivot on its centre).
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // A scene of the given size instead of the window's.
    static Scene* createWithSize(const Size& size);
    bool init() override;
    virtual bool initWithSize(const Size& size);

protected:
    Scene() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
};

}  // namespace engine
