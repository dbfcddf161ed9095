// The social hub's friends section (the own card, the friends and the local friends pages) and the refreshes of
// its lists.
#include "core/CSVManager.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/net/ServerAPI.h"
#include "game/social/SocialHubRules.h"
#include "game/social/SocialLocalManager.h"
#include "quests/TutorialSystem.h"
#include "social/SocialFriendSearchBar.h"
#include "social/SocialLayer.h"
#include "social/SocialLayerParts.h"
#include "social/SocialSectionProfile.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MoneyMeter.h"
#include "ui/PopupParts.h"

namespace social_layer_lists_detail {

// The frames' inner border, as a share of their height.
constexpr float kBorderShare = 0.057142857f;
constexpr float kFriendsTabWidth = 0.2857143f;  // of the right-hand panel
constexpr float kTabHeight = 0.9f;              // of the category button's height
// Players younger than this see just the local tab in buildFriendsSection: at 15 the friends tab
// is hidden, at 16 both tabs stay.
constexpr int kAdultAge = 16;
// The one local friend that fillLocalFriends keeps while SocialTour::listsOnlyBear() holds.
constexpr int32_t kBearHintFriend = SocialTour::kBearId;

std::string line(const std::string& key) { return CSVManager::getInstance()->getMiscLine(key); }

}  // namespace social_layer_lists_detail

// Returns the page and hands the list back through the reference parameter. The list can be null
// when its creation fails, so callers check it before use, but the page itself is still returned.
// The page starts hidden; showFriendsPage and showLocalFriendsPage switch the visibility of the
// two friends pages.
engine::LayerColor* SocialLayer::buildListPage(const engine::Size& size, float border,
                                               engine::RefPtr<SocialSectionFriend>& list,
                                               const std::string& placeholder, float inset,
                                               const std::function<void(const std::string&)>& search) {
    engine::LayerColor* page = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    const float m = getMargin();
    // The margin is kept left, right and above, the frame's border below. With a 400 x 300 page, a
    // margin of 10 and a border of 8, the list is 380 x 282 and sits at (10, 8).
    list = SocialSectionFriend::create(engine::Size(size.width - 2 * m, size.height - m - border),
                                       social_layer_lists_detail::line(placeholder), inset);
    if (list) {
        list->setPosition(m, border);
        list->setSearchCallback(search);
        page->addChild(list);
    }
    page->setVisible(false);
    return page;
}

// Returns null when the button cannot be created, so callers test the result before placing it.
// The action runs through social_parts::onRelease.
AdvButton* SocialLayer::makeTab(const engine::Size& size, const std::string& caption, const std::string& name,
                                const std::function<void()>& onRelease) {
    AdvButton* tab =
        AdvButton::create("ui/mypad_tab_unselected", "ui/mypad_tab_selected", "ui/mypad_tab_selected", true);
    if (!tab) return nullptr;
    tab->setScale9Enabled(true);
    tab->setContentSize(size);
    // Positions given to the tab refer to its lower left corner, which the tab arithmetic in
    // buildFriendsSection relies on.
    tab->setAnchorPoint(engine::Vec2::ZERO);
    tab->setTitle(caption, popup_parts::regularFont(), 0.35f, social_parts::captionColour(),
                  social_parts::captionColour(), 0.9f, 0.9f);
    tab->setClickSound("Audio/Button Back", 1.0f);
    tab->setName(name);
    tab->setClickCallback(social_parts::onRelease(onRelease));
    return tab;
}

// Lays out the own card on the left and a panel with two tabbed pages on the right. The local page
// is filled at once, since its rows come from SocialLocalManager without a request; the friends
// page gets at most the login hint here and its rows later from showCachedFriends.
engine::LayerColor* SocialLayer::buildFriendsSection(const engine::Size& size) {
    namespace d = social_layer_lists_detail;
    using social_parts::frameSize;
    engine::LayerColor* section = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    const float m = getMargin();
    // The card's column including a margin on both sides. With a margin of 10, a portrait width of
    // 120 and a dropdown width of 80, the column is 220 wide, the card 200, and the panel starts
    // at x = 220.
    const float cardWidth = 2 * m + portraitWidth_ + dropdownWidth_;
    // The meter's position is relative to its own parent, so it is converted to world space before
    // the card, which has another parent, receives it. Without a meter the card gets (1, 1).
    const engine::Vec2 gems = getGemMeter()
                                  ? getGemMeter()->getParent()->convertToWorldSpace(getGemMeter()->getPosition())
                                  : engine::Vec2(1, 1);
    ownCard_ = SocialSectionProfile::create(
        social_hub::ownRecord(), engine::Size(cardWidth - 2 * m, size.height),
        [this] {
            showSection(kAvatarSection);
            if (getGemMeter()) getGemMeter()->setVisible(true);
            if (getFundsMeter()) getFundsMeter()->setVisible(true);
            return false;
        },
        gems.x, gems.y);
    const engine::Size panelSize(size.width - cardWidth, size.height);
    if (ownCard_) {
        ownCard_->setName("own_card");
        ownCard_->setPosition(m, 0);
        section->addChild(ownCard_);
    }
    engine::LayerColor* panel =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), panelSize.width, panelSize.height);
    panel->setPosition(size.width - panelSize.width, 0);
    section->addChild(panel);

    // The share of the panel is capped at the portrait width: a 700 wide panel gives 200, but a
    // portrait width of 150 limits the tab to 150.
    const engine::Size tabSize(std::min(d::kFriendsTabWidth * panelSize.width, portraitWidth_),
                               d::kTabHeight * frameSize("Social/button_friends_normal").height);
    const float border = d::kBorderShare * frameSize("ui/mypad_border_panel").height;
    // The page reaches 1.1 borders above the tabs' lower edge, so tabs and frame join without a
    // gap. With a panel height of 500, tabs of 60 and a border of 10, the page is 451 high while
    // the tabs start at 440.
    const engine::Size pageSize(panelSize.width, panelSize.height - tabSize.height + 1.1f * border);
    if (engine::ui::Scale9Sprite* frame =
            engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/mypad_border_panel")) {
        frame->setPreferredSize(pageSize);
        frame->setAnchorPoint(engine::Vec2::ZERO);
        panel->addChild(frame);
    }
    friendsPage_ = buildListPage(pageSize, border, friendsList_, "social_search_bar_placeholder_local", 0,
                                 [this](const std::string& t) { onFriendsSearch(t); });
    friendsPage_->setName("page_friends");
    if (friendsList_) {
        // Scrolling to the end loads more only with a session, with the sections shown, and while
        // the last cached answer said that further pages exist.
        friendsList_->bottomReachedCallback = [this] {
            if (ServerAPI::getInstance()->hasSession() && sectionsShown_ && moreFriendsPages_) loadNextFriendsPage();
        };
        if (!ServerAPI::getInstance()->hasSession()) friendsList_->showLoginHint();
    }
    panel->addChild(friendsPage_, 1);
    localFriendsPage_ = buildListPage(pageSize, border, localFriendsList_, "social_search_bar_placeholder_local", 0,
                                      [this](const std::string& t) { onLocalFriendsSearch(t); });
    localFriendsPage_->setName("page_local");
    panel->addChild(localFriendsPage_, 1);
    fillLocalFriends("");

    const float tabY = panelSize.height - tabSize.height;
    friendsTab_ = makeTab(tabSize, d::line("social_friend_friends"), "friends", [this] { showFriendsPage(); });
    localTab_ = makeTab(tabSize, d::line("social_discover_local"), "local", [this] { showLocalFriendsPage(); });
    if (friendsTab_) {
        friendsTab_->setPosition(0, tabY);
        friendsTab_->setSelected(true);
        // The higher z order puts this tab over the local tab, which starts one border width
        // before this tab's right edge.
        panel->addChild(friendsTab_, 100);
    }
    if (localTab_) {
        localTab_->setPosition(tabSize.width - border, tabY);
        panel->addChild(localTab_, 1);
    }
    // With the friends tab hidden, the local tab moves to the left edge so that no gap remains.
    if (PlayerProfile::getInstance()->getPlayerAge() < d::kAdultAge && friendsTab_ && localTab_) {
        friendsTab_->setVisible(false);
        localTab_->setPosition(0, tabY);
    }
    return section;
}

void SocialLayer::showFriendsPage() {
    // Detaches the search bars from the keyboard before the pages switch, so that typing does not
    // go on into a bar that is about to be hidden.
    SocialFriendSearchBar::detachAllFromIME();
    if (friendsPage_) friendsPage_->setVisible(true);
    if (localFriendsPage_) localFriendsPage_->setVisible(false);
    if (friendsTab_) friendsTab_->setSelected(true);
    if (localTab_) localTab_->setSelected(false);
}

void SocialLayer::showLocalFriendsPage() {
    SocialFriendSearchBar::detachAllFromIME();
    if (friendsPage_) friendsPage_->setVisible(false);
    if (localFriendsPage_) localFriendsPage_->setVisible(true);
    if (localTab_) localTab_->setSelected(true);
    if (friendsTab_) friendsTab_->setSelected(false);
}

// Searches the cached friends without asking the server. The rows are not filtered here: the text
// goes to setRows together with a row for every cached player that playerRow accepts.
void SocialLayer::onFriendsSearch(const std::string& text) {
    if (!friendsList_) return;
    // Tested before the text is classified, so without a session even an empty or too short text
    // leads to the login hint.
    if (!ServerAPI::getInstance()->hasSession()) {
        friendsList_->showLoginHint();
        return;
    }
    switch (social_hub::classifySearch(text)) {
    case social_hub::SearchKind::ShowAll: refreshFriendsList(false); return;
    case social_hub::SearchKind::TooShort: toastTooShort(); return;
    case social_hub::SearchKind::Search: break;
    }
    friendsList_->clearRows();
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    // The server API hands out a copy of its list: keep it while the rows are built.
    const SocialNeighborsListMessage cached = ServerAPI::getInstance()->getFriendsList();
    for (const SocialPlayerInfo& player : cached.getPlayers())
        if (auto row = playerRow(player, friendsList_.get())) rows.push_back(row);
    friendsList_->setRows(std::move(rows), false, text, social_layer_lists_detail::line("social_general_no_result"));
}

void SocialLayer::loadNextFriendsPage() {
    // One request at a time: reaching the bottom again while an answer is pending does nothing.
    if (fetchBusy_ || !friendsList_) return;
    fetchBusy_ = true;
    friendsList_->showLoading();
    // The reference held by the callback keeps the layer alive until the answer arrives, even if
    // the hub is closed meanwhile.
    engine::RefPtr<SocialLayer> self(this);
    ServerAPI::getInstance()->requestFriendsList(nextFriendsPage_, [self](ServerMessage* answer) {
        // The cast doubles as the success test: a null answer or another message type skips the
        // refresh. The busy mark is cleared in either case, so a failed request does not block
        // later ones.
        if (dynamic_cast<SocialNeighborsListMessage*>(answer)) self->refreshFriendsList(true);
        self->fetchBusy_ = false;
    });
}

// Rebuilds the local list from the friends SocialLocalManager returns for the filter. The
// filtering is done there, which is why setRows gets an empty search text; an empty filter is used
// to show the full list.
void SocialLayer::fillLocalFriends(const std::string& filter) {
    namespace d = social_layer_lists_detail;
    if (!localFriendsList_) return;
    const bool bearHint = SocialTour::listsOnlyBear();
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    for (const SocialPlayerInfo& player : SocialLocalManager::getInstance()->getNPCFriends(filter)) {
        if (bearHint && player.localNPCId != d::kBearHintFriend) continue;
        if (auto row = playerRow(player, localFriendsList_.get())) rows.push_back(row);
    }
    localFriendsList_->setRows(std::move(rows), false, "", d::line("social_general_no_result"));
}

// Needs no session, unlike onFriendsSearch. A too short text leaves the present rows in place and
// just shows the toast.
void SocialLayer::onLocalFriendsSearch(const std::string& text) {
    switch (social_hub::classifySearch(text)) {
    case social_hub::SearchKind::TooShort: toastTooShort(); return;
    case social_hub::SearchKind::ShowAll: fillLocalFriends(""); return;
    case social_hub::SearchKind::Search: fillLocalFriends(text); return;
    }
}

// Shows the cached friends, but first requests the news if a session exists and no news answer has
// arrived. On that path keepPosition is dropped and the list is shown with false.
void SocialLayer::refreshFriendsList(bool keepPosition) {
    ServerAPI* server = ServerAPI::getInstance();
    if (server->hasSession() && !server->hasNewsAnswer()) {
        engine::RefPtr<SocialLayer> self(this);
        // The callback goes straight to showCachedFriends instead of back through
        // refreshFriendsList, so a failed request cannot start another one in a loop.
        server->requestNews([self](bool success) {
            // Without the summary the cached list is still shown, never a blank page.
            self->showCachedFriends(false);
            (void)success;
        });
        return;
    }
    showCachedFriends(keepPosition);
}

// Rebuilds the friends list from the server API's cache and takes over the paging state that
// loadNextFriendsPage uses. Without a session it stops at the login hint, unless startTutorial_ is
// set, in which case the list is built anyway.
void SocialLayer::showCachedFriends(bool keepPosition) {
    namespace d = social_layer_lists_detail;
    if (!friendsList_) return;
    ServerAPI* server = ServerAPI::getInstance();
    if (!server->hasSession() && !startTutorial_) {
        friendsList_->showLoginHint();
        return;
    }
    const SocialNeighborsListMessage cached = server->getFriendsList();
    // A copy that may be changed: the tour can empty it below without touching the cached message.
    std::vector<SocialPlayerInfo> players = cached.getPlayers();
    moreFriendsPages_ = cached.getFlag();
    nextFriendsPage_ = cached.getContinuation();
    // Paging is reset along with the players, otherwise reaching the bottom would fetch the server
    // friends the tour is hiding.
    if (SocialTour::hidesServerFriends()) {
        moreFriendsPages_ = false;
        nextFriendsPage_ = 0;
        players.clear();
    }
    // Runs after the tour check and before friendRows, so it works on the list that is really
    // going to be shown.
    SocialLocalManager::getInstance()->syncSpecialFriends(players);
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    for (const SocialPlayerInfo& player : social_hub::friendRows(players))
        if (auto row = playerRow(player, friendsList_.get())) rows.push_back(row);
    friendsList_->setRows(std::move(rows), keepPosition, "", d::line("social_friend_search_no_result"));
}

void SocialLayer::updateDiscoverTabTitles() {
    namespace d = social_layer_lists_detail;
    ServerAPI* server = ServerAPI::getInstance();
    // The order must match the keys below and the tabs in requestPages_, as one index serves the
    // three. The received count is adjusted by receivedCount with a flag from the profile; the
    // other two are shown as the server API reports them.
    const uint32_t counts[3] = {
        social_hub::receivedCount(server->getReceivedCount(),
                                  PlayerProfile::getInstance()->hasEasterOatsSentRizevadRequest()),
        server->getSentCount(), server->getBlockedCount()};
    const char* keys[3] = {"social_discover_received", "social_discover_sent", "social_discover_blocked"};
    for (int i = 0; i < 3; ++i) {
        AdvButton* tab = requestPages_[i].tab.get();
        if (!tab || !tab->getCaption()) continue;
        tab->getCaption()->setString(formatLocalized(d::line(keys[i]), static_cast<int>(counts[i])));
    }
}

void SocialLayer::refreshDiscoverLocalList() { fillDiscoverLocal(""); }

// Fills the list from the neighbours the server API already holds and sends no request. An empty
// result shows a message and leaves the present rows untouched.
void SocialLayer::refreshSuggestedPlayers() {
    if (!serverPlayersList_) return;
    ServerAPI* server = ServerAPI::getInstance();
    if (!server->hasSession()) {
        serverPlayersList_->showLoginHint();
        return;
    }
    // Copied into a local vector, so the loop below does not depend on how long the returned
    // message lives.
    const std::vector<SocialPlayerInfo> players = server->getNeighborsList().getPlayers();
    if (players.empty()) {
        FloatingTextLayer::show("something wrong, please try again later!");
        return;
    }
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    for (const SocialPlayerInfo& player : players)
        if (auto row = playerRow(player, serverPlayersList_.get())) rows.push_back(row);
    serverPlayersList_->setRows(std::move(rows), false, "",
                                social_layer_lists_detail::line("social_general_no_result"));
}

// Drops any search result, as the list is refilled with an empty filter.
void SocialLayer::refreshLocalFriendsList() {
    if (!localFriendsList_) return;
    localFriendsList_->clearRows();
    fillLocalFriends("");
}
