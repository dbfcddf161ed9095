#pragma once
// The social hub: a tablet app in a scene of its own with three sections behind the side bar's category
// buttons: friends (the own profile card, the friends and the local friends), the avatar (the own figure, the
// avatar editor, save, revert and the buy button of a previewed item) and discover (local friends to add,
// players to find, received, sent and blocked requests). Over the sections it shows the player view: another
// player's card and friends, with a back button. Pushed by the title's and the counter's own portrait, the
// night menu's and the tablet's social app:
//
//     director->pushScene(SocialLayer::createScene(clockText, false));
//
// The pages' rules (search lengths, limits, fetch times, what a card offers) are game/social/SocialHubRules.
// Every server request keeps the hub alive until its answer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "game/net/FriendRequestInfo.h"
#include "game/net/SocialPlayerInfo.h"
#include "quests/tablet/FullScreenAppLayer.h"
#include "social/SocialFriendViewItem.h"
#include "social/SocialSectionFriend.h"
#include "social/SocialTour.h"

namespace engine {
class EventListenerCustom;
class Sprite;
}  // namespace engine
class AdvButton;
class AvatarCharacter;
class AvatarSubPanel;
class SocialSectionProfile;

class SocialLayer : public FullScreenAppLayer {
public:
    // The sections' keys.
    static constexpr int kFriendsSection = 0;
    static constexpr int kAvatarSection = 2;
    static constexpr int kDiscoverSection = 3;

    // The hub in a scene that its close button pops; `startTutorial` opens it for the social tour.
    static engine::Scene* createScene(const std::string& clockText, bool startTutorial);
    static SocialLayer* create(const std::string& clockText, bool startTutorial);
    using FullScreenAppLayer::init;
    virtual bool init(const std::string& clockText, bool startTutorial);

    void showSection(int key);
    void updateBadges(int key);
    void showPlayerView(const SocialPlayerInfo& player);
    void showInvitationSender(const FriendRequestInfo& request);
    void closePlayerView();
    void loadNextFriendsPage();

    // The pages' tab handlers.
    void showFriendsPage();
    void showLocalFriendsPage();
    void showFindFriendsPage();
    void showReceivedPage();
    void showSentPage();
    void showBlockedPage();

    // The lists' rebuilding.
    void refreshFriendsList(bool keepPosition);
    void updateDiscoverTabTitles();
    void refreshDiscoverLocalList();
    void refreshSuggestedPlayers();
    void refreshLocalFriendsList();
    void fillLocalFriends(const std::string& filter);
    void fillDiscoverLocal(const std::string& filter);

    // The search callbacks of the lists.
    void onFriendsSearch(const std::string& text);
    void onLocalFriendsSearch(const std::string& text);
    void onDiscoverLocalSearch(const std::string& text);
    void onPlayerSearch(const std::string& text);
    void onReceivedSearch(const std::string& text);
    void onSentSearch(const std::string& text);
    void onBlockedSearch(const std::string& text);

    int getCurrentSection() const { return currentSection_; }
    bool isPlayerViewShown() const { return !sectionsShown_; }
    bool isStartTutorial() const { return startTutorial_; }

protected:
    SocialLayer() = default;
    ~SocialLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // The three request pages differ only in these.
    enum class RequestPage { Received, Sent, Blocked };
    struct RequestPageParts {
        engine::RefPtr<engine::LayerColor> page;
        engine::RefPtr<SocialSectionFriend> list;
        engine::RefPtr<AdvButton> tab;
        uint32_t fetchTime = 0;
    };

    void buildHub();
    void addCategoryButtons();
    engine::Sprite* addBadge(AdvButton* button);
    void startRefresh();
    // The friends list from the cached list (rows, its empty text, or the hint to sign in).
    void showCachedFriends(bool keepPosition);
    void registerListeners();
    engine::Size rowSize(const SocialSectionFriend* list) const;
    engine::RefPtr<SocialFriendViewItem> playerRow(const SocialPlayerInfo& player,
                                                   const SocialSectionFriend* list) const;
    // Hands a local friend's row controls (add, visit, portrait) to the tour.
    void showRowToTour(SocialFriendViewItem* row) const;
    void toastTooShort() const;
    // Runs `work` on the next frame with the hub kept alive: lists rebuilt from a row's own button must not take
    // that row away while its touch is still being handled.
    void nextFrame(const std::function<void()>& work);

    // The friends section (SocialLayerLists.cpp).
    engine::LayerColor* buildFriendsSection(const engine::Size& size);
    engine::LayerColor* buildListPage(const engine::Size& size, float border, engine::RefPtr<SocialSectionFriend>& list,
                                      const std::string& placeholder, float inset,
                                      const std::function<void(const std::string&)>& search);
    AdvButton* makeTab(const engine::Size& size, const std::string& caption, const std::string& name,
                       const std::function<void()>& onRelease);
    // The discover section (SocialLayerDiscover.cpp).
    engine::LayerColor* buildDiscoverSection(const engine::Size& size);
    engine::LayerColor* buildFindFriendsPage(const engine::Size& size);
    void fillServerPlayersOnce();
    RequestPageParts& parts(RequestPage page) { return requestPages_[static_cast<int>(page)]; }
    void showRequestPage(RequestPage page);
    void onRequestSearch(RequestPage page, const std::string& text);
    void showRequestRows(RequestPage page, const std::string& filter);
    std::vector<engine::RefPtr<SocialFriendViewItem>> buildRequestRows(RequestPage page);
    std::vector<engine::RefPtr<SocialFriendViewItem>> buildReceivedRows(const engine::Size& size);
    std::vector<engine::RefPtr<SocialFriendViewItem>> buildSentRows(const engine::Size& size);
    std::vector<engine::RefPtr<SocialFriendViewItem>> buildBlockedRows(const engine::Size& size);
    void acceptEasterRequest();
    void acceptRequest(const FriendRequestInfo& request);
    void blockRequest(const FriendRequestInfo& request);
    void cancelRequest(const FriendRequestInfo& request);
    void unblockEntry(const FriendRequestInfo& entry);
    // After a refused block or cancellation: shows the restored caches and fetches the three lists again.
    void restoreRequestCaches();
    // The avatar section (SocialLayerAvatar.cpp).
    engine::LayerColor* buildAvatarSection(const engine::Size& size);
    void saveAvatar();
    void revertAvatar();
    void refreshBuyButton();
    void onAvatarPreview(const std::string& event);
    // The player view (SocialLayerPlayerView.cpp).
    engine::LayerColor* buildPlayerView(const engine::Size& size);
    void showOtherPlayerFriends(const SocialPlayerInfo& shown);
    void showPlayerViewRows(const std::string& filter, const std::string& emptyKey);
    void onPlayerViewSearch(const std::string& text);

    bool moreFriendsPages_ = false;
    bool fetchBusy_ = false;
    bool sectionsShown_ = true;
    bool startTutorial_ = false;
    bool serverPlayersFilled_ = false;
    uint32_t nextFriendsPage_ = 0;
    std::vector<SocialPlayerInfo> playerViewFriends_;
    engine::RefPtr<engine::Node> sectionsNode_, playerViewNode_;
    int currentSection_ = kFriendsSection;
    std::map<int, engine::RefPtr<AdvButton>> categoryButtons_;
    std::map<int, engine::RefPtr<engine::Node>> sections_;
    engine::RefPtr<AdvButton> discoverButton_, avatarButton_, friendsButton_, backButton_;
    engine::RefPtr<AdvButton> saveButton_, revertButton_, buyButton_;
    engine::RefPtr<AdvButton> friendsTab_, localTab_, findFriendsTab_, localSubTab_, findSubTab_;
    engine::RefPtr<engine::Sprite> avatarBadge_, discoverBadge_;
    engine::RefPtr<engine::LayerColor> friendsPage_, localFriendsPage_, findFriendsPage_;
    RequestPageParts requestPages_[3];
    engine::RefPtr<SocialSectionProfile> ownCard_, playerCard_;
    engine::RefPtr<SocialSectionFriend> friendsList_, localFriendsList_, discoverLocalList_, serverPlayersList_,
        playerViewList_;
    engine::RefPtr<AvatarSubPanel> avatarPanel_;
    engine::RefPtr<AvatarCharacter> ownFigure_;
    engine::RefPtr<engine::Node> avatarSection_;
    std::vector<engine::EventListenerCustom*> listeners_;
    std::unique_ptr<SocialTour> tour_;
    float portraitWidth_ = 0, dropdownWidth_ = 0, rowHeight_ = 0;
    float figureScale_ = 1;
    engine::Size sectionSize_;
};
