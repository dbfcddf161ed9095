#pragma once
// Where nodes draw. The Director hands the running scene to drawScene once a frame; backends (OpenGL, null)
// derive from this class. Nodes receive the renderer in visit/draw and submit their geometry to it.
namespace engine {

class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Clears the target, visits the scene, flushes the batches and presents the frame.
    virtual void drawScene(Node* scene) = 0;
};

}  // namespace engine
