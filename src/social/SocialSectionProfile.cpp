/*
 * Shows one player as a card with portrait, name, stars, id, an action button, progress lines and
 * a dropdown to unfriend or block. init builds the parts once, and setPlayer refills them for
 * another player, so whatever was hidden for one kind of player has to be shown again for the
 * next. The social_hub rules choose the action button and the dropdown entries from player_, which
 * is why it is written before they are asked. Actions go to ServerAPI or SocialLocalManager, and
 * several outcomes are passed on as custom events.
 */
#include "social/SocialSectionProfile.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/net/ServerAPI.h"
#include "game/social/FriendRowRules.h"
#include "game/social/SocialHubRules.h"
#include "game/social/SocialLocalManager.h"
#include "social/EditUsernamePopup.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialLayerParts.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/ExpandMenuButton.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PopupParts.h"
#include "ui/PromptLayer.h"

namespace social_section_profile_detail {

constexpr const char* kSheets[] = {"Social", "Portraits"};
const engine::Color3B kStarColour{233, 187, 29};
const engine::Color3B kIdColour{234, 114, 23};
constexpr const char* kConfirmComment = "Confirmation message";
constexpr const char* kAskComment = "Ask player for confirmation";
// Questions get a higher z than notices, 150 against 100, so a question covers a notice opened
// over the same scene.
constexpr int kAskZ = 150;
constexpr int kNoticeZ = 100;
constexpr float kNameFont = 0.15f;  // of the portrait's width

engine::Node* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Without a running scene nothing is opened and the answer is not called, so the action behind a
// question is not taken.
void prompt(const std::string& text, const std::string& green, const std::string& red,
            const PromptLayer::AnswerCallback& answer, int z) {
    PromptLayer* layer = PromptLayer::create(text, green, red, answer);
    if (layer && runningScene()) popup_parts::openOver(runningScene(), layer, z);
}

// An empty second caption and a null answer: a notice has one caption and nothing waits for its
// result.
void notice(const std::string& text) { prompt(text, I18N::translate("Okay", ""), "", nullptr, kNoticeZ); }

}  // namespace social_section_profile_detail

SocialSectionProfile* SocialSectionProfile::create(const SocialPlayerInfo& player, const engine::Size& size,
                                                   const std::function<bool()>& onPortrait, float gemMeterX,
                                                   float gemMeterY) {
    return engine::createAndInit<SocialSectionProfile>(player, size, onPortrait, gemMeterX, gemMeterY);
}

// The listeners capture this, so they must leave the dispatcher before the card is gone. They are
// null if init stopped early, and the sheets are given back only if init took them.
SocialSectionProfile::~SocialSectionProfile() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener : {avatarListener_, usernameListener_})
        if (listener) events->removeEventListener(listener);
    if (!holdsSheets_) return;
    for (const char* sheet : social_section_profile_detail::kSheets) SheetHolds::getInstance()->unload(sheet);
}

bool SocialSectionProfile::init(const SocialPlayerInfo& player, const engine::Size& size,
                                const std::function<bool()>& onPortrait, float gemMeterX, float gemMeterY) {
    namespace d = social_section_profile_detail;
    using social_parts::frameSize;
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0), size.width, size.height)) return false;
    for (const char* sheet : d::kSheets) SheetHolds::getInstance()->load(sheet);
    holdsSheets_ = true;
    // Stored ahead of the building steps, because updateDropdown and buildTexts read player_ and
    // not the argument.
    player_ = player;
    onPortrait_ = onPortrait;
    gemMeterX_ = gemMeterX;
    gemMeterY_ = gemMeterY;
    setAnchorPoint(engine::Vec2::ZERO);
    setCascadeOpacityEnabled(false);
    setName("profile_card");

    const engine::Size portrait = frameSize("portraits/avatar_1");
    portraitWidth_ = portrait.width;
    // The gap between parts is half the close button's width, so the layout scales with the art. A
    // missing frame counts as 100 by 100 through frameSize's fallback.
    spacing_ = frameSize("Social/button_close").width / 2;
    editHeight_ = frameSize("Social/button_name_edit").height;
    const float g = spacing_, H = size.height;

    portrait_ = SocialAvatarViewItem::create(player.avatarString, portrait);
    if (portrait_) {
        portrait_->setName("portrait");
        // y grows upwards, so the card's height minus the portrait's puts the portrait's upper
        // edge at the top of the card.
        portrait_->setPosition(0, H - portrait.height);
        // The callback may be empty, as in the player view, and the bool it returns is not used.
        portrait_->setCallback([this] {
            if (onPortrait_) onPortrait_();
        });
        addChild(portrait_);
    }

    dropdown_ = ExpandMenuButton::create(H, g, "Social/profile_dropdown", "Social/profile_dropdown");
    if (dropdown_) {
        dropdown_->setName("dropdown");
        const float w = frameSize("Social/profile_dropdown").width;
        dropdown_->setPosition(portrait.width + g + w / 2, H - frameSize("Social/profile_dropdown").height / 2);
        // Both entries are made once, whatever the player. updateDropdown then shows or hides
        // them, so setPlayer needs no new buttons.
        unfriendButton_ =
            AdvButton::create("Social/profile_unfriend", "Social/profile_unfriend", "Social/profile_unfriend");
        blockButton_ = AdvButton::create("Social/profile_block", "Social/profile_block", "Social/profile_block");
        if (unfriendButton_) {
            unfriendButton_->setName("unfriend");
            unfriendButton_->setClickCallback(social_parts::onRelease([this] { askUnfriend(); }));
            dropdown_->addSubButton(unfriendButton_);
        }
        if (blockButton_) {
            blockButton_->setName("block");
            blockButton_->setClickCallback(social_parts::onRelease([this] { askBlock(); }));
            dropdown_->addSubButton(blockButton_);
        }
        addChild(dropdown_, 2);
    }
    // Needs the dropdown and its entries in place, while buildTexts needs the sizes measured
    // above.
    updateDropdown();
    buildTexts(size.width);

    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Only a card showing the player's own record follows this event; a card for someone else
    // keeps its portrait.
    avatarListener_ = events->addCustomEventListener("AVATAR_CHANGED", [this](engine::EventCustom*) {
        if (portrait_ && player_.relationship == SocialPlayerInfo::kSelf)
            portrait_->setAvatarString(ServerAPI::getInstance()->getOwnAvatarString());
    });
    usernameListener_ = events->addCustomEventListener("USERNAME_CHANGED", [this](engine::EventCustom*) {
        if (player_.relationship != SocialPlayerInfo::kSelf) return;
        // The record is updated as well as the label, so player_ holds the new name for later use.
        player_.username = PlayerProfile::getInstance()->getUsername();
        if (nameLabel_) nameLabel_->setString(player_.username);
        // The edit button follows the end of the name, whose width counts for no more than the
        // portrait's: with a portrait of 200, a label 230 wide counts as 200.
        if (nameEditButton_ && nameLabel_)
            nameEditButton_->setPositionX(std::min(nameLabel_->getContentSize().width, portraitWidth_) +
                                          0.5f * nameEditButton_->getContentSize().width);
    });
    return true;
}

// Works downwards from the portrait, each row placed from the one above. Take a portrait bottom of
// 400, a gap of 10, a name row 39 high, a star row of 24 and a badge of 20. The middles are then
// 375.5 for the name, 344 for the stars and 317 for the badge. A missing label or sprite falls
// back to a default height or position, so the rows below still get a place.
void SocialSectionProfile::buildTexts(float width) {
    namespace d = social_section_profile_detail;
    using social_parts::frameSize;
    const float g = spacing_, pw = portraitWidth_;
    const float portraitBottom = getContentSize().height - frameSize("portraits/avatar_1").height;

    nameLabel_ = engine::Label::createWithSystemFont(player_.username, "Arial", d::kNameFont * pw);
    float clipY = portraitBottom - g;
    if (nameLabel_) {
        nameLabel_->setName("name");
        nameLabel_->setColor(social_parts::textColour());
        nameLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
        // One line, shrunk to the portrait's width: a wrapped second line would run into the stars below.
        nameLabel_->enableWrap(false);
        nameLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        nameLabel_->setDimensions(pw, 0);
        // The row is never lower than 1.3 times the font size, so an empty name still keeps its
        // space. A portrait 200 wide gives a font of 30 and a row of at least 39.
        const float h = std::max(nameLabel_->getContentSize().height, d::kNameFont * pw * 1.3f);
        nameClip_ = engine::ClippingRectangleNode::create(engine::Rect(0, 0, pw, h));
        nameClip_->setContentSize(engine::Size(pw, h));
        nameClip_->setAnchorPoint(engine::Vec2(0, 0.5f));
        clipY = portraitBottom - h / 2 - g / 2;
        nameClip_->setPosition(0, clipY);  // its anchor is the left middle
        nameLabel_->setPosition(0, h / 2);
        nameClip_->addChild(nameLabel_);
        addChild(nameClip_);
    }
    const float clipH = nameClip_ ? nameClip_->getContentSize().height : 0;

    nameEditButton_ =
        AdvButton::create("Social/button_name_edit", "Social/button_name_edit", "Social/button_name_edit");
    if (nameEditButton_) {
        nameEditButton_->setName("name_edit");
        nameEditButton_->pressEffect = 0;
        nameEditButton_->setAnchorPoint(engine::Vec2(0, 0.5f));
        const float labelWidth = nameLabel_ ? std::min(nameLabel_->getContentSize().width, pw) : 0;
        nameEditButton_->setPosition(labelWidth + 0.2f * nameEditButton_->getContentSize().width,
                                     clipY + 0.05f * nameEditButton_->getContentSize().height);
        nameEditButton_->setClickSound("Audio/Button Back", 1.0f);
        nameEditButton_->setClickCallback(social_parts::onRelease([this] { onNameEdit(); }));
        // The meter position doubles as the switch for renaming: a card created with 0 and 0 never
        // shows this button. The same position is later handed to the username popup.
        nameEditButton_->setVisible(gemMeterX_ != 0 || gemMeterY_ != 0);
        addChild(nameEditButton_, 1);
    }

    star_ = engine::Sprite::createWithSpriteFrameName("Social/star");
    // Without the star sprite, the edit button's height stands in to keep the row's space.
    float starH = star_ ? star_->getContentSize().height : editHeight_;
    if (star_) starsLabel_ = social_parts::makeLabel(std::to_string(player_.stars), starH, d::kStarColour);
    // The row is as tall as the count's letters, which stand taller than the star: all of it under the name.
    if (starsLabel_) starH = std::max(starH, starsLabel_->getContentSize().height);
    const float starY = clipY - clipH / 2 - starH / 2;
    if (star_) {
        star_->setAnchorPoint(engine::Vec2(0, 0.5f));
        star_->setPosition(0, starY);
        addChild(star_);
        if (starsLabel_) {
            starsLabel_->setName("stars");
            starsLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
            starsLabel_->setPosition(1.2f * star_->getContentSize().width, starY);
            addChild(starsLabel_);
        }
    }
    badge_ = engine::Sprite::createWithSpriteFrameName("Social/brindlex");
    const float badgeH = badge_ ? badge_->getContentSize().height : editHeight_;
    const float badgeY = starY - starH / 2 - g / 2 - badgeH / 2;
    if (badge_) {
        badge_->setAnchorPoint(engine::Vec2(0, 0.5f));
        badge_->setPosition(0, badgeY);
        addChild(badge_);
        // The own card takes its id from the profile, any other card from the record's playerId.
        const std::string id = player_.relationship == SocialPlayerInfo::kSelf
                                   ? PlayerProfile::getInstance()->getBrindlexId()
                                   : std::to_string(player_.playerId);
        idLabel_ = social_parts::makeLabel(id, badgeH, d::kIdColour);
        if (idLabel_) {
            idLabel_->setName("account_id");
            idLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
            idLabel_->setPosition(1.2f * badge_->getContentSize().width, badgeY + 0.1f * badgeH);
            addChild(idLabel_);
        }
    }
    // Top left corner of the action button, half a gap below the badge. It must be set before
    // rebuildActionButton, which places the button there, and it is kept for later rebuilds.
    actionAnchor_ = engine::Vec2(0, badgeY - badgeH / 2 - g / 2);
    rebuildActionButton();

    CSVManager* lines = CSVManager::getInstance();
    progressLabel_ = social_parts::makeLabel(lines->getMiscLine("social_label_progress"), 0.6f * editHeight_,
                                             social_parts::textColour());
    chapterLabel_ =
        social_parts::makeLabel(formatLocalized(lines->getMiscLine("social_label_chapter"), int(player_.chapter)),
                                0.45f * editHeight_, social_parts::textColour());
    dayLabel_ = social_parts::makeLabel(formatLocalized(lines->getMiscLine("social_label_day"), int(player_.day)),
                                        0.45f * editHeight_, social_parts::textColour());
    for (AdvLabel* label : {progressLabel_.get(), chapterLabel_.get(), dayLabel_.get()}) {
        if (!label) continue;
        // Hung by the top left corner with a fixed width and free height, so a long translation
        // can wrap and placeProgressLines can stack the lines by their heights.
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setDimensions(width, 0);
        addChild(label);
    }
    if (progressLabel_) progressLabel_->setName("progress");
    if (chapterLabel_) chapterLabel_->setName("chapter");
    if (dayLabel_) dayLabel_->setName("day");
    // Leaves room for the action button: with a badge middle of 317, a badge height of 20, a gap
    // of 10 and a button height of 40, the button spans 302 to 262 and the progress starts at 262.
    progressTop_ = badgeY - badgeH / 2 - editHeight_ - g / 2;
    placeProgressLines(progressTop_);

    if (player_.notLoggedIn) {
        // Without an account there is no name, rating or id to show: the progress moves up under the portrait.
        for (engine::Node* node :
             {static_cast<engine::Node*>(nameLabel_.get()), static_cast<engine::Node*>(nameEditButton_.get()),
              static_cast<engine::Node*>(star_.get()), static_cast<engine::Node*>(starsLabel_.get()),
              static_cast<engine::Node*>(badge_.get()), static_cast<engine::Node*>(idLabel_.get())})
            if (node) node->setVisible(false);
        // progressTop_ itself is left alone, so a later setPlayer moves the lines back down.
        placeProgressLines(clipY);
    }
    // This kind of account has no rating shown; name, badge and id stay as they are.
    if (player_.accountKind == "BEAR") {
        if (star_) star_->setVisible(false);
        if (starsLabel_) starsLabel_->setVisible(false);
    }
}

// Starts at topY and goes down by each label's current height. From 262, heights of 24 and 18 put
// the next lines at 238 and 220. A label that could not be made leaves no gap.
void SocialSectionProfile::placeProgressLines(float topY) {
    float y = topY;
    for (AdvLabel* label : {progressLabel_.get(), chapterLabel_.get(), dayLabel_.get()}) {
        if (!label) continue;
        label->setPosition(0, y);
        y -= label->getContentSize().height;
    }
}

void SocialSectionProfile::showServerParts(bool shown) {
    for (engine::Node* node : {static_cast<engine::Node*>(badge_.get()), static_cast<engine::Node*>(idLabel_.get()),
                               static_cast<engine::Node*>(star_.get()), static_cast<engine::Node*>(starsLabel_.get())})
        if (node) node->setVisible(shown);
}

// Refills the card in a fixed order: the record first, then the texts, then everything shown
// again, and last the parts hidden for special players. Hiding before the reset would be undone by
// it.
void SocialSectionProfile::setPlayer(const SocialPlayerInfo& player) {
    namespace d = social_section_profile_detail;
    player_ = player;
    if (portrait_) portrait_->setAvatarString(player.avatarString);
    if (nameLabel_) {
        // Sets the full font size again, so each name is fitted to the width from the same start
        // and not from a size shrunk for a longer one.
        nameLabel_->setSystemFontSize(d::kNameFont * portraitWidth_);
        nameLabel_->setString(player.username);
        nameLabel_->setVisible(true);
    }
    updateDropdown();
    rebuildActionButton();
    CSVManager* lines = CSVManager::getInstance();
    if (starsLabel_) starsLabel_->setString(std::to_string(player.stars));
    if (chapterLabel_)
        chapterLabel_->setString(formatLocalized(lines->getMiscLine("social_label_chapter"), int(player.chapter)));
    if (dayLabel_) dayLabel_->setString(formatLocalized(lines->getMiscLine("social_label_day"), int(player.day)));
    if (idLabel_) idLabel_->setString(std::to_string(player.playerId));
    // A server player after a local friend or a bear gets the badge, the id and the stars back.
    showServerParts(true);
    // Comes after the new chapter and day texts, since a text that wraps differently changes the
    // heights the lines are stacked by.
    placeProgressLines(progressTop_);
    // Accounts 1, 2 and 3 show no progress; from 4 on the lines appear. Setting the visibility
    // both ways also brings them back after a local NPC.
    const bool houseAccount = player.playerId >= 1 && player.playerId <= 3;
    for (AdvLabel* label : {progressLabel_.get(), chapterLabel_.get(), dayLabel_.get()})
        if (label) label->setVisible(!houseAccount);
    // A local NPC has no server id or progress to show, but its stars stay unless the next check
    // hides them.
    if (player.isLocalNPC) {
        if (badge_) badge_->setVisible(false);
        if (idLabel_) idLabel_->setVisible(false);
        for (AdvLabel* label : {progressLabel_.get(), chapterLabel_.get(), dayLabel_.get()})
            if (label) label->setVisible(false);
    }
    if (player.accountKind == "BEAR") {
        if (star_) star_->setVisible(false);
        if (starsLabel_) starsLabel_->setVisible(false);
    }
}

// Applies the rule for the current player_, so it has to run again after the record or its
// relationship changes. The menu is closed as well, so entries opened for one player don't stay
// open for the next.
void SocialSectionProfile::updateDropdown() {
    if (!dropdown_) return;
    const social_hub::Dropdown menu = social_hub::dropdownFor(player_);
    dropdown_->setVisible(menu.shown);
    if (unfriendButton_) dropdown_->setSubButtonVisible(unfriendButton_, menu.unfriend);
    if (blockButton_) dropdown_->setSubButtonVisible(blockButton_, menu.block);
    dropdown_->setExpanded(false, false);
}

// Makes a button twice as wide as it is high, 80 by 40 for an edit height of 40, and adds it to
// the card. actionButtons_ keeps a reference so that rebuildActionButton can remove it; the
// returned pointer is for callers that change the button later.
AdvButton* SocialSectionProfile::addActionButton(const std::string& normal, const std::string& pressed,
                                                 const std::string& captionKey, const std::string& name,
                                                 const std::function<void()>& action) {
    AdvButton* button = AdvButton::create(normal, pressed, pressed);
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(2 * editHeight_, editHeight_));
    button->setAnchorPoint(engine::Vec2(0, 1));
    button->setPosition(actionAnchor_);
    button->setClickSound("Audio/Button Forward", 1.0f);
    button->setTitle(CSVManager::getInstance()->getMiscLine(captionKey), popup_parts::regularFont(), 0.45f,
                     social_parts::captionColour(), social_parts::captionColour(), 0.9f, 0.9f);
    button->setName(name);
    button->setClickCallback(social_parts::onRelease(action));
    addChild(button, 1);
    actionButtons_.emplace_back(button);
    return button;
}

// Drops the old button and makes the one the rule names, or none. The list's references hold the
// buttons while they are detached, so it is cleared only afterwards.
void SocialSectionProfile::rebuildActionButton() {
    for (const engine::RefPtr<AdvButton>& button : actionButtons_) button->removeFromParent();
    actionButtons_.clear();
    // These point at buttons just taken off the card. With null in them, the checks in invite and
    // addLocalFriend can't reach a removed button.
    inviteButton_ = unblockButton_ = addButton_ = nullptr;
    switch (social_hub::cardActionFor(player_)) {
    case social_hub::CardAction::Visit:
        // No pointer is kept, as nothing here changes the visit button after it is made.
        addActionButton("Social/button_visit_normal", "Social/button_visit_pressed", "social_friend_button_visit",
                        "visit", [this] { visit(); });
        break;
    case social_hub::CardAction::Unblock:
        unblockButton_ = addActionButton("Social/button_visit_normal", "Social/button_visit_pressed",
                                         "social_friend_button_unblock", "unblock", [this] { unblock(); });
        break;
    case social_hub::CardAction::Invite:
        inviteButton_ = addActionButton("Social/button_invite_normal", "Social/button_invite_pressed",
                                        "social_friend_button_invite", "invite", [this] { invite(); });
        break;
    case social_hub::CardAction::Add:
        addButton_ = addActionButton("Social/button_invite_normal", "Social/button_invite_pressed",
                                     "social_friend_button_add", "add", [this] { addLocalFriend(); });
        break;
    case social_hub::CardAction::None: break;
    }
}

void SocialSectionProfile::onNameEdit() {
    if (!getScene()) return;
    // A name changed too recently gives only the toast, and the popup is not created.
    if (!social_hub::canRename(getServerTime(), PlayerProfile::getInstance()->getLastUsernameChange())) {
        FloatingTextLayer::show(CSVManager::getInstance()->getPopupLine("change_username_error_timeout"));
        return;
    }
    EditUsernamePopup* popup = EditUsernamePopup::create(gemMeterX_, gemMeterY_);
    if (popup) popup_parts::openOver(getScene(), popup, 100);
}

void SocialSectionProfile::askUnfriend() {
    namespace d = social_section_profile_detail;
    if (dropdown_) dropdown_->setExpanded(false, false);
    const std::string question = I18N::translate("Do you really want to unfriend this player?", d::kAskComment);
    // Copied when the question is asked, so the answer concerns that player even if setPlayer has
    // changed the card since.
    const SocialPlayerInfo player = player_;
    if (player.isLocalNPC) {
        // A local friend is removed without the server. The lambda needs only the copied record,
        // so the card need not be kept alive here.
        d::prompt(
            question, I18N::translate("No", ""), I18N::translate("Yes", ""),
            [player](bool safe) {
                // The refusal is the first caption and comes back as true; only false goes on to
                // the removal.
                if (safe) return;
                SocialLocalManager::getInstance()->removeNPCFriend(player);
                // Sent without a payload here, while a removal through the server passes the
                // player's id. Listeners have to cope with both.
                social_parts::dispatch("FRIEND_REMOVED");
            },
            d::kAskZ);
        return;
    }
    engine::RefPtr<SocialSectionProfile> self(this);  // kept while the prompt and the request run
    d::prompt(
        question, I18N::translate("No", ""), CSVManager::getInstance()->getMiscLine("social_friend_button_unfriend"),
        [self, player](bool safe) {
            if (!safe) self->sendRemoval(player, false);
        },
        d::kAskZ);
}

// Shared by unfriending and blocking; the flag chooses the request. Both report success as
// FRIEND_REMOVED, because a blocked player leaves the friend list too.
void SocialSectionProfile::sendRemoval(const SocialPlayerInfo& player, bool block) {
    // Checked before the indicator is shown, since without a request no answer would come to hide
    // it.
    if (!ServerAPI::getInstance()->hasSession()) {
        social_parts::toastLine("social_check_internet");
        return;
    }
    ActivityIndicator::create()->show("");
    // The captured reference keeps the card until the answer has run.
    engine::RefPtr<SocialSectionProfile> self(this);
    auto answer = [self, player](bool done) {
        ActivityIndicator::hide();
        // The payload is the address of this local, valid only during the dispatch. A listener
        // that needs the id later must copy it.
        int32_t id = static_cast<int32_t>(player.playerId);
        if (done) social_parts::dispatch("FRIEND_REMOVED", &id);
        else social_parts::toastLine("social_check_internet");
    };
    if (block) ServerAPI::getInstance()->blockPlayer(player.playerId, answer);
    else ServerAPI::getInstance()->removeFriend(player.playerId, answer);
}

void SocialSectionProfile::askBlock() {
    namespace d = social_section_profile_detail;
    if (dropdown_) dropdown_->setExpanded(false, false);
    // As in askUnfriend, the player is fixed at the moment of asking, and the reference keeps the
    // card for sendRemoval.
    const SocialPlayerInfo player = player_;
    engine::RefPtr<SocialSectionProfile> self(this);
    d::prompt(
        I18N::translate("Do you really want to block this player?", d::kAskComment), I18N::translate("No", ""),
        CSVManager::getInstance()->getMiscLine("social_friend_button_block"),
        [self, player](bool safe) {
            if (!safe) self->sendRemoval(player, true);
        },
        d::kAskZ);
}

void SocialSectionProfile::visit() { social_parts::visitPlayer(player_); }

// Tests both friend limits before anything is sent: first the own count against the own chapter's
// limit, then the other player's count against theirs. When both are full, only the message about
// the own limit appears.
void SocialSectionProfile::invite() {
    namespace d = social_section_profile_detail;
    const int32_t chapter = PlayerProfile::getInstance()->getCurrentChapter();
    const size_t own = ServerAPI::getInstance()->getFriendsCount();
    // A count equal to the limit is already full: with a limit of 30, 29 friends may invite and 30
    // may not.
    if (own >= static_cast<size_t>(friend_rows::friendLimit(chapter))) {
        social_parts::toastLine("social_reached_friend_limit");
        return;
    }
    if (player_.friendCount >= static_cast<uint32_t>(friend_rows::friendLimit(player_.chapter))) {
        social_parts::toastLine("social_target_reached_friend_limit");
        return;
    }
    ActivityIndicator::create()->show("");
    // Keeps the card alive for the raw this in the answer. It is paired with the release at the
    // end, which both outcomes reach.
    retain();
    // Taken now, because player_ may hold someone else by the time the answer comes.
    const uint32_t id = player_.playerId;
    ServerAPI::getInstance()->sendFriendInvite(id, "", [this, id](bool sent) {
        ActivityIndicator::hide();
        if (sent) {
            d::notice(I18N::translate("Invite Sent!", d::kConfirmComment));
            if (inviteButton_) inviteButton_->setVisible(false);
            int32_t payload = static_cast<int32_t>(id);
            social_parts::dispatch("PLAYER_INVITED", &payload);
        } else {
            FloatingTextLayer::show(I18N::translate("An error occurred, please, try again later.", d::kConfirmComment));
        }
        // Must stay last: it may drop the final reference, after which no member can be touched.
        release();
    });
}

void SocialSectionProfile::addLocalFriend() {
    if (addButton_) {
        // Disabled first, so a second tap can't add the same friend again. The button stays with
        // its new caption, as rebuildActionButton isn't called here.
        addButton_->setEnabled(false);
        if (AdvLabel* caption = addButton_->getCaption())
            caption->setString(CSVManager::getInstance()->getMiscLine("social_friend_button_added"));
    }
    // Set before the record is handed over, so the manager receives it already marked as a friend.
    player_.relationship = SocialPlayerInfo::kFriend;
    SocialLocalManager::getInstance()->addNPCFriend(true, false, player_);
    social_parts::toastLine("social_invitation_accepted");
}

void SocialSectionProfile::unblock() {
    namespace d = social_section_profile_detail;
    ActivityIndicator::create()->show("");
    // Held over the request in the same way as in invite, with the matching release as the
    // answer's last step.
    retain();
    const uint32_t id = player_.playerId;
    ServerAPI::getInstance()->unblockPlayer(id, [this, id](bool done) {
        ActivityIndicator::hide();
        if (done) {
            d::notice(I18N::translate("Player unblocked!", d::kConfirmComment));
            // The relationship changes before the two calls below, which read it from player_ to
            // replace the unblock button and choose the dropdown entries.
            player_.relationship = SocialPlayerInfo::kNone;
            rebuildActionButton();
            updateDropdown();
            int32_t payload = static_cast<int32_t>(id);
            social_parts::dispatch("PLAYER_UNBLOCKED", &payload);
        } else {
            FloatingTextLayer::show(I18N::translate("An error occurred, please, try again later.", d::kConfirmComment));
        }
        release();
    });
}
