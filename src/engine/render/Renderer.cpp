/*
 * Gathers a frame's triangles into batches and hands them, with the scissor, stencil and target
 * state they need, to the backend functions a subclass supplies. drawScene opens a frame, visits
 * the node tree, draws the queued rehearsals and closes the frame. Geometry collects in shared
 * vertex and index buffers until the texture or blend changes. State calls flush first, because a
 * batch is drawn under whatever state the backend holds at that moment. Scissor, stencil, target
 * and global Z levels are stacks, so pushes and pops must pair within a frame; endFrame closes
 * what is still open.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

const BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{blend::ONE, blend::ONE};

namespace renderer_detail {
Renderer* g_currentRenderer = nullptr;
constexpr int kMaxStencilLevels = 8;
}  // namespace renderer_detail

// releaseBackend, when set, runs while the target's fields are still intact, so it can read them
// to free what belongs to the target.
RenderTarget::~RenderTarget() {
    if (releaseBackend) releaseBackend(*this);
}

// The newest renderer becomes the current one, even when another is still alive; texturesDrawnBy
// has to undo this for its collector.
Renderer::Renderer() { renderer_detail::g_currentRenderer = this; }

Renderer::~Renderer() {
    // Only the current renderer clears the pointer, so destroying an older one leaves its
    // successor in place.
    if (renderer_detail::g_currentRenderer == this) renderer_detail::g_currentRenderer = nullptr;
}

Renderer* Renderer::getCurrent() { return renderer_detail::g_currentRenderer; }

namespace renderer_detail {
// Draws nothing: it notes the texture of every batch.
class TextureCollector : public Renderer {
public:
    TextureCollector() { collectsTextures_ = true; }
    std::vector<Texture2D*> textures;

protected:
    void backendDraw(const Batch& batch) override {
        if (batch.texture) textures.push_back(batch.texture);
    }
};
}  // namespace renderer_detail

// Draws the scene once through a temporary collector and returns each texture once, sorted by
// address. The pointers carry no references, so they are good only while something else keeps the
// textures alive.
std::vector<Texture2D*> Renderer::texturesDrawnBy(Node* scene) {
    Renderer* current = renderer_detail::g_currentRenderer;
    std::vector<Texture2D*> found;
    if (!scene) return found;
    {
        renderer_detail::TextureCollector collector;
        // The collector gets the real view size, so nodes that lay out or cull by it see the same
        // numbers as in a real frame.
        if (current) collector.setViewSize(current->viewSize_, current->viewPixelsWide_, current->viewPixelsHigh_);
        collector.drawScene(scene);
        found = std::move(collector.textures);
    }
    // The collector made itself the current renderer for its visit; the Director's is again.
    renderer_detail::g_currentRenderer = current;
    // A texture turns up once per batch that used it; unique removes only neighbours, so the sort
    // has to come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void Renderer::setViewSize(const Size& points, int pixelsWide, int pixelsHigh) {
    viewSize_ = points;
    // At least one pixel each way, so a view reported as 0 wide or high still gives a valid
    // picture size.
    viewPixelsWide_ = std::max(1, pixelsWide);
    viewPixelsHigh_ = std::max(1, pixelsHigh);
}

void Renderer::drawScene(Node* scene) {
    beginFrame();
    if (scene) visitTree(scene, AffineTransform::IDENTITY);
    std::vector<RefPtr<Node>> rehearsals;
    // The list is taken out before drawing, so a rehearsal asked for during this frame waits for
    // the next one. The RefPtrs keep the nodes alive until this loop is over.
    rehearsals.swap(rehearsals_);
    for (const RefPtr<Node>& node : rehearsals) {
        // A node of the scene drawn, or a whole scene about to come on stage.
        const bool comingScene = !node->getParent() && node->getScene() == node.get();
        // Skips a node that has left the scene or moved to another since it was queued. Skipped
        // nodes are not queued again, and without a scene the whole list is discarded.
        if (!scene || (node->getScene() != scene && !comingScene)) continue;
        const Node* parent = node->getParent();
        // The visit starts in the middle of a tree, so the parent's world transform stands in for
        // what the ancestors would have passed down.
        drawOutOfSight(node.get(), parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
    }
    endFrame();
}

// --- global Z order --------------------------------------------------------------------------------------

namespace renderer_detail {
struct BeforeTreeEntry {
    float z = 0;
    Node* node = nullptr;
    AffineTransform transform;
};

// Collects the visible nodes below global Z 0 under `node` in the order a visit would draw them.
void collectDrawnBeforeTree(Node* node, const AffineTransform& parentTransform, std::vector<BeforeTreeEntry>& out) {
    // A hidden node hides its whole subtree, so nothing below it is collected either.
    if (!node->isVisible()) return;
    const AffineTransform world = parentTransform.concat(node->getNodeToParentTransform());
    // The loops below split the children at local Z 0, which only works on a sorted list: negative
    // ones come before the node itself, the rest after it.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawnBeforeTree(children[i], world, out);
    if (node->getGlobalZOrder() < 0) out.push_back({node->getGlobalZOrder(), node, world});
    for (; i < children.size(); ++i) collectDrawnBeforeTree(children[i], world, out);
}
}  // namespace renderer_detail

void Renderer::visitTree(Node* root, const AffineTransform& parentTransform) {
    if (!root) return;
    // The extra walk over the tree is made only when some node has a global Z below 0.
    if (Node::countNodesDrawnBeforeTree() > 0 && !globalZLevels_.empty()) {
        std::vector<renderer_detail::BeforeTreeEntry> found;
        renderer_detail::collectDrawnBeforeTree(root, parentTransform, found);
        // Stable, so nodes of equal Z keep their tree order: Z values -1, -2, -1 are drawn as -2,
        // then the first -1, then the second.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
        GlobalZLevel& level = globalZLevels_.back();
        for (const auto& entry : found) {
            // Everything is drawn afresh: the visit that follows has not refreshed the node yet.
            entry.node->draw(this, entry.transform, Node::FLAGS_TRANSFORM_DIRTY | Node::FLAGS_CONTENT_SIZE_DIRTY);
            level.drawnBeforeTree.push_back(entry.node);
        }
    }
    root->visit(this, parentTransform, 0);
}

// Answers whether the node's draw is taken care of elsewhere, so it must not be drawn at its place
// in the tree. Above 0 it is queued for closeGlobalZLevel; below 0 the answer is true only if
// visitTree already drew it on this level. A negative node that visitTree did not collect, as in a
// rehearsal, gets false and is drawn in place.
bool Renderer::deferDraw(Node* node, const AffineTransform& transform, uint32_t flags) {
    if (!node || globalZLevels_.empty()) return false;
    GlobalZLevel& level = globalZLevels_.back();
    const float z = node->getGlobalZOrder();
    if (z < 0) {
        const auto& drawn = level.drawnBeforeTree;
        return std::find(drawn.begin(), drawn.end(), node) != drawn.end();
    }
    if (z == 0) return false;
    DeferredDraw draw;
    draw.z = z;
    draw.node = node;
    // The reference keeps the node alive until its level closes, even if it is removed from the
    // tree meanwhile.
    draw.keepAlive = node;
    draw.transform = transform;
    draw.flags = flags;
    level.afterTree.push_back(std::move(draw));
    return true;
}

void Renderer::closeGlobalZLevel() {
    if (globalZLevels_.empty()) return;
    // The draws are moved out and the level popped before any of them runs, so a deferral made
    // while they draw goes to the enclosing level and not into the list being walked.
    std::vector<DeferredDraw> draws = std::move(globalZLevels_.back().afterTree);
    globalZLevels_.pop_back();
    std::stable_sort(draws.begin(), draws.end(),
                     [](const DeferredDraw& a, const DeferredDraw& b) { return a.z < b.z; });
    for (DeferredDraw& draw : draws) draw.node->draw(this, draw.transform, draw.flags);
}

void Renderer::beginFrame() {
    // A frame left open is finished first, so its batches and screenshot requests are not lost.
    if (inFrame_) endFrame();
    stats_ = RenderStats();
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    scissorStack_.clear();
    stencilStack_.clear();
    targetStack_.clear();
    globalZLevels_.clear();
    // The bottom level takes the deferred draws of the scene itself; render targets and rehearsals
    // open their own above it.
    globalZLevels_.emplace_back();
    inFrame_ = true;
    backendBeginFrame();
    backendBindTarget(nullptr, currentWorldRect());
    backendSetScissor(false, Rect());
    backendSetStencil(stencilStack_);
    // Cleared last, once the screen is bound and scissor and stencil are reset, so nothing left
    // from the previous frame limits the clear.
    backendClear(clearColor_);
}

void Renderer::endFrame() {
    if (!scissorStack_.empty() || !stencilStack_.empty() || !targetStack_.empty()) {
        logOnce("renderer.unbalanced", "Renderer: a frame ended with scissor, stencil or target levels still open");
        while (!targetStack_.empty()) popRenderTarget();
        // Drawn before the stacks are emptied, so the pending batch still gets the scissor and
        // stencil it was submitted under.
        flush();
        scissorStack_.clear();
        stencilStack_.clear();
        backendSetScissor(false, Rect());
        backendSetStencil(stencilStack_);
    }
    // The nodes above global Z 0 go over the whole tree.
    while (!globalZLevels_.empty()) closeGlobalZLevel();
    // Everything must be drawn before the read-back and frame copies below, and before the
    // statistics are saved.
    flush();
    if (!screenshotRequests_.empty()) {
        Image shot;
        readPixels(shot);
        // Moved out before the callbacks run, so a callback that asks for another screenshot gets
        // it from a later frame. One read-back serves all requests, and a failed one still
        // delivers a blank picture.
        auto requests = std::move(screenshotRequests_);
        screenshotRequests_.clear();
        for (auto& done : requests) done(shot);
    }
    if (!frameCopyRequests_.empty()) {
        auto copies = std::move(frameCopyRequests_);
        frameCopyRequests_.clear();
        for (const RefPtr<Texture2D>& texture : copies) backendCopyFrame(texture.get());
    }
    backendEndFrame();
    inFrame_ = false;
    lastFrameStats_ = stats_;
    if (present_) present_();
}

// Appends triangles to the current batch, flushing first when texture or blend differ. While a
// stencil mask is written it also widens the level's rectangle, which popStencil uses to clear
// only what was touched.
void Renderer::drawTriangles(Texture2D* texture, const BlendFunc& blendFunc, const Vertex* vertices, size_t vertexCount,
                             const uint32_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3) return;
    if (!stencilStack_.empty() && stencilStack_.back().writing) {
        StencilLevel& level = stencilStack_.back();
        // The mask of a level past the deepest one is not drawn at all (it must not show as colour).
        if (!level.active) return;
        float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
        for (size_t i = 1; i < vertexCount; ++i) {
            minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
            minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
        }
        const Rect drawn(minX, minY, maxX - minX, maxY - minY);
        // The first drawing sets the rectangle; a union with the initial empty one could stretch
        // it to the origin.
        level.written = level.wrote ? level.written.unionWithRect(drawn) : drawn;
        level.wrote = true;
    }
    if (!vertices_.empty() && (batchTexture_.get() != texture || batchBlend_ != blendFunc)) flush();
    if (vertices_.empty()) {
        batchTexture_ = texture;
        batchBlend_ = blendFunc;
    }
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // An incomplete last triangle is cut off: 7 indices count as 6.
    size_t usable = indexCount - indexCount % 3;
    size_t oldSize = indices_.size();
    indices_.resize(oldSize + usable);
    uint32_t* out = indices_.data() + oldSize;
    // Indices count from the caller's own first vertex, so they are shifted: with 8 vertices
    // already queued, 0, 1, 2 become 8, 9, 10.
    for (size_t i = 0; i < usable; ++i) out[i] = base + indices[i];
    stats_.vertices += static_cast<int>(vertexCount);
    stats_.triangles += static_cast<int>(usable / 3);
}

void Renderer::drawQuad(Texture2D* texture, const BlendFunc& blendFunc, const Vertex quad[4]) {
    // The two triangles share the edge 1-2, so corners 0 and 3 must lie opposite each other;
    // corners given in order around the outline would draw wrongly.
    static constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, blendFunc, quad, 4, kQuadIndices, 6);
}

void Renderer::flush() {
    if (vertices_.empty()) return;
    Batch batch;
    batch.texture = batchTexture_.get();
    batch.blendFunc = batchBlend_;
    if (!stencilStack_.empty() && stencilStack_.back().writing && stencilStack_.back().active)
        batch.alphaThreshold = stencilStack_.back().alphaThreshold;
    // The batch points into the renderer's own buffers, which are emptied right after backendDraw,
    // so a backend must copy what it wants to keep.
    batch.vertices = vertices_.data();
    batch.vertexCount = vertices_.size();
    batch.indices = indices_.data();
    batch.indexCount = indices_.size();
    backendDraw(batch);
    ++stats_.drawCalls;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

// --- scissor ---------------------------------------------------------------------------------------------

void Renderer::pushScissor(const Rect& worldRect) {
    flush();
    Rect rect = worldRect;
    if (!scissorStack_.empty()) {
        // Each entry is already cut to the one below, so applying the top one is enough: inside
        // (0, 0, 100, 100), a push of (80, 20, 50, 50) stores (80, 20, 20, 50).
        rect = scissorStack_.back().intersection(worldRect);
    }
    if (rect.size.width < 0) rect.size.width = 0;
    if (rect.size.height < 0) rect.size.height = 0;
    scissorStack_.push_back(rect);
    countStateChange();
    applyScissor();
}

void Renderer::drawOutOfSight(Node* node, const AffineTransform& parentTransform) {
    if (!node) return;
    const bool shown = node->isVisible();
    node->setVisible(true);
    // An empty scissor lets the node go through its full drawing without a pixel reaching the
    // current target. A render target pushed during the visit starts with no scissor and is really
    // drawn.
    pushScissor(Rect(0, 0, 0, 0));
    // A level of its own, so what it puts above global Z 0 is drawn while the scissor still holds.
    globalZLevels_.emplace_back();
    node->visit(this, parentTransform, Node::FLAGS_TRANSFORM_DIRTY);
    closeGlobalZLevel();
    popScissor();
    node->setVisible(shown);
}

void Renderer::rehearseInNextFrame(Node* node) {
    if (node) rehearsals_.emplace_back(node);
}

void Renderer::dropRehearsals() { rehearsals_.clear(); }

void Renderer::popScissor() {
    if (scissorStack_.empty()) {
        logOnce("renderer.scissor.pop", "Renderer: popScissor without a matching push");
        return;
    }
    flush();
    scissorStack_.pop_back();
    countStateChange();
    applyScissor();
}

void Renderer::applyScissor() {
    if (scissorStack_.empty()) backendSetScissor(false, Rect());
    else backendSetScissor(true, scissorStack_.back());
}

// --- stencil ---------------------------------------------------------------------------------------------

void Renderer::beginStencilMask(float alphaThreshold) {
    flush();
    StencilLevel level;
    level.alphaThreshold = alphaThreshold;
    level.writing = true;
    int activeLevels = 0;
    for (const auto& l : stencilStack_) activeLevels += l.active ? 1 : 0;
    // Only active levels count, so with 8 of them open the ninth is inactive. It is still pushed,
    // to keep the end and pop calls paired.
    level.active = activeLevels < renderer_detail::kMaxStencilLevels;
    if (!level.active) logOnce("renderer.stencil.depth", "Renderer: more than 8 nested clipping levels");
    stencilStack_.push_back(level);
    countStateChange();
    applyStencil();
}

void Renderer::endStencilMask(bool inverted) {
    if (stencilStack_.empty() || !stencilStack_.back().writing) {
        logOnce("renderer.stencil.end", "Renderer: endStencilMask without beginStencilMask");
        return;
    }
    // The mask must go out while the level is still writing, since flush sets the alpha threshold
    // only then.
    flush();
    stencilStack_.back().writing = false;
    stencilStack_.back().inverted = inverted;
    countStateChange();
    applyStencil();
}

void Renderer::popStencil() {
    if (stencilStack_.empty()) {
        logOnce("renderer.stencil.pop", "Renderer: popStencil without a matching begin");
        return;
    }
    flush();
    const StencilLevel& left = stencilStack_.back();
    // Cleared while the level is still on the stack, because the backend is given the stack to
    // find the level by. A mask that drew nothing has nothing to clear.
    if (left.active && left.wrote) backendClearStencilLevel(stencilStack_, left.written);
    stencilStack_.pop_back();
    countStateChange();
    applyStencil();
}

void Renderer::applyStencil() { backendSetStencil(stencilStack_); }

// --- render targets --------------------------------------------------------------------------------------

RenderTarget* Renderer::createRenderTarget(int pixelsWide, int pixelsHigh, const Size& size, bool depthStencil) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return nullptr;
    auto* target = new RenderTarget();
    target->pixelsWide_ = pixelsWide;
    target->pixelsHigh_ = pixelsHigh;
    target->size_ = size;
    target->depthStencil_ = depthStencil;
    auto* texture = new Texture2D();
    bool ok = texture->initWithSize(pixelsWide, pixelsHigh);
    target->texture_ = texture;
    texture->release();  // the target holds the only reference now
    if (!ok || !backendCreateTarget(*target)) {
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

Rect Renderer::currentWorldRect() const {
    if (!targetStack_.empty()) return targetStack_.back().worldRect;
    return Rect(Vec2(), viewSize_);
}

void Renderer::pushRenderTarget(RenderTarget* target) {
    pushRenderTarget(target, Rect(Vec2(), target ? target->getSize() : Size()));
}

void Renderer::pushRenderTarget(RenderTarget* target, const Rect& worldRect) {
    // A null target pushes nothing, so its caller must not pop, or it would close an outer target.
    if (!target) return;
    flush();
    TargetEntry entry;
    entry.target = target;
    entry.worldRect = worldRect;
    // The outer scissor and stencil levels are set aside, since they do not apply inside the
    // target, and popRenderTarget puts them back.
    entry.savedScissor = std::move(scissorStack_);
    entry.savedStencil = std::move(stencilStack_);
    scissorStack_.clear();
    stencilStack_.clear();
    targetStack_.push_back(std::move(entry));
    globalZLevels_.emplace_back();
    countStateChange();
    backendBindTarget(target, worldRect);
    applyScissor();
    applyStencil();
}

void Renderer::popRenderTarget() {
    if (targetStack_.empty()) {
        logOnce("renderer.target.pop", "Renderer: popRenderTarget without a matching push");
        return;
    }
    // Deferred draws and the last batch belong to this target, so they go out before the outer one
    // is bound again.
    closeGlobalZLevel();
    flush();
    // Levels left open in the target still clear their bits, for the target's next use.
    while (!stencilStack_.empty()) popStencil();
    TargetEntry entry = std::move(targetStack_.back());
    targetStack_.pop_back();
    scissorStack_ = std::move(entry.savedScissor);
    stencilStack_ = std::move(entry.savedStencil);
    countStateChange();
    backendBindTarget(getCurrentRenderTarget(), currentWorldRect());
    applyScissor();
    applyStencil();
}

void Renderer::clear(const Color4F& color) {
    // What was submitted before the clear must be drawn before it, or it would appear on top.
    flush();
    countStateChange();
    backendClear(color);
}

// --- read-back -------------------------------------------------------------------------------------------

bool Renderer::readPixels(Image& out) {
    flush();
    if (backendReadPixels(out)) return true;
    RenderTarget* target = getCurrentRenderTarget();
    int w = target ? target->getPixelsWide() : viewPixelsWide_;
    int h = target ? target->getPixelsHigh() : viewPixelsHigh_;
    out = Image(w, h);
    return false;
}

void Renderer::requestScreenshot(std::function<void(const Image&)> done) {
    if (done) screenshotRequests_.push_back(std::move(done));
}

void Renderer::requestFrameCopy(Texture2D* texture) {
    // A backend that draws no pixels has nothing to copy, so the request is dropped; otherwise the
    // reference keeps the texture alive until endFrame.
    if (texture && drawsPixels()) frameCopyRequests_.emplace_back(texture);
}

}  // namespace engine
