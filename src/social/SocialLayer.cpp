/*
 * Builds the social hub and switches between its avatar, friends and discover sections and the
 * view of a single player. init prepares the tour and the sprite sheets, buildHub creates the
 * sections and opens the friends section, and the listeners are added last. showSection is the
 * central switch: it keeps the buttons, badges, meters and visible nodes in step with
 * currentSection_. Rows and other screens reach the hub through events, which refresh lists or
 * open the player view. Work that finishes later holds a reference to the hub, so it can't be
 * destroyed in between.
 */
#include "social/SocialLayer.h"

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "game/net/ServerAPI.h"
#include "game/social/SocialHubRules.h"
#include "game/social/SocialLocalManager.h"
#include "social/AvatarCharacter.h"
#include "social/AvatarSubPanel.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialFriendSearchBar.h"
#include "social/SocialLayerParts.h"
#include "social/SocialSectionProfile.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"

namespace social_layer_detail {

constexpr const char* kSheets[] = {"Social", "Portraits", "Avatar Menu Sprites"};
constexpr const char* kBadgeFrame = "ui/mypad_notification";
constexpr float kBadgeScale = 0.9f;
// Badge positions are shares of the button's size. On a button 100 high the badge sits at 92, or
// at 80 while the button is selected.
constexpr float kBadgeAt = 0.92f;
constexpr float kBadgeAtSelected = 0.8f;
constexpr float kStartRefreshDelay = 0.001f;

}  // namespace social_layer_detail

engine::Scene* SocialLayer::createScene(const std::string& clockText, bool startTutorial) {
    SocialLayer* hub = create(clockText, startTutorial);
    if (!hub) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    // Marked before it joins the scene, so the hub already knows how it was opened when it is
    // added.
    hub->markOpenedAsScene();
    scene->addChild(hub);
    return scene;
}

SocialLayer* SocialLayer::create(const std::string& clockText, bool startTutorial) {
    return engine::createAndInit<SocialLayer>(clockText, startTutorial);
}

// The order matters: the base class creates the frame node that buildHub fills, the tour must
// exist before buildHub gives it targets, and the sheets must be loaded before frame sizes are
// read from them.
bool SocialLayer::init(const std::string& clockText, bool startTutorial) {
    namespace d = social_layer_detail;
    if (!FullScreenAppLayer::init(clockText)) return false;
    setName("social_hub");
    startTutorial_ = startTutorial;
    SocialTour::begin(startTutorial);
    tour_ = std::make_unique<SocialTour>(this);
    for (const char* sheet : d::kSheets) loadAppSheet(sheet);
    setTiledBackground("Social/pattern");
    setSideBarBackground("Social/left_side_bar");
    buildHub();
    registerListeners();
    return true;
}

// The handlers capture this, so none of them may stay registered after the hub is gone.
SocialLayer::~SocialLayer() {
    // Only the hub's own listeners go: other screens listen to some of the same names.
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener : listeners_) events->removeEventListener(listener);
}

void SocialLayer::buildHub() {
    namespace d = social_layer_detail;
    using social_parts::frameSize;
    if (getFundsMeter()) getFundsMeter()->setVisible(false);
    portraitWidth_ = frameSize("portraits/avatar_1").width;
    // A row is half as high as a portrait frame: a frame 200 high gives rows of 100.
    rowHeight_ = frameSize("portraits/avatar_1").height / 2;
    dropdownWidth_ = frameSize("Social/profile_dropdown").width;

    engine::Node* frame = getFrameNode();
    sectionsNode_ = engine::Node::create();
    playerViewNode_ = engine::Node::create();
    sectionsNode_->setName("sections");
    playerViewNode_->setName("player_view");
    frame->addChild(sectionsNode_, 1);
    frame->addChild(playerViewNode_, 1);

    addCategoryButtons();

    const engine::Size content = frame->getContentSize();
    // The category buttons take the left side and the sections the rest. With a content of 1000 by
    // 600, w 100, m 10, a 20 and a status bar of 40, a section is 820 by 540 and starts at (150,
    // 10). That leaves 30 at the right, the margin plus the safe inset, and 10 below the status
    // bar.
    const float w = getCategoryButtonSize().width, m = getMargin(), a = getSafeInset();
    sectionSize_ = engine::Size(content.width - w - 4 * m - 2 * a, content.height - getStatusBarHeight() - 2 * m);
    const engine::Vec2 origin(w + 3 * m + a, m);
    // Registers a section and its button under the same key, which is what lets showSection match
    // them. A section that could not be built is skipped together with its button. All start
    // hidden until showSection picks one.
    auto addSection = [&](int key, engine::Node* section, AdvButton* button, const char* name) {
        if (!section) return;
        section->setName(name);
        section->setPosition(origin);
        section->setVisible(false);
        sectionsNode_->addChild(section);
        sections_[key] = section;
        if (button) categoryButtons_[key] = button;
    };
    addSection(kAvatarSection, buildAvatarSection(sectionSize_), avatarButton_.get(), "section_avatar");
    addSection(kFriendsSection, buildFriendsSection(sectionSize_), friendsButton_.get(), "section_friends");
    addSection(kDiscoverSection, buildDiscoverSection(sectionSize_), discoverButton_.get(), "section_discover");

    backButton_ =
        AdvButton::create("Social/button_back_normal", "Social/button_back_pressed", "Social/button_back_normal");
    // Stays 0 without a back button, and the category buttons then move up into its room.
    float backHeight = 0;
    if (backButton_) {
        backButton_->setName("back");
        backButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        backButton_->setClickSound("Audio/Button Forward", 1.0f);
        const engine::Size size = backButton_->getContentSize();
        backHeight = size.height;
        backButton_->setPosition(a + m + size.width / 2, content.height - getStatusBarHeight() - m - size.height / 2);
        backButton_->setClickCallback(social_parts::onRelease([this] { closePlayerView(); }));
        // A child of the player view's node, so it appears and disappears with that view; the
        // higher order keeps it above the view.
        playerViewNode_->addChild(backButton_, 2);
    }
    if (engine::LayerColor* view = buildPlayerView(sectionSize_)) {
        view->setPosition(origin);
        playerViewNode_->addChild(view);
    }
    playerViewNode_->setVisible(false);
    // Leaves room for the back button above. With the sizes used for the sections, a back button
    // 50 high and a category button 80 high, this gives 600 - 40 - 20 - 50 - 40 = 450, which is
    // one margin and half a button below the back button's lower edge at 500.
    layoutCategoryButtons(content.height - getStatusBarHeight() - 2 * m - backHeight -
                          frameSize("Social/button_friends_normal").height / 2);

    if (discoverButton_) tour_->setTarget(SocialTour::Target::DiscoverTab, discoverButton_);
    if (friendsButton_) tour_->setTarget(SocialTour::Target::FriendsTab, friendsButton_);
    if (avatarButton_) tour_->setTarget(SocialTour::Target::AvatarTab, avatarButton_);
    // The order must match that of requestPages_, because the loop pairs the two by index.
    const SocialTour::Target requestTargets[3] = {SocialTour::Target::ReceivedTab, SocialTour::Target::SentTab,
                                                  SocialTour::Target::BlockedTab};
    for (int i = 0; i < 3; ++i)
        if (requestPages_[i].tab) tour_->setTarget(requestTargets[i], requestPages_[i].tab);

    // Called after the targets are set, so the tour can point at them at once. Its answer decides
    // how the friends section opens.
    const bool tourOpens = tour_->hubBuilt(startTutorial_);
    if (tourOpens || !getRemoteConfigBool("SOCIAL_REFRESH_FRIEND_ENABLED")) {
        // Without the start refresh the friends page shows what is cached (or the hint to sign in).
        if (!startTutorial_) showCachedFriends(false);
        showSection(kFriendsSection);
    } else {
        showSection(kFriendsSection);
        // Queued as an action and not called directly, so buildHub and the registration of the
        // listeners finish before the request starts.
        runAction(engine::Sequence::create(engine::DelayTime::create(d::kStartRefreshDelay),
                                           engine::CallFunc::create([this] { startRefresh(); }), nullptr));
    }
    scheduleUpdate();
}

// Fetches the friends list when the hub opens. Without a session, or when the answer is not a
// friends list, the cached friends are shown instead.
void SocialLayer::startRefresh() {
    if (!ServerAPI::getInstance()->hasSession()) {
        showCachedFriends(false);
        return;
    }
    ActivityIndicator::create()->show("");
    engine::RefPtr<SocialLayer> self(this);
    ServerAPI::getInstance()->requestFriendsList(0, [self](ServerMessage* answer) {
        // The cast serves only as a test of the answer's type; a null answer fails it as well and
        // leads to the cached list.
        if (auto* list = dynamic_cast<SocialNeighborsListMessage*>(answer)) {
            (void)list;
            self->refreshFriendsList(false);
            // showSection would close the player view and leave another section, so the page is
            // shown again only if the player is still on it.
            if (!self->isPlayerViewShown() && self->currentSection_ == kFriendsSection)
                self->showSection(kFriendsSection);
        } else {
            self->showCachedFriends(false);
        }
        ActivityIndicator::hide();
    });
}

// Puts a badge at the button's upper right corner: at (92, 92) on a button of 100 by 100. Returns
// null without a button or frame, so the callers test the badge before using it.
engine::Sprite* SocialLayer::addBadge(AdvButton* button) {
    namespace d = social_layer_detail;
    if (!button) return nullptr;
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(d::kBadgeFrame);
    if (!badge) return nullptr;
    badge->setName(FullScreenAppLayer::BADGE_NAME);
    badge->setScale(d::kBadgeScale);
    const engine::Size size = button->getContentSize();
    badge->setPosition(d::kBadgeAt * size.width, d::kBadgeAt * size.height);
    button->addChild(badge, 3);
    button->addFollowerNode(badge);
    return badge;
}

void SocialLayer::addCategoryButtons() {
    namespace d = social_layer_detail;
    auto add = [this](const char* frames, const char* name, const std::function<void()>& onClick) {
        const std::string base = std::string("Social/button_") + frames;
        AdvButton* button = addCategoryButton(base + "_normal", base + "_pressed", onClick, false);
        // The cast gives both return statements the same type, which a lambda without a declared
        // return type needs.
        if (!button) return static_cast<AdvButton*>(nullptr);
        button->setName(name);
        getFrameNode()->addChild(button, 2);
        return button;
    };
    avatarButton_ = add("avatar", "category_avatar", [this] {
        // This has to come first, because showSection hides both meters; the lines below then show
        // them again. A call to showSection from elsewhere therefore opens the avatar section
        // without them.
        showSection(kAvatarSection);
        if (getGemMeter()) getGemMeter()->setVisible(true);
        if (getFundsMeter()) {
            getFundsMeter()->refresh(0);
            getFundsMeter()->setVisible(true);
        }
        if (avatarBadge_ && avatarPanel_) avatarBadge_->setVisible(avatarPanel_->hasNewInTab(5));
    });
    friendsButton_ = add("friends", "category_friends", [this] { showSection(kFriendsSection); });
    discoverButton_ = add("discover", "category_discover", [this] {
        showSection(kDiscoverSection);
        // Hidden after showSection, whose updateBadges may just have shown it. Opening the section
        // counts as having seen it, but the next change of section works the badge out anew.
        if (discoverBadge_) discoverBadge_->setVisible(false);
    });
    avatarBadge_ = addBadge(avatarButton_.get());
    discoverBadge_ = addBadge(discoverButton_.get());
    if (discoverBadge_) discoverBadge_->setVisible(ServerAPI::getInstance()->getReceivedCount() != 0);
    (void)d::kBadgeAtSelected;
}

// Recomputes both badges for the section about to be shown. The key is passed in because
// currentSection_ still holds the old section at this point.
void SocialLayer::updateBadges(int key) {
    namespace d = social_layer_detail;
    auto place = [](engine::Sprite* badge, AdvButton* button, bool selected) {
        if (!badge || !button) return;
        const float at = selected ? d::kBadgeAtSelected : d::kBadgeAt;
        badge->setPositionY(at * button->getContentSize().height);
    };
    if (discoverBadge_) {
        discoverBadge_->setVisible(ServerAPI::getInstance()->getReceivedCount() != 0 ||
                                   PlayerProfile::getInstance()->hasEasterOatsSentRizevadRequest());
        place(discoverBadge_.get(), discoverButton_.get(), key == kDiscoverSection);
    }
    if (avatarBadge_) {
        avatarBadge_->setVisible(avatarPanel_ && avatarPanel_->hasNewInTab(5));
        place(avatarBadge_.get(), avatarButton_.get(), key == kAvatarSection);
    }
}

// Shows one section and hides the others, along with the player view. The shared state is set
// first and the page of the section is filled afterwards, so what is called from there already
// sees the new currentSection_.
void SocialLayer::showSection(int key) {
    // A hidden text field would otherwise keep the keyboard open over the next section.
    SocialFriendSearchBar::detachAllFromIME();
    if (getGemMeter()) getGemMeter()->setVisible(false);
    if (getFundsMeter()) getFundsMeter()->setVisible(false);
    updateBadges(key);
    sectionsNode_->setVisible(true);
    playerViewNode_->setVisible(false);
    sectionsShown_ = true;
    for (auto& [k, button] : categoryButtons_) button->setSelected(k == key);
    for (auto& [k, section] : sections_) section->setVisible(k == key);
    currentSection_ = key;
    if (key == kAvatarSection) {
        if (tour_) tour_->sectionShown(SocialTour::Section::Avatar);
        // Read again on each visit, so the figure starts from the avatar ServerAPI holds; the
        // panel is then set to match it.
        if (ownFigure_) ownFigure_->setAvatarString(ServerAPI::getInstance()->getOwnAvatarString());
        if (avatarPanel_) avatarPanel_->resetToFigure();
    } else if (key == kDiscoverSection) {
        if (tour_) tour_->sectionShown(SocialTour::Section::Discover);
        if (fetchBusy_) return;
        // Set before the request, so an answer that came at once would still leave it cleared. The
        // answer clears it after a failure too, otherwise no later visit could fetch again.
        fetchBusy_ = true;
        engine::RefPtr<SocialLayer> self(this);
        ServerAPI::getInstance()->requestReceivedFriendRequests([self](bool success) {
            if (success) self->updateDiscoverTabTitles();
            self->fetchBusy_ = false;
        });
        showFindFriendsPage();
    } else if (key == kFriendsSection) {
        if (startTutorial_) refreshFriendsList(false);
        // The server's friends page needs a session; without one, or when the tour asks for it,
        // the local friends are shown.
        if (SocialTour::opensLocalFriendsPage(startTutorial_) || !ServerAPI::getInstance()->hasSession())
            showLocalFriendsPage();
        else showFriendsPage();
        // Told after the page is shown, so the rows the tour may point at have had their chance to
        // be built.
        if (tour_) tour_->sectionShown(SocialTour::Section::Friends);
    }
}

void SocialLayer::registerListeners() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Collects each listener in listeners_, which is all the destructor removes; a listener added
    // without this helper would stay behind.
    auto listen = [this, events](const char* name, const std::function<void(engine::EventCustom*)>& handler) {
        listeners_.push_back(events->addCustomEventListener(name, handler));
    };
    listen("SOCIAL_NPC_FRIEND_UPDATED", [this](engine::EventCustom*) {
        // Put off so that the sender of the event finishes first; rebuilding the lists at once
        // could remove the row whose button is still being handled.
        nextFrame([this] {
            refreshLocalFriendsList();
            refreshDiscoverLocalList();
        });
    });
    listen("FRIEND_REMOVED", [this](engine::EventCustom*) {
        refreshFriendsList(false);
        refreshSuggestedPlayers();
        closePlayerView();
    });
    listen("PLAYER_INVITED", [this](engine::EventCustom*) {
        // The sent list has changed, so its fetch time is dropped before the titles are updated.
        parts(RequestPage::Sent).fetchTime = 0;
        updateDiscoverTabTitles();
    });
    listen("PLAYER_UNBLOCKED", [this](engine::EventCustom*) { updateDiscoverTabTitles(); });
    listen("OTHER_PEOPLE_AVATAR_PRESSED", [this](engine::EventCustom* event) {
        auto* player = static_cast<const SocialPlayerInfo*>(event->getUserData());
        if (!player) return;
        // A bear's page opens only for friends. The relationship comes from SocialLocalManager and
        // not from the event's record, which may be older than the latest change.
        if (player->accountKind == "BEAR" &&
            SocialLocalManager::getInstance()->getRelationship(player->localNPCId) != SocialPlayerInfo::kFriend) {
            social_parts::toastLine("social_bear_account_private");
            return;
        }
        showPlayerView(*player);
    });
    listen("INVITATION_AVATAR_PRESSED", [this](engine::EventCustom* event) {
        if (auto* request = static_cast<const FriendRequestInfo*>(event->getUserData())) showInvitationSender(*request);
    });
    for (const char* name :
         {"ENABLE_AVATAR_UNLOCK_PREVIEW", "DISABLE_AVATAR_UNLOCK_PREVIEW", "UPDATE_AVATAR_UNLOCK_PREVIEW"})
        listen(name, [this, name](engine::EventCustom*) { onAvatarPreview(name); });
}

// All rows share one height; the width follows the list, or the whole section when no list is
// given.
engine::Size SocialLayer::rowSize(const SocialSectionFriend* list) const {
    return engine::Size(list ? list->getContentSize().width : sectionSize_.width, rowHeight_);
}

// Creates a row complete with its buttons. They must be added before the tour is told, because it
// looks them up by name. The returned reference keeps the row alive until a list takes it; it is
// null if creation failed.
engine::RefPtr<SocialFriendViewItem> SocialLayer::playerRow(const SocialPlayerInfo& player,
                                                            const SocialSectionFriend* list) const {
    engine::RefPtr<SocialFriendViewItem> row = SocialFriendViewItem::create(player, rowSize(list));
    if (!row) return row;
    row->addButtonsForRelationship();
    showRowToTour(row.get());
    return row;
}

// Gives the tour the controls of local characters' rows, filed under the character's id; rows of
// server players are passed over. The names "add" and "visit" must match those
// SocialFriendViewItem gives its buttons, or the tour gets no control.
void SocialLayer::showRowToTour(SocialFriendViewItem* row) const {
    if (!tour_ || !row || !row->getPlayer().isLocalNPC) return;
    const int32_t id = row->getPlayer().localNPCId;
    for (const engine::RefPtr<AdvButton>& button : row->getButtons()) {
        if (button->getName() == "add") tour_->setRowControl(SocialTour::RowControl::AddButton, id, button.get());
        if (button->getName() == "visit") tour_->setRowControl(SocialTour::RowControl::VisitButton, id, button.get());
    }
    if (row->getPortrait()) tour_->setRowControl(SocialTour::RowControl::Portrait, id, row->getPortrait());
}

void SocialLayer::toastTooShort() const { social_parts::toastTooShort(); }

// Runs the work later on the engine's own thread. The captured reference keeps the hub alive until
// then, so the work may use this without a check of its own.
void SocialLayer::nextFrame(const std::function<void()>& work) {
    engine::RefPtr<SocialLayer> self(this);
    engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread([self, work] { work(); });
}
