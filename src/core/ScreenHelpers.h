#pragma once
// Screen helpers many scenes share: a UI scale from the window's aspect ratio, whether the window has
// safe-area insets (a notch or rounded corners eat into it), whether the screen counts as large, when a touch
// becomes a drag, a picture of the running scene, and handing a photo to the system's share sheet.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Image;
class RenderTexture;
}  // namespace engine

// 0.5 at 4:3, 0.75 at a ratio of 2.1, linear in between and beyond; from the window size in points.
float getAspectScale();
// True when the safe area starts more than 0.1 points inside the window's left edge or ends more than 0.1
// points inside its right edge.
bool hasSafeAreaInsets();
// Whether the window counts as a large screen (isLargeScreenSize at the desktop's 96 dots per inch).
bool isLargeScreen();
// A screen counts as large from a 7-inch diagonal, rounded to two decimals.
bool isLargeScreenSize(float widthPixels, float heightPixels, float dpi);
// A touch that moves farther than this (pixels) is a drag; it scales with the window's width.
float dragThreshold();
// A window-sized picture (RGBA, depth and stencil) of everything in the running scene, over transparent black;
// complete when this returns. nullptr with no running scene or when no picture can be made. A chapter-5
// collection display freezes the screen behind it with this.
engine::RenderTexture* takeScreenshot();
// Hands a photo, its text and a link to the system's share sheet, which opens at `anchor` (window points from
// the top-left corner). The desktop has no share sheet: nothing happens, and no "SHARE_SHEET_CLOSED" follows.
void shareImage(const engine::Image& image, const std::string& text, const std::string& link,
                const engine::Vec2& anchor);
