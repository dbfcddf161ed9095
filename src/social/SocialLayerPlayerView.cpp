// The social hub's player view: another player's card and friends, over the sections, with a back button.
#include "core/CSVManager.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/net/ServerAPI.h"
#include "game/social/SocialHubRules.h"
#include "game/social/SocialLocalManager.h"
#include "quests/TutorialSystem.h"
#include "social/SocialFriendSearchBar.h"
#include "social/SocialLayer.h"
#include "social/SocialLayerParts.h"
#include "social/SocialSectionProfile.h"

namespace social_layer_player_view_detail {

// Share of the frame image's own height taken as the list's bottom border: an image 700 high gives
// 40.
constexpr float kBorderShare = 0.057142857f;

std::string line(const std::string& key) { return CSVManager::getInstance()->getMiscLine(key); }

}  // namespace social_layer_player_view_detail

// Splits the width into a card column and a framed list. With a margin of 20, a portrait of 200, a
// dropdown of 40 and a total width of 1000, cardWidth is 280: the card is 240 wide at x 20, the
// frame 720 wide at x 280 and the list 680 wide at x 300. portraitWidth_ and dropdownWidth_ need
// their values before this runs.
engine::LayerColor* SocialLayer::buildPlayerView(const engine::Size& size) {
    namespace d = social_layer_player_view_detail;
    using social_parts::frameSize;
    engine::LayerColor* view = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    const float m = getMargin();
    const float cardWidth = 2 * m + portraitWidth_ + dropdownWidth_;
    // The own record only fills the card until setPlayer brings the real one. The null portrait
    // callback makes a tap on the portrait do nothing, and the two zeros keep the name edit button
    // hidden.
    playerCard_ = SocialSectionProfile::create(social_hub::ownRecord(), engine::Size(cardWidth - 2 * m, size.height),
                                               nullptr, 0, 0);
    if (playerCard_) {
        playerCard_->setName("player_card");
        playerCard_->setPosition(m, 0);
        view->addChild(playerCard_);
    }
    const engine::Size frameArea(size.width - cardWidth, size.height);
    const float border = d::kBorderShare * frameSize("Social/frame_discover").height;
    if (engine::ui::Scale9Sprite* frame =
            engine::ui::Scale9Sprite::createWithSpriteFrameName("Social/frame_discover")) {
        frame->setPreferredSize(frameArea);
        frame->setAnchorPoint(engine::Vec2::ZERO);
        frame->setPosition(cardWidth, 0);
        view->addChild(frame);
    }
    playerViewList_ = SocialSectionFriend::create(engine::Size(frameArea.width - 2 * m, frameArea.height - m - border),
                                                  d::line("social_search_bar_placeholder_local"), 0);
    if (playerViewList_) {
        playerViewList_->setName("player_friends");
        playerViewList_->setPosition(cardWidth + m, border);
        playerViewList_->setSearchCallback([this](const std::string& t) { onPlayerViewSearch(t); });
        view->addChild(playerViewList_, 1);
    }
    return view;
}

// Swaps the sections for the player view and fills it. A local NPC's friends are looked up at
// once, while a server player's come later through showOtherPlayerFriends.
void SocialLayer::showPlayerView(const SocialPlayerInfo& player) {
    SocialFriendSearchBar::detachAllFromIME();
    sectionsNode_->setVisible(false);
    playerViewNode_->setVisible(true);
    if (playerCard_) playerCard_->setPlayer(player);
    sectionsShown_ = false;
    // Emptied before the new friends are known, so a search made while the request runs can't
    // bring up the previous player's friends.
    playerViewFriends_.clear();
    if (player.isLocalNPC) {
        SocialLocalManager* locals = SocialLocalManager::getInstance();
        for (int32_t id : player.npcFriendIds) {
            const SocialPlayerInfo other = locals->getNPC(id);
            // A record with localNPCId 0 stands for no NPC, so such an id gets no row.
            if (other.localNPCId != 0) playerViewFriends_.push_back(other);
        }
        showPlayerViewRows("", "social_friend_search_no_result");
    } else {
        showOtherPlayerFriends(player);
    }
    if (tour_ && player.isLocalNPC) tour_->portraitPressed(player.localNPCId);
}

// Does the same swap for the sender of a friend request, with a record built from the request. The
// card must get the sender before the friends are requested, because the answer is matched against
// the card's player.
void SocialLayer::showInvitationSender(const FriendRequestInfo& request) {
    SocialFriendSearchBar::detachAllFromIME();
    sectionsNode_->setVisible(false);
    playerViewNode_->setVisible(true);
    const SocialPlayerInfo sender = social_hub::senderRecord(request);
    if (playerCard_) playerCard_->setPlayer(sender);
    sectionsShown_ = false;
    playerViewFriends_.clear();
    showOtherPlayerFriends(sender);
}

void SocialLayer::showOtherPlayerFriends(const SocialPlayerInfo& shown) {
    if (!playerViewList_) return;
    playerViewList_->setRows({}, false, "", social_layer_player_view_detail::line("loading_text"));
    // Keeps the layer alive until the answer comes, even if the hub is closed meanwhile. The id is
    // captured beside it: if player 12 was opened and then 15, the answer for 12 finds 15 on the
    // card and is dropped.
    engine::RefPtr<SocialLayer> self(this);
    const uint32_t id = shown.playerId;
    ServerAPI::getInstance()->requestOtherPlayerFriends(id, [self, id](ServerMessage* answer) {
        auto* list = dynamic_cast<SocialNeighborsListMessage*>(answer);
        // An answer for a player shown before this one changes nothing.
        if (!list || !self->playerCard_ || self->playerCard_->getPlayer().playerId != id) return;
        self->playerViewFriends_ = list->getPlayers();
        self->showPlayerViewRows("", "social_friend_search_no_result");
    });
}

// Makes fresh rows from playerViewFriends_ on each call, so a search needs no new request. The
// filter is applied in setRows, and players for whom playerRow gives null are left out.
void SocialLayer::showPlayerViewRows(const std::string& filter, const std::string& emptyKey) {
    if (!playerViewList_) return;
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    for (const SocialPlayerInfo& player : playerViewFriends_)
        if (auto row = playerRow(player, playerViewList_.get())) rows.push_back(row);
    playerViewList_->setRows(std::move(rows), false, filter, social_layer_player_view_detail::line(emptyKey));
}

// Filters the friends already held. Text that is too short leaves the rows as they are, and
// ShowAll passes an empty filter.
void SocialLayer::onPlayerViewSearch(const std::string& text) {
    switch (social_hub::classifySearch(text)) {
    case social_hub::SearchKind::TooShort: toastTooShort(); return;
    case social_hub::SearchKind::ShowAll: showPlayerViewRows("", "social_friend_search_no_result"); return;
    case social_hub::SearchKind::Search: showPlayerViewRows(text, "social_friend_search_no_result"); return;
    }
}

// Undoes the swap only; the card and the friends keep their content until the next player is
// shown.
void SocialLayer::closePlayerView() {
    SocialFriendSearchBar::detachAllFromIME();
    sectionsNode_->setVisible(true);
    playerViewNode_->setVisible(false);
    sectionsShown_ = true;
}
