#pragma once
// A layer filled with a linear gradient between two colours, each with its own opacity: warm backdrops,
// skies, the shading behind panels. The gradient runs along a direction vector from the start colour to the
// end colour (default (0, -1): start at the top, end at the bottom). With compressed interpolation (the
// default) the full range of colours is used whatever the direction; without it a diagonal gradient shows
// only part of the range at the corners. The node's opacity multiplies both opacities.
#include "engine/scene/LayerColor.h"

namespace engine {

class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    // Window-sized, top to bottom.
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    using LayerColor::initWithColor;
    virtual bool initWithColor(const Color4B& start, const Color4B& end);
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

    // The start colour is the node's own colour (so tints act on it).
    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getStartColor() const { return realColor_; }
    void setEndColor(const Color3B& color) { endColor_ = color; }
    const Color3B& getEndColor() const { return endColor_; }
    void setStartOpacity(uint8_t opacity) { startOpacity_ = opacity; }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(uint8_t opacity) { endOpacity_ = opacity; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    // The direction from the start colour to the end colour.
    void setVector(const Vec2& vector) { vector_ = vector; }
    const Vec2& getVector() const { return vector_; }
    void setCompressedInterpolation(bool compressed) { compressedInterpolation_ = compressed; }
    bool isCompressedInterpolation() const { return compressedInterpolation_; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    LayerGradient() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

private:
    Color3B endColor_ = Color3B::BLACK;
    uint8_t startOpacity_ = 255, endOpacity_ = 255;
    Vec2 vector_{0, -1};
    bool compressedInterpolation_ = true;
};

}  // namespace engine
