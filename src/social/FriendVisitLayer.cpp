/*
 * Builds the name tag and the give-star button of a visit, sends a star to the server and keeps
 * the counts on screen in step with the stars given. initVisit has to run first, because it copies
 * the player into player_, which the builders and the star code read. A press on the button goes
 * to onGiveStar in the derived class. For a server star, giveServerStar waits for the answer, and
 * one that counts goes through countStar, which launches the flight, raises the count and
 * dispatches the rated event. Another visit to the same player takes the new count from that event
 * in onPlayerRated.
 */
#include "social/FriendVisitLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/ScreenHelpers.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "game/SheetHolds.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "game/social/FriendVisitRules.h"
#include "game/social/SocialLocalManager.h"
#include "quests/TutorialSystem.h"
#include "social/AvatarCharacter.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/LabelMarkup.h"
#include "ui/PopupParts.h"

namespace friend_visit_layer_detail {

constexpr const char* kSheets[] = {"Social", "Portraits"};
constexpr const char* kNameTagFrame = "Social/frame_friend_name_tag";
constexpr const char* kGiveStarFrame = "Social/button_give_star";
constexpr int kHudZ = 10;
// This order applies among the scene's children, since the flying star is added to the scene,
// while kHudZ orders children of the layer.
constexpr int kStarZ = 1000;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kStarColour(233, 187, 29);
const engine::Color3B kDarkText(79, 23, 29);
// The tag's insides, as shares of its size: the text height, and the round window of the portrait (its middle
// and its radius inside the outline, as drawn by the tag's recipe).
constexpr float kTagTextHeight = 0.28f;
// The window's x is a share of the tag's width, but its y and radius are shares of the height, so
// the window stays round whatever the tag's proportions. On a tag of 400 by 100 the middle is at
// (64, 47.9) and the radius is 37.5, so it ends at x 101.5, left of the name at 124.
constexpr float kWindowX = 0.16f;
constexpr float kWindowY = 0.479f;
constexpr float kWindowRadius = 0.375f;
// The star: a quarter turn every quarter second, and a control point this far out (per mille of 0.3 times the
// straight way), in a random direction.
constexpr float kSpinSeconds = 0.25f;
constexpr float kReachShare = 0.3f;

// The text is escaped before it reaches the label, so markup characters in a player's name show as
// typed. Returns null when the label cannot be made, which each caller checks.
AdvLabel* plainLabel(const std::string& text, float fontSize, const engine::Color3B& colour) {
    AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), escapeLabelMarkup(text));
    if (!label) return nullptr;
    label->setFontSize(fontSize);
    label->setColor(colour);
    return label;
}

// A label left-aligned at `at` that shrinks to fit a box of `box`.
void fitLeft(AdvLabel* label, const engine::Vec2& at, const engine::Size& box) {
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    // Shrinking works against the dimensions set on the next line; a long name gets smaller type
    // instead of running out of the tag.
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setDimensions(box.width, box.height);
    label->setPosition(at);
}

}  // namespace friend_visit_layer_detail

AdvButton::ClickCallback FriendVisitLayer::onRelease(const std::function<void()>& action) {
    // The action is captured by value, so the callback stays valid after the caller's function
    // object is gone. Touch events other than ENDED are ignored, and so is an empty action.
    return [action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && action) action();
    };
}

FriendVisitLayer::~FriendVisitLayer() {
    // The listener's lambda holds a bare `this`, so it must leave the dispatcher before the layer
    // is gone, or the next rated event would call into freed memory.
    if (ratedListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(ratedListener_);
    // Stays false when the base init failed, so sheets that were never loaded are not unloaded.
    if (!holdsSheets_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance())
        for (const char* sheet : friend_visit_layer_detail::kSheets) holds->unload(sheet);
}

bool FriendVisitLayer::initVisit(const SocialPlayerInfo& player) {
    // Nothing has been acquired at this point, so a failure here leaves the destructor nothing to
    // undo.
    if (!BaseScene::init()) return false;
    for (const char* sheet : friend_visit_layer_detail::kSheets) SheetHolds::getInstance()->load(sheet);
    holdsSheets_ = true;
    player_ = player;
    safeInset_ = 0;
    if (hasSafeAreaInsets()) {
        engine::Director* director = engine::Director::getInstance();
        if (engine::GLView* view = director->getOpenGLView()) {
            const engine::Rect safe = view->getSafeAreaRect();
            // Takes the larger of the left and right insets, so one value serves both sides. With
            // a width of 1000 and a safe area from 40 to 980, the insets are 40 and 20 and the
            // result is 40.
            safeInset_ = std::max(director->getWinSize().width - safe.getMaxX(), safe.getMinX());
        }
    }
    ratedListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kPlayerRatedEvent, [this](engine::EventCustom* event) {
            // The event carries a bare pointer to the sender's player, so it is read during the
            // dispatch and not kept.
            if (auto* rated = static_cast<const SocialPlayerInfo*>(event->getUserData())) onPlayerRated(*rated);
        });
    return true;
}

AdvButton* FriendVisitLayer::buildNameTag(const engine::Vec2& topLeft, bool showCount) {
    namespace d = friend_visit_layer_detail;
    using engine::Vec2;
    AdvButton* tag = AdvButton::create(d::kNameTagFrame, d::kNameTagFrame, d::kNameTagFrame);
    if (!tag) return nullptr;
    tag->setName(kNameTagName);
    tag->setAnchorPoint(Vec2(0.0f, 1.0f));
    // The scale applies to the tag as a whole. The children below are placed in its unscaled
    // content size, so their shares hold at any aspect scale.
    tag->setBaseScale(getAspectScale());
    tag->setClickSound("Audio/Button Back");
    tag->setPosition(topLeft);
    addChild(tag, d::kHudZ);
    nameTag_ = tag;
    const engine::Size t = tag->getContentSize();

    // The portrait fills the tag's round window at its left end, clear of the name and the count.
    if (engine::Node* portrait =
            AvatarCharacter::createRoundPortrait(player_.avatarString, d::kWindowRadius * t.height)) {
        portrait->setName("portrait");
        portrait->setPosition(Vec2(d::kWindowX * t.width, d::kWindowY * t.height));
        tag->addChild(portrait);
    }
    if (AdvLabel* name = d::plainLabel(player_.username, d::kTagTextHeight * t.height, d::kWhite)) {
        name->setName("friendName");
        // The name and the count both end at 0.96 of the width (0.31 + 0.65 and 0.43 + 0.53).
        // Their boxes are 0.35 of the height around 0.76 and 0.33, so they cover 0.585 to 0.935
        // and 0.155 to 0.505 and do not overlap.
        d::fitLeft(name, Vec2(0.31f * t.width, 0.76f * t.height), engine::Size(0.65f * t.width, 0.35f * t.height));
        tag->addChild(name);
    }
    if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("Social/star_small")) {
        star->setPosition(Vec2(0.35f * t.width, 0.33f * t.height));
        tag->addChild(star);
    }
    starCountLabel_ = d::plainLabel(std::to_string(player_.stars), d::kTagTextHeight * t.height, d::kStarColour);
    if (starCountLabel_) {
        starCountLabel_->setName(kStarCountName);
        d::fitLeft(starCountLabel_.get(), Vec2(0.43f * t.width, 0.33f * t.height),
                   engine::Size(0.53f * t.width, 0.35f * t.height));
        // A hidden count is still created and updated by setStarCount; only its visibility
        // differs.
        starCountLabel_->setVisible(showCount);
        tag->addChild(starCountLabel_.get());
    }
    return tag;
}

AdvButton* FriendVisitLayer::buildGiveStarButton(int32_t starsLeft) {
    namespace d = friend_visit_layer_detail;
    AdvButton* button = AdvButton::create(d::kGiveStarFrame, d::kGiveStarFrame, d::kGiveStarFrame);
    if (!button) return nullptr;
    button->setName(kGiveStarName);
    button->setClickSound("Audio/Button Forward");
    button->setBaseScale(getAspectScale());
    const engine::Size layer = getContentSize();
    const engine::Size b = button->getContentSize();
    const float scale = getAspectScale();
    // The position is that of the button's centre, hence half the scaled size on each axis. With a
    // layer 1000 wide, an inset of 40, a gap of 20 and a button 200 wide at scale 1, the centre is
    // at x 840 and the right edge at 940.
    button->setPosition(engine::Vec2(layer.width - safeInset_ - getCornerGap() - 0.5f * scale * b.width,
                                     0.5f * scale * b.height + getCornerGap()));
    // The count stands in the middle of the button's cream window (0.52 to 0.93 of the width, 0.38 to 0.78 of
    // the height).
    starsLeftLabel_ = d::plainLabel(friend_visits::starsLeftText(starsLeft), 0.28f * b.height, d::kDarkText);
    if (starsLeftLabel_) {
        starsLeftLabel_->setName(kStarsLeftName);
        starsLeftLabel_->setPosition(engine::Vec2(0.725f * b.width, 0.58f * b.height));
        button->addChild(starsLeftLabel_.get());
    }
    button->setClickCallback(onRelease([this] { onGiveStar(); }));
    addChild(button, d::kHudZ);
    giveStarButton_ = button;
    return button;
}

void FriendVisitLayer::giveServerStar() {
    // The button also serves as the lock against a second request, so without one no star is asked
    // for.
    if (!giveStarButton_) return;
    // Disabled until the answer arrives, so repeated presses cannot send several requests at once.
    giveStarButton_->setEnabled(false);
    retain();  // the answer may come after the visit was closed
    ServerAPI::getInstance()->giveRatingStar(player_.playerId, [this](ServerMessage* answer) {
        // A null answer or one of another type gives a null result here, and the verdict is then
        // judged with "not accepted" and the error code alone.
        const auto* result = dynamic_cast<const StatisticsResult*>(answer);
        const friend_visits::StarAnswer verdict =
            friend_visits::judgeStarAnswer(ServerAPI::errorCodeOf(answer), result && result->number(0) == 1,
                                           TutorialSystem::getInstance()->step == friend_visits::kStarTourStep);
        if (verdict.counts) {
            countStar(ServerAPI::getInstance()->getStarsLimit());
        } else {
            const std::string text = friend_visits::refusalText(verdict.refusal);
            // Some refusals have no text; those pass without a toast.
            if (!text.empty()) FloatingTextLayer::show(text);
        }
        if (giveStarButton_) giveStarButton_->setEnabled(true);
        // Balances the retain above and must stay last: if the visit was closed meanwhile, this
        // can destroy the layer, and nothing may touch its members afterwards.
        release();
    });
}

void FriendVisitLayer::countStar(int32_t starsLeft) {
    // Must come before the count is raised, because flyStar works out the arriving count as
    // player_.stars + 1. With 12 stars it captures 13; called after the increment it would capture
    // 14.
    flyStar();
    player_.stars += 1;
    setStarsLeft(starsLeft);
    setStarCount(player_.stars);
    // Sent last, so listeners read the raised count. The address of player_ is also how this visit
    // recognises its own event.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kPlayerRatedEvent, &player_);
}

void FriendVisitLayer::setStarsLeft(int32_t starsLeft) {
    if (starsLeftLabel_) starsLeftLabel_->setString(friend_visits::starsLeftText(starsLeft));
}

// Changes only the label; player_.stars is kept by the callers.
void FriendVisitLayer::setStarCount(uint32_t stars) {
    if (starCountLabel_) starCountLabel_->setString(std::to_string(stars));
}

void FriendVisitLayer::onPlayerRated(const SocialPlayerInfo& rated) {
    // This visit's own event, sent by countStar, which has already updated everything here.
    if (&rated == &player_) return;
    if (player_.isLocalNPC) {
        // Neighbours are matched by localNPCId and server players by playerId. The kind is checked
        // first, so equal numbers of different kinds never match.
        if (!rated.isLocalNPC || rated.localNPCId != player_.localNPCId) return;
        player_.stars = rated.stars;
        setStarCount(player_.stars);
        SocialLocalManager* friends = SocialLocalManager::getInstance();
        // A neighbour's remaining stars come from the local manager, a server player's from the
        // server limit below.
        setStarsLeft(friends->getStarsLeftToday());
        friends->setNPCStars(player_.localNPCId, static_cast<int32_t>(player_.stars));
        return;
    }
    if (rated.isLocalNPC || rated.playerId != player_.playerId) return;
    player_.stars = rated.stars;
    setStarCount(player_.stars);
    setStarsLeft(ServerAPI::getInstance()->getStarsLimit());
}

void FriendVisitLayer::flyStar() {
    namespace d = friend_visit_layer_detail;
    using namespace engine;
    Scene* scene = getScene();
    // Without a scene or either end of the path there is no flight and no sound; countStar still
    // raises the count.
    if (!scene || !giveStarButton_ || !nameTag_) return;
    Sprite* star = Sprite::createWithSpriteFrameName("Social/star");
    if (!star) return;
    AudioManager::getInstance()->playEffect("Audio/plant_harvest");
    const Size b = giveStarButton_->getContentSize();
    const Size t = nameTag_->getContentSize();
    // Both ends are converted through world space into the scene's space, because the star is the
    // scene's child and not the layer's.
    const Vec2 from =
        scene->convertToNodeSpace(giveStarButton_->convertToWorldSpace(Vec2(0.5f * b.width, 0.5f * b.height)));
    const Vec2 to = scene->convertToNodeSpace(nameTag_->convertToWorldSpace(Vec2(0.36f * t.width, 0.28f * t.height)));
    const float height = std::max(1.0f, scene->getContentSize().height);
    // The flight lasts longer the further the star climbs. A climb of 0.8 of the scene's height
    // takes 3 * (0.3 + 0.16) = 1.38 seconds, a level one 0.9. The floor of 1 on the height above
    // avoids a division by zero.
    const float seconds = 3.0f * (0.3f + 0.2f * (to.y - from.y) / height);
    // The random factor runs from 0.8 to about 1.2, so for a path of 1000 the control point lies
    // roughly 240 to 360 from the button, at an angle drawn from a full turn in radians.
    const float reach = d::kReachShare * from.distance(to) * static_cast<float>(800 + randomInt(400)) / 1000.0f;
    const float angle = static_cast<float>(randomInt(628)) / 100.0f;
    BezierConfig curve;
    curve.controlPoint_1 = from + Vec2(reach * std::cos(angle), reach * std::sin(angle));
    // With the second control point on the target, only the first one bends the path, and the star
    // slows as it nears the tag.
    curve.controlPoint_2 = to;
    curve.endPosition = to;
    star->setName(kFlyingStarName);
    star->setPosition(from);
    star->runAction(RepeatForever::create(RotateBy::create(d::kSpinSeconds, 90.0f)));
    flyingStars_.push_back(star);
    // The closing callback uses the label and the list, so the flight holds a reference that keeps
    // the layer alive if the visit is closed meanwhile.
    RefPtr<FriendVisitLayer> self(this);
    const uint32_t arrived = player_.stars + 1;
    star->runAction(Sequence::create(
        EaseSineInOut::create(BezierTo::create(seconds, curve)),
        CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/gem_collect"); }),
        EaseQuarticActionOut::create(ScaleTo::create(0.1f, 1.5f)),
        EaseQuarticActionIn::create(ScaleTo::create(0.1f, 1.0f)), CallFunc::create([self, star, arrived] {
            self->setStarCount(arrived);
            auto& list = self->flyingStars_;
            // Drops the layer's reference to the star; the scene's own goes with RemoveSelf, the
            // next step.
            list.erase(std::remove(list.begin(), list.end(), star), list.end());
        }),
        RemoveSelf::create()));
    scene->addChild(star, d::kStarZ);
}
