#pragma once
// A layer filled with one colour: dimming backgrounds behind popups, flashes, fades. The colour is the
// node's colour and the alpha its opacity, so fades and tints act on it like on any node. The renderer draws
// the filled rectangle of the content size.
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black, window-sized.
    static LayerColor* create();
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    // The fill colour with the node's opacity as alpha.
    Color4B getColor4B() const { return Color4B(realColor_, realOpacity_); }

    // Fills the content rectangle with the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
};

}  // namespace engine
