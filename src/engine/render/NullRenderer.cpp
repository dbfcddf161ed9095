#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::backendDraw(const Batch& batch) {
    ++batchesSubmitted_;
    lastBlend_ = batch.blendFunc;
    lastTexture_ = batch.texture;
    lastAlphaThreshold_ = batch.alphaThreshold;
    lastVertices_.assign(batch.vertices, batch.vertices + batch.vertexCount);
}

}  // namespace engine
