#include "quests/TutorialHints.h"

#include <memory>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "ui/DialogBanner.h"

namespace tutorial_hints_detail {

using engine::Vec2;
using namespace tutorial_hints;

// One tap: the hand drops from a little above the point onto it while it grows visible, presses (shrinks and
// tilts), then fades away.
constexpr float kTapRaise = 0.4f;  // of the hand's height: where each tap starts above the point
constexpr float kTapHover = 0.2f;  // of that raise: where the quick drop ends and the slow press begins
constexpr float kTapFadeIn = 0.3f;
constexpr float kTapDrop = 0.15f;
constexpr float kTapPress = 0.5f;
constexpr float kTapPressScale = 0.87f;  // of the hand's own scale
constexpr float kTapPressAngle = -11.0f;
constexpr float kTapFadeOut = 0.25f;
constexpr float kTapSecondFadeLag = 0.05f;
constexpr float kTapRest = 0.15f;
// Around each tap: a short wait before, a long one after, so the player sees where the hand went.
constexpr float kBeforeTap = 0.5f;
constexpr float kAfterTap = 2.0f;
constexpr float kEaseRate = 2.0f;

// The sliding hand.
constexpr float kSlideRaise = 0.8f;  // of the hand's height
constexpr float kSlideAngle = -15.0f;
constexpr float kSlideFadeIn = 0.5f;
constexpr float kSlideLeg = 0.5f;

engine::Sprite* makeHand(const char* name) {
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName(kHandFrame);
    hand->setName(name);
    hand->setOpacity(0);
    hand->setAnchorPoint(Vec2(kHandAnchorX, kHandAnchorY));
    hand->setGlobalZOrder(kHandGlobalZ);
    return hand;
}

engine::FiniteTimeAction* oneTap(const Vec2& point, float raise, const std::shared_ptr<float>& ownScale) {
    using namespace engine;
    // The hand's scale when it first taps is its own size (the system shows some hands smaller); every tap
    // starts from it again.
    auto reset = CallFuncN::create([point, raise, ownScale](Node* hand) {
        if (*ownScale <= 0) *ownScale = hand->getScale();
        hand->setRotation(0);
        hand->setScale(*ownScale);
        hand->setPosition(point + Vec2(0, raise));
    });
    auto drop =
        Sequence::create(EaseOut::create(MoveTo::create(kTapDrop, point + Vec2(0, kTapHover * raise)), kEaseRate),
                         EaseIn::create(MoveTo::create(kTapPress, point), kEaseRate), nullptr);
    auto press = Spawn::create(FadeIn::create(kTapFadeIn), drop, ScaleBy::create(kTapPress, kTapPressScale),
                               EaseIn::create(RotateTo::create(kTapPress, kTapPressAngle), kEaseRate), nullptr);
    auto fade = Spawn::create(
        FadeOut::create(kTapFadeOut),
        Sequence::create(DelayTime::create(kTapSecondFadeLag), FadeOut::create(kTapFadeOut), nullptr), nullptr);
    return Sequence::create(reset, press, fade, DelayTime::create(kTapRest), nullptr);
}

engine::Sprite* makeSlidingHand(const Vec2& start, const Vec2& end, float delay, bool mirrored) {
    using namespace engine;
    Sprite* hand = makeHand(kSlidingHandName);
    hand->setFlippedX(true);
    hand->setRotation(kSlideAngle);
    Vec2 from = start, to = end;
    if (mirrored) {
        hand->setAnchorPoint(Vec2(kMirroredHandAnchorX, kHandAnchorY));
    } else {
        const Vec2 raise(0, kSlideRaise * hand->getContentSize().height);
        from += raise;
        to += raise;
    }
    hand->setPosition(from);
    auto slide = CallFuncN::create([from, to](Node* node) {
        node->runAction(
            RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveTo::create(kSlideLeg, to)),
                                                   EaseSineInOut::create(MoveTo::create(kSlideLeg, from)), nullptr)));
    });
    hand->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(kSlideFadeIn), slide, nullptr));
    return hand;
}

engine::Sprite* makeTappingHand(const std::vector<Vec2>& points, float delay) {
    using namespace engine;
    if (points.empty()) {
        logOnce("tutorial.hand.nopoints", "Tutorial: a tapping hand needs at least one point; none shown");
        return nullptr;
    }
    Sprite* hand = makeHand(kTappingHandName);
    hand->setPosition(points.front());
    const float raise = kTapRaise * hand->getContentSize().height;
    auto ownScale = std::make_shared<float>(0.0f);
    std::vector<FiniteTimeAction*> round{DelayTime::create(delay)};
    for (const Vec2& point : points) {
        round.push_back(Place::create(point));
        round.push_back(DelayTime::create(kBeforeTap));
        round.push_back(oneTap(point, raise, ownScale));
        round.push_back(DelayTime::create(kAfterTap));
    }
    hand->runAction(RepeatForever::create(Sequence::create(round)));
    return hand;
}

}  // namespace tutorial_hints_detail

engine::Sprite* showTutorialHand(const std::vector<engine::Vec2>& points, float delay) {
    return tutorial_hints_detail::makeTappingHand(points, delay);
}

engine::Sprite* showTutorialHandRepeat(engine::Node* parent, const std::vector<engine::Vec2>& points, float delay) {
    engine::Sprite* hand = tutorial_hints_detail::makeTappingHand(points, delay);
    if (hand && parent) parent->addChild(hand, 3);
    return hand;
}

engine::Sprite* showSlidingHand(const engine::Vec2& start, const engine::Vec2& end, float delay) {
    return tutorial_hints_detail::makeSlidingHand(start, end, delay, false);
}

engine::Sprite* showSlidingHandMirrored(const engine::Vec2& start, const engine::Vec2& end, float delay) {
    return tutorial_hints_detail::makeSlidingHand(start, end, delay, true);
}

engine::Node* showTutorialBanner(engine::Node* node, const std::string& text, DialogBannerPlace place) {
    return addDialogBanner(node, text, 2, tutorial_hints::kBannerName, place);
}
