// The social hub played by injected input: from the title's portrait offline (discover, add, the friend's
// card and friends, the avatar's hair and save), and with a session against the in-process server (the request
// pages' fetches, a block that the server refuses, a rename), and the avatar editor's unlock preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/testing/InputSimulator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInputHub.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "game/social/AvatarCatalogue.h"
#include "game/social/AvatarString.h"
#include "game/social/SocialHubRules.h"
#include "game/social/SocialLocalManager.h"
#include "platform/GameSettings.h"
#include "social/AvatarCharacter.h"
#include "social/AvatarSubPanel.h"
#include "social/EditUsernamePopup.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialFriendViewItem.h"
#include "social/SocialLayer.h"
#include "social/SocialSectionFriend.h"
#include "social/SocialSectionProfile.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "social/SocialTour.h"
#include "support/FakeConfigServer.h"
#include "support/NodeBounds.h"
#include "title/TitleTestSupport.h"
#include "ui/FloatingTextLayer.h"

namespace {

using engine::testing::Harness;

constexpr int32_t kChefHat = 7000;  // 10 gems
constexpr int32_t kRedCap = 7001;   // 900 in funds
constexpr uint8_t kSearchKind = 205;

template <class T>
T* firstOf(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren())
        if (T* found = firstOf<T>(child)) return found;
    return nullptr;
}

std::vector<std::string> names(SocialSectionFriend* list) {
    std::vector<std::string> shown;
    if (list)
        for (SocialFriendViewItem* row : list->getShownRows()) shown.push_back(row->getShownName());
    return shown;
}

bool has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

SocialFriendViewItem* rowNamed(SocialSectionFriend* list, const std::string& name) {
    if (list)
        for (SocialFriendViewItem* row : list->getShownRows())
            if (row->getShownName() == name) return row;
    return nullptr;
}

AdvButton* buttonOf(SocialFriendViewItem* row, const std::string& name) {
    if (row)
        for (const auto& button : row->getButtons())
            if (button->getName() == name) return button.get();
    return nullptr;
}

std::string toast() {
    FloatingTextLayer* shown = FloatingTextLayer::getShared();
    return shown && shown->getLabel() ? shown->getLabel()->getString() : "";
}

SocialPlayerInfo serverPlayer(uint32_t id, const std::string& name, uint32_t stars = 0) {
    SocialPlayerInfo p;
    p.playerId = id;
    p.username = name;
    p.stars = stars;
    p.relationship = SocialPlayerInfo::kFriend;
    return p;
}

FriendRequestInfo request(uint32_t requestId, uint32_t playerId, const std::string& name) {
    FriendRequestInfo r;
    r.requestId = requestId;
    r.playerId = playerId;
    r.username = name;
    r.expiryTime = 1686830400 + 3600;
    return r;
}

class SocialHubScene : public title_test::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        makeReturningPlayer(70);
        profile()->setBool("rizevad_unlocked", true, false);
        profile()->setInt("SOCIAL_LOCAL_10005_RELATIONSHIP", 2, false);
        SocialLocalManager::getInstance()->loadNPCs();
    }
    void TearDown() override {
        unsetenv("FORNALIA_SERVER_URL");
        TitleTest::TearDown();
    }

    void tap(engine::Node* node, float settle = 0.3f) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(input().tapNode(node));
        Harness::advance(settle);
    }
    void tapNamed(const std::string& name, engine::Node* root = nullptr) {
        engine::Node* node = root ? Harness::findByName(root, name) : Harness::findByName(name);
        ASSERT_NE(node, nullptr) << name;
        tap(node);
    }
    SocialLayer* openHub() {
        engine::Scene* scene = SocialLayer::createScene("12:00", false);
        if (!scene) return nullptr;
        Harness::runScene(scene);
        Harness::advance(0.5f);
        return dynamic_cast<SocialLayer*>(Harness::findByName("social_hub"));
    }
    static SocialSectionFriend* listOf(const std::string& pageName) {
        return firstOf<SocialSectionFriend>(Harness::findByName(pageName));
    }
    void signIn() {
        setenv("FORNALIA_SERVER_URL", "https://game.example", 1);
        platform::GameSettings::getInstance().load();
        platform::GameSettings::getInstance().keepSessionInMemory();
        ServerAPI::getInstance()->setSession("hub-session");
    }
    void answerRequests(uint8_t kind, std::vector<FriendRequestInfo> list) {
        server_->answers[kind] = [list](const ServerMessage&) { return std::make_unique<FriendRequestResponse>(list); };
    }
    void answerResult(uint8_t kind, uint32_t value) {
        server_->answers[kind] = [value](const ServerMessage&) {
            auto answer = std::make_unique<StatisticsResult>();
            answer->setNumber(0, value);
            return answer;
        };
    }
    int countEvents(const char* name, const std::function<void()>& action) {
        int seen = 0;
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        auto* listener = events->addCustomEventListener(name, [&seen](engine::EventCustom*) { ++seen; });
        action();
        events->removeEventListener(listener);
        return seen;
    }
};

// A chapter's player without an account goes from the title's portrait through the hub as a player would.
TEST_F(SocialHubScene, TheTitlesPortraitLeadsThroughTheHubOffline) {
    openTitle();
    tapNamed("own_avatar");
    Harness::advance(0.5f);
    auto* hub = dynamic_cast<SocialLayer*>(Harness::findByName("social_hub"));
    ASSERT_NE(hub, nullptr) << "the title's portrait opens the hub";

    // Offline: the local page with its friend; the friends page asks to sign in instead of staying blank.
    EXPECT_TRUE(Harness::findByName("page_local")->isVisible());
    EXPECT_EQ(names(listOf("page_local")), std::vector<std::string>{"Pia Basil"});
    EXPECT_FALSE(listOf("page_friends")->getMessageText().empty());
    auto* card = dynamic_cast<SocialSectionProfile*>(Harness::findByName("own_card"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->getActionButtons().empty()) << "the own card offers no action";
    EXPECT_FALSE(card->getNameEditButton()->isVisible()) << "no rename without an account";

    // Discover: neighbours to add; Add befriends one at once.
    tapNamed("category_discover");
    SocialSectionFriend* discover = firstOf<SocialSectionFriend>(Harness::findByName("discover_local"));
    ASSERT_NE(discover, nullptr);
    EXPECT_FALSE(has(names(discover), "Pia Basil"));
    SocialFriendViewItem* tomas = rowNamed(discover, "Tomas Crumb");
    ASSERT_NE(tomas, nullptr);
    tap(buttonOf(tomas, "add"));
    EXPECT_EQ(SocialLocalManager::getInstance()->getRelationship(10006), SocialPlayerInfo::kFriend);

    // Friends: the new friend's row; its portrait shows its friends; back returns to the sections.
    tapNamed("category_friends");
    SocialFriendViewItem* row = rowNamed(listOf("page_local"), "Tomas Crumb");
    ASSERT_NE(row, nullptr);
    tap(row->getPortrait());
    EXPECT_TRUE(hub->isPlayerViewShown());
    auto* viewCard = dynamic_cast<SocialSectionProfile*>(Harness::findByName("player_card"));
    EXPECT_EQ(viewCard->getPlayer().username, "Tomas Crumb");
    const std::vector<std::string> his = names(firstOf<SocialSectionFriend>(Harness::findByName("player_friends")));
    EXPECT_TRUE(has(his, "Greta Olive") && has(his, "Mina Fennel")) << "his own friends, not ours";
    tapNamed("back");
    EXPECT_FALSE(hub->isPlayerViewShown());

    // Avatar: another hair, saved; offline it is saved locally and the title's portrait follows.
    tapNamed("category_avatar");
    EXPECT_EQ(hub->getCurrentSection(), SocialLayer::kAvatarSection);
    tapNamed("tab_button_HAIR");
    AdvButton* hair = dynamic_cast<AdvButton*>(Harness::findByName(Harness::findByName("grid_HAIR"), "item_1001"));
    ASSERT_NE(hair, nullptr);
    tap(hair);
    // The chosen hair still shows its picture in the grid.
    const bool pictured = (hair->getIcon() && hair->getIcon()->isVisible()) ||
                          (hair->getSelectedIcon() && hair->getSelectedIcon()->isVisible());
    EXPECT_TRUE(pictured);
    int changes = countEvents("AVATAR_CHANGED", [&] { tapNamed("save"); });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(AvatarString::parse(profile()->getAvatarString()).at(AvatarComponentInfo::HairSlot).id, 1001);
    EXPECT_EQ(server_->count(213), 0u) << "offline nothing is sent";

    tap(hub->getCloseButton(), 0.5f);
    auto* portrait = dynamic_cast<SocialAvatarViewItem*>(Harness::findByName("own_avatar"));
    ASSERT_NE(portrait, nullptr) << "back on the title";
    EXPECT_EQ(portrait->getAvatarString(), profile()->getAvatarString());
}

// With a session: one received fetch for two quick discover presses, the received page fetches again only after
// ten seconds, a block moves the row and the caption at once and a refusal puts both back.
TEST_F(SocialHubScene, RequestPagesFetchBlockAndRestore) {
    signIn();
    answerRequests(217, {request(31, 501, "Rosa"), request(32, 502, "Milo")});
    answerRequests(211, {});
    answerRequests(222, {});
    server_->answers[192] = [](const ServerMessage&) { return std::make_unique<SocialNeighborsListMessage>(); };
    SocialLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);

    AdvButton* discover = dynamic_cast<AdvButton*>(Harness::findByName("category_discover"));
    server_->hold = true;  // the answer is still on its way at the second press
    ASSERT_TRUE(input().tapNode(discover));
    Harness::step(0.05f);
    hub->showSection(SocialLayer::kDiscoverSection);
    server_->hold = false;
    server_->release();
    Harness::advance(0.5f);
    EXPECT_EQ(server_->count(217), 1u);

    tapNamed("received");
    EXPECT_EQ(server_->count(217), 2u) << "the page's first showing fetches";
    SocialSectionFriend* received = listOf("page_received");
    EXPECT_EQ(names(received), (std::vector<std::string>{"Rosa", "Milo"}));
    // The section's own tab (the find-friends page has a sub-tab of the same name).
    engine::Node* findTab = Harness::find(Harness::findByName("section_discover"), "find_friends");
    now_ += 9;
    tap(findTab);
    tapNamed("received");
    EXPECT_EQ(server_->count(217), 2u) << "within ten seconds the rows stay";
    now_ += 1;
    tap(findTab);
    tapNamed("received");
    EXPECT_EQ(server_->count(217), 3u);

    // The server will refuse the block: the row leaves at once and comes back with the answer.
    Harness::advance(1.0f);  // the loading screen of the fetch fades away
    server_->hold = true;
    answerResult(214, 0);
    tap(buttonOf(rowNamed(received, "Rosa"), "block"), 0.05f);
    EXPECT_EQ(names(received), std::vector<std::string>{"Milo"});
    auto* blockedTab = dynamic_cast<AdvButton*>(Harness::findByName("blocked"));
    EXPECT_EQ(blockedTab->getCaption()->getString(), "Blocked (1)");
    EXPECT_EQ(ServerAPI::getInstance()->getBlockedCount(), 1u);
    server_->hold = false;
    server_->release();
    Harness::advance(0.5f);
    EXPECT_EQ(ServerAPI::getInstance()->getBlockedCount(), 0u);
    EXPECT_TRUE(has(names(received), "Rosa")) << "a refused block puts the row back";
    EXPECT_EQ(blockedTab->getCaption()->getString(), "Blocked (0)");
}

// The rename: local refusals send nothing; the server's refusals keep name and gems; gems go only on success.
TEST_F(SocialHubScene, ARenameChargesGemsOnlyWhenTheServerTakesTheName) {
    signIn();
    profile()->setLastUsernameChange(static_cast<uint32_t>(now_ - 2 * 86400));
    profile()->addGemsPermanently(10 - profile()->getGems());
    const std::string before = profile()->getUsername();
    ASSERT_NE(openHub(), nullptr);
    auto* card = dynamic_cast<SocialSectionProfile*>(Harness::findByName("own_card"));
    ASSERT_TRUE(card->getNameEditButton()->isVisible());
    tap(card->getNameEditButton());
    auto* popup = dynamic_cast<EditUsernamePopup*>(Harness::findByName("edit_username"));
    ASSERT_NE(popup, nullptr);

    auto typeName = [&](const std::string& text) {
        popup->getTextField()->setString("");
        popup->getTextField()->attachWithIME();
        for (char letter : text) engine::ui::TextInputHub::getInstance()->insertText(std::string(1, letter));
    };
    typeName("Pia B.");
    EXPECT_EQ(popup->getTextField()->getString(), "PiaB") << "only letters and digits stay";
    tap(popup->getConfirmButton());
    EXPECT_EQ(server_->count(209), 0u) << "too short: nothing sent";

    const struct {
        std::function<std::unique_ptr<ServerMessage>()> answer;
    } refusals[] = {
        {[] { return std::make_unique<ErrorMessage>(13, ""); }},
        {[] { return std::make_unique<ErrorMessage>(8, ""); }},
        {[] { return std::make_unique<ErrorMessage>(40, ""); }},
    };
    size_t sent = 0;
    for (const auto& refusal : refusals) {
        server_->answers[209] = [&refusal](const ServerMessage&) { return refusal.answer(); };
        typeName("PizzaQueen7");
        tap(popup->getConfirmButton(), 1.0f);  // the answer, then the loading screen fades away
        EXPECT_EQ(server_->count(209), ++sent);
        EXPECT_EQ(profile()->getUsername(), before);
        EXPECT_EQ(profile()->getGems(), 10);
        EXPECT_NE(Harness::findByName("edit_username"), nullptr) << "the popup stays for another try";
    }
    answerResult(209, 1);
    typeName("PizzaQueen7");
    int renamed = countEvents("USERNAME_CHANGED", [&] { tap(popup->getConfirmButton(), 0.6f); });
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(profile()->getUsername(), "PizzaQueen7");
    EXPECT_EQ(profile()->getGems(), 5);
    EXPECT_EQ(profile()->getLastUsernameChange(), static_cast<uint32_t>(now_));
}

// The avatar editor: a locked hat is tried on, a second one replaces it, an owned one ends the preview; buying
// without gems changes nothing, with gems owns the hat; revert drops unsaved changes.
TEST_F(SocialHubScene, TheAvatarEditorPreviewsAndBuys) {
    SocialLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->showSection(SocialLayer::kAvatarSection);
    auto* panel = firstOf<AvatarSubPanel>(hub);
    ASSERT_NE(panel, nullptr);
    const std::string saved = profile()->getAvatarString();
    tapNamed("tab_button_ACCESSORIES");
    engine::Node* hats = Harness::findByName("grid_HEAD_WEAR");
    ASSERT_NE(hats, nullptr);
    auto* save = Harness::findByName("save");
    auto* buy = dynamic_cast<AdvButton*>(Harness::findByName("buy"));

    std::string events;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<engine::EventListenerCustom*> listeners;
    for (const char* name : {"ENABLE", "UPDATE", "DISABLE"})
        listeners.push_back(dispatcher->addCustomEventListener(
            std::string(name) + "_AVATAR_UNLOCK_PREVIEW",
            [&events, name](engine::EventCustom*) { events += std::string(events.empty() ? "" : " ") + name; }));
    tapNamed("item_" + std::to_string(kChefHat), hats);
    EXPECT_EQ(events, "ENABLE");
    EXPECT_FALSE(save->isVisible());
    EXPECT_TRUE(buy->isVisible());
    EXPECT_EQ(buy->getCaption()->getString(), "10");
    tapNamed("item_" + std::to_string(kRedCap), hats);
    EXPECT_EQ(events, "ENABLE UPDATE");
    EXPECT_EQ(buy->getCaption()->getString(), "9") << "900 in funds shows as 9";
    EXPECT_EQ(panel->getPreviewedItem().id, kRedCap);
    tapNamed("item_-1", hats);
    EXPECT_EQ(events, "ENABLE UPDATE DISABLE");
    EXPECT_TRUE(save->isVisible());
    EXPECT_FALSE(buy->isVisible());

    // Buying the chef's hat: without gems nothing happens; with them the hat is owned and worn.
    profile()->addGemsPermanently(-profile()->getGems());
    tapNamed("item_" + std::to_string(kChefHat), hats);
    tap(buy);
    EXPECT_EQ(panel->getPreviewedItem().id, kChefHat) << "not enough gems: the preview stays";
    EXPECT_EQ(panel->getPriceButton(AvatarComponentInfo::HeadWearSlot, kChefHat) != nullptr, true);
    profile()->addGemsPermanently(12);
    tap(buy);
    EXPECT_EQ(profile()->getGems(), 2);
    EXPECT_TRUE(profile()->isAvatarPartUnlocked(kChefHat, AvatarComponentInfo::HeadWearSlot));
    EXPECT_EQ(panel->getPriceButton(AvatarComponentInfo::HeadWearSlot, kChefHat), nullptr);
    EXPECT_FALSE(panel->isPreviewing());
    EXPECT_TRUE(save->isVisible());

    // Revert: the saved look comes back, unsaved.
    tapNamed("revert");
    EXPECT_EQ(profile()->getAvatarString(), saved);
    const AvatarComponents worn =
        AvatarString::parse(firstOf<AvatarCharacter>(Harness::findByName("section_avatar"))->getAvatarString());
    EXPECT_EQ(worn.count(AvatarComponentInfo::HeadWearSlot) ? worn.at(AvatarComponentInfo::HeadWearSlot).id : -1,
              AvatarString::parse(saved).count(AvatarComponentInfo::HeadWearSlot)
                  ? AvatarString::parse(saved).at(AvatarComponentInfo::HeadWearSlot).id
                  : -1);
    for (auto* listener : listeners) dispatcher->removeEventListener(listener);
}

// The extras tab lists enough to fill its page: under each grid's last row at most one row's height is left
// empty when the grid is scrolled to its top.
TEST_F(SocialHubScene, TheExtrasGridsFillTheirPage) {
    SocialLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->showSection(SocialLayer::kAvatarSection);
    tapNamed("tab_button_ACCESSORIES");
    for (int32_t type : social_hub::typesOfTab(4)) {
        SCOPED_TRACE(social_hub::typeName(type));
        engine::Node* grid = Harness::findByName(std::string("grid_") + social_hub::typeName(type));
        ASSERT_NE(grid, nullptr);
        auto* scroll = firstOf<engine::ui::ScrollView>(grid);
        ASSERT_NE(scroll, nullptr);
        const engine::Rect page = test_support::worldBox(scroll);
        float lowest = page.getMaxY(), rowPitch = 0;
        std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                if (child->getName().rfind("item_", 0) == 0) {
                    const engine::Rect box = test_support::worldBox(child);
                    lowest = std::min(lowest, box.getMinY());
                    rowPitch = 1.15f * box.size.height;
                }
                visit(child);
            }
        };
        visit(scroll);
        ASSERT_GT(rowPitch, 0);
        EXPECT_LE(lowest - page.getMinY(), rowPitch) << "the page is left empty under the last row";
    }
}

// Which page the friends section opens on: the tour and a missing session open the local friends, a session
// the friends; the start refresh asks the server only when its switch is on, and never leaves the page blank.
TEST_F(SocialHubScene, TheFriendsSectionOpensByTourSessionAndSwitch) {
    const struct {
        bool tour, session, refresh;
        const char* page;
        size_t friendRequests;
    } cases[] = {
        {false, false, false, "page_local", 0},  {true, false, false, "page_local", 0},
        {false, true, false, "page_friends", 0}, {false, true, true, "page_friends", 1},
        {true, true, true, "page_local", 0},
    };
    server_->answers[192] = [](const ServerMessage&) { return std::make_unique<SocialNeighborsListMessage>(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + (c.tour ? " tour" : "") + (c.session ? " session" : "") +
                     (c.refresh ? " refresh" : ""));
        if (c.session) signIn();
        else ServerAPI::getInstance()->setSession("");
        engine::ValueMap values;
        values["SOCIAL_REFRESH_FRIEND_ENABLED"] = engine::Value(c.refresh);
        answerRemoteConfigWith(values);
        TutorialSystem::getInstance()->step = 0;
        server_->sent.clear();
        engine::Scene* scene = SocialLayer::createScene("12:00", c.tour);
        ASSERT_NE(scene, nullptr);
        Harness::runScene(scene);
        Harness::advance(0.5f);
        EXPECT_TRUE(Harness::findByName(c.page)->isVisible());
        EXPECT_EQ(server_->count(192), c.friendRequests);
        if (c.tour) {
            EXPECT_EQ(TutorialSystem::getInstance()->step, 91) << "the tour moves on at once";
        }
        SocialSectionFriend* friendsList = listOf("page_friends");
        EXPECT_TRUE(!friendsList->getShownRows().empty() || !friendsList->getMessageText().empty())
            << "never a blank friends page";
    }
    TutorialSystem::getInstance()->step = 0;
}

// The hub's tour by taps: the welcome dims the whole screen and points at nothing; every later step of the hub
// cuts its highlight around the control it asks for, and its hand taps that control's centre.
TEST_F(SocialHubScene, TheTourHighlightsAndPointsAtEachControlItAsks) {
    TutorialSystem::getInstance()->step = 0;
    engine::Scene* scene = SocialLayer::createScene("12:00", true);
    ASSERT_NE(scene, nullptr);
    Harness::runScene(scene);
    Harness::advance(1.0f);
    ASSERT_EQ(TutorialSystem::getInstance()->step, 91);
    EXPECT_NE(Harness::findByName(SocialTour::kHighlightName), nullptr) << "the welcome dims the hub";
    EXPECT_EQ(Harness::findByName(SocialTour::kHandName), nullptr) << "the welcome points at nothing";
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    input().tap(engine::Vec2(0.5f * screen.width, 0.5f * screen.height));
    Harness::advance(0.3f);

    auto neighbourButton = [](const char* list, const char* button) -> engine::Node* {
        if (SocialSectionFriend* rows = listOf(list))
            for (SocialFriendViewItem* row : rows->getShownRows())
                if (row->getPlayer().localNPCId == SocialTour::kTourFriendId) return buttonOf(row, button);
        return nullptr;
    };
    const struct {
        int step;
        std::function<engine::Node*()> target;
    } steps[] = {
        {92, [] { return Harness::findByName("category_discover"); }},
        {93, [&] { return neighbourButton("discover_local", "add"); }},
        {94, [] { return Harness::findByName("category_friends"); }},
        {95, [&] { return neighbourButton("page_local", "visit"); }},
    };
    for (const auto& expected : steps) {
        SCOPED_TRACE("step " + std::to_string(expected.step));
        ASSERT_EQ(TutorialSystem::getInstance()->step, expected.step);
        engine::Node* target = expected.target();
        ASSERT_NE(target, nullptr);
        const engine::Vec2 centre = engine::InputSimulator::nodeCentre(target);
        auto* overlay = dynamic_cast<TutorialOverlay*>(Harness::findByName(SocialTour::kHighlightName));
        ASSERT_TRUE(overlay && overlay->getCutOut());
        const engine::Vec2 cut = overlay->convertToWorldSpace(overlay->getCutOut()->getPosition());
        EXPECT_NEAR(cut.x, centre.x, 2.0f);
        EXPECT_NEAR(cut.y, centre.y, 2.0f);
        // The banner across the bottom leaves the control in sight.
        engine::Node* banner = Harness::findByName(SocialTour::kBannerName);
        ASSERT_NE(banner, nullptr);
        const engine::Rect paper = test_support::worldBox(banner);
        const engine::Rect control = test_support::worldBox(target);
        EXPECT_GE(control.getMinY(), paper.getMaxY()) << "the banner covers the control";
        // The hand waits, then taps the control: it lies on the control's centre, or a little above it.
        Harness::advance(2.0f);
        engine::Node* hand = Harness::findByName(SocialTour::kHandName);
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(hand->getParent(), nullptr);
        const engine::Vec2 at = hand->getParent()->convertToWorldSpace(hand->getPosition());
        EXPECT_NEAR(at.x, centre.x, 2.0f);
        EXPECT_GE(at.y, centre.y - 2.0f);
        EXPECT_LE(at.y, centre.y + hand->getBoundingBox().size.height);
        EXPECT_TRUE(hand->isVisible());
        if (expected.step == 95) break;  // the visit leaves the hub
        EXPECT_TRUE(input().tapNode(target));
        Harness::advance(0.5f);
    }
    TutorialSystem::getInstance()->step = 0;
}

// The cached friends: the house accounts make no rows, 2 and 3 become the local friends with the larger stars;
// a four-letter search filters the cached friends without asking the server; two letters only toast.
TEST_F(SocialHubScene, CachedFriendsRowsAndSearches) {
    signIn();
    ServerAPI* server = ServerAPI::getInstance();
    for (const SocialPlayerInfo& p :
         {serverPlayer(1, "House"), serverPlayer(2, "Lucia", 5000), serverPlayer(3, "Oats", 2),
          serverPlayer(77, "Rosalind"), serverPlayer(78, "Milo")})
        server->addFriendToCache(p);
    ASSERT_NE(openHub(), nullptr);
    SocialSectionFriend* friendsList = listOf("page_friends");
    EXPECT_EQ(names(friendsList), (std::vector<std::string>{"Rosalind", "Milo"}));
    SocialLocalManager* locals = SocialLocalManager::getInstance();
    EXPECT_EQ(locals->getRelationship(10002), SocialPlayerInfo::kFriend);
    EXPECT_EQ(locals->getRelationship(10003), SocialPlayerInfo::kFriend);
    EXPECT_EQ(locals->getNPCStars(10002), 5000);
    EXPECT_EQ(locals->getNPCStars(10003), 1023) << "never fewer stars than before";

    const size_t before = server_->sent.size();
    auto search = [&](const std::string& text) {
        friendsList->getSearchBar()->getTextField()->setString(text);
        tap(friendsList->getSearchButton());
    };
    search("ro");
    EXPECT_EQ(toast(), "Search text too short!");
    EXPECT_EQ(names(friendsList).size(), 2u);
    search("rosa");
    EXPECT_EQ(names(friendsList), std::vector<std::string>{"Rosalind"});
    EXPECT_EQ(server_->sent.size(), before) << "the cached friends are filtered here";
    search("");
    EXPECT_EQ(names(friendsList).size(), 2u);

    // The players' search asks the server with four letters.
    tapNamed("category_discover");
    SocialSectionFriend* players = firstOf<SocialSectionFriend>(Harness::findByName("server_players"));
    ASSERT_TRUE(players->isVisible());
    players->getSearchBar()->getTextField()->setString("rosa");
    tap(players->getSearchButton(), 0.6f);
    EXPECT_EQ(server_->count(kSearchKind), 1u);
}

// Accepting checks the own limit only above the house accounts; the Easter request leads the received list and
// counts in its caption; a cancelled request leaves at once; an unblocked player leaves the blocked list.
TEST_F(SocialHubScene, AcceptCancelUnblockAndTheEasterRow) {
    signIn();
    profile()->setEasterOatsSentRizevadRequest(true);
    ServerAPI* server = ServerAPI::getInstance();
    for (uint32_t i = 0; i < 40; ++i) server->addFriendToCache(serverPlayer(100 + i, "F" + std::to_string(i)));
    answerRequests(217, {request(41, 10, "Helper"), request(42, 11, "Stranger")});
    answerRequests(211, {request(51, 600, "Waiting")});
    FriendRequestInfo blocked = request(61, 700, "Pest");
    blocked.status = FriendRequestInfo::kBlocked;
    answerRequests(222, {blocked});
    answerResult(221, 1);
    ASSERT_NE(openHub(), nullptr);
    ASSERT_LE(PlayerProfile::getInstance()->getCurrentChapter(), 3);
    tapNamed("category_discover");
    Harness::advance(1.0f);
    tapNamed("received");
    Harness::advance(1.0f);
    SocialSectionFriend* received = listOf("page_received");
    EXPECT_EQ(names(received), (std::vector<std::string>{"Oats", "Helper", "Stranger"}));
    EXPECT_EQ(dynamic_cast<AdvButton*>(Harness::findByName("received"))->getCaption()->getString(), "Received (3)");

    tap(buttonOf(rowNamed(received, "Stranger"), "accept"), 1.0f);
    EXPECT_EQ(toast(), CSVManager::getInstance()->getMiscLine("social_reached_friend_limit"));
    EXPECT_EQ(server_->count(197), 0u) << "the limit is checked before anything is sent";
    server_->answers[197] = [](const ServerMessage&) {  // an acceptance answers with the new friend
        return std::make_unique<SocialNeighborsListMessage>(std::vector<SocialPlayerInfo>{serverPlayer(10, "Helper")},
                                                            false, 0);
    };
    tap(buttonOf(rowNamed(received, "Helper"), "accept"), 1.0f);
    EXPECT_EQ(server_->count(197), 1u) << "the house's accounts skip the limit";
    EXPECT_FALSE(has(names(received), "Helper"));

    answerResult(197, 1);
    tapNamed("sent");
    Harness::advance(1.0f);
    SocialSectionFriend* sent = listOf("page_sent");
    ASSERT_EQ(names(sent), std::vector<std::string>{"Waiting"});
    tap(buttonOf(rowNamed(sent, "Waiting"), "cancel"), 1.0f);
    EXPECT_TRUE(names(sent).empty());
    EXPECT_EQ(server->getSentCount(), 0u);
    EXPECT_EQ(sent->getMessageText(), CSVManager::getInstance()->getMiscLine("social_requests_sent_no_result"));

    tapNamed("blocked");
    Harness::advance(1.0f);
    SocialSectionFriend* blockedList = listOf("page_blocked");
    ASSERT_EQ(names(blockedList), std::vector<std::string>{"Pest"});
    int unblocked =
        countEvents("PLAYER_UNBLOCKED", [&] { tap(buttonOf(rowNamed(blockedList, "Pest"), "unblock"), 1.0f); });
    EXPECT_EQ(unblocked, 1);
    EXPECT_TRUE(names(blockedList).empty());
}

// A player of 15 sees only the local friends tab and the find-friends tab, without sub-tabs.
TEST_F(SocialHubScene, AYoungerPlayerSeesFewerTabs) {
    profile()->setPlayerBirthDate(int32_t(now_ - 15 * 365 * 86400LL));
    ASSERT_NE(openHub(), nullptr);
    EXPECT_FALSE(Harness::findByName("friends")->isVisible());
    EXPECT_TRUE(Harness::findByName("local")->isVisible());
    for (const char* tab : {"received", "sent", "blocked"}) EXPECT_FALSE(Harness::findByName(tab)->isVisible()) << tab;
    engine::Node* page = Harness::findByName("page_find_friends");
    EXPECT_FALSE(Harness::find(page, "local")->isVisible());
    EXPECT_FALSE(Harness::find(page, "find_friends")->isVisible());
}

// The player view's card: a server player after a local friend gets the badge, id and stars back; the invite
// checks the own limit and the player's.
TEST_F(SocialHubScene, ThePlayerCardShowsWhatThePlayerIs) {
    SocialLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    SocialPlayerInfo local = SocialLocalManager::getInstance()->getNPC(10006);
    local.relationship = SocialPlayerInfo::kNone;
    hub->showPlayerView(local);
    auto* card = dynamic_cast<SocialSectionProfile*>(Harness::findByName("player_card"));
    EXPECT_FALSE(Harness::findByName(card, "account_id")->isVisible());
    {
        // A neighbour's two-word name stays on one line above the stars, clear of them.
        const engine::Rect name = test_support::worldBox(Harness::findByName(card, "name"));
        const engine::Rect stars = test_support::worldBox(Harness::findByName(card, "stars"));
        EXPECT_FALSE(test_support::overlaps(name, stars));
        EXPECT_GE(name.getMinY(), stars.getMaxY() - 0.5f);
    }
    ASSERT_EQ(card->getActionButtons().size(), 1u);
    EXPECT_EQ(card->getActionButtons()[0]->getName(), "add");

    SocialPlayerInfo stranger = serverPlayer(900, "Stranger", 12);
    stranger.relationship = SocialPlayerInfo::kNone;
    stranger.chapter = 3;
    stranger.friendCount = 40;
    hub->showPlayerView(stranger);
    EXPECT_TRUE(Harness::findByName(card, "account_id")->isVisible());
    EXPECT_TRUE(Harness::findByName(card, "stars")->isVisible());
    EXPECT_EQ(dynamic_cast<AdvLabel*>(Harness::findByName(card, "account_id"))->getString(), "900");
    ASSERT_EQ(card->getActionButtons().size(), 1u);
    tap(card->getActionButtons()[0].get());
    EXPECT_EQ(toast(), CSVManager::getInstance()->getMiscLine("social_target_reached_friend_limit"));
    EXPECT_EQ(server_->count(196), 0u);
}

// "New" badges: a first visit marks everything seen at once; otherwise every tab and sub-tab must be opened, and
// when nothing new is left the social notification goes.
TEST_F(SocialHubScene, NewBadgesLastUntilEverythingWasSeen) {
    auto build = [](bool firstVisit) {
        AvatarCharacter* figure = AvatarCharacter::createWithAvatarString(profile()->getAvatarString());
        AvatarSubPanel* panel = AvatarSubPanel::create();
        engine::Node* badge = engine::Node::create();
        Harness::runningScene()->addChild(figure);
        Harness::runningScene()->addChild(badge);
        panel->init(800, 560, figure, nullptr, nullptr, badge, firstVisit);
        Harness::runningScene()->addChild(panel);
        return std::make_pair(panel, badge);
    };
    profile()->setSocialNotification(true);
    auto [panel, badge] = build(false);
    EXPECT_TRUE(panel->hasNewInTab(5));
    EXPECT_TRUE(badge->isVisible());
    {
        // Each tab's badge is big enough to notice: a fair share of its button's height.
        int tabBadges = 0;
        std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                if (child->getName() == "new_badge" && child->isVisible() &&
                    node->getName().rfind("tab_button_", 0) == 0) {
                    ++tabBadges;
                    const engine::Rect mark = test_support::worldBox(child), button = test_support::worldBox(node);
                    EXPECT_GE(mark.size.height, 0.2f * button.size.height) << node->getName();
                }
                visit(child);
            }
        };
        visit(panel);
        EXPECT_GT(tabBadges, 0);
    }
    for (int tab = 0; tab < social_hub::kTabCount; ++tab) {
        panel->selectTab(tab, social_hub::kNoType, false);
        for (int32_t type : social_hub::typesOfTab(tab)) panel->selectTab(tab, type, false);
    }
    EXPECT_FALSE(panel->hasNewInTab(5));
    EXPECT_FALSE(profile()->getBool("social_notification", true));

    // Opening the grids marked each of their items seen.
    for (int32_t type : social_hub::typesOfTab(4))
        for (const AvatarComponentInfo& item : getAvailableAvatarComponents(type))
            EXPECT_TRUE(profile()->isAvatarItemSeen(item.id));
}

TEST_F(SocialHubScene, AFirstVisitSeesEverythingAtOnce) {
    AvatarCharacter* figure = AvatarCharacter::createWithAvatarString(profile()->getAvatarString());
    AvatarSubPanel* panel = AvatarSubPanel::create();
    engine::Node* badge = engine::Node::create();
    Harness::runningScene()->addChild(figure);
    Harness::runningScene()->addChild(badge);
    ASSERT_FALSE(social_hub::isTypeAllSeen(AvatarComponentInfo::HeadWearSlot));
    panel->init(800, 560, figure, nullptr, nullptr, badge, true);
    Harness::runningScene()->addChild(panel);
    for (int tab = 0; tab < social_hub::kTabCount; ++tab)
        for (int32_t type : social_hub::typesOfTab(tab)) EXPECT_TRUE(social_hub::isTypeAllSeen(type)) << type;
    EXPECT_FALSE(panel->hasNewInTab(5));
    EXPECT_FALSE(badge->isVisible());
}

}  // namespace
