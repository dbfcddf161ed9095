/*
 * Builds one player row and carries out what its buttons do. Both init forms start in initRow,
 * which sets the frame, the margin and cursor_, the right edge for the next button. The portrait
 * goes in before the labels, because they start from its width. Buttons are added after init, and
 * each one moves cursor_ to the left. Invite and Unblock ask ServerAPI and keep the row alive
 * until the answer, while Add and the bear invitation change local data at once. Rows don't hold
 * each other: they learn of changes through events, whose listeners the destructor removes.
 */
#include "social/SocialFriendViewItem.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/art/SheetHolds.h"
#include "game/net/ServerAPI.h"
#include "game/social/FriendRowRules.h"
#include "game/social/SocialHubRules.h"
#include "game/social/SocialLocalManager.h"
#include "quests/TutorialSystem.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialLayerParts.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"
#include "ui/FloatingTextLayer.h"
#include "ui/LabelMarkup.h"
#include "ui/PopupParts.h"
#include "ui/PromptLayer.h"
#include "game/story/Chapter5Progress.h"

namespace social_friend_view_item_detail {

// initRow loads this list and the destructor unloads the same list, so a sheet added here is held
// and let go in balance.
constexpr const char* kSheets[] = {"Social", "Portraits"};
const engine::Color3B kTextColour{79, 23, 29};
const engine::Color4B kCaptionColour{79, 23, 29, 255};
const engine::Color3B kStarColour{233, 187, 29};
const engine::Color3B kIdColour{234, 114, 23};
constexpr const char* kDisabledFrame = "Social/button_disabled";
constexpr const char* kInviteNormal = "Social/button_invite_normal";
constexpr const char* kInvitePressed = "Social/button_invite_pressed";
constexpr const char* kCancelNormal = "Social/button_cancel_normal";
constexpr const char* kCancelPressed = "Social/button_cancel_pressed";
constexpr float kTextHeight = 0.2f;      // of the row's height
constexpr float kNameWidth = 0.4f;       // of the row's width
constexpr float kStatusWidth = 0.3f;     // of the row's width
constexpr float kCaptionHeight = 0.45f;  // of a button's height
// The tutorial step in which the player adds a first local friend.
constexpr int kAddFriendTutorialStep = 93;
constexpr int kPromptZ = 100;
constexpr float kPromptFade = 0.2f;
const char* const kConfirmationComment = "Confirmation message";

// The hub's shared pieces: events, toasts, frame sizes and labels.
using social_parts::dispatch;
using social_parts::frameSize;
using social_parts::makeLabel;
using social_parts::toastLine;

// A label in the colour asked for, or in a deeper shade of it where that would not read on the row's face (the
// yellow star count and the pink "ago" on the pale row).
AdvLabel* readableLabel(const std::string& text, float height, const engine::Color3B& colour) {
    // Without a known face colour there is nothing to compare with, so the label keeps the colour
    // asked for.
    engine::Color3B face;
    const bool known = CaptionContrast::faceColour(SocialFriendViewItem::kFrame, face);
    return makeLabel(text, height, known ? CaptionContrast::readableOn(face, colour) : colour);
}

}  // namespace social_friend_view_item_detail

SocialFriendViewItem::SocialFriendViewItem() {
    // The listener captures this, so it must not outlive the row; the pointer is kept for the
    // destructor to remove it.
    ratedListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "PLAYER_RATED", [this](engine::EventCustom* event) {
            if (auto* rated = static_cast<const SocialPlayerInfo*>(event->getUserData())) onPlayerRated(*rated);
        });
}

// The listeners differ from row to row: request rows have no bear listener, and the invited
// listener exists only after addInviteButton and is set back to null by becomeInvited. The null
// test covers both cases and keeps a listener from being removed twice.
SocialFriendViewItem::~SocialFriendViewItem() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener : {ratedListener_, invitedListener_, bearListener_})
        if (listener) events->removeEventListener(listener);
    // A row that never reached initRow has loaded no sheets, so it must not unload any.
    if (!holdsSheets_) return;
    for (const char* sheet : social_friend_view_item_detail::kSheets) SheetHolds::getInstance()->unload(sheet);
}

SocialFriendViewItem* SocialFriendViewItem::create(const SocialPlayerInfo& player, const engine::Size& size) {
    return engine::createAndInit<SocialFriendViewItem>(player, size);
}

SocialFriendViewItem* SocialFriendViewItem::create(const FriendRequestInfo& request, const engine::Size& size) {
    return engine::createAndInit<SocialFriendViewItem>(request, size);
}

// Common start of both kinds of row. It must run before any add method, since those read the
// content size, margin_ and cursor_. For a row of 800 by 100 the margin is 10 and the first
// button's right edge is at 790.
bool SocialFriendViewItem::initRow(const engine::Size& size) {
    namespace d = social_friend_view_item_detail;
    for (const char* sheet : d::kSheets) SheetHolds::getInstance()->load(sheet);
    // Set before the steps that can fail, so that a row whose init returns false still gives its
    // sheets back in the destructor.
    holdsSheets_ = true;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(kFrame);
    if (!frame || !initWithSpriteFrame(frame, engine::Rect())) return false;
    setAnchorPoint(engine::Vec2::ZERO);
    setPreferredSize(size);
    // Lets a fade of the whole row take its labels and buttons with it.
    setCascadeOpacityEnabled(true);
    margin_ = 0.1f * size.height;
    cursor_ = size.width - margin_;
    return true;
}

// The record is copied into player_ first, because the portrait, the buttons and the event
// handlers read it from there later. A bear row gets no star label, so starLabel_ stays null
// there, and a local NPC gets no server id badge.
bool SocialFriendViewItem::init(const SocialPlayerInfo& player, const engine::Size& size) {
    if (!initRow(size)) return false;
    player_ = player;
    setName("friend_" + std::to_string(friend_rows::rowPlayerId(player)));
    addPortrait(player.avatarString);
    addName(player.username);
    if (player.accountKind != "BEAR") addStars(player.stars);
    if (!player.isLocalNPC) addBadge(player.playerId);
    addStatus(player.lastActiveTime);
    bearListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "BEAR_INVITED", [this](engine::EventCustom*) {
            // Only one bear can be invited at a time, so an invitation sent from any row switches
            // off the button here too. bearButton_ is null on rows that never got one.
            if (bearButton_) bearButton_->setEnabled(false);
        });
    return true;
}

// Fills player_ with a record made from the request's sender, so getPlayer and getShownName work
// for both kinds of row. The request itself is kept as well, because a press on the portrait sends
// it along. requestRow_ is what later turns off the relationship buttons and the rating updates.
bool SocialFriendViewItem::init(const FriendRequestInfo& request, const engine::Size& size) {
    if (!initRow(size)) return false;
    requestRow_ = true;
    request_ = request;
    player_ = social_hub::senderRecord(request);
    setName("request_" + std::to_string(request.requestId));
    addPortrait(request.avatarString);
    addName(request.username);
    addStars(request.stars);
    addBadge(request.playerId);
    addStatus(request.lastActiveTime);
    return true;
}

void SocialFriendViewItem::addPortrait(const std::string& avatar) {
    const engine::Size button = social_friend_view_item_detail::frameSize(SocialAvatarViewItem::kButtonFrame);
    const float height = getContentSize().height;
    // The portrait fills the row's height and keeps the proportions of its button frame: a frame
    // of 120 by 100 in a row 80 high gives 96 by 80. A frame without height gives a square instead
    // of a division by zero.
    const float ratio = button.height > 0 ? button.width / button.height : 1.0f;
    portrait_ = SocialAvatarViewItem::create(avatar, engine::Size(ratio * height, height));
    if (!portrait_) return;
    portrait_->setName("portrait");
    portrait_->setCallback([this] {
        // The event carries a pointer to the row's own record, so a listener that needs the data
        // for longer must copy it.
        if (requestRow_) social_friend_view_item_detail::dispatch("INVITATION_AVATAR_PRESSED", &request_);
        else social_friend_view_item_detail::dispatch("OTHER_PEOPLE_AVATAR_PRESSED", &player_);
    });
    addChild(portrait_.get());
}

// The room the portrait takes at the left; the name, stars and badge start to the right of it.
// Without a portrait the width is 0 and they move to the left edge.
engine::Size SocialFriendViewItem::labelRoom() const {
    return engine::Size(portrait_ ? portrait_->getContentSize().width : 0.0f, getContentSize().height);
}

void SocialFriendViewItem::addName(const std::string& name) {
    namespace d = social_friend_view_item_detail;
    const engine::Size size = getContentSize();
    // Other players' names are their own text: shown as typed, never read as label markup.
    nameLabel_ = d::makeLabel(escapeLabelMarkup(name), d::kTextHeight * size.height, d::kTextColour);
    if (!nameLabel_) return;
    nameLabel_->setName("name");
    nameLabel_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    nameLabel_->setPosition(engine::Vec2(labelRoom().width + 1.1f * margin_, size.height - 0.7f * margin_));
    // A name wider than its share is scaled down, not cut. In a row 800 wide the limit is 320, so
    // a name 400 wide gets a scale of 0.8; shorter names keep their size.
    const float most = d::kNameWidth * size.width;
    if (nameLabel_->getContentSize().width > most && nameLabel_->getContentSize().width > 0)
        nameLabel_->setScale(most / nameLabel_->getContentSize().width);
    addChild(nameLabel_.get());
}

// Gives the raw name without the escaping that addName applies for the label, so a filter compares
// against what the player would type.
const std::string& SocialFriendViewItem::getShownName() const { return player_.username; }

// Places the star icon halfway up the row and the count beside it, at the icon's own height. With
// a portrait 96 wide, a margin of 10 and an icon 20 wide, the icon starts at 106 and the number at
// 130, which leaves a gap of 4.
void SocialFriendViewItem::addStars(uint32_t stars) {
    namespace d = social_friend_view_item_detail;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("Social/star_small");
    if (!icon) return;
    const float height = getContentSize().height;
    const engine::Size iconSize = icon->getContentSize();
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon->setPosition(engine::Vec2(labelRoom().width + margin_, 0.5f * height));
    addChild(icon);
    // Kept in a field because onPlayerRated rewrites its text.
    starLabel_ = d::readableLabel(std::to_string(stars), iconSize.height, d::kStarColour);
    if (!starLabel_) return;
    starLabel_->setName("stars");
    starLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    starLabel_->setPosition(icon->getPosition() + engine::Vec2(1.2f * iconSize.width, 0.0f));
    addChild(starLabel_.get());
}

void SocialFriendViewItem::addBadge(uint32_t playerId) {
    namespace d = social_friend_view_item_detail;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("Social/brindlex_small");
    if (!icon) return;
    const engine::Size iconSize = icon->getContentSize();
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // The icon is anchored at half its height, so adding half of that height puts its lower edge
    // exactly on the margin.
    icon->setPosition(engine::Vec2(labelRoom().width + margin_, margin_ + 0.5f * iconSize.height));
    addChild(icon);
    idLabel_ = d::readableLabel(std::to_string(playerId), iconSize.height, d::kIdColour);
    if (!idLabel_) return;
    idLabel_->setName("player_id");
    idLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    idLabel_->setPosition(icon->getPosition() + engine::Vec2(1.2f * iconSize.width, 0.0f));
    addChild(idLabel_.get());
}

// Writes the online status at the upper right and a dot of the same colour before it. The status
// is worked out once, against the server's time at this moment, and does not change while the row
// lives.
void SocialFriendViewItem::addStatus(uint32_t lastActiveTime) {
    namespace d = social_friend_view_item_detail;
    const engine::Size size = getContentSize();
    const friend_rows::Status status = friend_rows::statusOf(lastActiveTime, getServerTime());
    AdvLabel* label = d::readableLabel(status.text, d::kTextHeight * size.height, status.colour);
    if (!label) return;
    label->setName("status");
    label->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    label->setPosition(engine::Vec2(size.width - 2.0f * margin_, size.height - 0.7f * margin_));
    const float most = d::kStatusWidth * size.width;
    if (label->getContentSize().width > most && label->getContentSize().width > 0)
        label->setScale(most / label->getContentSize().width);
    addChild(label);
    if (engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("Social/dot_status")) {
        // The bounding box includes the scale set above, which the content size does not, so the
        // dot stays close to a shrunk text. With the label's right edge at 780 and a text of 120
        // by 20, the dot's right edge is at 780 - 120 - 5 = 655.
        const engine::Size text = label->getBoundingBox().size;
        dot->setColor(status.colour);
        dot->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        dot->setPosition(engine::Vec2(label->getPositionX() - text.width - 0.25f * text.height,
                                      label->getPositionY() - 0.5f * text.height));
        dot->setName("status_dot");
        addChild(dot);
    }
}

// Adds one button to the run that grows from right to left, and is used for every action button of
// the row. The button is twice as wide as its frame is high. With cursor_ at 790, a margin of 10
// and a frame 40 high, it covers 710 to 790 and the next one ends at 700. If creation fails,
// cursor_ stays where it is, so no gap is left. The name is also how the hub finds the "add" and
// "visit" buttons for its tour.
AdvButton* SocialFriendViewItem::addButton(const std::string& normal, const std::string& pressed,
                                           const std::string& captionKey, const std::string& name) {
    namespace d = social_friend_view_item_detail;
    AdvButton* button = AdvButton::create(normal, pressed, d::kDisabledFrame);
    if (!button) return nullptr;
    const float height = d::frameSize(normal).height;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(2.0f * height, height));
    button->setClickSound("Audio/Button Back");
    button->setCascadeOpacityEnabled(true);
    button->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    button->setPosition(engine::Vec2(cursor_, margin_));
    button->setTitle(CSVManager::getInstance()->getMiscLine(captionKey), popup_parts::regularFont(), d::kCaptionHeight,
                     d::kCaptionColour, d::kCaptionColour, 0.9f, 0.9f);
    button->setName(name);
    addChild(button);
    buttons_.emplace_back(button);
    cursor_ -= button->getContentSize().width + margin_;
    return button;
}

namespace social_friend_view_item_detail {
using social_parts::onRelease;
}  // namespace social_friend_view_item_detail

// Turns the player's relationship into buttons. It reads player_ as it is now, so it is called
// once, after init; a second call would add a second set. A bear with no relationship yet takes
// its own path, because its invitation depends on the story and not on the friend rules.
void SocialFriendViewItem::addButtonsForRelationship() {
    if (requestRow_) return;
    if (player_.accountKind == "BEAR" && player_.relationship == SocialPlayerInfo::kNone) {
        addBearButtons();
        return;
    }
    for (friend_rows::RowButton button : friend_rows::buttonsFor(player_, false)) {
        switch (button) {
        case friend_rows::RowButton::Visit: addVisitButton(); break;
        case friend_rows::RowButton::Invite: addInviteButton(); break;
        case friend_rows::RowButton::Add: addAddButton(); break;
        case friend_rows::RowButton::Unblock: addUnblockButton([this] { unblock(); }); break;
        // The bear invitation is added by addBearButtons, so nothing is added for it here.
        case friend_rows::RowButton::BearInvite: break;
        }
    }
}

void SocialFriendViewItem::addVisitButton() {
    visitButton_ =
        addButton("Social/button_visit_normal", "Social/button_visit_pressed", "social_friend_button_visit", "visit");
    if (visitButton_) visitButton_->setClickCallback(social_friend_view_item_detail::onRelease([this] { visit(); }));
}

void SocialFriendViewItem::addInviteButton() {
    namespace d = social_friend_view_item_detail;
    inviteButton_ = addButton(d::kInviteNormal, d::kInvitePressed, "social_friend_button_invite", "invite");
    if (!inviteButton_) return;
    inviteButton_->setClickCallback(d::onRelease([this] { invite(); }));
    // One listener is enough however often the button is added. It lets a row follow an invitation
    // to the same player that was sent from somewhere else.
    if (!invitedListener_) {
        invitedListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "PLAYER_INVITED", [this](engine::EventCustom* event) {
                // The event carries the invited player's id as an int32_t; rows of other players
                // ignore it.
                auto* id = static_cast<const int32_t*>(event->getUserData());
                if (id && *id == friend_rows::rowPlayerId(player_)) becomeInvited();
            });
    }
}

void SocialFriendViewItem::addAddButton() {
    namespace d = social_friend_view_item_detail;
    addButton_ = addButton(d::kInviteNormal, d::kInvitePressed, "social_friend_button_add", "add");
    if (addButton_) addButton_->setClickCallback(d::onRelease([this] { addLocalFriend(); }));
}

void SocialFriendViewItem::addAcceptButton(const std::function<void()>& callback) {
    if (AdvButton* button = addButton("Social/button_accept_normal", "Social/button_accept_pressed",
                                      "social_friend_button_accept", "accept"))
        button->setClickCallback(social_friend_view_item_detail::onRelease(callback));
}

void SocialFriendViewItem::addBlockButton(const std::function<void()>& callback) {
    namespace d = social_friend_view_item_detail;
    if (AdvButton* button = addButton(d::kCancelNormal, d::kCancelPressed, "social_friend_button_block", "block"))
        button->setClickCallback(d::onRelease(callback));
}

void SocialFriendViewItem::addCancelButton(const std::function<void()>& callback) {
    namespace d = social_friend_view_item_detail;
    if (AdvButton* button = addButton(d::kCancelNormal, d::kCancelPressed, "social_friend_button_cancel", "cancel"))
        button->setClickCallback(d::onRelease(callback));
}

// Used with the row's own unblock and with a callback from outside. The button is kept in a field
// so that unblock can take it away after a successful answer.
void SocialFriendViewItem::addUnblockButton(const std::function<void()>& callback) {
    namespace d = social_friend_view_item_detail;
    unblockButton_ = addButton(d::kCancelNormal, d::kCancelPressed, "social_friend_button_unblock", "unblock");
    if (unblockButton_) unblockButton_->setClickCallback(d::onRelease(callback));
}

// Visit is added first and so sits at the far right, whether or not the bear can be invited. The
// invitation needs the chapter-5 group of this bear to be active: id 20005 needs the first, while
// 20020 is open with either the second or the third.
void SocialFriendViewItem::addBearButtons() {
    namespace d = social_friend_view_item_detail;
    addVisitButton();
    const Chapter5Progress chapter5(*PlayerProfile::getInstance());
    const int32_t id = player_.localNPCId;
    // The bear groups of the chapter-5 neighbourhood; 20020 belongs to both the forest and the arctic group.
    const bool open = (id >= 20001 && id <= 20010 && chapter5.isFirstHoboBearActive()) ||
                      (id >= 20011 && id <= 20020 && chapter5.isSecondHoboBearActive()) ||
                      (id >= 20020 && id <= 20028 && chapter5.isThirdHoboBearActive());
    // Both conditions must hold for the invitation: isStoryContentLocked answers true for this
    // key, and the bear's group is open.
    if (!PlayerProfile::getInstance()->isStoryContentLocked("bear_sequence_started") || !open) return;
    bearButton_ = addButton(d::kInviteNormal, d::kInvitePressed, "social_friend_button_invite", "bear_invite");
    if (!bearButton_) return;
    bearButton_->setClickCallback(d::onRelease([this] { inviteBear(); }));
    // An id of -1 means that no bear has been invited. Any other id shows the button disabled,
    // which covers rows built after the invitation; rows that already exist get the event instead.
    if (PlayerProfile::getInstance()->getChapter5BearInvitedId() != -1) bearButton_->setEnabled(false);
}

// The label takes the place of the next button, to the left of those already there. Call it after
// all buttons are added: it doesn't move cursor_, so a later button would lie on top of it.
void SocialFriendViewItem::setExpiryTime(int32_t seconds) {
    namespace d = social_friend_view_item_detail;
    const std::string text = friend_rows::expiryText(seconds);
    if (text.empty()) return;
    AdvLabel* label = d::makeLabel(text, d::kTextHeight * getContentSize().height, d::kTextColour);
    if (!label) return;
    label->setName("expiry");
    label->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    label->setPosition(engine::Vec2(cursor_, margin_));
    addChild(label);
}

void SocialFriendViewItem::visit() { social_parts::visitPlayer(player_); }

void SocialFriendViewItem::invite() {
    namespace d = social_friend_view_item_detail;
    if (!inviteButton_) return;
    // Either limit ends the press with its own toast, and nothing goes to the server.
    switch (friend_rows::checkInvite(static_cast<int32_t>(ServerAPI::getInstance()->getFriendsCount()),
                                     PlayerProfile::getInstance()->getCurrentChapter(), player_)) {
    case friend_rows::InviteCheck::OwnLimitReached: d::toastLine("social_reached_friend_limit"); return;
    case friend_rows::InviteCheck::TargetLimitReached: d::toastLine("social_target_reached_friend_limit"); return;
    case friend_rows::InviteCheck::Send: break;
    }
    ActivityIndicator::create()->show("");
    // Matched by the release at the end of the answer; the callback uses this, so the row must
    // outlive its removal from the list.
    retain();  // an answer after the list was rebuilt still finds this row
    ServerAPI::getInstance()->sendFriendInvite(player_.playerId, "", [this](bool sent) {
        ActivityIndicator::hide();
        if (sent) {
            FloatingTextLayer::show(I18N::translate("Invite Sent!", d::kConfirmationComment));
            becomeInvited();
        } else {
            FloatingTextLayer::show(I18N::translate(
                "Looks like no Internet connection, please check your Internet connection and try again!",
                d::kConfirmationComment));
        }
        // Must stay the last statement, since it may drop the last reference and destroy the row.
        release();
    });
}

// Swaps the Invite button for a disabled "invited" one in the same place. Both the server's answer
// and the event can lead here, in either order; the second call finds neither listener nor button
// and changes nothing.
void SocialFriendViewItem::becomeInvited() {
    namespace d = social_friend_view_item_detail;
    if (invitedListener_) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(invitedListener_);
        invitedListener_ = nullptr;
    }
    if (!inviteButton_) return;
    player_.relationship = SocialPlayerInfo::kInvited;
    // Taken before the button is removed. Buttons are anchored at their lower right corner, so
    // this x is the value cursor_ had when the button was added.
    const engine::Vec2 place = inviteButton_->getPosition();
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), inviteButton_), buttons_.end());
    inviteButton_->removeFromParent();
    inviteButton_ = nullptr;
    // addButton places by cursor_ and then moves it, so cursor_ is lent to the old place and put
    // back. If Invite ended at 700 and cursor_ is now 610, the new button ends at 700 and cursor_
    // returns to 610, free for whatever comes next.
    const float saved = cursor_;
    cursor_ = place.x;
    if (AdvButton* invited = addButton(d::kInviteNormal, d::kInvitePressed, "social_friend_button_invited", "invited"))
        invited->setEnabled(false);
    cursor_ = saved;
}

// Makes a local character a friend without asking the server. The button stays in the row,
// disabled and with a new caption, so a second press can't add the friend again.
void SocialFriendViewItem::addLocalFriend() {
    if (!addButton_) return;
    // Read before the friend is added and kept, so that the manager's call and the move to the
    // next step below rest on the same answer.
    const bool tutorialStep =
        TutorialSystem::getInstance()->step == social_friend_view_item_detail::kAddFriendTutorialStep;
    addButton_->setEnabled(false);
    if (AdvLabel* caption = addButton_->getCaption())
        caption->setString(CSVManager::getInstance()->getMiscLine("social_friend_button_added"));
    // Changed before the call, so the record handed to the manager already says friend.
    player_.relationship = SocialPlayerInfo::kFriend;
    SocialLocalManager::getInstance()->addNPCFriend(true, tutorialStep, player_);
    social_friend_view_item_detail::toastLine("social_invitation_accepted");
    if (tutorialStep) TutorialSystem::getInstance()->nextStep();
}

// Asks the server to lift the block and changes the row only when that succeeds; after a failure
// the button stays for another try. As in invite, the row holds itself until the answer.
void SocialFriendViewItem::unblock() {
    namespace d = social_friend_view_item_detail;
    ActivityIndicator::create()->show("");
    retain();
    ServerAPI::getInstance()->unblockPlayer(player_.playerId, [this](bool done) {
        ActivityIndicator::hide();
        const std::string text = done ? I18N::translate("Player unblocked!", d::kConfirmationComment)
                                      : I18N::translate("An error occurred, please, try again later.", "");
        PromptLayer* prompt = PromptLayer::create(text, I18N::translate("Okay", ""), "", nullptr);
        if (done) {
            // Opened over the running scene and not over the row, so the message doesn't depend on
            // the row staying in its list. After a failure the row remains and carries the prompt
            // itself.
            if (prompt) popup_parts::openOver(engine::Director::getInstance()->getRunningScene(), prompt, d::kPromptZ);
            if (unblockButton_) {
                buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), unblockButton_), buttons_.end());
                unblockButton_->removeFromParent();
                unblockButton_ = nullptr;
            }
            // A local variable, so listeners must read the id during the dispatch and not keep the
            // pointer.
            int32_t id = static_cast<int32_t>(player_.playerId);
            d::dispatch("PLAYER_UNBLOCKED", &id);
        } else if (prompt) {
            popup_parts::openOver(this, prompt, d::kPromptZ);
        }
        release();
    });
}

void SocialFriendViewItem::inviteBear() {
    namespace d = social_friend_view_item_detail;
    if (!bearButton_) return;
    bearButton_->setEnabled(false);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Stored before the event goes out, so anything that looks at the profile in response already
    // finds this bear.
    profile->setChapter5BearInvitedId(player_.localNPCId);
    FloatingTextLayer::show(I18N::translate("Invite Sent!", d::kConfirmationComment));
    d::dispatch("BEAR_INVITED", nullptr);
    // One entry for each bear in the order of kBears, true where that bear is already a friend.
    // The rule uses the list to choose the chapter's next step; an empty answer means the story
    // progress is left alone.
    std::vector<bool> befriended;
    for (int32_t bear : friend_rows::kBears)
        befriended.push_back(SocialLocalManager::getInstance()->getRelationship(bear) == SocialPlayerInfo::kFriend);
    const std::string step = friend_rows::bearInvitationStep(player_.localNPCId, befriended);
    if (!step.empty()) profile->setStoryProgress("Ch5", step);
}

// Takes over a new star count if the rating was for this row's player. Local characters are
// matched by localNPCId and server players by playerId, and the two kinds are never compared with
// each other, since their numbers are separate and could be equal.
void SocialFriendViewItem::onPlayerRated(const SocialPlayerInfo& rated) {
    if (requestRow_) return;
    if (player_.isLocalNPC) {
        if (!rated.isLocalNPC || rated.localNPCId != player_.localNPCId) return;
        // For a local character the count is also handed to SocialLocalManager, so it isn't held
        // by this row alone.
        SocialLocalManager::getInstance()->setNPCStars(player_.localNPCId, static_cast<int32_t>(rated.stars));
    } else if (rated.isLocalNPC || rated.playerId != player_.playerId) {
        return;
    }
    player_.stars = rated.stars;
    // Bear rows have no star label; their record is updated all the same.
    if (starLabel_) starLabel_->setString(std::to_string(rated.stars));
}
