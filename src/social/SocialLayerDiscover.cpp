// The social hub's discover section: local friends to add, players to find, and the received, sent and
// blocked requests with their actions.
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/social/SocialHubRules.h"
#include "game/social/SocialLocalManager.h"
#include "social/SocialFriendSearchBar.h"
#include "social/SocialLayer.h"
#include "social/SocialLayerParts.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PopupParts.h"
#include "ui/PromptLayer.h"

namespace social_layer_discover_detail {

// Multiplied by a frame image's height to get its border thickness; an image 350 high gives 20.
constexpr float kBorderShare = 0.057142857f;
// A section 1100 wide gives tabs of about 200, unless portraitWidth_ is smaller, which then sets
// the width.
constexpr float kTabWidth = 0.18181819f;  // of the section
constexpr float kTabHeight = 0.9f;        // of the category button's height
// Players below this age do not see the request tabs or the sub-tabs of the find page; at exactly
// 16 they are shown.
constexpr int kAdultAge = 16;
constexpr int kPromptZ = 100;
constexpr const char* kConfirmComment = "Confirmation message";

// The texts in which the request pages differ: the node name, the line shown for an empty list and
// the tab's caption, the last two as keys for line().
struct PageInfo {
    const char* name;
    const char* emptyKey;
    const char* captionKey;
};
// Indexed by the value of RequestPage, so the entries must keep the order received, sent, blocked.
// The arrays counts, tabNames and requestPages_ rely on the same order.
constexpr PageInfo kPages[3] = {
    {"page_received", "social_requests_received_no_result", "social_discover_received"},
    {"page_sent", "social_requests_sent_no_result", "social_discover_sent"},
    {"page_blocked", "social_blocked_list_no_result", "social_discover_blocked"},
};

std::string line(const std::string& key) { return CSVManager::getInstance()->getMiscLine(key); }

// This request is a flag in the player profile and not an entry in the server's list, so the count
// and the rows of the received page each have to add it themselves.
bool easterRequestWaiting() { return PlayerProfile::getInstance()->hasEasterOatsSentRizevadRequest(); }

}  // namespace social_layer_discover_detail

// Builds the frame, the find page and the three request pages, then the tabs above them. The
// request pages are filled from the cached lists straight away; fetching new ones is left to
// showRequestPage.
engine::LayerColor* SocialLayer::buildDiscoverSection(const engine::Size& size) {
    namespace d = social_layer_discover_detail;
    using social_parts::frameSize;
    engine::LayerColor* section = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    const engine::Size tabSize(std::min(d::kTabWidth * size.width, portraitWidth_),
                               d::kTabHeight * frameSize("Social/button_friends_normal").height);
    const float border = d::kBorderShare * frameSize("ui/mypad_border_panel").height;
    // The page reaches 1.1 borders up behind the tabs, so that no gap shows between them. With a
    // height of 600, tabs of 60 and a border of 20 the page is 562 high while the tabs start at
    // 540.
    const engine::Size pageSize(size.width, size.height - tabSize.height + 1.1f * border);
    if (engine::ui::Scale9Sprite* frame =
            engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/mypad_border_panel")) {
        frame->setPreferredSize(pageSize);
        frame->setAnchorPoint(engine::Vec2::ZERO);
        frame->setCascadeOpacityEnabled(true);
        section->addChild(frame);
    }
    findFriendsPage_ = buildFindFriendsPage(pageSize);
    section->addChild(findFriendsPage_, 1);
    ServerAPI* server = ServerAPI::getInstance();
    // Read once from the caches for the first captions and the badge; later changes reach the
    // captions through updateDiscoverTabTitles.
    const uint32_t counts[3] = {social_hub::receivedCount(server->getReceivedCount(), d::easterRequestWaiting()),
                                server->getSentCount(), server->getBlockedCount()};
    for (int i = 0; i < 3; ++i) {
        const RequestPage which = static_cast<RequestPage>(i);
        RequestPageParts& page = requestPages_[i];
        // Fills page.list as well as returning the page, so it has to run before showRequestRows,
        // which does nothing without a list.
        page.page = buildListPage(pageSize, border, page.list, "social_search_bar_placeholder_local", 0,
                                  [this, which](const std::string& t) { onRequestSearch(which, t); });
        page.page->setName(d::kPages[i].name);
        section->addChild(page.page, 1);
        showRequestRows(which, "");
    }

    const float tabY = size.height - tabSize.height;
    findFriendsTab_ =
        makeTab(tabSize, d::line("social_discover_find_friends"), "find_friends", [this] { showFindFriendsPage(); });
    float x = 0;
    if (findFriendsTab_) {
        findFriendsTab_->setPosition(x, tabY);
        findFriendsTab_->setSelected(true);
        section->addChild(findFriendsTab_, 1);
        // Neighbouring tabs overlap by one border: with tabs 200 wide and a border of 20 they
        // start at 0, 180, 360 and 540.
        x += tabSize.width - border;
    }
    const char* tabNames[3] = {"received", "sent", "blocked"};
    for (int i = 0; i < 3; ++i) {
        const RequestPage which = static_cast<RequestPage>(i);
        AdvButton* tab =
            makeTab(tabSize, formatLocalized(d::line(d::kPages[i].captionKey), static_cast<int>(counts[i])),
                    tabNames[i], [this, which] {
                        showRequestPage(which);
                        // Only opening the received page counts as having seen the requests: it
                        // takes the badge off the tab and clears the profile's notification flag.
                        if (which != RequestPage::Received) return;
                        if (AdvButton* received = parts(RequestPage::Received).tab.get())
                            if (engine::Node* badge = received->getChildByName("notification"))
                                badge->removeFromParent();
                        PlayerProfile::getInstance()->setSocialNotification(false);
                    });
        // A tab that could not be made takes up no room in the row, and its pointer in
        // requestPages_ stays null, which showRequestPage checks for.
        if (!tab) continue;
        tab->setPosition(x, tabY);
        section->addChild(tab, 1);
        requestPages_[i].tab = tab;
        x += tabSize.width - border;
        // The tab is only hidden; it still exists and keeps its place, so the other code can treat
        // it like a visible one.
        if (PlayerProfile::getInstance()->getPlayerAge() < d::kAdultAge) tab->setVisible(false);
    }
    // The badge depends on the count at the time of building and includes the request kept in the
    // profile.
    if (AdvButton* received = parts(RequestPage::Received).tab.get(); received && counts[0] != 0) {
        if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon")) {
            badge->setName("notification");
            badge->setScale(0.65f);
            badge->setPosition(tabSize.width - 0.65f * badge->getContentSize().width, 0.45f * tabSize.height);
            received->addChild(badge, 2);
        }
    }
    fillServerPlayersOnce();
    return section;
}

// Puts two lists in the same place, local friends and server players, and lets the sub-tabs choose
// which one is visible. The sub-tabs are made first because their widths decide the inset passed
// to both lists.
engine::LayerColor* SocialLayer::buildFindFriendsPage(const engine::Size& size) {
    namespace d = social_layer_discover_detail;
    using social_parts::frameSize;
    engine::LayerColor* page = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    page->setName("page_find_friends");
    page->setVisible(false);
    const float m = getMargin();
    const float border = d::kBorderShare * frameSize("Social/frame_discover").height;
    // Makes one sub-tab and adds it to the page. It returns null when the button cannot be
    // created, so the code below checks each of them before placing it.
    auto subTab = [&](const std::string& caption, const std::string& name, const std::function<void()>& action) {
        AdvButton* tab = AdvButton::create("Social/button_sub_normal", "Social/button_sub_pressed",
                                           "Social/button_sub_pressed", true);
        if (!tab) return tab;
        tab->setAnchorPoint(engine::Vec2::ZERO);
        tab->setTitle(caption, popup_parts::regularFont(), 0.35f, social_parts::captionColour(),
                      social_parts::captionColour(), 0.9f, 0.9f);
        tab->setClickSound("Audio/Button Back", 1.0f);
        tab->setName(name);
        tab->setClickCallback(social_parts::onRelease(action));
        page->addChild(tab, 2);
        return tab;
    };
    // Switching only changes visibility, so the hidden list keeps its rows and nothing is fetched
    // or built again.
    localSubTab_ = subTab(d::line("social_discover_local"), "local", [this] {
        if (discoverLocalList_) discoverLocalList_->setVisible(true);
        if (serverPlayersList_) serverPlayersList_->setVisible(false);
    });
    findSubTab_ = subTab(d::line("social_friend_friends"), "find_friends", [this] {
        if (discoverLocalList_) discoverLocalList_->setVisible(false);
        if (serverPlayersList_) serverPlayersList_->setVisible(true);
    });
    // Adds up the room the sub-tabs take beside them. With a margin of 10 and two sub-tabs 120
    // wide it becomes 260; as the lists start at 10, that point is 270 on the page, one margin to
    // the right of the second sub-tab's end at 260.
    float inset = m;
    if (localSubTab_) {
        localSubTab_->setPosition(m, size.height - m - localSubTab_->getContentSize().height);
        inset += localSubTab_->getContentSize().width;
    }
    if (findSubTab_ && localSubTab_) {
        findSubTab_->setPosition(localSubTab_->getPositionX() + localSubTab_->getContentSize().width + m,
                                 localSubTab_->getPositionY());
        inset += findSubTab_->getContentSize().width;
    }
    inset += m;
    // Without visible sub-tabs no room has to be kept, so the inset goes back to zero. The choice
    // of the list below stays the same for these players.
    if (PlayerProfile::getInstance()->getPlayerAge() < d::kAdultAge) {
        if (localSubTab_) localSubTab_->setVisible(false);
        if (findSubTab_) findSubTab_->setVisible(false);
        inset = 0;
    }
    const engine::Size listSize(size.width - 2 * m, size.height - m - border);
    discoverLocalList_ = SocialSectionFriend::create(listSize, d::line("social_search_bar_placeholder_local"), inset);
    serverPlayersList_ = SocialSectionFriend::create(listSize, d::line("social_search_bar_placeholder"), inset);
    // Either list may have failed to be created; the page is then built with the other one alone.
    for (SocialSectionFriend* list : {discoverLocalList_.get(), serverPlayersList_.get()}) {
        if (!list) continue;
        list->setPosition(m, border);
        page->addChild(list, 1);
    }
    if (discoverLocalList_) {
        discoverLocalList_->setName("discover_local");
        discoverLocalList_->setSearchCallback([this](const std::string& t) { onDiscoverLocalSearch(t); });
    }
    if (serverPlayersList_) {
        serverPlayersList_->setName("server_players");
        serverPlayersList_->setSearchCallback([this](const std::string& t) { onPlayerSearch(t); });
    }
    // Only the local list is filled here. The server players follow in fillServerPlayersOnce,
    // which buildDiscoverSection calls at its end.
    fillDiscoverLocal("");
    // Without a session the server list could only show the sign-in hint, and the tour works with
    // a local friend, so both cases open on the local list.
    const bool local = !ServerAPI::getInstance()->hasSession() || startTutorial_;
    if (localSubTab_) localSubTab_->setSelected(local);
    if (findSubTab_) findSubTab_->setSelected(!local);
    if (discoverLocalList_) discoverLocalList_->setVisible(local);
    if (serverPlayersList_) serverPlayersList_->setVisible(!local);
    return page;
}

// Fills the server players the first time it is called with a list present. A call without the
// list leaves the flag unset, so it does not use up the one filling.
void SocialLayer::fillServerPlayersOnce() {
    if (!serverPlayersList_ || serverPlayersFilled_) return;
    // Set before the session check, so showing the sign-in hint counts as the filling too; after
    // that only onPlayerSearch changes this list.
    serverPlayersFilled_ = true;
    ServerAPI* server = ServerAPI::getInstance();
    if (!server->hasSession() && !startTutorial_) {
        serverPlayersList_->showLoginHint();
        return;
    }
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    const SocialNeighborsListMessage suggested = server->getNeighborsList();  // a copy, kept while rows are built
    for (const SocialPlayerInfo& player : suggested.getPlayers()) {
        // Only players without any relationship to the own player are suggested, which is why each
        // row can get an invite button without a further check.
        if (player.relationship != SocialPlayerInfo::kNone) continue;
        engine::RefPtr<SocialFriendViewItem> row =
            SocialFriendViewItem::create(player, rowSize(serverPlayersList_.get()));
        if (!row) continue;
        row->addInviteButton();
        rows.push_back(row);
    }
    serverPlayersList_->setRows(std::move(rows), false, "",
                                social_layer_discover_detail::line("social_general_no_result"));
}

// The manager applies the filter when it picks the suggestions, so setRows gets an empty one and
// does not filter a second time.
void SocialLayer::fillDiscoverLocal(const std::string& filter) {
    if (!discoverLocalList_) return;
    SocialLocalManager* locals = SocialLocalManager::getInstance();
    std::vector<SocialPlayerInfo> players = locals->getSuggestedNPCs(filter);
    // During the tour the list holds exactly this one local friend whatever the filter says, so a
    // search cannot remove the row.
    if (startTutorial_) players = {locals->getNPC10002()};
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    for (const SocialPlayerInfo& player : players)
        if (auto row = playerRow(player, discoverLocalList_.get())) rows.push_back(row);
    discoverLocalList_->setRows(std::move(rows), false, "",
                                social_layer_discover_detail::line("social_general_no_result"));
}

void SocialLayer::onDiscoverLocalSearch(const std::string& text) {
    switch (social_hub::classifySearch(text)) {
    // A text that is too short brings up a toast and leaves the current rows in place.
    case social_hub::SearchKind::TooShort: toastTooShort(); return;
    case social_hub::SearchKind::ShowAll:
        if (discoverLocalList_) discoverLocalList_->clearRows();
        fillDiscoverLocal("");
        return;
    case social_hub::SearchKind::Search:
        if (discoverLocalList_) discoverLocalList_->clearRows();
        fillDiscoverLocal(text);
        return;
    }
}

// An empty session ends here with the sign-in hint, whatever the text. Otherwise the full list
// comes from the cached neighbours at once, and only a real search goes to the server.
void SocialLayer::onPlayerSearch(const std::string& text) {
    if (!serverPlayersList_) return;
    ServerAPI* server = ServerAPI::getInstance();
    if (!server->hasSession()) {
        serverPlayersList_->showLoginHint();
        return;
    }
    switch (social_hub::classifySearch(text)) {
    case social_hub::SearchKind::TooShort: toastTooShort(); return;
    case social_hub::SearchKind::ShowAll: {
        std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
        const SocialNeighborsListMessage suggested = server->getNeighborsList();
        // Unlike the first filling, this keeps players of every relationship and leaves the choice
        // of the row to playerRow.
        for (const SocialPlayerInfo& player : suggested.getPlayers())
            if (auto row = playerRow(player, serverPlayersList_.get())) rows.push_back(row);
        serverPlayersList_->setRows(std::move(rows), false, "",
                                    social_layer_discover_detail::line("social_general_no_result"));
        return;
    }
    case social_hub::SearchKind::Search: break;
    }
    // The old rows go before the request is sent, so after a failed search the list stays empty
    // instead of showing results for another text.
    serverPlayersList_->clearRows();
    ActivityIndicator::create()->show("");
    engine::RefPtr<SocialLayer> self(this);
    server->searchFriend(
        text,
        [self](ServerMessage* answer) {
            // Comes before any check, so the loading screen shown above is closed for a failed
            // answer too.
            ActivityIndicator::hide();
            // Gives null both for a missing answer and for a message of another type, so the two
            // are handled alike as a failure.
            auto* list = dynamic_cast<SocialNeighborsListMessage*>(answer);
            if (!list) {
                FloatingTextLayer::show(I18N::translate("Something went wrong, please try again later.",
                                                        "Description to show when something is failed to show."));
                return;
            }
            std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
            for (const SocialPlayerInfo& player : list->getPlayers())
                if (auto row = self->playerRow(player, self->serverPlayersList_.get())) rows.push_back(row);
            self->serverPlayersList_->setRows(std::move(rows), false, "",
                                              social_layer_discover_detail::line("social_general_no_result"));
        },
        0);
}

// The search bars are detached from the keyboard before the pages change, so that typing does not
// go on into a bar on a hidden page.
void SocialLayer::showFindFriendsPage() {
    SocialFriendSearchBar::detachAllFromIME();
    if (findFriendsPage_) findFriendsPage_->setVisible(true);
    for (RequestPageParts& page : requestPages_)
        if (page.page) page.page->setVisible(false);
    if (findFriendsTab_) findFriendsTab_->setSelected(true);
    for (RequestPageParts& page : requestPages_)
        if (page.tab) page.tab->setSelected(false);
}

void SocialLayer::showReceivedPage() { showRequestPage(RequestPage::Received); }
void SocialLayer::showSentPage() { showRequestPage(RequestPage::Sent); }
void SocialLayer::showBlockedPage() { showRequestPage(RequestPage::Blocked); }
void SocialLayer::onReceivedSearch(const std::string& text) { onRequestSearch(RequestPage::Received, text); }
void SocialLayer::onSentSearch(const std::string& text) { onRequestSearch(RequestPage::Sent, text); }
void SocialLayer::onBlockedSearch(const std::string& text) { onRequestSearch(RequestPage::Blocked, text); }

// Switches the page and the tab first and then decides about fetching, so the cached rows are
// visible at once when they are recent enough.
void SocialLayer::showRequestPage(RequestPage which) {
    SocialFriendSearchBar::detachAllFromIME();
    if (findFriendsPage_) findFriendsPage_->setVisible(false);
    if (findFriendsTab_) findFriendsTab_->setSelected(false);
    for (int i = 0; i < 3; ++i) {
        if (requestPages_[i].page) requestPages_[i].page->setVisible(i == static_cast<int>(which));
        if (requestPages_[i].tab) requestPages_[i].tab->setSelected(i == static_cast<int>(which));
    }
    RequestPageParts& page = parts(which);
    // A page fetched recently keeps its rows and sends no request.
    if (!page.list || !social_hub::shouldRefetch(getServerTime(), page.fetchTime)) return;
    page.list->clearRows();
    ServerAPI* server = ServerAPI::getInstance();
    if (!server->hasSession()) {
        // The fetch time is left alone here, so opening the page again after signing in still
        // leads to a fetch.
        page.list->showLoginHint();
        return;
    }
    ActivityIndicator::create()->show("");
    engine::RefPtr<SocialLayer> self(this);
    // One callback serves all three requests, as it only needs to know the page. After a failure
    // the list stays empty and the fetch time unchanged, so the next opening tries again.
    auto answer = [self, which](bool success) {
        ActivityIndicator::hide();
        if (!success) return;
        self->showRequestRows(which, "");
        // Noted only after a successful answer; it is what keeps the next openings from fetching
        // again too soon.
        self->parts(which).fetchTime = getServerTime();
        self->updateDiscoverTabTitles();
    };
    switch (which) {
    case RequestPage::Received: server->requestReceivedFriendRequests(answer); break;
    case RequestPage::Sent: server->requestSentFriendRequests(answer); break;
    case RequestPage::Blocked: server->requestBlockedList(answer); break;
    }
}

// Searches only the cached requests and never asks the server; a text that is too short leaves the
// rows as they are.
void SocialLayer::onRequestSearch(RequestPage which, const std::string& text) {
    switch (social_hub::classifySearch(text)) {
    case social_hub::SearchKind::TooShort: toastTooShort(); return;
    case social_hub::SearchKind::ShowAll: showRequestRows(which, ""); return;
    case social_hub::SearchKind::Search: showRequestRows(which, text); return;
    }
}

// Builds the rows of the whole cached list each time and lets setRows apply the filter, so callers
// change the cache first and then call this. An empty filter shows everything.
void SocialLayer::showRequestRows(RequestPage which, const std::string& filter) {
    RequestPageParts& page = parts(which);
    if (!page.list) return;
    page.list->setRows(
        buildRequestRows(which), false, filter,
        social_layer_discover_detail::line(social_layer_discover_detail::kPages[static_cast<int>(which)].emptyKey));
}

std::vector<engine::RefPtr<SocialFriendViewItem>> SocialLayer::buildRequestRows(RequestPage which) {
    const engine::Size size = rowSize(parts(which).list.get());
    switch (which) {
    case RequestPage::Received: return buildReceivedRows(size);
    case RequestPage::Sent: return buildSentRows(size);
    case RequestPage::Blocked: return buildBlockedRows(size);
    }
    // Reached only by a value outside the enum; an empty list then shows the page's empty text.
    return {};
}

// The request from the profile comes first, with an accept button but no block button and no
// expiry time, because no server request stands behind it.
std::vector<engine::RefPtr<SocialFriendViewItem>> SocialLayer::buildReceivedRows(const engine::Size& size) {
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    if (social_layer_discover_detail::easterRequestWaiting()) {
        engine::RefPtr<SocialFriendViewItem> row =
            SocialFriendViewItem::create(SocialLocalManager::getInstance()->getNPC10003(), size);
        if (row) {
            row->addAcceptButton([this] { acceptEasterRequest(); });
            rows.push_back(row);
        }
    }
    const uint32_t now = getServerTime();
    for (const FriendRequestInfo& request : ServerAPI::getInstance()->getReceivedRequests()) {
        engine::RefPtr<SocialFriendViewItem> row = SocialFriendViewItem::create(request, size);
        if (!row) continue;
        // The request is copied into the callbacks, because the cached list it comes from can
        // change while the row is still on screen.
        row->addBlockButton([this, request] { blockRequest(request); });
        row->addAcceptButton([this, request] { acceptRequest(request); });
        // Widened to 64 bits before subtracting, so a request that has already expired gives a
        // negative time: an expiry of 1000 at time 1060 gives -60, where unsigned 32-bit
        // subtraction would give 4294967236.
        row->setExpiryTime(static_cast<int32_t>(static_cast<int64_t>(request.expiryTime) - now));
        rows.push_back(row);
    }
    return rows;
}

std::vector<engine::RefPtr<SocialFriendViewItem>> SocialLayer::buildSentRows(const engine::Size& size) {
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    const uint32_t now = getServerTime();
    for (const FriendRequestInfo& request : ServerAPI::getInstance()->getSentRequests()) {
        engine::RefPtr<SocialFriendViewItem> row = SocialFriendViewItem::create(request, size);
        if (!row) continue;
        row->addCancelButton([this, request] { cancelRequest(request); });
        // The remaining seconds as a signed value, as for the received rows: an expiry of 5000 at
        // time 1400 gives 3600.
        row->setExpiryTime(static_cast<int32_t>(static_cast<int64_t>(request.expiryTime) - now));
        rows.push_back(row);
    }
    return rows;
}

// Blocked entries have no expiry time, and their button works with the player's id, not with a
// request id.
std::vector<engine::RefPtr<SocialFriendViewItem>> SocialLayer::buildBlockedRows(const engine::Size& size) {
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    for (const FriendRequestInfo& entry : ServerAPI::getInstance()->getBlockedPlayers()) {
        engine::RefPtr<SocialFriendViewItem> row = SocialFriendViewItem::create(entry, size);
        if (!row) continue;
        row->addUnblockButton([this, entry] { unblockEntry(entry); });
        rows.push_back(row);
    }
    return rows;
}

// There is no server request to accept here, so it sends an invitation to that player instead. The
// flag in the profile is cleared only once it was sent; until then the row stays and can be tried
// again.
void SocialLayer::acceptEasterRequest() {
    const SocialPlayerInfo friendRecord = SocialLocalManager::getInstance()->getNPC10003();
    ActivityIndicator::create()->show("");
    engine::RefPtr<SocialLayer> self(this);
    ServerAPI::getInstance()->sendFriendInvite(friendRecord.playerId, "", [self, friendRecord](bool sent) {
        if (sent) {
            // Cleared before the rows are rebuilt, as buildReceivedRows would otherwise add the
            // row again.
            PlayerProfile::getInstance()->setEasterOatsSentRizevadRequest(false);
            self->showRequestRows(RequestPage::Received, "");
            // Put into the cache before the friends list is refreshed, so that the new friend can
            // appear in it.
            ServerAPI::getInstance()->addFriendToCache(friendRecord);
            self->refreshFriendsList(false);
            self->updateDiscoverTabTitles();
        } else {
            FloatingTextLayer::show(I18N::translate(
                "Looks like no Internet connection, please check your Internet connection and try again!",
                social_layer_discover_detail::kConfirmComment));
        }
        ActivityIndicator::hide();
    });
}

// Checks the friend limit and the session before the loading screen appears, so neither refusal
// has to close it. The request leaves the cache only after the server has accepted; on a failure
// the row stays.
void SocialLayer::acceptRequest(const FriendRequestInfo& request) {
    if (!social_hub::acceptAllowed(request.playerId, ServerAPI::getInstance()->getFriendsCount(),
                                   PlayerProfile::getInstance()->getCurrentChapter())) {
        social_parts::toastLine("social_reached_friend_limit");
        return;
    }
    if (!ServerAPI::getInstance()->hasSession()) {  // no answer would come to hide the loading screen
        social_parts::toastLine("social_check_internet");
        return;
    }
    ActivityIndicator::create()->show("");
    engine::RefPtr<SocialLayer> self(this);
    const uint32_t id = request.requestId;
    ServerAPI::getInstance()->acceptFriendRequest(id, [self, id](bool accepted) {
        if (accepted) {
            // The cache has to change first, because the rows and the tab titles that follow are
            // built from it.
            ServerAPI::getInstance()->removeReceivedRequest(id);
            self->showRequestRows(RequestPage::Received, "");
            self->refreshFriendsList(false);
            self->updateDiscoverTabTitles();
        } else {
            social_parts::toastLine("social_check_internet");
        }
        ActivityIndicator::hide();
    });
}

void SocialLayer::blockRequest(const FriendRequestInfo& request) {
    // The row moves to the blocked list at once; a refusal puts the caches back as the server has them.
    ServerAPI* server = ServerAPI::getInstance();
    engine::RefPtr<SocialLayer> self(this);
    if (!server->hasSession()) {
        social_parts::toastLine("social_check_internet");
        return;
    }
    // Two calls are needed: this one takes the request's id, the next one the player's. Only the
    // second reports back, so its answer alone decides whether the change is undone.
    server->blockRequestSender(request.requestId);
    server->blockPlayer(request.playerId, [self, request](bool done) {
        if (done) return;
        social_parts::toastLine("social_check_internet");
        // The callback carries its own copy of the request, as the cached entry is gone by the
        // time a refusal arrives.
        ServerAPI::getInstance()->restoreReceivedRequest(request);
        self->restoreRequestCaches();
    });
    nextFrame([this] {
        // Both pages are rebuilt, since the entry leaves one list and joins the other.
        showRequestRows(RequestPage::Received, "");
        showRequestRows(RequestPage::Blocked, "");
        updateDiscoverTabTitles();
    });
}

// Takes back an invitation the player has sent. The row goes without waiting for the answer, and a
// refusal brings it back from the copy held by the callback.
void SocialLayer::cancelRequest(const FriendRequestInfo& request) {
    ServerAPI* server = ServerAPI::getInstance();
    engine::RefPtr<SocialLayer> self(this);
    if (!server->hasSession()) {
        social_parts::toastLine("social_check_internet");
        return;
    }
    server->declineFriendRequest(request.requestId, [self, request](bool done) {
        if (done) return;
        social_parts::toastLine("social_check_internet");
        ServerAPI::getInstance()->restoreSentRequest(request);
        self->restoreRequestCaches();
    });
    // Changes the cache right away, so the rebuilding on the next frame already leaves the row
    // out.
    server->removeSentRequest(request.requestId);
    nextFrame([this] {
        showRequestRows(RequestPage::Sent, "");
        updateDiscoverTabTitles();
    });
}

void SocialLayer::restoreRequestCaches() {
    // The caches were changed before the server answered; a refusal fetches them again, which puts back what
    // the server still holds.
    for (int i = 0; i < 3; ++i) {
        // Back to the value of a page that was never fetched, so if the requests below fail,
        // opening the page tries again.
        requestPages_[i].fetchTime = 0;
        showRequestRows(static_cast<RequestPage>(i), "");
    }
    updateDiscoverTabTitles();
    ServerAPI* server = ServerAPI::getInstance();
    engine::RefPtr<SocialLayer> self(this);
    // Makes a separate callback for each page, so each answer updates only its own rows and the
    // titles, in whatever order the answers arrive. A failed one leaves the restored rows as they
    // are.
    auto again = [self](RequestPage which) {
        return [self, which](bool success) {
            if (!success) return;
            self->showRequestRows(which, "");
            self->updateDiscoverTabTitles();
        };
    };
    server->requestReceivedFriendRequests(again(RequestPage::Received));
    server->requestSentFriendRequests(again(RequestPage::Sent));
    server->requestBlockedList(again(RequestPage::Blocked));
}

// Waits for the server before it changes anything on screen: the rows are rebuilt and the event is
// sent only after a success, while a failure just shows a prompt.
void SocialLayer::unblockEntry(const FriendRequestInfo& entry) {
    namespace d = social_layer_discover_detail;
    engine::RefPtr<SocialLayer> self(this);
    const uint32_t id = entry.playerId;
    ServerAPI::getInstance()->unblockPlayer(id, [self, id](bool done) {
        // This method shows no loading screen itself, so it closes one only if one is open and
        // does not take the count below zero.
        if (ActivityIndicator::getShowCount() > 0) ActivityIndicator::hide();
        const std::string text =
            done ? I18N::translate("Player unblocked!", d::kConfirmComment)
                 : I18N::translate("An error occurred, please, try again later.", d::kConfirmComment);
        PromptLayer* prompt = PromptLayer::create(text, I18N::translate("Okay", ""), "", nullptr);
        if (done) {
            // Success is shown over whichever scene is running when the answer comes, as the
            // player may have left the hub by then; the failure prompt goes over the hub itself.
            if (prompt) popup_parts::openOver(engine::Director::getInstance()->getRunningScene(), prompt, d::kPromptZ);
            self->showRequestRows(RequestPage::Blocked, "");
            // The event carries the address of this local variable, so listeners have to read the
            // id during the dispatch and must not keep the pointer.
            int32_t payload = static_cast<int32_t>(id);
            social_parts::dispatch("PLAYER_UNBLOCKED", &payload);
        } else if (prompt) {
            popup_parts::openOver(self.get(), prompt, d::kPromptZ);
        }
    });
}
