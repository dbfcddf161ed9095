#pragma once
// The layout check of a settled screen, read from its node tree rather than its pixels. It reports, one fault a
// line, naming the node:
//   overflow   a shown label whose text passes its box, or straddles the edge of the picture or button it sits on;
//   overlap    a shown button or label that another shown button covers (both drawn above the same dim);
//   collision  a shown text whose letters cross those of another text drawn above the same dim;
//   offscreen  a node of a popup that reaches past the screen's edge;
//   small      text drawn under the smallest size a player reads at 1366x768;
//   contrast   a button caption under 4.5:1 against its button's colour (relative luminance).
// The caption check of the scene's own picture (captionContrastFaults) reads the pixels: every shown text's
// letters against the pixels around them.
// What a screen does on purpose (a badge on an icon, sparkles past the edge) carries a LayoutMarks mark on its
// node and is not reported. The button colours need the textures' pixels kept (Texture2D::setKeepPixelData).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace start_scenes {

struct LayoutFault {
    std::string node;    // the node's path of names, with the kind of node and its text where it has no name
    std::string kind;    // overflow, overlap, collision, offscreen, small, contrast
    std::string detail;  // sizes and colours, for the person reading it

    std::string key() const { return node + " | " + kind; }
};

// The smallest text size a player reads at 1366x768, in points.
constexpr float kSmallestText = 12.0f;
// The contrast a caption needs against its button.
constexpr float kLeastContrast = 4.5f;

// Text this large (in points on screen) reads at a lower contrast.
constexpr float kLargeText = 24.0f;
constexpr float kLeastLargeContrast = 3.0f;

std::vector<LayoutFault> layoutFaults(engine::Node* root, const engine::Size& screen);

// Every text shown above the topmost dim, measured in the scene's picture: the colour of its letters' pixels
// against the pixels around them (its outline or shadow where it draws one, else what lies under it), at least
// kLeastContrast, kLeastLargeContrast for large text. A band of the wrong shade under part of a caption counts:
// the measure is taken where the surroundings are worst, not on their mean. `picture` is the scene drawn (row 0
// at the top); `drawWithoutText` draws it again as it stands, which the check calls with every text hidden, to
// tell the letters from what lies under them. Reported as "contrast".
std::vector<LayoutFault> captionContrastFaults(engine::Node* root, const engine::Size& screen,
                                               const engine::Image& picture,
                                               const std::function<engine::Image()>& drawWithoutText);

// The contrast ratio of two colours: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, 1 to 21.
float contrastRatio(const engine::Color3B& a, const engine::Color3B& b);

}  // namespace start_scenes
