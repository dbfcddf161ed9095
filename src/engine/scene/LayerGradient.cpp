/*
 * Draws a two-colour gradient as one quad, computing a colour for each corner and leaving the
 * blend between corners to vertex interpolation. The start colour lives in the inherited node
 * colour, while the end colour, both end opacities and the direction are kept here and read afresh
 * on each draw.
 */
#include "engine/scene/LayerGradient.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

LayerGradient* LayerGradient::create() { return createAndInit<LayerGradient>(); }

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    return autoreleaseIfInit(new LayerGradient(),
                             [&](LayerGradient* layer) { return layer->initWithColor(start, end, vector); });
}

bool LayerGradient::init() { return initWithColor(Color4B::BLACK, Color4B::BLACK); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    // The layer itself is opaque: the two ends carry their own opacity.
    if (!LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255))) return false;
    endColor_ = Color3B(end.r, end.g, end.b);
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    vector_ = vector;
    // Initialising again also switches compressed interpolation back on.
    compressedInterpolation_ = true;
    return true;
}

void LayerGradient::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    if (displayedOpacity_ == 0 || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    float length = vector_.length();
    // A zero vector has no direction and draws nothing; this also keeps the division below away
    // from zero.
    if (length <= 0) return;

    // Each corner's share of the start colour: the corner's projection on the direction, over the square
    // (-1..1) that stands for the layer. sqrt(2) is the half-diagonal, so a diagonal vector reaches both ends.
    const float c = std::sqrt(2.0f);
    Vec2 u = vector_ / length;
    // Stretches u until |x| + |y| equals c. For (0, -1), u becomes (0, -1.414), giving shares of 1
    // at the top and 0 at the bottom; unstretched they would be about 0.854 and 0.146.
    if (compressedInterpolation_) u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));

    float layerAlpha = displayedOpacity_ / 255.0f;
    // The start colour includes the parents' tint, while the end colour is used as set.
    Color4F start(displayedColor_, startOpacity_ / 255.0f * layerAlpha);
    Color4F end(endColor_, endOpacity_ / 255.0f * layerAlpha);
    // A share of 1 gives the start colour and 0 the end. Mixing happens on straight colours, and
    // alpha is multiplied in afterwards.
    auto mix = [&](float share) {
        share = std::clamp(share, 0.0f, 1.0f);
        return premultipliedColor(Color4F(end.r + (start.r - end.r) * share, end.g + (start.g - end.g) * share,
                                          end.b + (start.b - end.b) * share, end.a + (start.a - end.a) * share));
    };
    const float w = contentSize_.width, h = contentSize_.height;
    Vertex quad[4] = {
        {transform.apply(Vec2(0, 0)), Vec2(0, 1), mix((c + u.x + u.y) / (2 * c))},
        {transform.apply(Vec2(w, 0)), Vec2(1, 1), mix((c - u.x + u.y) / (2 * c))},
        {transform.apply(Vec2(0, h)), Vec2(0, 0), mix((c + u.x - u.y) / (2 * c))},
        {transform.apply(Vec2(w, h)), Vec2(1, 0), mix((c - u.x - u.y) / (2 * c))},
    };
    renderer->drawQuad(nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

}  // namespace engine
