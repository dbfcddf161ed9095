/*
 * Builds the spotlight hints of the lessons: an overlay with a hole around a target node, and in
 * most cases a hand that points at it. Each function checks its nodes, measures the target,
 * converts its middle into the space the overlay will live in, and attaches the overlay at a fixed
 * draw order. Hands come either from the caller, and are then hung on the target itself, or are
 * made here. Whatever is put up is also registered with TutorialSystem, so callers keep no handle
 * to it. The functions hold no state between calls.
 */
#include "counter/CounterTutorialHints.h"

#include "core/ScreenHelpers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "ui/PauseMenuLayer.h"

namespace countertutorialhints_detail {

// The cut-out around the tablet device is a little wider than the device.
constexpr float kTabletHoleFactor = 1.2f;
// The avatar button's highlight is a little larger than the button.
constexpr float kAvatarHighlightFactor = 1.15f;
// The avatar hand starts tapping almost at once.
constexpr float kAvatarHandDelay = 0.1f;
// Draw order of the hints on the counter's scene: the cut-outs of the tablet and winter steps cover the whole
// HUD; the avatar's overlay sits under its own hand.
constexpr int kHoleZ = 1000;
// The overlay at 99 and the hand at 101 are siblings on the same parent, so these two numbers
// alone decide that the hand is drawn above the dimming.
constexpr int kAvatarOverlayZ = 99;
constexpr int kAvatarHandZ = 101;
// Over everything of the pause menu, its quit question included.
constexpr int kMenuHoleZ = 1000;
// The highlight around a dialogue button is this much larger than the button; the refusal lesson's more so.
constexpr float kHighlightFactor = 1.4f;
constexpr float kRefusalHighlightFactor = 1.8f;
// A dialogue button with this node name gets a round hole; other names get one sized on both axes.
constexpr const char* kSwapButtonName = "swap_button";
constexpr int kDialogueOverlayZ = 4;
// The event buttons' cut-outs: a hand of this scale slides in over this time, over the HUD.
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlidingHandScale = 0.4f;
constexpr float kHalloweenHoleFactor = 0.8f;
constexpr int kEventHoleZ = 2;

// A point of `node` in the running scene's space (world space when no scene runs).
engine::Vec2 inRunningScene(const engine::Node* node, const engine::Vec2& local) {
    // The point goes through world space because the target can sit deep in scaled or moved
    // parents. The result fits an overlay whose parent shares the running scene's space.
    const engine::Vec2 world = node->convertToWorldSpace(local);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->convertToNodeSpace(world) : world;
}

// The content size is the unscaled one, which is right here because the conversion applies the
// node's own scale: a 200 by 100 node gives the local point (100, 50), whatever its scale.
engine::Vec2 centreInRunningScene(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return inRunningScene(node, engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

// For hands that are not children of the overlay. Removing the overlay would leave such a hand
// behind, so both nodes are registered.
void registerHints(engine::Node* overlay, engine::Node* hand) {
    TutorialSystem::getInstance()->addOverlayNodes({overlay, hand});
}

}  // namespace countertutorialhints_detail

namespace counter_hints {

// The hand is attached after the overlay is known to exist, so a failed overlay leaves the button
// without a stray hand. The centre comes from the menu's own conversion, since the overlay becomes
// a child of the menu and not of the scene.
void pointIntoMenu(PauseMenuLayer* menu, engine::Node* button, engine::Node* hand) {
    namespace d = countertutorialhints_detail;
    if (!menu || !button || !hand) return;
    const engine::Size size = button->getContentSize() * getAspectScale();
    TutorialOverlay* overlay = TutorialOverlay::create(menu->centreInMenu(button), size, nullptr);
    if (!overlay) return;
    menu->addChild(overlay, d::kMenuHoleZ);
    button->addChild(hand);
    d::registerHints(overlay, hand);
}

void pointAtTablet(engine::Node* parent, engine::Node* device, engine::Node* hand) {
    namespace d = countertutorialhints_detail;
    if (!parent || !device || !hand) return;
    const engine::Vec2 centre = d::centreInRunningScene(device);
    // Half the drawn width, widened: a device 200 wide at scale 0.5 gives 200 * 0.5 * 0.5 * 1.2 =
    // 60.
    const float radius = device->getContentSize().width * 0.5f * device->getScale() * d::kTabletHoleFactor;
    TutorialOverlay* overlay = TutorialOverlay::createSimple(centre, radius, nullptr);
    if (!overlay) return;
    parent->addChild(overlay, d::kHoleZ);
    // The hand points at the tablet's middle.
    hand->setPosition(0.5f * device->getContentSize().width, 0.5f * device->getContentSize().height);
    device->addChild(hand);
    d::registerHints(overlay, hand);
}

// Unlike the tablet's hand, this one is made here and hangs on `parent`, not on the target. Both
// nodes are checked before either is attached, so the hint appears whole or not at all.
void pointAtAvatar(engine::Node* parent, engine::Node* avatar) {
    namespace d = countertutorialhints_detail;
    if (!parent || !avatar) return;
    const engine::Vec2 centre = d::centreInRunningScene(avatar);
    // The horizontal scale serves both axes: a 100 by 80 button at scale 0.8 gets a factor of 0.92
    // and a highlight of 92 by 73.6.
    const engine::Size size = avatar->getContentSize() * (avatar->getScaleX() * d::kAvatarHighlightFactor);
    TutorialOverlay* overlay = TutorialOverlay::create(centre, size, nullptr);
    engine::Sprite* hand = showTutorialHand({centre}, d::kAvatarHandDelay);
    if (!overlay || !hand) return;
    // As a sibling of the avatar the hand does not inherit its scale, so it is copied.
    hand->setScale(avatar->getScaleX());
    parent->addChild(hand, d::kAvatarHandZ);
    parent->addChild(overlay, d::kAvatarOverlayZ);
    d::registerHints(overlay, hand);
}

void pointAtEventButton(engine::Node* parent, engine::Node* button, float barScale, engine::Node* hand) {
    namespace d = countertutorialhints_detail;
    if (!parent || !button || !hand) return;
    const engine::Vec2 centre = d::centreInRunningScene(button);
    // The whole scaled height is the radius, not half of it: a button 100 high in a bar at scale
    // 0.8 gets a radius of 80, a hole 160 across.
    const float radius = barScale * button->getContentSize().height;
    TutorialOverlay* overlay = TutorialOverlay::createSimple(centre, radius, nullptr);
    if (!overlay) return;
    parent->addChild(overlay, d::kHoleZ);
    button->addChild(hand);
    d::registerHints(overlay, hand);
}

// The overlay is the one node registered here, because the repeating hand is given the overlay to
// work on instead of the button.
void pointAtDialogueButton(engine::Node* counter, engine::Node* button, bool refusalLesson) {
    namespace d = countertutorialhints_detail;
    if (!counter || !button) return;
    const float factor = refusalLesson ? d::kRefusalHighlightFactor : d::kHighlightFactor;
    const engine::Size size = button->getContentSize();
    engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(size.width, size.height) * 0.5f);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        centre = scene->convertToNodeSpace(centre);
    TutorialOverlay* overlay = nullptr;
    if (button->getName() == d::kSwapButtonName) {
        // A swap button 100 wide at scale 0.5 gets a radius of 35, or 45 in the refusal lesson.
        // The other branch uses the full width and height instead of half, so the same width gives
        // 70 or 90.
        overlay = TutorialOverlay::createSimple(centre, size.width * 0.5f * button->getScale() * factor, nullptr);
    } else {
        overlay = TutorialOverlay::create(
            centre, engine::Size(size.width * button->getScale() * factor, size.height * button->getScale() * factor),
            nullptr);
    }
    if (!overlay) return;
    showTutorialHandRepeat(overlay, {centre}, 0.0f);
    counter->addChild(overlay, d::kDialogueOverlayZ);
    TutorialSystem::getInstance()->addOverlayNodes({overlay});
}

// The centre is converted straight into the space of the given `scene`, which is also the
// overlay's parent, so the running scene plays no part. The hand is a child of the overlay and
// goes away with it; without a hand the hole still shows.
void pointAtHalloweenButton(engine::Node* scene, engine::Node* button) {
    namespace d = countertutorialhints_detail;
    if (!button || !scene) return;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre =
        scene->convertToNodeSpace(button->convertToWorldSpace(engine::Vec2(size.width, size.height) * 0.5f));
    TutorialOverlay* overlay = TutorialOverlay::createSimple(centre, d::kHalloweenHoleFactor * size.height, nullptr);
    if (!overlay) return;
    if (engine::Sprite* hand =
            showSlidingHand(centre - engine::Vec2(0.5f * size.width, 0.5f * size.width), centre, d::kSlideSeconds)) {
        hand->setScale(d::kSlidingHandScale);
        overlay->addChild(hand);
    }
    TutorialSystem::getInstance()->addOverlayNodes({overlay});
    scene->addChild(overlay, d::kEventHoleZ);
}

// The hole and both ends of the hand's slide are worked out from one point in the counter's space
// and the button's unscaled width.
void pointAtGardenButton(engine::Node* counter, engine::Node* scene, engine::Node* button) {
    namespace d = countertutorialhints_detail;
    if (!counter || !button) return;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 p =
        counter->convertToNodeSpace(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    const float w = size.width;
    // With a width of 100 and an aspect scale of 1 the radius is 40.
    TutorialOverlay* overlay = TutorialOverlay::createSimple(p, 0.5f * w * getAspectScale() * 0.8f, nullptr);
    if (!overlay) return;
    // The hand stops short of the centre: for a width of 100 it slides from 80 to 40 units away on
    // each axis, ending about 57 from the middle, just outside a hole of radius 40.
    if (engine::Sprite* hand = showSlidingHand(engine::Vec2(p.x - 0.8f * w, p.y - 0.8f * w),
                                               engine::Vec2(p.x - 0.4f * w, p.y - 0.4f * w), d::kSlideSeconds)) {
        hand->setScale(d::kSlidingHandScale);
        overlay->addChild(hand, 1);
    }
    TutorialSystem::getInstance()->addOverlayNodes({overlay});
    if (scene) scene->addChild(overlay, d::kEventHoleZ);
}

}  // namespace counter_hints
