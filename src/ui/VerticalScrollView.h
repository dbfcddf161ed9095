#pragma once
// The plain vertical scroll view that boards and result lists are built in: no scroll bar, inertia on, anchored
// at its bottom-left corner, and optionally a background of tiles under its content.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/ScrollView.h"

// A scroll view of `viewSize` whose inner container is `innerSize`; with a tile frame name the container is
// covered with that frame's tiles (tileScrollContainer).
engine::ui::ScrollView* createVerticalScrollView(const engine::Size& viewSize, const engine::Size& innerSize,
                                                 const std::string& tileFrame);

// Covers the inner container with tiles of the frame, from half its height below the bottom up, each tile
// overlapping its neighbours by a point, behind the content (z-order -1). A frame the loaded sheets do not
// have, or one without width or height, lays no tiles.
void tileScrollContainer(engine::ui::ScrollView* view, const std::string& tileFrame);
