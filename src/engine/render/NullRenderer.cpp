#include "engine/render/NullRenderer.h"

#include "engine/scene/Node.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace null_renderer_detail {
// What a visit leaves behind besides the drawing: the visible nodes' children sorted by z and arrival (tests and
// the touch order walk them in that order). A transition draws its two scenes itself, so they are followed too.
void sortForDrawing(Node* node) {
    if (!node->isVisible()) return;
    node->sortAllChildren();
    for (Node* child : node->getChildren()) sortForDrawing(child);
    if (auto* transition = dynamic_cast<TransitionScene*>(node)) {
        if (Scene* out = transition->getOutScene()) sortForDrawing(out);
        if (Scene* in = transition->getInScene()) sortForDrawing(in);
    }
}
}  // namespace null_renderer_detail

void NullRenderer::drawScene(Node* scene) {
    if (!skipsUnreadFrames_ || hasScreenshotRequests()) {
        Renderer::drawScene(scene);
        return;
    }
    if (scene) null_renderer_detail::sortForDrawing(scene);
    // A skipped frame drew nothing, and says so; what was to be drawn out of sight in it goes undrawn.
    dropRehearsals();
    lastFrameStats_ = RenderStats();
}

void NullRenderer::backendDraw(const Batch& batch) {
    ++batchesSubmitted_;
    lastBlend_ = batch.blendFunc;
    lastTexture_ = batch.texture;
    lastAlphaThreshold_ = batch.alphaThreshold;
    lastVertices_.assign(batch.vertices, batch.vertices + batch.vertexCount);
}

}  // namespace engine
