/*
 * Builds the visit to another player's shop, with the interior behind and the controls in front,
 * and plays its part of the social tour. The build order matters: the name tag is placed by the
 * back button, the friend request by the name tag, and the garden gate by the star button. The
 * tour's hints point at these controls, so they come after them. Stars take one of two paths:
 * those for local neighbours are counted in SocialLocalManager, the others go through the base
 * class to the server.
 */
#include "social/FriendView.h"

#include <string>

#include "core/I18nUtils.h"
#include "core/ScreenHelpers.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/net/ServerAPI.h"
#include "game/social/FriendVisitRules.h"
#include "game/social/SocialLocalManager.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "social/FriendGardenView.h"
#include "social/SocialTour.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PopupParts.h"
#include "ui/PromptLayer.h"

namespace friend_view_detail {

constexpr int kInteriorZ = 0;
constexpr int kHudZ = 10;
constexpr int kPromptZ = 100;
// Gaps between the top controls, as a share of the layer's width.
constexpr float kGap = 0.02f;
// The friend request button is as high as a top button and this many times as wide.
constexpr float kRequestWidth = 2.7f;
constexpr float kRequestCaptionHeight = 0.45f;
// The garden gate is drawn twice as large as the other controls.
constexpr float kGardenScale = 2.0f;
// The tour's cut-outs: round around the give-star button, a rectangle around the back button.
constexpr float kStarCutOutRadius = 0.7f;
// Centred on the button, this leaves a fifth of its size free on each side.
constexpr float kBackCutOutGrowth = 1.4f;
const engine::Color4B kWhite(255, 255, 255, 255);
constexpr const char* kStarLine = "multiplayer_tutorial_new_7";
constexpr const char* kBackLine = "multiplayer_tutorial_new_8";

}  // namespace friend_view_detail

// Returns nullptr only when no scene could be made; a visit that fails to build leaves the scene
// empty.
engine::Scene* FriendView::createScene(const SocialPlayerInfo& player, bool alreadyFriend) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    FriendView* view = engine::createAndInit<FriendView>();
    if (view && view->initWithPlayer(player, alreadyFriend)) scene->addChild(view);
    return scene;
}

bool FriendView::initWithPlayer(const SocialPlayerInfo& player, bool alreadyFriend) {
    namespace d = friend_view_detail;
    if (!initVisit(player)) return false;
    setName("friendView");
    buildInterior();
    buildBackButton();
    const float gap = d::kGap * getContentSize().width;
    const float aspect = getAspectScale();
    engine::Vec2 tagAt(getSafeInset() + getCornerGap(), getContentSize().height - getCornerGap());
    // The content size is unscaled, so the aspect scale is applied by hand. On a layer 1000 wide,
    // a button of 100 at scale 1.2 moves the tag by 120 plus a gap of 20.
    if (backButton_) tagAt.x += aspect * backButton_->getContentSize().width + gap;
    const bool bear = friend_visits::isBear(player_);
    buildNameTag(tagAt, !bear);
    if (!alreadyFriend) buildFriendRequestButton();

    // The number depends on the tour's step, so it is worked out before nextStep below can change
    // that step.
    int32_t left = friend_visits::starsLeftShown(player_, TutorialSystem::getInstance()->step,
                                                 ServerAPI::getInstance()->getStarsLimit(),
                                                 SocialLocalManager::getInstance()->getStarsLeftToday());
    buildGiveStarButton(left);
    // For a bear the star button is hidden but still built, so the garden gate can take its
    // position from it.
    if (giveStarButton_) giveStarButton_->setVisible(!bear);
    if (friend_visits::hasGarden(player_)) buildGardenButton();

    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == SocialTour::kVisitStep) {
        tutorial->nextStep();
    } else if (tutorial->step == SocialTour::kGiveStarStep) {
        // A visit left before its star shows the star step again, so the tour can still be finished.
        showFriendTutorialHint7(showTutorialHand({getFriendTutorialPosition7()}, 1.0f));
    } else if (tutorial->step == SocialTour::kBackStep) {
        // Escape leaves the visit without moving the tour on, so a later visit can begin at this
        // step.
        showFriendTutorialHint8(showTutorialHand({getFriendTutorialPosition8()}, 1.0f));
    }

    resetMouseCursor();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    // Tied to this node in the scene graph, so the listener goes away with the visit.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Runs after everything is built, so textures the visit uses are held by then and only those
    // without a user are dropped.
    textures->removeUnusedTextures();
    engine::log("%s", textures->getCachedTextureInfo().c_str());
    return true;
}

// Without an interior the visit goes on with its controls alone. The street view is chosen from
// the player's record, and Plain adds nothing to the interior.
void FriendView::buildInterior() {
    namespace d = friend_view_detail;
    interior_ = ShopInteriorController::createFromLayout(player_.shopLayout);
    if (!interior_) return;
    const engine::Size layer = getContentSize();
    interior_->setPosition(0, layer.height);
    const float width = interior_->getContentSize().width;
    // Fits the layer's width, with the height following; a width of 0 keeps the scale as it is.
    if (width > 0) interior_->setScale(layer.width / width);
    const friend_visits::StreetView street = friend_visits::streetViewFor(player_);
    switch (street.street) {
    case friend_visits::Street::Revovure: interior_->setStreetViewFrame(friend_visits::kRevovureStreetFrame); break;
    case friend_visits::Street::Bamboo: interior_->addStreetViewBamboo(street.first); break;
    case friend_visits::Street::Forest: interior_->addStreetViewForest(street.first); break;
    case friend_visits::Street::Arctic: interior_->addStreetViewArctic(street.first); break;
    case friend_visits::Street::Plain: break;
    }
    addChild(interior_.get(), d::kInteriorZ);
}

void FriendView::buildBackButton() {
    namespace d = friend_view_detail;
    AdvButton* back =
        AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/hudbutton_top_normal");
    if (!back) return;
    back->setName(kBackName);
    back->setFlippedX(true);
    back->setIcon("ui/buttonicons_back", "ui/buttonicons_back");
    back->setBaseScale(getAspectScale());
    // Anchored at its top left corner, so the button's right edge lies one scaled width from its
    // position, which is what the name tag's place is reckoned from.
    back->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    back->setPosition(engine::Vec2(getSafeInset() + getCornerGap(), getContentSize().height - getCornerGap()));
    back->setClickSound("Audio/Button Back");
    back->setClickCallback(onRelease([] {
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        // Moves the tour on only from the back step, and before the pop, so the scene below
        // returns with the new step already set.
        if (tutorial->step == SocialTour::kBackStep) tutorial->nextStep();
        engine::Director::getInstance()->popScene();
    }));
    addChild(back, d::kHudZ);
    backButton_ = back;
}

void FriendView::buildFriendRequestButton() {
    namespace d = friend_view_detail;
    AdvButton* button =
        AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/hudbutton_top_normal");
    if (!button) return;
    button->setName(kFriendRequestName);
    // Nine-part scaling is on before the size changes, so the extra width stretches the middle and
    // not the corners: a button of 100 by 80 becomes 270 by 80.
    button->setScale9Enabled(true);
    const engine::Size own = button->getContentSize();
    button->setContentSize(engine::Size(d::kRequestWidth * own.width, own.height));
    button->setTitle(
        I18N::translate("Friend Request", "Request a player to be a friend, button caption, keep short as possible"),
        popup_parts::regularFont(), d::kRequestCaptionHeight, d::kWhite, d::kWhite);
    button->setClickSound("Audio/Button Forward");
    button->setBaseScale(getAspectScale());
    button->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    // Starts at the right edge of the scaled name tag, or at the safe inset when there is no tag.
    float x = getSafeInset();
    if (nameTag_) x = nameTag_->getPositionX() + nameTag_->getScaleX() * nameTag_->getContentSize().width;
    button->setPosition(engine::Vec2(x + d::kGap * getContentSize().width, getContentSize().height));
    button->setClickCallback(onRelease([this] { sendFriendRequest(); }));
    addChild(button, d::kHudZ);
    friendRequestButton_ = button;
}

void FriendView::buildGardenButton() {
    namespace d = friend_view_detail;
    AdvButton* gate =
        AdvButton::create("ui/garden_entrance_icon", "ui/garden_entrance_icon", "ui/garden_entrance_icon");
    if (!gate) return;
    gate->setName(kGardenName);
    gate->setClickSound("Audio/Button Forward");
    const float scale = d::kGardenScale * getAspectScale();
    gate->setBaseScale(scale);
    // The middle of the layer is used only when there is no star button; otherwise the gate goes
    // above that button.
    engine::Vec2 at(0.5f * getContentSize().width, 0.5f * getContentSize().height);
    if (giveStarButton_) {
        at = giveStarButton_->getPosition();
        at.y += scale * gate->getContentSize().width + d::kGap * getContentSize().width;
    }
    gate->setPosition(at);
    // Pushing keeps this visit on the stack below, so the garden's back button returns to it.
    gate->setClickCallback(onRelease([this] {
        if (engine::Scene* garden = FriendGardenView::createScene(player_))
            engine::Director::getInstance()->pushScene(garden);
    }));
    addChild(gate, d::kHudZ);
    gardenButton_ = gate;
}

void FriendView::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key == engine::EventKeyboard::KeyCode::KEY_ESCAPE) engine::Director::getInstance()->popScene();
}

void FriendView::sendFriendRequest() {
    namespace d = friend_view_detail;
    ActivityIndicator::create()->show("");
    // Balanced by the release at the end of the callback, so the callback has to run exactly once.
    retain();  // the answer may come after the visit was closed
    ServerAPI::getInstance()->sendFriendInvite(player_.playerId, "", [this](bool sent) {
        ActivityIndicator::hide();
        const std::string text = sent ? I18N::translate("Invite Sent!", "Confirmation message")
                                      : I18N::translate("An error occurred, please, try again later.", "");
        PromptLayer* prompt = PromptLayer::create(text, I18N::translate("Okay", ""), "", nullptr);
        // Success is shown over whatever scene is running, so it is seen even after the visit was
        // left, and the button is hidden against a second request. A failure is shown on the visit
        // itself and leaves the button for another try.
        if (sent) {
            if (prompt) popup_parts::openOver(engine::Director::getInstance()->getRunningScene(), prompt, d::kPromptZ);
            if (friendRequestButton_) friendRequestButton_->setVisible(false);
        } else if (prompt) {
            popup_parts::openOver(this, prompt, d::kPromptZ);
        }
        // Comes last because it may destroy the visit; no member may be used after it.
        release();
    });
}

void FriendView::onGiveStar() {
    if (player_.isLocalNPC) giveLocalStar();
    else giveServerStar();
}

// With no star left for today it shows the refusal and changes nothing. Otherwise the day's count
// goes down, the neighbour's goes up, and both are stored before the display and the tour follow.
void FriendView::giveLocalStar() {
    SocialLocalManager* friends = SocialLocalManager::getInstance();
    if (friends->getStarsLeftToday() < 1) {
        FloatingTextLayer::show(friend_visits::refusalText(friend_visits::StarRefusal::NoStarsLeft));
        return;
    }
    const int32_t left = friends->getStarsLeftToday() - 1;
    friends->setStarsLeftToday(left);
    // Takes the count from before this star, and the store gets one more: a stored 4 gives 4 here
    // and 5 there. A negative stored count is treated as 0, so the first star makes it 1.
    player_.stars = static_cast<uint32_t>(std::max(0, friends->getNPCStars(player_.localNPCId)));
    friends->setNPCStars(player_.localNPCId, static_cast<int32_t>(player_.stars) + 1);
    countStar(left);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Stars given at other times must not move the tour.
    if (tutorial->step == SocialTour::kGiveStarStep) tutorial->nextStep();
    // The neighbours that stand for the server's own accounts pass the star on; nobody waits for the answer.
    if (const uint32_t account = friend_visits::mirroredServerAccount(player_))
        ServerAPI::getInstance()->giveRatingStar(account, nullptr);
}

// Goes through world space, so the node's own scale, anchor and parents are taken into account. A
// missing or hidden node gives ZERO, which callers cannot tell from a real point at the origin.
engine::Vec2 FriendView::centreOf(engine::Node* node) const {
    if (!node || !node->isVisible()) return engine::Vec2::ZERO;
    const engine::Size size = node->getContentSize();
    return convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height)));
}

engine::Vec2 FriendView::getFriendTutorialPosition7() { return centreOf(giveStarButton_.get()); }

void FriendView::showFriendTutorialHint7(Hint hint) {
    namespace d = friend_view_detail;
    // Without this test the cut-out would open at the layer's origin, since centreOf gives ZERO
    // for a hidden button.
    if (!giveStarButton_ || !giveStarButton_->isVisible()) return;
    // A button 100 wide at aspect scale 1 gets a radius of 70, which is 20 beyond its half width.
    const float radius = d::kStarCutOutRadius * giveStarButton_->getContentSize().width * getAspectScale();
    SocialTour::showStep(this, TutorialOverlay::createSimple(centreOf(giveStarButton_.get()), radius, nullptr),
                         d::kStarLine, true, hint);
}

engine::Vec2 FriendView::getFriendTutorialPosition8() { return centreOf(backButton_.get()); }

void FriendView::showFriendTutorialHint8(Hint hint) {
    namespace d = friend_view_detail;
    // Only existence is tested, as nothing in this class hides the back button.
    if (!backButton_) return;
    const engine::Size size = backButton_->getContentSize() * (d::kBackCutOutGrowth * getAspectScale());
    SocialTour::showStep(this, TutorialOverlay::create(centreOf(backButton_.get()), size, nullptr), d::kBackLine, false,
                         hint);
}
