// The store offers of the title popups: prices at the button, purchase updates, a store bundle's list and
// preview, and the offers' countdowns.
#include "title_popups/TitlePopupsFixture.h"

using title_popups_test::TitlePopupsTest;

// Follows the offers from the raw price text to the running countdown. The first two tests call
// the helper functions without a scene; the others build popups against the store catalogue that
// the fixture fills in SetUp(). Prices reach a popup some frames after it is created, so those
// tests step frames before they read them. The countdown test moves now_ by hand and then steps,
// because the labels change only when a tick reads the clock.
TEST(TitlePopupPrices, TheRoubleSignBecomesP) {
    EXPECT_EQ(title_popups::sanitizePriceText("12,99 \xE2\x82\xBD"), "12,99 P");
    // The rouble and euro signs share their first two UTF-8 bytes and differ in the third, so the
    // replacement has to match all three bytes. Each rouble sign becomes its own P, and the euro
    // sign stays whole.
    EXPECT_EQ(title_popups::sanitizePriceText("\xE2\x82\xBD\xE2\x82\xBD 5 \xE2\x82\xAC"), "PP 5 \xE2\x82\xAC");
    EXPECT_EQ(title_popups::sanitizePriceText("$4.99"), "$4.99");
}

TEST(TitlePopupBundles, RewardsBecomeRowsAndTheListShowsAPartRow) {
    const title_popups::BundleContents none = title_popups::bundleContents({{"NOT_A_KIND", 1}, {"UPGRADE", 99999}});
    EXPECT_TRUE(none.entries.empty()) << "a reward naming nothing gives no row";
    // Up to three rows are shown in full. Four rows are cut to 2.75, and the row that is partly
    // visible tells the player that the list scrolls.
    EXPECT_FLOAT_EQ(title_popups::visibleListRows(4), 2.75f);
    EXPECT_FLOAT_EQ(title_popups::visibleListRows(3), 3.0f);
    DecorItemInfo shop, garden, skin;
    shop.category = "0_SHOP_ITEM";
    garden.category = "5_GARDEN_ITEM";
    skin.category = "9_TOPPING_SKIN";
    using title_popups::PreviewKind;
    // A topping skin has no say in the choice. Shop or garden items alone pick their preview,
    // while a mix of both, or skins alone, gives none.
    EXPECT_EQ(title_popups::previewKindOf({shop, skin}), PreviewKind::Shop);
    EXPECT_EQ(title_popups::previewKindOf({garden, skin}), PreviewKind::Garden);
    EXPECT_EQ(title_popups::previewKindOf({shop, garden}), PreviewKind::None);
    EXPECT_EQ(title_popups::previewKindOf({skin}), PreviewKind::None);
}

TEST_F(TitlePopupsTest, PriceReportsFillTheStrikeAndThePrice) {
    struct Case {
        const char* row;
        int kind;
        const char* product;
        const char* strike;
        const char* price;
    };
    // The strike price comes from another product in the catalogue: starterpack20 at $19.99 for
    // the starter offer, 120pizzagems at $11.99 for the helper. The helper's own price also passes
    // through the rouble replacement.
    const Case cases[] = {
        {"starter_bundle", TitlePopupInfo::StarterBundles, "starterpack", "$19.99", "$4.99"},
        {"chapter5_autobuddy_bundle", TitlePopupInfo::Ch5Autobuddy, "chapter5autobuddybundle", "$11.99", "12,99 P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TitlePopupInfo row = makeRow(c.row, c.kind, "make_purchase");
        row.items = {c.product};
        row.timerKeys = {c.kind == TitlePopupInfo::StarterBundles ? "STARTER_BUNDLE_TIME" : "CH5_AUTOBUDDY_TIME"};
        // Built by hand and not with show(), which steps two frames: the price would then be there
        // before the check that it has not yet arrived.
        TitleScreenPopup* popup = TitleScreenPopup::create(row);
        ASSERT_NE(popup, nullptr);
        engine::testing::Harness::runningScene()->addChild(popup);
        // The store answers on the next frame, never at once.
        EXPECT_FALSE(popup->isPriceReceived());
        stepFrames(2);
        EXPECT_TRUE(popup->isPriceReceived());
        EXPECT_EQ(popup->getStrikePriceLabel()->getString(), c.strike);
        EXPECT_EQ(popup->getPriceLabel()->getString(), c.price);
        // The price now stands on the button in place of its caption.
        EXPECT_FALSE(shows(popup->getActionButton()->getCaption()));
        // Another product's purchase is not this popup's; its own closes it.
        popup->onPurchaseUpdated("wigglyears", 1, "");
        EXPECT_FALSE(popup->isClosing());
        popup->onPurchaseUpdated(c.product, 1, "");
        EXPECT_TRUE(popup->isClosing());
    }
}

TEST_F(TitlePopupsTest, WithoutPricesTheStarterOfferSaysBuy) {
    // The catalogue must be emptied before the popup is built, as SetUp() has already filled it.
    // With no price to show, the button keeps its caption and the price label stays empty.
    platform::StoreProducts::getInstance()->setCatalogue({});
    TitlePopupInfo row = makeRow("starter_bundle", TitlePopupInfo::StarterBundles, "make_purchase");
    row.items = {"starterpack"};
    TitleScreenPopup* popup = show(row);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(caption(popup->getActionButton()), "Buy");
    EXPECT_EQ(popup->getPriceLabel()->getString(), "");
}

TEST_F(TitlePopupsTest, AStoreBundleListsItsRewards) {
    TitlePopupInfo row = makeRow("pizzeria_deluxe_bundle", TitlePopupInfo::BundleSet, "make_purchase");
    row.items = {"bundle_pizzeria_deluxe"};
    row.image = "bundle_pizzeria";
    row.descriptionKey = "check_decor_owned";
    TitleScreenPopup* popup = show(row);
    ASSERT_NE(popup, nullptr);
    const title_popups::BundleContents& contents = popup->getBundleContents();
    ASSERT_EQ(contents.entries.size(), 5u);
    EXPECT_EQ(contents.entries[0].amount, 100) << "10000 funds in hundredths";
    EXPECT_EQ(contents.entries[1].amount, 25);
    EXPECT_EQ(contents.decorationCount, 2);
    EXPECT_FLOAT_EQ(popup->getVisibleListRows(), 2.75f);
    // A single table item without a table set brings the tables of item 18 into the preview.
    std::vector<int32_t> previewed;
    for (const DecorItemInfo& item : popup->getPreviewItems()) previewed.push_back(item.id);
    EXPECT_NE(std::find(previewed.begin(), previewed.end(), 18), previewed.end());
    EXPECT_TRUE(shows(popup->getPreviewButton()));
    EXPECT_TRUE(shows(popup->getMainNode()));
    EXPECT_FALSE(shows(popup->getPreviewNode()));
    input().tapNode(popup->getPreviewButton());
    stepFrames(1);
    // shows() also walks up the parents, so a node below a hidden one counts as hidden. The two
    // nodes swap: one tap shows the preview and hides the main part.
    EXPECT_TRUE(shows(popup->getPreviewNode()));
    EXPECT_FALSE(shows(popup->getMainNode()));

    // A bundle of money and an upgrade previews nothing: no toggle.
    row.items = {"bundle_starter"};
    TitleScreenPopup* plain = show(row);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(shows(plain->getPreviewButton()));
}

TEST_F(TitlePopupsTest, OfferCountdownsTickAndRestAtZero) {
    const int64_t now = now_;
    // The starter offer runs 48 hours, so a start 3600 s ago leaves 47:00:00. The helper's runs
    // 86400 s and began all but 65 s of that ago, which leaves 01:05.
    profile()->setStarterBundleTime(uint32_t(now - 3600));
    profile()->setCh5AutobuddyBundleTime(uint32_t(now - 86400 + 65));
    TitleScreenPopup* starter = show(makeRow("starter_bundle", TitlePopupInfo::StarterBundles));
    TitleScreenPopup* helper = show(makeRow("chapter5_autobuddy_bundle", TitlePopupInfo::Ch5Autobuddy));
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(starter->getCountdownLabel()->getString(), "47:00:00");
    EXPECT_EQ(helper->getCountdownLabel()->getString(), "01:05");
    engine::Node* hand = findIn(starter, "timerHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->getRotation(), 0.0f);

    // The clock moves five seconds while only about one second of frames passes. Both labels drop
    // by five, so the time left is worked out from the clock and not by counting ticks.
    now_ = now + 5;
    step(1.05f);
    EXPECT_EQ(starter->getCountdownLabel()->getString(), "46:59:55");
    EXPECT_EQ(helper->getCountdownLabel()->getString(), "01:00");
    step(0.5f);  // the hand's 45-degree turn takes 0.3 s
    // The 1.55 s stepped so far hold one tick, hence a single turn of 45 degrees.
    EXPECT_FLOAT_EQ(hand->getRotation(), 45.0f);

    // Past the helper's end: zero, and the clock stops there.
    now_ = now + 500;
    step(1.0f);
    EXPECT_EQ(helper->getCountdownLabel()->getString(), "00:00");
    // A start at this moment would give a full day again. The label stays at 00:00 because the
    // countdown ended when it reached zero.
    profile()->setCh5AutobuddyBundleTime(uint32_t(now_));
    step(2.0f);
    EXPECT_EQ(helper->getCountdownLabel()->getString(), "00:00");

    // A start ahead of the clock shows at most the whole window.
    profile()->setStarterBundleTime(uint32_t(now_ + 100000));
    step(1.0f);
    EXPECT_EQ(starter->getCountdownLabel()->getString(), "48:00:00");
}
