// The action button of the title popups: what each action name says and does, and when the popup stays open.
#include "core/CSVManager.h"
#include "game/decor/DecorManager.h"
#include "game/money/StorePurchases.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "title_popups/TitlePopupsFixture.h"
#include "ui/FloatingTextLayer.h"

using title_popups_test::TitlePopupsTest;

TEST(TitlePopupActions, EachActionNameHasItsCaptionTabProductAndCloseButton) {
    using title_popups::ActionEffect;
    using title_popups::CaptionKind;
    // The expected plan for one action. An empty tab or product means that the plan names none.
    struct Case {
        const char* action;
        std::vector<std::string> items;
        CaptionKind caption;
        ActionEffect effect;
        const char* tab;
        const char* product;
        bool hidesClose;
    };
    // Captions do not follow from effects: "decor_shop" and "goto_ea" both open the night shop,
    // yet one says EnterShop and the other Okay. Names match by exact case, so "Decor_Shop" falls
    // back to a plain Okay, as does an empty name. "make_purchase" takes the first of its items as
    // the product, while "wiggly_ears_iap" brings its own.
    const Case cases[] = {
        {"none", {}, CaptionKind::Okay, ActionEffect::None, "", "", false},
        {"decor_shop", {}, CaptionKind::EnterShop, ActionEffect::NightShop, "COUNTERS", "", false},
        {"winter_shop", {}, CaptionKind::EnterShop, ActionEffect::ToppingSkins, "", "", false},
        {"goto_ea", {}, CaptionKind::Okay, ActionEffect::NightShop, "EARLY_ACCESS", "", false},
        {"dlc_page", {}, CaptionKind::Okay, ActionEffect::NightShop, "DLCS", "", false},
        {"earth_garden", {}, CaptionKind::EnterShop, ActionEffect::NightShop, "EARTH_DAY_GARDEN", "", false},
        {"stpatrick_shop", {}, CaptionKind::EnterShop, ActionEffect::NightShop, "ST_PATRICKS", "", false},
        {"wiggly_ears_iap", {}, CaptionKind::Okay, ActionEffect::None, "", "wigglyears", false},
        {"make_purchase", {"starterpack", "other"}, CaptionKind::Okay, ActionEffect::None, "", "starterpack", false},
        // Without an item nothing is named: a plain Okay that only closes.
        {"make_purchase", {}, CaptionKind::Okay, ActionEffect::None, "", "", false},
        {"check_quest_popup", {}, CaptionKind::Okay, ActionEffect::QuestPopup, "", "", true},
        {"finish_generic_event", {}, CaptionKind::Okay, ActionEffect::None, "", "", true},
        {"turn_on_haptic", {}, CaptionKind::Activate, ActionEffect::TurnOnHaptics, "", "", false},
        {"zuzuz_pass", {}, CaptionKind::Okay, ActionEffect::PassPopup, "", "", false},
        {"zuzuz_pass_iap_shop", {}, CaptionKind::Okay, ActionEffect::None, "", "", false},
        {"Decor_Shop", {}, CaptionKind::Okay, ActionEffect::None, "", "", false},
        {"", {}, CaptionKind::Okay, ActionEffect::None, "", "", false},
    };
    for (const Case& c : cases) {
        TitlePopupInfo row;
        // A neutral id keeps the starter bundle's special caption out of the checks that follow.
        row.id = "row";
        row.action = c.action;
        row.items = c.items;
        const title_popups::ActionPlan plan = title_popups::planAction(row);
        // The checks below do not name their row, so the trace adds the action to their failure
        // messages.
        SCOPED_TRACE(c.action);
        EXPECT_EQ(plan.caption, c.caption);
        EXPECT_EQ(plan.effect, c.effect);
        EXPECT_EQ(plan.shopTab, c.tab);
        EXPECT_EQ(plan.productId, c.product);
        EXPECT_EQ(plan.hidesCloseButton, c.hidesClose);
        // The starter bundle says "Buy" whatever its action.
        row.id = "starter_bundle";
        // Action and items are unchanged from the checks above, so the new caption comes from the
        // id alone.
        EXPECT_EQ(title_popups::planAction(row).caption, CaptionKind::Buy);
    }
}

TEST_F(TitlePopupsTest, TheButtonClosesFirstThenOpensTheShopOrTellsTheSeries) {
    int questAsks = 0;
    // The event is named by its literal text. If the popup sent another name, the count would stay
    // 0 and the "check_quest_popup" row would fail.
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "CHECK_TITLE_QUEST_POPUP", [&questAsks](engine::EventCustom*) { ++questAsks; });
    struct Case {
        const char* action;
        const char* caption;
        const char* shop;
        int questAsks;
        bool closeShown;
    };
    const Case cases[] = {
        {"decor_shop", "Enter", "11 COUNTERS", 0, true},
        {"goto_ea", "Okay", "11 EARLY_ACCESS", 0, true},
        {"winter_shop", "Enter", "topping looks", 0, true},
        {"check_quest_popup", "Okay", "", 1, false},
        {"none", "Okay", "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The list of opened shops and the counter both outlive a row. Without this reset the
        // "check_quest_popup" row would still find the shop opened by an earlier one.
        shopsOpened_.clear();
        questAsks = 0;
        TitleScreenPopup* popup = show(makeRow("row", TitlePopupInfo::Standard, c.action));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(caption(popup->getActionButton()), c.caption);
        EXPECT_EQ(shows(popup->getCloseButton()), c.closeShown);
        // Closing can drop the scene's hold on the popup. The extra reference keeps it valid for
        // the isClosing check after the tap, and the release below balances it.
        popup->retain();
        input().tapNode(popup->getActionButton());
        stepFrames(1);
        EXPECT_TRUE(popup->isClosing());
        // Calling front() on an empty vector is undefined, so a row that opens no shop is turned
        // into an empty text first.
        EXPECT_EQ(shopsOpened_.empty() ? std::string() : shopsOpened_.front(), c.shop);
        EXPECT_EQ(questAsks, c.questAsks);
        popup->release();
        // An empty scene replaces the one with this row's popup, so the next row does not start on
        // top of it.
        engine::testing::Harness::runScene(engine::Scene::create());
        stepFrames(1);
    }
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(TitlePopupsTest, APurchaseInItsOwnSceneWaitsWhileTheSeriesClosesAtOnce) {
    TitlePopupInfo row = makeRow("ears", TitlePopupInfo::Standard, "make_purchase");
    // The plan takes its product from the first item. Without one the action would be a plain Okay
    // that only closes, and there would be no purchase to wait for.
    row.items = {"wigglyears"};
    // In a scene of its own: the popup stays and the store says it sells nothing.
    engine::Scene* scene = TitleScreenPopup::createScene(row, nullptr);
    ASSERT_NE(scene, nullptr);
    engine::testing::Harness::runScene(scene);
    stepFrames(2);
    // createScene hands back the scene, not the popup, so the popup is looked up by name.
    auto* own = dynamic_cast<TitleScreenPopup*>(engine::testing::Harness::findByName("titlePopup"));
    ASSERT_NE(own, nullptr);
    input().tapNode(own->getActionButton());
    stepFrames(2);
    EXPECT_FALSE(own->isClosing());
    // The message proves that the tap reached the store. An open popup alone would also be the
    // result of a tap that missed.
    auto* toast = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName("toast"));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getString(), "Purchases are not available in this version.");
    // The same row in the start-up series closes on release.
    TitleScreenPopup* queued = show(row);
    ASSERT_NE(queued, nullptr);
    // The row is the same as before, so the different outcome comes from where the popup stands.
    // One frame is enough here because closing does not wait for the store.
    input().tapNode(queued->getActionButton());
    stepFrames(1);
    EXPECT_TRUE(queued->isClosing());
}

// The starter offer bought from the title, where the store sells it (the development store): the offer closes on
// the store's answer and the bundle's goods are the player's, kept on disk.
TEST_F(TitlePopupsTest, TheStarterOfferBoughtClosesAndItsGoodsArrive) {
    platform::StoreProducts* store = platform::StoreProducts::getInstance();
    // The product has to be on sale and the listener in place before the tap. Otherwise the store
    // would refuse, as in the test above, or its answer would find nobody to hand out the goods.
    store->setSoldProducts({StorePurchases::kStarterProduct});
    StorePurchases::listenToTheStore(*CSVManager::getInstance(), *profile(), *DecorManager::getInstance());
    // The count is taken before the purchase, so the check below measures the gain of 20 gems
    // whatever the profile started with.
    const int32_t gems = profile()->getGems();
    const TitlePopupInfo row = CSVManager::getInstance()->getTitlePopup("starter_bundle");
    // Stops the test here if the lookup gave some other row, before anything is bought with it.
    ASSERT_EQ(row.id, "starter_bundle");
    engine::Scene* scene = TitleScreenPopup::createScene(row, nullptr);
    ASSERT_NE(scene, nullptr);
    engine::testing::Harness::runScene(scene);
    stepFrames(2);
    auto* offer = dynamic_cast<TitleScreenPopup*>(engine::testing::Harness::findByName("titlePopup"));
    ASSERT_NE(offer, nullptr);
    input().tapNode(offer->getActionButton());
    stepFrames(3);
    EXPECT_TRUE(offer->isClosing()) << "the store's answer closes the offer";
    EXPECT_EQ(profile()->getGems(), gems + 20);
    EXPECT_TRUE(profile()->isStarterBundlePurchased());
    // The store is one shared object, so its handler and product list are cleared for the tests
    // that run after this one.
    store->setPurchaseHandler(nullptr);
    store->setSoldProducts({});
}

TEST_F(TitlePopupsTest, FinishingTheEventIsWrittenAsThePopupIsBuilt) {
    // Starting from false makes sure that the true read below was written by this popup.
    profile()->setGenericEventFinished(false);
    // No button is tapped: building the popup has to be enough to write the mark.
    ASSERT_NE(show(makeRow("finish", TitlePopupInfo::Standard, "finish_generic_event")), nullptr);
    // The default is false, so a value that was never written fails the check as well.
    EXPECT_TRUE(profile()->getBool("generic_ev_finished", false));
}
