#pragma once
// A node that shows its children only inside a rectangle, cut with the renderer's scissor (cheap, no
// stencil). The rectangle is in the node's own space and follows the node's position and scale; under a
// rotation the scissor covers the rotated rectangle's bounds. Window frames, the television screen and name
// tags use it, and the clip-resize action animates its rectangle. Clipping can be switched off to show
// everything.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
public:
    // An empty rectangle: shows nothing until a region is set.
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);
    bool init() override;
    virtual bool init(const Rect& clippingRegion);

    const Rect& getClippingRegion() const { return clippingRegion_; }
    // The visible rectangle in the node's space.
    void setClippingRegion(const Rect& clippingRegion) { clippingRegion_ = clippingRegion; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingRectangleNode() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    Rect clippingRegion_;
    bool clippingEnabled_ = true;
};

}  // namespace engine
