// The gift popup in a running scene: which buttons it offers, what "Activate" changes in the profile, that
// "Collect" changes nothing, and that it holds the item's sprite sheet exactly as long as it lives.
#include <string>

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "decor/GotDecorPopup.h"
#include "decor/RewardCatalogue.h"
#include "engine/scene/Scene.h"
#include "decor/RewardPopupsFixture.h"

namespace reward_popups_test {
namespace {

// Drives the gift popup through a running scene with simulated taps and checks its buttons, its
// changes to the profile, its closing callback and its hold on a sprite sheet. show() puts a popup
// on screen while the test keeps a hold on it, step() lets time pass, and dropHeld() gives up that
// hold. The log collects "reload" and "closed" entries, from which the tests read what happened.
// Closing and destruction are separate moments here, and several checks depend on the difference.
TEST_F(RewardPopups, TablesNeedTheTablesUpgradeBeforeTheyCanBeActivated) {
    struct Case {
        const char* type;
        const char* subType;
        bool upgradeOwned;
        bool activateShown;
    };
    // Either mark is enough to require the upgrade: row 2 has only the TABLES type, row 4 only the
    // T_ITEM subtype. Row 3 shows that owning it brings the button back, and row 5 that other
    // gifts never needed it.
    const Case cases[] = {{"TABLES", "T_ITEM", false, false},
                          {"TABLES", "", false, false},
                          {"TABLES", "T_ITEM", true, true},
                          {"CHAIRS", "T_ITEM", false, false},
                          {"PLANTS", "POT", false, true}};
    for (const Case& c : cases) {
        // Set in every case, including to false, because the profile keeps the upgrade from row 3
        // when row 4 runs.
        profile->setHasUpgrade("MoreTables", c.upgradeOwned, WriteMode::Active);
        GotDecorPopup* popup = show(GotDecorPopup::create(giftItem(7, "0_SHOP_ITEM", c.type, c.subType), nullptr));
        const std::string which = std::string(c.type) + "/" + c.subType + (c.upgradeOwned ? " owned" : "");
        const float w = popup->getWindow()->getContentSize().width;
        EXPECT_EQ(popup->getActivateButton()->isVisible(), c.activateShown) << which;
        // Collect sits at a third of the width beside Activate and moves to the middle when alone:
        // for a window 600 wide, 198 or 300.
        EXPECT_FLOAT_EQ(popup->getCollectButton()->getPositionX(), (c.activateShown ? 0.33f : 0.5f) * w) << which;
        EXPECT_FALSE(popup->getCloseButton()->isVisible()) << which;
        auto* note = dynamic_cast<AdvLabel*>(popup->getWindow()->getChildByName("tablesNote"));
        // The note must exist exactly when Activate is hidden. The cast of a missing child gives
        // null, so one comparison covers both directions.
        ASSERT_EQ(note != nullptr, !c.activateShown) << which;
        if (note) {
            EXPECT_NE(note->getString().find("Gift 7"), std::string::npos) << note->getString();
            EXPECT_EQ(note->getColor(), engine::Color3B(189, 40, 79));
        }
        popup->removeFromParent();
    }
}

TEST_F(RewardPopups, ActivatingAWallFloorOrBoxChangesOnlyThatChoice) {
    struct Case {
        const char* category;
        uint32_t wall, floor, box;
    };
    // Each row puts 18 in the one place its category controls. The exterior category leaves all
    // three choices alone but still reloads and closes.
    const Case cases[] = {{"1_SHOP_WALL", 18, 3, 2},
                          {"2_SHOP_FLOOR", 5, 18, 2},
                          {"3_KITCHEN_PIZZABOX", 5, 3, 18},
                          {"4_EXTERIOR_ITEM", 5, 3, 2}};
    for (const Case& c : cases) {
        // The start values differ from each other and from 18, so a write to the wrong choice
        // shows. They are restored each time because the previous case changed one.
        profile->setCurrentWall(5, WriteMode::Persistent);
        profile->setCurrentFloor(3, WriteMode::Persistent);
        profile->setCurrentZuzuzBox(2, WriteMode::Persistent);
        profile->activateDecor(12, WriteMode::Persistent);
        GotDecorPopup* popup = show(GotDecorPopup::create(giftItem(18, c.category), nullptr));
        input().tapNode(popup->getActivateButton());
        EXPECT_EQ(takeLog(), "reload") << c.category;
        EXPECT_TRUE(popup->isClosing()) << c.category;
        EXPECT_EQ(profile->getCurrentWall(), c.wall) << c.category;
        EXPECT_EQ(profile->getCurrentFloor(), c.floor) << c.category;
        EXPECT_EQ(profile->getCurrentZuzuzBox(), c.box) << c.category;
        // Item 12 was placed beforehand and must survive, and 18 must not be recorded as a placed
        // item, since these categories are not shop items.
        EXPECT_TRUE(profile->isDecorActivated(12)) << c.category;
        EXPECT_FALSE(profile->isDecorActivated(18)) << c.category;
        // Gives the closing popup time to leave the scene before the next case opens its own.
        step(0.3f);
    }
}

TEST_F(RewardPopups, CollectOnlyClosesAndTheCallbackRunsWhenThePopupIsGone) {
    profile->setCurrentWall(5, WriteMode::Persistent);
    GotDecorPopup* popup =
        show(GotDecorPopup::create(giftItem(18, "1_SHOP_WALL"), [this] { log_.push_back("closed"); }));
    EXPECT_EQ(takeSounds(), "play Audio/fanfare banner.mp3 1");
    input().tapNode(popup->getCollectButton());
    step(0.3f);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The popup has already left the scene, but the callback waits for its destruction, and the
    // test still holds a reference. Code that needs the callback must not keep the popup alive.
    EXPECT_EQ(takeLog(), "") << "still held by the test";
    dropHeld();
    EXPECT_EQ(takeLog(), "closed");
    EXPECT_EQ(profile->getCurrentWall(), 5u);
}

TEST_F(RewardPopups, GiftSheetStaysLoadedExactlyWhileThePopupLives) {
    DecorItemInfo own = giftItem(3, "0_SHOP_ITEM");
    own.extraSheet = "Vererov Edad Popup";
    for (const DecorItemInfo& item : {giftItem(2, "0_SHOP_ITEM"), own}) {
        // A gift that names no extra sheet is expected to hold "Night Sprites"; the second gift
        // names its own, so both paths are tried.
        const std::string sheet = item.extraSheet.empty() ? "Night Sprites" : item.extraSheet;
        show(GotDecorPopup::create(item, nullptr));
        EXPECT_EQ(users(sheet), 1) << sheet;
        dropHeld();
        // The count must return to zero; one user left would mean that the popup took the sheet
        // without giving it back.
        EXPECT_EQ(users(sheet), 0) << sheet;
    }
}

TEST_F(RewardPopups, ActivatingAShopItemTakesDownWhatSharesItsSlot) {
    test_support::MemoryTables catalogue;
    reward_catalogue::load(catalogue);
    DecorManager* decor = DecorManager::getInstance();
    // All three are placed directly in the profile, so the later changes come only from the
    // popup's button.
    for (int32_t id : {501, 502, 503}) profile->activateDecor(id, WriteMode::Persistent);

    // The fan hangs where the lamp hangs; the windows stay.
    input().tapNode(show(GotDecorPopup::create(decor->getShopItem(500), nullptr))->getActivateButton());
    EXPECT_EQ(takeLog(), "reload");
    for (auto [id, placed] : {std::pair{500, true}, std::pair{501, false}, std::pair{502, true}, std::pair{503, true}})
        EXPECT_EQ(profile->isDecorActivated(id), placed) << id;
    step(0.3f);

    // The reverse direction: placing 501 again takes down 500, so the slot goes to whichever item
    // was activated last.
    input().tapNode(show(GotDecorPopup::create(decor->getShopItem(501), nullptr))->getActivateButton());
    EXPECT_FALSE(profile->isDecorActivated(500));
    EXPECT_TRUE(profile->isDecorActivated(501));
    // The manager was filled with this test's catalogue; dropping it keeps those items out of
    // later tests.
    DecorManager::destroyInstance();
}

TEST_F(RewardPopups, InASceneOfItsOwnCollectPopsTheSceneAndTheCallbackFollows) {
    engine::Director* director = engine::Director::getInstance();
    engine::Node* background = engine::Node::create();
    background->setContentSize(engine::Size(200, 100));
    engine::Scene* scene =
        GotDecorPopup::createScene(background, giftItem(18, "1_SHOP_WALL"), [this] { log_.push_back("closed"); });
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildren().front(), background) << "the background first, the popup over it";
    // createScene centres the background itself: its 200 by 100 size plays no part, only the
    // scene's size does.
    EXPECT_EQ(background->getPosition(),
              engine::Vec2(0.5f * scene->getContentSize().width, 0.5f * scene->getContentSize().height));
    director->pushScene(scene);
    // The pushed scene becomes the running one when the director next advances, so a step is
    // needed before the tap.
    step(0.1f);
    ASSERT_EQ(director->getRunningScene(), scene);
    auto* popup = dynamic_cast<GotDecorPopup*>(scene->getChildren().back());
    ASSERT_NE(popup, nullptr);
    input().tapNode(popup->getCollectButton());
    step(0.1f);
    EXPECT_EQ(director->getRunningScene(), scene_);
    // Nothing in the test holds this popup, so draining the pool frees the last references to the
    // popped scene, and the destruction runs the callback.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(takeLog(), "closed");
}

}  // namespace
}  // namespace reward_popups_test
