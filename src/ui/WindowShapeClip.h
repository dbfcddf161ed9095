#pragma once
// A picture tucked into a popup window's corner: it shows only inside the window's own outline (its rounded
// corners included), inside the window's border, so what lies past the window is hidden behind its frame
// instead of being cut by a straight line across the paper.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class ClippingNode;
}

namespace WindowShapeClip {

// The border of the popup window's picture inside which the corner pictures are kept, in points.
constexpr float kBorder = 3.0f;

// A clipping node for a window of `size` drawn from the nine-slice frame `windowFrame`, to add to the window
// at its origin: its children show where the window's paper does, `border` points in from its edge. Null
// when the frame is missing.
engine::ClippingNode* create(const engine::Size& size, const std::string& windowFrame, float border = kBorder);

}  // namespace WindowShapeClip
