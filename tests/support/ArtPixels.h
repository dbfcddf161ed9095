#pragma once
// The colours of our drawn pictures where text is laid on them: a frame's recipe drawn on the side and read over
// a part of it, for tests that check that text reads on what lies behind it.
#include <algorithm>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace test_support {

// The mean colour and opacity of the frame `frameName` over `area`, given as shares of the frame (x from its
// left, y from its bottom, as a node's points run); false when no recipe draws it or the area is empty.
inline bool frameColourIn(const std::string& frameName, const engine::Rect& area, engine::Color4B& colour) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    const engine::ArtRecipe* recipe = art->findFrame(frameName);
    if (!recipe) return false;
    engine::Image image;
    art->renderRecipe(*recipe, image);
    const int w = image.getWidth(), h = image.getHeight();
    if (w <= 0 || h <= 0) return false;
    const int x0 = std::max(0, int(area.getMinX() * w)), x1 = std::min(w, int(area.getMaxX() * w));
    const int y0 = std::max(0, int((1.0f - area.getMaxY()) * h)), y1 = std::min(h, int((1.0f - area.getMinY()) * h));
    double sum[4] = {0, 0, 0, 0};
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color4B p = image.getPixel(x, y);
            // Straight colours: weighed by how much of each is drawn.
            sum[0] += double(p.r) * p.a;
            sum[1] += double(p.g) * p.a;
            sum[2] += double(p.b) * p.a;
            sum[3] += p.a;
            ++count;
        }
    if (count == 0 || sum[3] <= 0) return false;
    colour = engine::Color4B(uint8_t(sum[0] / sum[3]), uint8_t(sum[1] / sum[3]), uint8_t(sum[2] / sum[3]),
                             uint8_t(sum[3] / count));
    return true;
}

// The part of `picture` that `node` (drawn on it, at any depth) covers, as shares of the picture.
inline engine::Rect shareOf(const engine::Node* picture, const engine::Node* node) {
    const engine::Size size = picture->getContentSize();
    const engine::Rect box = picture->getWorldToNodeTransform().applyRect(
        node->getNodeToWorldTransform().applyRect(engine::Rect(engine::Vec2::ZERO, node->getContentSize())));
    if (size.width <= 0 || size.height <= 0) return engine::Rect();
    return engine::Rect(box.getMinX() / size.width, box.getMinY() / size.height, box.size.width / size.width,
                        box.size.height / size.height);
}

// `over` laid on `under` at its own opacity.
inline engine::Color3B laidOn(const engine::Color4B& over, const engine::Color3B& under) {
    const float a = over.a / 255.0f;
    auto channel = [a](uint8_t top, uint8_t bottom) { return uint8_t(top * a + bottom * (1.0f - a) + 0.5f); };
    return engine::Color3B(channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b));
}

}  // namespace test_support
