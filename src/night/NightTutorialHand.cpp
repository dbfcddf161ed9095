/*
 * Shows a hand that taps a point over and over, either upright with an optional slide to a second
 * point, or turned on its side. Each hand runs two layers of actions: an endless loop that sets
 * the rhythm, and a tagged motion that the loop starts afresh each round. Both kinds share the
 * making of the sprite, the press and the fade, and a new hand takes the place of the one its
 * parent already has.
 */
#include "night/NightTutorialHand.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace night_tutorial_hand_detail {

constexpr const char* kHandFrame = "ui/tutorialhand";
// The point of the picture that touches: the fingertip.
const engine::Vec2 kFingertip(0.11f, 0.89f);
// Above the scene's cursor (2), so the hand is never hidden by a popup it points into.
constexpr float kHandGlobalZ = 3.0f;
constexpr int kHandLocalZ = 1000;
constexpr int kSideHandLocalZ = 100;
// The hand starts this share of its height above the target and rises a fifth of that after the tap.
constexpr float kLift = 0.4f;
constexpr float kRebound = 0.2f;
constexpr float kPressedScale = 0.87f;
constexpr float kTiltDegrees = -11.0f;
constexpr float kSideTurnDegrees = -80.0f;
// A slide covers the hand's width in 0.4 s.
constexpr float kSlideSecondsPerWidth = 0.4f;
// Marks the motion alone, so that it can be replaced while the untagged loop that starts it goes
// on running.
constexpr int kMotionTag = 0x600f;

// The two fades of a hand leaving: the second starts 0.05 s later, so the hand is gone after 0.3 s.
engine::FiniteTimeAction* fadeHandOut() {
    return engine::Spawn::create(
        engine::FadeTo::create(0.25f, 0),
        engine::Sequence::create(engine::DelayTime::create(0.05f), engine::FadeTo::create(0.25f, 0), nullptr), nullptr);
}

// Finds the earlier hand by name, so the name must be set on each new one. The sprite comes back
// invisible and without a parent; the caller adds it, and the motion fades it in. A null result
// means the picture could not be made, and by then the old hand is already gone.
engine::Sprite* makeHand(engine::Node* parent) {
    if (engine::Node* old = parent->getChildByName(NightTutorialHand::kName)) old->removeFromParent();
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName(kHandFrame);
    if (!hand) return nullptr;
    hand->setOpacity(0);
    hand->setAnchorPoint(kFingertip);
    hand->setName(NightTutorialHand::kName);
    return hand;
}

// Down onto the target from above while fading in, then the small rise of the tap.
engine::FiniteTimeAction* pressDown(const engine::Vec2& target, const engine::Vec2& rebound) {
    return engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(0.5f, target)),
                                    engine::EaseSineOut::create(engine::MoveTo::create(0.15f, rebound)), nullptr);
}

}  // namespace night_tutorial_hand_detail

namespace nth = night_tutorial_hand_detail;

// The hand becomes a child of `parent`, so `target` and `end` are in its coordinates. Pass the
// same point twice for a plain tap. A negative delay counts as none. The points are captured by
// value because the callbacks run after this call has returned.
engine::Sprite* NightTutorialHand::show(engine::Node* parent, const engine::Vec2& target, const engine::Vec2& end,
                                        float delay) {
    if (!parent) return nullptr;
    engine::Sprite* hand = nth::makeHand(parent);
    if (!hand) return nullptr;
    hand->setGlobalZOrder(nth::kHandGlobalZ);
    parent->addChild(hand, nth::kHandLocalZ);
    // A forever action cannot sit in a sequence: the start delay starts it.
    hand->runAction(engine::Sequence::create(
        engine::DelayTime::create(std::max(0.0f, delay)), engine::CallFunc::create([hand, target, end] {
            // A round lasts 2.5 s, and the motion runs beside it rather than inside it. Without a
            // slide the motion takes 1.11 s, which leaves about 1.4 s, or some 3.5 hand widths,
            // for a slide before the next round replaces it.
            hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(0.5f),
                engine::CallFunc::create([hand, target, end] { playMotion(hand, target, end); }),
                engine::DelayTime::create(2.0f), nullptr)));
        }),
        nullptr));
    return hand;
}

void NightTutorialHand::playMotion(engine::Sprite* hand, const engine::Vec2& target, const engine::Vec2& end) {
    // A hand 100 high starts 40 above the target and rises 8 after the tap, since the rebound is a
    // share of the lift and not of the height.
    const float h = nth::kLift * hand->getContentSize().height;
    const engine::Vec2 start(target.x, target.y + h);
    const engine::Vec2 rebound(target.x, target.y + nth::kRebound * h);
    std::vector<engine::FiniteTimeAction*> steps;
    // Undoes the tilt, scale and position the last round left behind, while the hand is still
    // faded out.
    steps.push_back(engine::Spawn::create(engine::Place::create(start), engine::ScaleTo::create(0.01f, 1.0f),
                                          engine::RotateTo::create(0.01f, 0.0f), nullptr));
    // These run side by side and last as long as the press with its rise, 0.65 s; the fade, tilt
    // and shrink finish earlier.
    steps.push_back(engine::Spawn::create(
        engine::FadeIn::create(0.3f), engine::EaseSineIn::create(engine::RotateTo::create(0.5f, nth::kTiltDegrees)),
        engine::ScaleTo::create(0.5f, nth::kPressedScale), nth::pressDown(target, rebound), nullptr));
    steps.push_back(engine::DelayTime::create(0.15f));
    if (!end.equals(target)) {
        // The lower limit keeps a picture without width from causing a division by zero.
        const float width = std::max(1.0f, hand->getContentSize().width);
        // Time grows with distance, so the average speed stays the same: 200 points with a hand 80
        // wide take 1 s.
        const float seconds = nth::kSlideSecondsPerWidth * end.distance(target) / width;
        steps.push_back(engine::EaseSineIn::create(engine::MoveTo::create(seconds, end)));
    }
    steps.push_back(nth::fadeHandOut());
    hand->stopActionByTag(nth::kMotionTag);
    engine::Action* motion = engine::Sequence::create(steps);
    motion->setTag(nth::kMotionTag);
    hand->runAction(motion);
}

// Differs from `show` in having no start delay, so the loop can run directly, and no slide. It
// also leaves the global order alone, so the local one places the hand among its siblings.
engine::Sprite* NightTutorialHand::showSide(engine::Node* parent, const engine::Vec2& target) {
    if (!parent) return nullptr;
    engine::Sprite* hand = nth::makeHand(parent);
    if (!hand) return nullptr;
    parent->addChild(hand, nth::kSideHandLocalZ);
    auto cycle = engine::Sequence::create(engine::DelayTime::create(0.5f),
                                          engine::CallFunc::create([hand, target] { playSideMotion(hand, target); }),
                                          engine::DelayTime::create(2.0f), nullptr);
    hand->runAction(engine::RepeatForever::create(cycle));
    return hand;
}

// The turn is set during the short reset and kept through the press, where the upright hand tilts
// instead. The whole motion takes 1.11 s and so ends well before the next round.
void NightTutorialHand::playSideMotion(engine::Sprite* hand, const engine::Vec2& target) {
    const float h = nth::kLift * hand->getContentSize().height;
    const engine::Vec2 start(target.x, target.y + h);
    const engine::Vec2 rebound(target.x, target.y + nth::kRebound * h);
    hand->stopActionByTag(nth::kMotionTag);
    engine::Action* motion = engine::Sequence::create(
        engine::Spawn::create(engine::Place::create(start), engine::ScaleTo::create(0.01f, 1.0f),
                              engine::RotateTo::create(0.01f, nth::kSideTurnDegrees), nullptr),
        engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.5f, nth::kPressedScale),
                              nth::pressDown(target, rebound), nullptr),
        engine::DelayTime::create(0.15f), nth::fadeHandOut(), nullptr);
    motion->setTag(nth::kMotionTag);
    hand->runAction(motion);
}
