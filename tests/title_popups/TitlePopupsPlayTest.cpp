// The start-up series as a player meets it on the title_popups start scene: the starter offer with its price,
// its preview, then the store bundle, and the title free again after the last close.
#include "app/TitlePopupsStartScene.h"
#include "title_popups/TitlePopupsFixture.h"

using title_popups_test::TitlePopupsTest;

namespace {

TitleScreenPopup* showingPopup() {
    engine::Node* series = engine::testing::Harness::findByName("titlePopups");
    if (!series) return nullptr;
    for (engine::Node* child : series->getChildren())
        if (auto* popup = dynamic_cast<TitleScreenPopup*>(child); popup && !popup->isClosing()) return popup;
    return nullptr;
}

}  // namespace

TEST_F(TitlePopupsTest, APlayerClosesTheStartUpOffersInTurn) {
    engine::testing::Harness::runScene(createTitlePopupsStartScene());
    step(0.5f);
    TitleScreenPopup* offer = showingPopup();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPopupInfo().id, "starter_bundle");
    EXPECT_EQ(offer->getTitleLabel()->getString(), "Starter Bundle");
    EXPECT_EQ(offer->getCountdownLabel()->getString(), "47:59:59");
    EXPECT_EQ(offer->getPriceLabel()->getString(), "$4.99");
    EXPECT_EQ(offer->getStrikePriceLabel()->getString(), "$19.99");

    // The eye swaps the offer for the little shop with its two decorations, and back.
    input().tapNode(offer->getPreviewButton());
    stepFrames(1);
    EXPECT_TRUE(shows(offer->getPreviewNode()));
    EXPECT_FALSE(shows(offer->getMainNode()));
    input().tapNode(offer->getPreviewButton());
    stepFrames(1);
    EXPECT_TRUE(shows(offer->getMainNode()));

    input().tapNode(offer->getCloseButton());
    step(0.5f);
    TitleScreenPopup* bundle = showingPopup();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->getPopupInfo().id, "pizzeria_deluxe_bundle");
    EXPECT_EQ(bundle->getBundleRowCount(), 5u);

    input().tapNode(bundle->getCloseButton());
    step(0.5f);
    EXPECT_EQ(engine::testing::Harness::findByName("titlePopups"), nullptr);
    EXPECT_EQ(profile()->getPopupTitleSeen("starter_bundle"), 1);
}
