#pragma once
// The pointing hands and the text banner of the tutorial hints. The tutorial system builds the hands and
// passes them to the scenes that take part; the scenes add them (usually over a TutorialOverlay around the
// control the hand points at), add banners, and register both with TutorialSystem::addOverlayNodes so that
// the next step removes them. Hands draw above the scene and its popups (global z order 3) and repeat until
// they are removed.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "ui/DialogBanner.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace tutorial_hints {
// The hand picture; its fingertip is the anchor point.
constexpr const char* kHandFrame = "ui/tutorialhand";
constexpr float kHandAnchorX = 0.11f, kHandAnchorY = 0.89f;
constexpr float kMirroredHandAnchorX = 0.89f;
// Above the software cursor's layer of drawing, so no popup covers a hand.
constexpr float kHandGlobalZ = 3.0f;
// The names the hands carry, so scenes and tests can find them.
constexpr const char* kTappingHandName = "tutorial_hand";
constexpr const char* kSlidingHandName = "tutorial_sliding_hand";
constexpr const char* kBannerName = "tutorial_banner";
// The banner's paper.
constexpr const char* kBannerFrame = "dialog_banner";
}  // namespace tutorial_hints

// A hand that taps the points in turn, starting after `delay` seconds, and starts again at the first point
// after the last, forever. Not added to any parent (the caller adds it); it starts out invisible at the first
// point. nullptr, with one log line, for an empty list.
engine::Sprite* showTutorialHand(const std::vector<engine::Vec2>& points, float delay);
// The same hand, added to `parent` at local z order 3.
engine::Sprite* showTutorialHandRepeat(engine::Node* parent, const std::vector<engine::Vec2>& points, float delay);
// A hand pointing down and to the left that fades in after `delay` seconds and then slides from `start` to `end`
// and back, forever. Both points are raised by 0.8 of the hand's height, so the fingertip stays clear of them.
engine::Sprite* showSlidingHand(const engine::Vec2& start, const engine::Vec2& end, float delay);
// The same hand held by its other side, and the points not raised.
engine::Sprite* showSlidingHandMirrored(const engine::Vec2& start, const engine::Vec2& end, float delay);
// A paper banner across the bottom fifth of the screen (or, for the kitchen's lessons, on the kitchen's wall)
// with the text in the middle, added to `node` at local z order 2; returns it.
engine::Node* showTutorialBanner(engine::Node* node, const std::string& text,
                                 DialogBannerPlace place = DialogBannerPlace::Bottom);
