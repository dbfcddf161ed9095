#pragma once
// Screen helpers many scenes share: a UI scale from the window's aspect ratio and whether the window has
// safe-area insets (a notch or rounded corners eat into it).
//
// stand-in: the screenshot and share helpers of this family arrive with the scenes that use them.

// 0.5 at 4:3, 0.75 at a ratio of 2.1, linear in between and beyond; from the window size in points.
float getAspectScale();
// True when the safe area starts more than 0.1 points inside the window's left edge or ends more than 0.1
// points inside its right edge.
bool hasSafeAreaInsets();
