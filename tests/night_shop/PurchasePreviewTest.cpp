// The purchase card: its window by kind, the topping picture, and a price button that only calls back.
#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "night/NightTestSupport.h"
#include "night/PurchasePreviewLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/NodeBounds.h"

namespace {

using night_test::Harness;

// Cards here come straight from PurchasePreviewLayer::create, and the fixture adds only a way to
// look up the size of the art they are measured against.
class PurchaseCard : public night_test::NightTest {
protected:
    // The expected size is read from the loaded art, so redrawing the frame does not break the
    // size test. The name has to resolve, because the frame is used at once.
    static engine::Size frameSize(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name)->getOriginalSize();
    }
};

TEST_F(PurchaseCard, TheLargeUpgradeCardIsAQuarterLargerThanTheUpgradeFrame) {
    const engine::Size frame = frameSize("ui/frames/frame_upgrade_confirm");
    // Both kinds are measured against the same frame: kind 0 keeps its size, kind 5 takes 1.25
    // times each side, so a frame 400 wide would give a window 500 wide.
    for (const auto& [kind, factor] : {std::pair{0, 1.0f}, std::pair{5, 1.25f}}) {
        SCOPED_TRACE(kind);
        PurchasePreviewLayer* card =
            PurchasePreviewLayer::create(kind, 30, "[money] 120", "Longer Days", "More time", {});
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->getWindow()->getContentSize().width, factor * frame.width);
        EXPECT_FLOAT_EQ(card->getWindow()->getContentSize().height, factor * frame.height);
    }
}

TEST_F(PurchaseCard, TheUpgradeDescriptionsLinesStandApart) {
    PurchasePreviewLayer* card = PurchasePreviewLayer::create(
        0, 30, "[money] 120", "Longer Days", "Stay open a little longer.\nThe neighbourhood waits.", {});
    ASSERT_NE(card, nullptr);
    auto* description = dynamic_cast<engine::Label*>(Harness::findByName(card, "previewDescription"));
    ASSERT_NE(description, nullptr);
    // Exactly two lines are needed: if the text wrapped into a third, "T" would no longer open the
    // second line and the boxes below would compare the wrong pair.
    ASSERT_EQ(description->getStringNumLines(), 2);
    // "S" opens the first line, "T" the second (the line break is a letter of its own).
    const int second = int(std::string("Stay open a little longer.").size()) + 1;
    // Letters are indexed over the whole string. The first sentence has 26 characters, 0 to 25,
    // the line break is 26, so "T" is 27.
    engine::Sprite* top = description->getLetter(0);
    engine::Sprite* bottom = description->getLetter(second);
    ASSERT_TRUE(top && bottom);
    EXPECT_FALSE(test_support::overlaps(test_support::worldBox(top), test_support::worldBox(bottom)));
}

TEST_F(PurchaseCard, TheToppingCardShowsAPizzaAndTheBinExceptForTheWheatDough) {
    PurchasePreviewLayer* pepperoni = PurchasePreviewLayer::create(2, 3, "[money] 25", "Pepperoni", "", {});
    ASSERT_NE(pepperoni->getPreviewSprite(), nullptr);
    EXPECT_NE(pepperoni->getPreviewSprite()->getChildByName("previewPizza"), nullptr);
    EXPECT_NE(pepperoni->getPreviewSprite()->getChildByName("previewContainer"), nullptr);

    PurchasePreviewLayer* wheat = PurchasePreviewLayer::create(2, 32, "[money] 100", "Wheat Dough", "", {});
    ASSERT_NE(wheat->getPreviewSprite(), nullptr);
    // An empty child list rules out the pizza and the bin together, and any other addition to the
    // picture.
    EXPECT_TRUE(wheat->getPreviewSprite()->getChildren().empty()) << "only the wheat picture";
}

TEST_F(PurchaseCard, ThePriceButtonCallsBackWithTheCardAndChargesNothing) {
    // The balance is far above the 25 in the caption, so a charge would go through and show as a
    // changed sum.
    profile()->setFunds(5000);
    engine::Ref* heard = nullptr;
    int calls = 0;
    PurchasePreviewLayer* card =
        PurchasePreviewLayer::create(2, 3, "[money] 25", "Pepperoni", "", [&](engine::Ref* popup) {
            heard = popup;
            ++calls;
        });
    // The card needs a parent before the clicks, since the parent check below is what shows that a
    // click does not close it.
    Harness::runningScene()->addChild(card, 1000);
    card->getPriceButton()->performClick();
    // The second click tells a button that stays live from one that works once.
    card->getPriceButton()->performClick();
    EXPECT_EQ(calls, 2) << "as often as pressed, while the card is open";
    EXPECT_EQ(heard, card);
    EXPECT_EQ(profile()->getFunds(), 5000);
    EXPECT_EQ(card->getParent(), Harness::runningScene()) << "closing is the caller's";

    // The same click with an empty callback, which has to be tolerated and must leave the card in
    // the scene.
    PurchasePreviewLayer* silent = PurchasePreviewLayer::create(0, 30, "[money] 25", "Days", "", {});
    Harness::runningScene()->addChild(silent, 1000);
    silent->getPriceButton()->performClick();  // no callback: nothing happens
    EXPECT_EQ(silent->getParent(), Harness::runningScene());
}

}  // namespace
