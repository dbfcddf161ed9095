#pragma once
// What the seasonal event screens (the egg hunt, the Easter garden visit, the Halloween night map) share: the
// distance their HUD keeps from a window edge that a notch or rounded corner eats into.

namespace seasonal_screen_parts {

// How far the safe area starts inside the window's left or ends inside its right edge (the larger); 0 on a
// plain window.
float safeAreaInset();

}  // namespace seasonal_screen_parts
