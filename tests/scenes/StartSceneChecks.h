#pragma once
// What a player would see wrong in a scene, read from its node tree and its picture: a placeholder picture,
// a text key shown as words, text past its box or its button; and what the scene shows, for the checks each
// scene makes of its own content.
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace start_scenes {

// The label texts shown on screen (the label and every parent visible), in tree order.
std::vector<std::string> shownTexts(engine::Node* root);
// Whether a node called `name` shows on screen.
bool showsNodeNamed(engine::Node* root, const std::string& name);
// Whether a shown label holds `text`.
bool showsText(engine::Node* root, const std::string& text);
// The faults a player sees in the tree, one line each: a placeholder picture, a raw text key, text wider or
// taller than its label's box, a button's title wider than its button.
std::vector<std::string> treeFaults(engine::Node* root);
// Whether `text` reads as a text key rather than words ("shop_title", "btn_ok_2").
bool looksLikeTextKey(const std::string& text);
// Distinct colours among the picture's opaque pixels, sampled every `stride` pixels each way.
int colourCount(const engine::Image& picture, int stride = 3);

// The golden pictures are the scenes' pictures shrunk by kGoldenShrink each way (the mean of each block), so
// they stay small in the repository and a pixel's worth of float noise does not count.
constexpr int kGoldenShrink = 4;
engine::Image shrink(const engine::Image& picture, int factor = kGoldenShrink);

// How far a scene's shrunk picture is from its golden one: the pixels whose colour moved by more than a tint
// (a channel by more than kGoldenTint), and a picture of where they are (the golden picture dimmed, the moved
// pixels in magenta). Sizes that differ count every pixel.
constexpr int kGoldenTint = 20;
struct GoldenDifference {
    int changedPixels = 0;
    int totalPixels = 0;
    engine::Image where;
    // A scene fails once more than this share of its picture moved: a particle's sparkle or a fade's last
    // step stays under it, a redrawn picture or a moved button does not.
    bool changed() const { return changedPixels * 1000 > totalPixels * 4; }
};
GoldenDifference compareWithGolden(const engine::Image& shrunk, const engine::Image& golden);

}  // namespace start_scenes
