#pragma once
// Screen helpers many scenes share: a UI scale from the window's aspect ratio, whether the window has
// safe-area insets (a notch or rounded corners eat into it), and a picture of the running scene.
//
// stand-in: the share helper of this family arrives with the photo-share screen that uses it.
namespace engine {
class RenderTexture;
}

// 0.5 at 4:3, 0.75 at a ratio of 2.1, linear in between and beyond; from the window size in points.
float getAspectScale();
// True when the safe area starts more than 0.1 points inside the window's left edge or ends more than 0.1
// points inside its right edge.
bool hasSafeAreaInsets();
// A window-sized picture (RGBA, depth and stencil) of everything in the running scene, over transparent black;
// complete when this returns. nullptr with no running scene or when no picture can be made. A chapter-5
// collection display freezes the screen behind it with this.
engine::RenderTexture* takeScreenshot();
