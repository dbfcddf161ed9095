#pragma once
// The horizontal list every night-menu shop tab shows: a scroll view of the panel's size on a lilac
// background, with the item rows side by side from the left, each row as large as the row frame (shrunk to
// 95 % of the panel's height when the frame is taller) and a gap of 7.5 % of a row's width between them. A
// list shorter than the panel is exactly as wide as the panel and does not scroll. A list that would leave a row
// cut at the panel's right edge comes to rest on whole rows instead: its rows shrink a little (at most by
// kMostRestShrink) so that one more fits whole, or else its gaps widen so that the panel ends between two rows;
// the rest scroll in. A short fixed set of rows (the garden's four offers) may instead be shrunk to fit the panel
// whole however much that takes, with a gap after the last row too.
//
// The night's list builders make the view, fill it with rows and call placeRows; the geometry is a plain
// calculation (layoutFor) so it can be checked without a scene.
#include <cstddef>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
}
}  // namespace engine

class ItemListView {
public:
    static constexpr float kMaxRowHeightShare = 0.95f;
    static constexpr float kGapShare = 0.075f;
    static constexpr float kMostRestShrink = 0.15f;
    static inline const engine::Color4B kBackground{160, 127, 177, 255};

    struct Layout {
        float rowScale = 1.0f;
        engine::Size rowSize;  // after the scale
        float gap = 0.0f;
        float innerWidth = 0.0f;
        std::vector<float> rowX;  // left edge of each row
    };
    // Where `rows` rows of the row frame's size go in a panel.
    static Layout layoutFor(const engine::Size& rowFrame, const engine::Size& panel, size_t rows,
                            bool shrinkToFit = false);
    // The empty list: view of `viewSize`, horizontal, no scroll bar, inertia on, a solid background as large
    // as the inner container.
    static engine::ui::ScrollView* create(const engine::Size& viewSize, const engine::Size& innerSize,
                                          const engine::Color4B& background);
    // Sizes the inner container and places the rows (anchored middle-left, scaled) in it.
    static void placeRows(engine::ui::ScrollView* view, const std::vector<engine::Node*>& rows,
                          const engine::Size& panel, bool shrinkToFit = false);
    // The size of the row frame "ui/frames/frame_nightmenu_item".
    static engine::Size rowFrameSize();
};
