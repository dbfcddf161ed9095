#pragma once
// A node that shows its children only where its stencil draws (or only where it does not, when inverted).
// The stencil is any node: a sprite, a nine-slice panel, a node holding brush dabs that grows as the player
// paints sauce. It is not a child: it is drawn with the clipping node's transform into the stencil buffer
// only, never on screen, and follows the clipping node in and out of the running scene so its actions run.
// With an alpha threshold below 1 only the stencil's pixels whose alpha is above the threshold count, so a
// round picture cuts a round hole; at 1 (the default) every pixel of the stencil's quads counts.
// Kitchen sauce layers, avatar masks and the tutorial spotlight (inverted, over a dim layer) are built on it.
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // No stencil yet: shows nothing until one is set (an inverted one shows everything).
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return stencil_.get(); }
    // Replaces the stencil; the new one enters the scene at once when the clipping node is running.
    void setStencil(Node* stencil);

    float getAlphaThreshold() const { return alphaThreshold_; }
    // 0..1: stencil pixels at or below it are left out; 1 means the stencil's whole quads count.
    void setAlphaThreshold(float alphaThreshold) { alphaThreshold_ = alphaThreshold; }
    bool isInverted() const { return inverted_; }
    // Inverted: children show everywhere except where the stencil draws.
    void setInverted(bool inverted) { inverted_ = inverted; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

}  // namespace engine
